// Key presses on a terminal: the bytes it sends, the codes the program sees.
#include <gtest/gtest.h>

#include <vector>

#include "decodifica_tasti.h"

namespace test_decodifica {

namespace {

// Feeds the bytes; `scade` ends what is open at the end, as a pause in typing does.
// `tardive`: answers about the cursor owed by the terminal.
std::vector<int> codici(const std::string& byte, bool scade = true, int tardive = 0) {
    DecodificaTasti d;
    d.risposteInRitardo(tardive);
    std::vector<int> uscita;
    Pressione p;
    auto raccogli = [&] {
        while (d.prossima(p)) {
            for (int i = 0; i < p.quanti; ++i)
                uscita.push_back(static_cast<unsigned char>(p.codici[i]));
        }
    };
    for (unsigned char b : byte) {
        d.aggiungi(b);
        raccogli();
    }
    if (scade) d.scaduto();
    raccogli();
    return uscita;
}

struct Caso {
    std::string byte;
    std::vector<int> attesi;
};

// Each case's bytes give exactly its codes.
void controlla(const std::vector<Caso>& casi) {
    for (const Caso& c : casi) {
        SCOPED_TRACE(::testing::PrintToString(c.byte));
        EXPECT_EQ(codici(c.byte), c.attesi);
    }
}

TEST(Decodifica, EverySpellingOfAKeyGivesItsCodes) {
    const std::vector<Caso> casi = {
        {"a", {'a'}},
        {"\r", {13}},
        {"\n", {13}},
        {"\x7f", {8}},
        {"\b", {8}},
        {"\x03", {3}},
        {"\x1b[A", {0xE0, 0x48}},
        {"\x1bOA", {0xE0, 0x48}},
        {"\x1b[1;5A", {0xE0, 0x48}},
        {"\x1b[B", {0xE0, 0x50}},
        {"\x1b[C", {0xE0, 0x4D}},
        {"\x1b[D", {0xE0, 0x4B}},
        {"\x1b[H", {0xE0, 0x47}},
        {"\x1bOH", {0xE0, 0x47}},
        {"\x1b[1~", {0xE0, 0x47}},
        {"\x1b[7~", {0xE0, 0x47}},
        {"\x1b[F", {0xE0, 0x4F}},
        {"\x1b[4~", {0xE0, 0x4F}},
        {"\x1b[8~", {0xE0, 0x4F}},
        {"\x1b[2~", {0xE0, 0x52}},
        {"\x1b[3~", {0xE0, 0x53}},
        {"\x1b[3;2~", {0xE0, 0x53}},
        {"\x1b[5~", {0xE0, 0x49}},
        {"\x1b[6~", {0xE0, 0x51}},
        {"\x1bOP", {0x00, 0x3B}},
        {"\x1bOS", {0x00, 0x3E}},
        {"\x1b[11~", {0x00, 0x3B}},
        {"\x1b[[A", {0x00, 0x3B}},
        {"\x1b[[E", {0x00, 0x3F}},
        {"\x1b[15~", {0x00, 0x3F}},
        {"\x1b[17~", {0x00, 0x40}},
        {"\x1b[21~", {0x00, 0x44}},
        {"\x1b[1;2P", {0x00, 0x3B}},
        {"\x1b[23~", {0xE0, 0x85}},
        {"\x1b[24~", {0xE0, 0x86}},
        // st
        {"\x1b[4h", {0xE0, 0x52}},
        {"\x1b[P", {0xE0, 0x53}},
        {"\x1b[4~", {0xE0, 0x4F}},
        {"\x1b[1~", {0xE0, 0x47}},
        // keypad-transmit mode (xterm, mlterm, VTE, konsole, alacritty, zutty, kitty)
        {"\x1bOB", {0xE0, 0x50}},
        {"\x1bOC", {0xE0, 0x4D}},
        {"\x1bOD", {0xE0, 0x4B}},
        {"\x1bOF", {0xE0, 0x4F}},
        {"\x1bOQ", {0x00, 0x3C}},
        {"\x1bOR", {0x00, 0x3D}},
        // the Linux console
        {"\x1b[[B", {0x00, 0x3C}},
        {"\x1b[[C", {0x00, 0x3D}},
        {"\x1b[[D", {0x00, 0x3E}},
        {"\x1b[12~", {0x00, 0x3C}},
        {"\x1b[13~", {0x00, 0x3D}},
        {"\x1b[14~", {0x00, 0x3E}},
        {"\x1b[18~", {0x00, 0x41}},
        {"\x1b[19~", {0x00, 0x42}},
        {"\x1b[20~", {0x00, 0x43}},
    };
    controlla(casi);
}

TEST(Decodifica, UnknownOrBrokenSequencesGiveOneNeutralCodeAndNeverLeakAsLetters) {
    const int N = NEUTRO;
    const std::vector<Caso> casi = {
        {"\x1b[Z", {N}},      // Shift-Tab
        {"\x1b[99~", {N}},    // no such key
        {"\x1b[?1;2c", {N}},  // a terminal's answer
        {"\x1b[200~", {N}},   // bracketed paste start
        {"\x1b[1;2;3;4;5;6;7;8A", {0xE0, 0x48}},
        {"\x1b[123456789012345~", {N}},  // huge parameter
        {"\x1bx", {N}},                  // Alt-x as rxvt-unicode sends it
        {"\x1bOx", {N}},
        {"\x1b[", {N}},  // cut short by the pause
        {"\x1b[1;", {N}},
        {"\x1bO", {N}},
        {"\x1b[A5", {0xE0, 0x48, '5'}},
        {"\x1b[1\r", {N, 13}},  // broken by Enter: a press of its own, then Enter
        {"\x1b[[Z", {N}},
        {"\x1b[$", {N}},
    };
    controlla(casi);
}

TEST(Decodifica, RxvtAndModifiedKeysFoldIntoTheirPlainKey) {
    const std::vector<Caso> casi = {
        {"\x1bOa", {0xE0, 0x48}},  // Ctrl+Up
        {"\x1bOb", {0xE0, 0x50}},    {"\x1bOc", {0xE0, 0x4D}},     {"\x1bOd", {0xE0, 0x4B}},
        {"\x1b[a", {0xE0, 0x48}},  // Shift+Up
        {"\x1b[b", {0xE0, 0x50}},    {"\x1b[c", {0xE0, 0x4D}},     {"\x1b[d", {0xE0, 0x4B}},
        {"\x1b[7^", {0xE0, 0x47}},  // Ctrl+Home
        {"\x1b[7$", {0xE0, 0x47}},  // Shift+Home
        {"\x1b[8@", {0xE0, 0x4F}},  // Ctrl+Shift+End
        {"\x1b[3$", {0xE0, 0x53}},   {"\x1b[2^", {0xE0, 0x52}},    {"\x1b[11^", {0x00, 0x3B}},
        {"\x1b[25~", {0x00, 0x3D}},                               // Shift+F3
        {"\x1b[26~", {0x00, 0x3E}},  {"\x1b[28~", {0x00, 0x3F}},  // Shift+F5
        {"\x1b[29~", {0x00, 0x40}},  {"\x1b[31~", {0x00, 0x41}},   {"\x1b[34~", {0x00, 0x44}},
        {"\x1b[34$", {0x00, 0x44}},  {"\x1b[15;2~", {0x00, 0x3F}},  // xterm's Shift+F5
        {"\x1b[1;5A", {0xE0, 0x48}},
    };
    controlla(casi);
}

TEST(Decodifica, ACharacterCarriesItsBytesForTheLineEditor) {
    DecodificaTasti d;
    Pressione p;
    for (unsigned char b : std::string("\xc3\xa8"))
        d.aggiungi(b);
    ASSERT_TRUE(d.prossima(p));
    EXPECT_EQ(std::string(p.testo, static_cast<std::size_t>(p.byteTesto)), "\xc3\xa8");
    d.aggiungi('x');
    ASSERT_TRUE(d.prossima(p));
    EXPECT_EQ(std::string(p.testo, static_cast<std::size_t>(p.byteTesto)), "x");
    // Keys that are no character carry no text.
    for (unsigned char b : std::string("\x1b[D"))
        d.aggiungi(b);
    ASSERT_TRUE(d.prossima(p));
    EXPECT_EQ(p.byteTesto, 0);
    d.aggiungi('\x1b');
    d.aggiungi('x');
    ASSERT_TRUE(d.prossima(p));
    EXPECT_EQ(p.byteTesto, 0);
    EXPECT_EQ(p.codici[0], NEUTRO);
}

TEST(Decodifica, EscapeAloneAndCharactersOfSeveralBytes) {
    const std::vector<Caso> casi = {
        {"\x1b", {27}},  // nothing followed in time
        {"\x1b\x1b", {27, 27}},
        {"\x1b\x1b\x1b", {27, 27, 27}},
        {"\x1b\x1b"
         "b",
         {27, NEUTRO}},  // Escape, then Alt-b
        {"\x1b\x1b\r", {27, 27, 13}},
        {"\x1b\r", {27, 13}},
        {"\xc3\xa8", {0xC3}},  // one press for one character
        {"\xe2\x82\xac", {0xE2}},
        {"\xf0\x9f\x98\x80", {0xF0}},
        {"\x1b\xc3\xa8", {27, 0xC3}},  // Escape, then a character
    };
    controlla(casi);
}

TEST(Decodifica, BytesThatFormNoCharacterAreOneNeutralPressEach) {
    const int N = NEUTRO;
    const std::vector<Caso> casi = {
        {"\xc3z", {N, 'z'}},
        {"\xe2\x82q", {N, 'q'}},
        {"\x80", {N}},  // a stray continuation byte
        {"\xff", {N}},
        {"\xc0\xaf", {N, N}},  // an overlong "/"
        {"\xe0\x80\xaf", {N, N, N}},
        {"\xed\xa0\x80", {N, N, N}},         // a surrogate
        {"\xf4\x90\x80\x80", {N, N, N, N}},  // above U+10FFFF
        {"\xc3\x1b[A", {N, 0xE0, 0x48}},
    };
    controlla(casi);
}

TEST(Decodifica, ACharacterWhoseBytesArriveLateIsStillOnePress) {
    DecodificaTasti d;
    Pressione p;
    d.aggiungi(0xE2);
    d.scaduto();  // a pause in the middle of the character
    EXPECT_FALSE(d.prossima(p));
    EXPECT_FALSE(d.inAttesa());  // nothing to time out: the reader just waits
    d.aggiungi(0x82);
    d.scaduto();
    d.aggiungi(0xAC);
    ASSERT_TRUE(d.prossima(p));
    EXPECT_EQ(std::string(p.testo, static_cast<std::size_t>(p.byteTesto)), "\xe2\x82\xac");
    EXPECT_FALSE(d.prossima(p));
}

struct CasoModificato {
    std::string byte;
    std::vector<int> attesi;
    int modifica;
    char conAlt;
};

TEST(Decodifica, ModifiersRideAlongWithThePlainKeysCodes) {
    const int N = NEUTRO;
    const int C = MODIFICA_CTRL, A = MODIFICA_ALT, S = MODIFICA_SHIFT;
    const std::vector<CasoModificato> casi = {
        {"\x1b[D", {0xE0, 0x4B}, 0, 0},
        {"\x1b[1;5D", {0xE0, 0x4B}, C, 0},  // xterm, kitty, VTE, konsole: Ctrl-Left
        {"\x1b[1;5C", {0xE0, 0x4D}, C, 0},
        {"\x1b[1;3D", {0xE0, 0x4B}, A, 0},
        {"\x1b[1;2A", {0xE0, 0x48}, S, 0},
        {"\x1b[1;6C", {0xE0, 0x4D}, C | S, 0},
        {"\x1b[1;9D", {0xE0, 0x4B}, A, 0},  // Meta, as Alt
        {"\x1bOd", {0xE0, 0x4B}, C, 0},     // rxvt-unicode: Ctrl-Left
        {"\x1b[d", {0xE0, 0x4B}, S, 0},
        {"\x1b[7^", {0xE0, 0x47}, C, 0},
        {"\x1b[8$", {0xE0, 0x4F}, S, 0},
        {"\x1b[3@", {0xE0, 0x53}, C | S, 0},
        {"\x1b[3;5~", {0xE0, 0x53}, C, 0},
        {"\x1b"
         "b",
         {N},
         A,
         'b'},
        {"\x1b"
         "F",
         {N},
         A,
         'F'},
        {"\x1b\x7f", {8}, A, 0},
        {"\x1b\x08", {8}, A, 0},
        {"\x7f", {8}, 0, 0},
        {"\x1b[M", {0xE0, 0x53}, C, 0},
        {"\x1b[L", {0xE0, 0x52}, C, 0},
        {"\x1b[4l", {0xE0, 0x52}, S, 0},
        {"\x1b[2K", {0xE0, 0x53}, S, 0},
        {"\x1b[2J", {0xE0, 0x47}, S, 0},
        {"\x1b[K", {0xE0, 0x4F}, S, 0},
        {"\x1b[J", {0xE0, 0x4F}, C, 0},
        // Older xterms: the modifier alone before the letter.
        {"\x1b[5C", {0xE0, 0x4D}, C, 0},
        {"\x1b[3D", {0xE0, 0x4B}, A, 0},
        {"\x1b[1D", {0xE0, 0x4B}, 0, 0},
        // An ESC before a key's sequence is Alt with the key (rxvt-unicode).
        {"\x1b\x1b[C", {0xE0, 0x4D}, A, 0},
        {"\x1b\x1b[D", {0xE0, 0x4B}, A, 0},
        {"\x1b\x1b[3~", {0xE0, 0x53}, A, 0},
        {"\x1b\x1bOA", {0xE0, 0x48}, A, 0},
        {"\x1b\x1b[1;5C", {0xE0, 0x4D}, C | A, 0},
        {"\x1b\x1b[[A", {0x00, 0x3B}, A, 0},
    };
    for (const CasoModificato& c : casi) {
        SCOPED_TRACE(::testing::PrintToString(c.byte));
        DecodificaTasti d;
        for (unsigned char b : c.byte)
            d.aggiungi(b);
        d.scaduto();
        Pressione p;
        ASSERT_TRUE(d.prossima(p));
        std::vector<int> visti;
        visti.reserve(2);
        for (int i = 0; i < p.quanti; ++i)
            visti.push_back(static_cast<unsigned char>(p.codici[i]));
        EXPECT_EQ(visti, c.attesi);
        EXPECT_EQ(p.modifica, c.modifica);
        EXPECT_EQ(p.conAlt, c.conAlt);
        EXPECT_FALSE(d.prossima(p));
    }
}

TEST(Decodifica, APressIsOnlyCompleteOnceItsSequenceEnds) {
    EXPECT_EQ(codici("\x1b", false), std::vector<int>{});
    EXPECT_EQ(codici("\x1b[1;5", false), std::vector<int>{});
    EXPECT_EQ(codici("\xe2\x82", false), std::vector<int>{});
    EXPECT_EQ(codici("\xc3"), std::vector<int>{});  // a character's bytes may come late
}

}  // namespace

TEST(Decodifica, AnAnswerAboutTheCursorThatCameLateIsNoKey) {
    const int F3 = 0x3D, X = 'x';
    // Owed: the answers go, whatever the row and column; the keys around stay.
    EXPECT_EQ(codici("\x1b[12;40Rx", true, 1), (std::vector<int>{X}));
    EXPECT_EQ(codici("\x1b[1;2R\x1b[12;40R", true, 2), std::vector<int>{});
    // Only as many as are owed; then the same bytes are Shift-F3 again.
    EXPECT_EQ(codici("\x1b[12;40R\x1b[1;2R", true, 1), (std::vector<int>{0, F3}));
    // Nothing owed: F3, plain or modified, as always.
    EXPECT_EQ(codici("\x1b[1;2R"), (std::vector<int>{0, F3}));
    EXPECT_EQ(codici("\x1bOR"), (std::vector<int>{0, F3}));
    // F3 in SS3 form is never an answer.
    EXPECT_EQ(codici("\x1bOR", true, 1), (std::vector<int>{0, F3}));
}

}  // namespace test_decodifica
