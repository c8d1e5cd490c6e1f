// A terminal of another charset than UTF-8, as the user's locale says
// (Latin-1, EUC-JP, made with localedef into a folder of the test's own):
// what is typed is read in that charset, shown in it, and refused as a name
// holds no such letters; F7's frame in the terminal's line-drawing set. In
// C.UTF-8 nothing is converted.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <string>

#include "aiuti_terminale.h"
#include "provvisorio.h"
#include "pty.h"

namespace test_caratteri_locali {

// The locales, made once for the run in a folder removed at the end.
class Locali : public ::testing::Test {
protected:
    static std::string cartella;
    static void SetUpTestSuite() {
        std::string modello = provvisorio("rubrica-locali");
        if (mkdtemp(modello.data()) == nullptr) return;
        cartella = modello;
        std::string fai = "localedef -i it_IT -f ISO-8859-1 " + cartella +
                          "/it_IT.ISO-8859-1 > /dev/null 2>&1 && localedef -i ja_JP -f EUC-JP " +
                          cartella + "/ja_JP.EUC-JP > /dev/null 2>&1";
        if (std::system(fai.c_str()) != 0) cartella.clear();
    }
    static void TearDownTestSuite() {
        if (!cartella.empty()) std::system(("rm -rf '" + cartella + "'").c_str());
    }
    void SetUp() override {
        if (cartella.empty())
            GTEST_SKIP() << "localedef could not make the locales (Debian locales)";
    }

    static std::vector<std::string> comando(const std::string& lingua) {
        return {"env", "LOCPATH=" + cartella, "LANG=" + lingua, "LC_ALL=", RUBRICA_BIN};
    }
};
std::string Locali::cartella;

namespace {
const char* const RIFIUTO = "Ci sono caratteri non consentiti.Ripeti!!";
}  // namespace

TEST_F(Locali, ALatinOneTerminalShowsTheAccentThenTheNameIsRefused) {
    Terminale t(comando("it_IT.ISO-8859-1"), 24, 80);
    ASSERT_NO_FATAL_FAILURE(alCognome(t));
    t.invia("caf\xe9");
    ASSERT_TRUE(finche(t, [&] { return t.grezzo().find("caf\xe9") != std::string::npos; }))
        << ::testing::PrintToString(t.grezzo().substr(t.grezzo().rfind("cognome")));
    EXPECT_EQ(t.grezzo().find("caf\xc3\xa9"), std::string::npos)
        << "UTF-8 sent to a Latin-1 terminal";
    t.invia("\r");
    ASSERT_TRUE(t.aspetta(RIFIUTO)) << cornice(t.schermo());
}

TEST_F(Locali, AnEucJpTerminalShowsTheKanjiInTwoColumnsThenTheNameIsRefused) {
    Terminale t(comando("ja_JP.EUC-JP"), 24, 80);
    ASSERT_NO_FATAL_FAILURE(alCognome(t));
    t.invia("\xca\xb8x");  // 文, then a letter
    ASSERT_TRUE(finche(t, [&] { return t.grezzo().find("\xca\xb8x") != std::string::npos; }))
        << ::testing::PrintToString(t.grezzo().substr(t.grezzo().rfind("cognome")));
    // Home goes back over two columns and one: three.
    std::size_t prima = t.grezzo().size();
    t.invia("\x1b[H");
    ASSERT_TRUE(finche(t, [&] { return t.grezzo().find("\x1b[3D", prima) != std::string::npos; }))
        << ::testing::PrintToString(t.grezzo().substr(prima));
    t.invia("\r");
    ASSERT_TRUE(t.aspetta(RIFIUTO)) << cornice(t.schermo());
}

TEST_F(Locali, AByteThatIsNoCharacterThereIsRefusedNotDropped) {
    Terminale t(comando("ja_JP.EUC-JP"), 24, 80);
    ASSERT_NO_FATAL_FAILURE(alCognome(t));
    t.invia("ab\xff");
    ASSERT_TRUE(finche(t, [&] { return t.grezzo().find("ab?") != std::string::npos; }))
        << ::testing::PrintToString(t.grezzo().substr(t.grezzo().rfind("cognome")));
    t.invia("\r");
    ASSERT_TRUE(t.aspetta(RIFIUTO)) << cornice(t.schermo());
}

TEST_F(Locali, FsFrameUsesTheTerminalsLineDrawingSet) {
    Terminale t(comando("it_IT.ISO-8859-1"), 24, 80);
    ASSERT_NO_FATAL_FAILURE(alCognome(t));
    t.invia("rossi1\r");
    ASSERT_TRUE(t.aspetta(RIFIUTO)) << cornice(t.schermo());
    t.invia("\x1b[18~");  // F7
    ASSERT_TRUE(t.aspetta("0: rossi1")) << cornice(t.schermo());
    EXPECT_NE(t.grezzo().find("\x1b(0l"), std::string::npos) << "no line-drawing set";
    EXPECT_EQ(t.grezzo().find("\xe2\x94\x8c"), std::string::npos) << "UTF-8 box drawing sent";
    std::string schermo;
    for (int r = 0; r < t.righe(); ++r)
        schermo += t.rigaUtf8(r) + "\n";
    EXPECT_NE(schermo.find("\xe2\x94\x8c"), std::string::npos) << schermo;  // libvterm draws ┌
    // A way out takes the list off, in the terminal's charset too.
    kill(-t.lavoro(), SIGTERM);
    ASSERT_NE(t.fine(), -1);
    EXPECT_EQ(t.schermo().find("0: rossi1"), std::string::npos) << cornice(t.schermo());
}

TEST_F(Locali, InCUtf8NothingIsConverted) {
    Terminale t(comando("C.UTF-8"), 24, 80);
    ASSERT_NO_FATAL_FAILURE(alCognome(t));
    t.invia("caf\xc3\xa9");
    ASSERT_TRUE(finche(t, [&] { return t.grezzo().find("caf\xc3\xa9") != std::string::npos; }));
    t.invia("\r");
    ASSERT_TRUE(t.aspetta(RIFIUTO)) << cornice(t.schermo());
}

}  // namespace test_caratteri_locali
