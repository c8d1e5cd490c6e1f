// The conversion to and from a locale's charset alone (a Latin-1 locale
// made with localedef into a folder of the test's own): characters cut
// across writes, what the charset cannot show, the frame's lines.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "caratteri_locali.h"
#include "provvisorio.h"

namespace test_conversione_locale {

TEST(ConversioneLocale, ALatinOneLocaleConvertsBothWays) {
    std::string modello = provvisorio("rubrica-latino");
    ASSERT_NE(mkdtemp(modello.data()), nullptr);
    std::string cartella = modello;
    std::string fai =
        "localedef -i it_IT -f ISO-8859-1 " + cartella + "/it_IT.ISO-8859-1 > /dev/null 2>&1";
    if (std::system(fai.c_str()) != 0) {
        std::system(("rm -rf '" + cartella + "'").c_str());
        GTEST_SKIP() << "localedef could not make the locale (Debian locales)";
    }
    setenv("LOCPATH", cartella.c_str(), 1);
    // A UTF-8 locale has nothing to convert.
    setenv("LC_ALL", "C.UTF-8", 1);
    EXPECT_FALSE(caratteriLocali::apri("", "", ""));
    EXPECT_FALSE(caratteriLocali::attivi());
    setenv("LC_ALL", "it_IT.ISO-8859-1", 1);
    bool aperti = caratteriLocali::apri("lqkkmjxx", "<", ">");
    unsetenv("LC_ALL");
    unsetenv("LOCPATH");
    std::system(("rm -rf '" + cartella + "'").c_str());
    ASSERT_TRUE(aperti);
    EXPECT_EQ(caratteriLocali::nome(), "ISO-8859-1");

    // Typed: Latin-1 bytes as UTF-8; a C1 control as U+FFFD.
    std::string utf8;
    for (unsigned char b : std::string("caf\xe9\x85"))
        caratteriLocali::versoUtf8(b, utf8);
    EXPECT_EQ(utf8, "caf\xc3\xa9\xef\xbf\xbd");

    // Written: a character cut across two writes comes whole; what Latin-1
    // has not is '?' for each column; the frame's lines by the terminal's
    // line-drawing set where it has them (its acsc pairs: l, k, m and x,
    // drawn as q, k, j and x), in ASCII where it has not (q).
    std::string fuori;
    caratteriLocali::dalUtf8("caf\xc3", 4, fuori);
    caratteriLocali::dalUtf8("\xa9x", 2, fuori);
    caratteriLocali::dalUtf8("\xe6\x96\x87", 3, fuori);
    EXPECT_EQ(fuori, "caf\xe9x??");
    fuori.clear();
    std::string cornice = "\xe2\x94\x8c\xe2\x94\x80\xe2\x94\x90\xe2\x94\x82";  // ┌─┐│
    caratteriLocali::dalUtf8(cornice.data(), cornice.size(), fuori);
    EXPECT_EQ(fuori, "<q>-<k><x>");
    // Apart from the stream: a cut character left there is not carried on.
    fuori.clear();
    caratteriLocali::dalUtf8("a\xc3", 2, fuori);
    std::string aParte;
    caratteriLocali::dalUtf8("b\xc3\xa9", 3, aParte, true);
    EXPECT_EQ(aParte, "b\xe9");
    caratteriLocali::dalUtf8("\xa9", 1, fuori);
    EXPECT_EQ(fuori, "a\xe9");
}

}  // namespace test_conversione_locale
