// Key presses on a terminal: the bytes it sends, the codes the program sees.
#include <gtest/gtest.h>

#include <vector>

#include "decodifica_tasti.h"

namespace {

// Feeds the bytes; `scade` ends what is open at the end, as a pause in typing does.
std::vector<int> codici(const std::string& byte, bool scade = true) {
    DecodificaTasti d;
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
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(::testing::PrintToString(c.byte));
        EXPECT_EQ(codici(c.byte), c.attesi);
    }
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
    for (const Caso& c : casi) {
        SCOPED_TRACE(::testing::PrintToString(c.byte));
        EXPECT_EQ(codici(c.byte), c.attesi);
    }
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
    for (const Caso& c : casi) {
        SCOPED_TRACE(::testing::PrintToString(c.byte));
        EXPECT_EQ(codici(c.byte), c.attesi);
    }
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
        {"\x1b\x1b", {27, 27}},   {"\x1b\x1b[A", {27, 0xE0, 0x48}},
        {"\x1b\r", {27, 13}},     {"\xc3\xa8", {0xC3}},  // one press for one character
        {"\xe2\x82\xac", {0xE2}}, {"\xf0\x9f\x98\x80", {0xF0}},
        {"\xc3", {0xC3}},  // cut short by the pause
        {"\xc3z", {0xC3, 'z'}},   {"\xe2\x82q", {0xE2, 'q'}},
        {"\x80", {0x80}},  // a stray continuation byte
        {"\xff", {0xFF}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(::testing::PrintToString(c.byte));
        EXPECT_EQ(codici(c.byte), c.attesi);
    }
}

TEST(Decodifica, APressIsOnlyCompleteOnceItsSequenceEnds) {
    EXPECT_EQ(codici("\x1b", false), std::vector<int>{});
    EXPECT_EQ(codici("\x1b[1;5", false), std::vector<int>{});
    EXPECT_EQ(codici("\xe2\x82", false), std::vector<int>{});
}

}  // namespace
