// The widths of characters terminals disagree on: which ones are asked
// about, and the cells the line is laid out with once the terminal answered.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "decodifica_tasti.h"
#include "editor_riga.h"
#include "larghezze.h"

namespace test_larghezze {

namespace {

const std::string DONNA_PC = "\xf0\x9f\x91\xa9\xe2\x80\x8d\xf0\x9f\x92\xbb";  // woman, ZWJ, laptop
const std::string POLLICE = "\xf0\x9f\x91\x8d\xf0\x9f\x8f\xbd";               // skin tone
const std::string ITALIA = "\xf0\x9f\x87\xae\xf0\x9f\x87\xb9";
const std::string CUORE = "\xe2\x9d\xa4\xef\xb8\x8f";  // with the emoji selector
const std::string E_GRAVE = "\xc3\xa8", A_GRAVE = "\xc3\xa0";
const std::string E_ACUTO_COMPOSTO = "e\xcc\x81";          // e, combining acute
const std::string A_GRAVE_CON_PUNTO = "\xc3\xa0\xcc\xa3";  // à with a dot below

}  // namespace

struct LarghezzeMisurate : ::testing::Test {
    void SetUp() override { azzeraMisure(); }
    void TearDown() override { azzeraMisure(); }
};

TEST(Larghezze, WhichCharactersTerminalsDisagreeOn) {
    struct Caso {
        std::string grafema;
        Contesa contesa;
    };
    const std::vector<Caso> casi = {
        {DONNA_PC, Contesa::Unione},
        {POLLICE, Contesa::Tono},
        {ITALIA, Contesa::Bandiera},
        {"\xf0\x9f\x87\xae", Contesa::Bandiera},  // a lone regional indicator
        {CUORE, Contesa::Presentazione},
        {E_GRAVE, Contesa::Ambigua},
        {"\xc2\xa7", Contesa::Ambigua},      // §
        {"\xe2\x94\x80", Contesa::Ambigua},  // box drawing ─
        {A_GRAVE_CON_PUNTO, Contesa::Ambigua},
        // Agreed on: ASCII, a decomposed accent, CJK, a plain emoji, marks.
        {"a", Contesa::Nessuna},
        {E_ACUTO_COMPOSTO, Contesa::Nessuna},
        {"\xe4\xb8\xad", Contesa::Nessuna},                  // 中
        {"\xf0\x9f\x9a\x80", Contesa::Nessuna},              // rocket
        {"\xcc\x81", Contesa::Nessuna},                      // a lone combining accent
        {"\xf0\x9f\x91\xa9\xe2\x80\x8d", Contesa::Nessuna},  // a join not finished yet
    };
    for (const Caso& c : casi)
        EXPECT_EQ(contesaDi(c.grafema), c.contesa) << c.grafema;
}

TEST_F(LarghezzeMisurate, AnAnswerGivesTheWidthForTheRestOfTheRun) {
    // Before: utf8proc's cells, code point by code point.
    EXPECT_EQ(larghezzeDelGrafema(DONNA_PC), (std::vector<int>{2, 0, 2}));
    EXPECT_TRUE(daMisurare(DONNA_PC));
    // A terminal that joins them: two cells, all taken by the first.
    misurata(DONNA_PC, 2);
    EXPECT_EQ(larghezzeDelGrafema(DONNA_PC), (std::vector<int>{2, 0, 0}));
    EXPECT_FALSE(daMisurare(DONNA_PC));
    // Another join is a character of its own, asked about in turn.
    EXPECT_TRUE(daMisurare(POLLICE));
    // A terminal that agrees with the tables: each code point keeps its own
    // cells, so that a wide part still wraps by itself.
    misurata(POLLICE, 4);
    EXPECT_EQ(larghezzeDelGrafema(POLLICE), (std::vector<int>{2, 2}));
    // Characters nobody disputes are never asked about.
    EXPECT_FALSE(daMisurare("a"));
    EXPECT_FALSE(daMisurare("\xe4\xb8\xad"));
}

TEST_F(LarghezzeMisurate, OneAmbiguousLetterAnswersForAllOfThem) {
    EXPECT_TRUE(daMisurare(A_GRAVE));
    misurata(E_GRAVE, 2);  // a terminal set for CJK text
    EXPECT_FALSE(daMisurare(A_GRAVE));
    EXPECT_EQ(larghezzeDelGrafema(A_GRAVE), (std::vector<int>{2}));
    // Its marks still take no cell.
    EXPECT_EQ(larghezzeDelGrafema(A_GRAVE_CON_PUNTO), (std::vector<int>{2, 0}));
    // The prompt's cells follow the answers too.
    EXPECT_EQ(cellaDopo("ab" + E_GRAVE + "c", 80), 5);
}

TEST_F(LarghezzeMisurate, ATerminalThatDoesNotAnswerIsNotAskedAgain) {
    EXPECT_TRUE(misureAttive());
    senzaMisure();
    EXPECT_FALSE(daMisurare(DONNA_PC));
    EXPECT_EQ(larghezzeDelGrafema(DONNA_PC), (std::vector<int>{2, 0, 2}));
    azzeraMisure();
    EXPECT_TRUE(daMisurare(DONNA_PC));
}

TEST_F(LarghezzeMisurate, TheLineIsLaidOutWithTheAnswers) {
    // The line editor after "xy" typed around the joined emoji, then two
    // Lefts: over "y", then over the emoji by the width the terminal gave.
    for (int celle : {2, 4}) {
        SCOPED_TRACE(celle);
        azzeraMisure();
        misurata(DONNA_PC, celle);
        EditorRiga editor;
        std::vector<std::string> cronologia;
        editor.inizia("ab : ", 80, true, TastiUtente(), &cronologia);
        DecodificaTasti d;
        std::string uscita;
        for (unsigned char b : "x" + DONNA_PC + "y\x1b[D") {
            if (b == 0x1b) uscita.clear();  // only what the arrows write
            d.aggiungi(b);
            for (Pressione p; d.prossima(p);)
                editor.tasto(p, uscita);
        }
        d.aggiungi(0x1b);
        d.aggiungi('[');
        d.aggiungi('D');
        for (Pressione p; d.prossima(p);)
            editor.tasto(p, uscita);
        EXPECT_EQ(uscita, celle == 2 ? "\b\x1b[2D" : "\b\x1b[4D");
    }
}

}  // namespace test_larghezze
