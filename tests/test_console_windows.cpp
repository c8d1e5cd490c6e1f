// The Windows console's two translations, without a console: its key
// events into key presses (the same presses a terminal's bytes give on
// POSIX), and the program's bytes into cell writes (the same cells and
// cursor libvterm shows for those bytes).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "decodifica_tasti.h"
#include "grafemi.h"
#include "riga_vterm.h"
#include "schermo_vterm.h"
#include "scrittore_celle.h"
#include "tasti_console.h"

namespace test_console_windows {

namespace {

// ---- Keys -------------------------------------------------------------------

std::vector<Pressione> daEventi(const std::vector<EventoTasto>& eventi) {
    TastiConsole t;
    std::vector<Pressione> presse;
    Pressione p;
    for (const EventoTasto& e : eventi) {
        t.aggiungi(e);
        while (t.prossima(p))
            presse.push_back(p);
    }
    return presse;
}

std::vector<Pressione> daByte(const std::string& byte) {
    DecodificaTasti d;
    std::vector<Pressione> presse;
    Pressione p;
    for (unsigned char b : byte) {
        d.aggiungi(b);
        while (d.prossima(p))
            presse.push_back(p);
    }
    d.scaduto();
    while (d.prossima(p))
        presse.push_back(p);
    return presse;
}

std::string descrivi(const std::vector<Pressione>& presse) {
    std::string s;
    char parte[64];
    for (const Pressione& p : presse) {
        std::snprintf(parte, sizeof parte, "[%d: %02x %02x, testo", p.quanti,
                      static_cast<unsigned char>(p.codici[0]),
                      static_cast<unsigned char>(p.codici[1]));
        s += parte;
        for (int i = 0; i < p.byteTesto; ++i) {
            std::snprintf(parte, sizeof parte, " %02x", static_cast<unsigned char>(p.testo[i]));
            s += parte;
        }
        std::snprintf(parte, sizeof parte, ", modifica %d, alt %02x] ", p.modifica,
                      static_cast<unsigned char>(p.conAlt));
        s += parte;
    }
    return s;
}

EventoTasto tasto(std::uint16_t vk, char16_t carattere = 0, std::uint32_t stato = 0) {
    EventoTasto e;
    e.virtuale = vk;
    e.carattere = carattere;
    e.controllo = stato;
    return e;
}

constexpr std::uint32_t ESTESO = 0x100;  // the enhanced-key flag
constexpr std::uint32_t CTRL = 0x08, ALT = 0x02, SHIFT = 0x10, ALTGR = 0x01 | 0x08;

struct Equivalenza {
    const char* nome;
    std::vector<EventoTasto> eventi;
    std::string byte;  // what xterm sends for the same key
};

// Each key pressed at the console gives the presses its xterm spelling
// gives at a terminal: the editor and the menu cannot tell the platforms
// apart.
TEST(TastiConsole, EachKeyGivesThePressesOfItsSpellingAtATerminal) {
    const std::vector<Equivalenza> casi = {
        {"a letter", {tasto('A', u'a')}, "a"},
        {"a capital", {tasto('A', u'A', SHIFT)}, "A"},
        {"an accented letter", {tasto(0xDE, u'\u00e8')}, "\xc3\xa8"},
        {"a character beyond the BMP, as its surrogate halves",
         {tasto(0, u'\xd83d'), tasto(0, u'\xde80')},
         "\xf0\x9f\x9a\x80"},
        {"Left, with and without the enhanced flag",
         {tasto(0x25), tasto(0x25, 0, ESTESO)},
         "\x1b[D\x1b[D"},
        {"Ctrl-Left", {tasto(0x25, 0, CTRL | ESTESO)}, "\x1b[1;5D"},
        {"Ctrl-Right", {tasto(0x27, 0, CTRL)}, "\x1b[1;5C"},
        {"Alt-Right", {tasto(0x27, 0, ALT)}, "\x1b[1;3C"},
        {"Shift-Up", {tasto(0x26, 0, SHIFT)}, "\x1b[1;2A"},
        {"Up, Down", {tasto(0x26), tasto(0x28)}, "\x1b[A\x1b[B"},
        {"Home, End", {tasto(0x24), tasto(0x23)}, "\x1b[H\x1b[F"},
        {"Insert, Delete", {tasto(0x2D), tasto(0x2E)}, "\x1b[2~\x1b[3~"},
        {"Ctrl-Delete, Ctrl-Home, Ctrl-End",
         {tasto(0x2E, 0, CTRL), tasto(0x24, 0, CTRL), tasto(0x23, 0, CTRL)},
         "\x1b[3;5~\x1b[1;5H\x1b[1;5F"},
        {"PgUp, PgDn", {tasto(0x21), tasto(0x22)}, "\x1b[5~\x1b[6~"},
        {"F1 to F4",
         {tasto(0x70), tasto(0x71), tasto(0x72), tasto(0x73)},
         "\x1bOP\x1bOQ\x1bOR\x1bOS"},
        {"F5 to F10",
         {tasto(0x74), tasto(0x75), tasto(0x76), tasto(0x77), tasto(0x78), tasto(0x79)},
         "\x1b[15~\x1b[17~\x1b[18~\x1b[19~\x1b[20~\x1b[21~"},
        {"Alt-F7", {tasto(0x76, 0, ALT)}, "\x1b[18;3~"},
        {"F11, F12", {tasto(0x7A), tasto(0x7B)}, "\x1b[23~\x1b[24~"},
        {"Backspace", {tasto(0x08, u'\b')}, "\x7f"},
        {"Alt-Backspace", {tasto(0x08, u'\b', ALT)}, "\x1b\x7f"},
        {"Enter", {tasto(0x0D, u'\r')}, "\r"},
        {"Escape", {tasto(0x1B, u'\x1b')}, "\x1b"},
        {"Tab", {tasto(0x09, u'\t')}, "\t"},
        {"Shift-Tab", {tasto(0x09, u'\t', SHIFT)}, "\x1b[Z"},
        {"Ctrl-A, Ctrl-R, Ctrl-W",
         {tasto('A', 1, CTRL), tasto('R', 18, CTRL), tasto('W', 23, CTRL)},
         "\x01\x12\x17"},
        {"Ctrl-_ without a character", {tasto(0xBD, 0, CTRL | SHIFT)}, "\x1f"},
        {"Ctrl-Space", {tasto(0x20, 0, CTRL)}, std::string(1, '\0')},
        {"Alt-f",
         {tasto('F', u'f', ALT)},
         "\x1b"
         "f"},
        {"Alt-B",
         {tasto('B', u'B', ALT | SHIFT)},
         "\x1b"
         "B"},
        {"AltGr types its character", {tasto('Q', u'@', ALTGR)}, "@"},
        {"a pasted line feed is Enter", {tasto(0, u'\n')}, "\n"},
        {"a key with no character and no key of ours", {tasto(0x5D)}, "\x1b[99~"},
    };
    for (const Equivalenza& c : casi) {
        std::string console = descrivi(daEventi(c.eventi));
        std::string terminale = descrivi(daByte(c.byte));
        EXPECT_EQ(console, terminale) << c.nome;
    }
}

TEST(TastiConsole, KeyUpsModifiersAndRepeatsAsTheConsoleReportsThem) {
    EventoTasto su = tasto('A', u'a');
    su.giu = false;
    EventoTasto tenuto = tasto('X', u'x');
    tenuto.ripetizioni = 3;
    EventoTasto altLasciato = tasto(0x12, u'\u00f1');  // Alt and 164 on the keypad
    altLasciato.giu = false;
    EventoTasto fLasciato = tasto('F', u'f');
    fLasciato.giu = false;
    EventoTasto altSenzaCarattere = tasto(0x12, u'f');  // as Wine reports Alt-f's Alt key-up
    altSenzaCarattere.giu = false;
    EventoTasto altSuConA = tasto(0x12, u'a');  // Alt alone, let go after an a
    altSuConA.giu = false;
    struct Caso {
        const char* nome;
        std::vector<EventoTasto> eventi;
        std::string attesi;
    };
    const std::vector<Caso> casi = {
        {"a key-up is no press", {su}, ""},
        {"Shift, Ctrl, Alt and Caps Lock alone are no press",
         {tasto(0x10, 0, SHIFT), tasto(0x11, 0, CTRL), tasto(0x12, 0, ALT), tasto(0x14)},
         ""},
        {"a held key counts its repeats", {tenuto}, descrivi(daByte("xxx"))},
        {"Alt and a number on the keypad type the character Alt's key-up brings",
         {tasto(0x12, 0, ALT), tasto(0x61, 0, ALT), tasto(0x12, 0, ALT), tasto(0x66, 0, ALT),
          tasto(0x64, 0, ALT), altLasciato},
         descrivi(daByte("\xc3\xb1"))},
        {"after Alt-f, Alt's key-up types nothing",
         {tasto(0x12, 0, ALT), tasto('F', u'f', ALT), altSenzaCarattere, fLasciato},
         descrivi(daByte("\x1b"
                         "f"))},
        {"Alt alone, its key-up bringing the last key's character, types nothing",
         {tasto('A', u'a'), su, tasto(0x12, 0, ALT), altSuConA},
         descrivi(daByte("a"))},
        {"AltGr-E, the euro sign, whole as its three bytes",
         {tasto('E', u'\u20ac', ALTGR)},
         descrivi(daByte("\xe2\x82\xac"))},
        {"a lone second half of a pair is no character",
         {tasto(0, u'\xde80')},
         descrivi(daByte("\x1b[99~"))},
        {"a first half followed by a letter gives the letter alone",
         {tasto(0, u'\xd83d'), tasto('A', u'a')},
         descrivi(daByte("a"))},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(descrivi(daEventi(c.eventi)), c.attesi) << c.nome;
}

// ---- Cells ------------------------------------------------------------------

// A console in memory: its cells, their attributes, the cursor, and the
// calls made to it.
struct ConsoleFinta : ConsoleCelle {
    int righe, colonne;
    std::vector<std::u16string> testo;
    std::vector<std::vector<std::uint16_t>> attributi;
    int cursoreR = 0, cursoreC = 0;
    int chiamate = 0, mosse = 0, campanelli = 0;
    bool fuoriRiga = false;  // a cell write ran past its row

    ConsoleFinta(int r, int c) : righe(r), colonne(c) { pulisci(0x07); }

    void celle(int riga, int colonna, const std::u16string& t, std::uint16_t a) override {
        ++chiamate;
        if (colonna + static_cast<int>(t.size()) > colonne) fuoriRiga = true;
        for (std::size_t i = 0; i < t.size() && colonna + static_cast<int>(i) < colonne; ++i) {
            testo[riga][colonna + i] = t[i];
            attributi[riga][colonna + i] = a;
        }
    }
    void spazi(int riga, int colonna, int quante, std::uint16_t a) override {
        ++chiamate;
        for (int k = riga * colonne + colonna;
             k < riga * colonne + colonna + quante && k < righe * colonne; ++k) {
            testo[k / colonne][k % colonne] = u' ';
            attributi[k / colonne][k % colonne] = a;
        }
    }
    void vuota(int riga, int colonna) override {
        ++chiamate;
        testo[riga][colonna] = u' ';
    }
    void scorri(std::uint16_t a) override {
        ++chiamate;
        testo.erase(testo.begin());
        attributi.erase(attributi.begin());
        testo.emplace_back(colonne, u' ');
        attributi.emplace_back(colonne, a);
    }
    void pulisci(std::uint16_t a) override {
        testo.assign(righe, std::u16string(colonne, u' '));
        attributi.assign(righe, std::vector<std::uint16_t>(colonne, a));
        cursoreR = cursoreC = 0;
    }
    void cursore(int r, int c) override {
        ++mosse;
        cursoreR = r;
        cursoreC = c;
    }
    void campanello() override { ++campanelli; }

    // Row r as libvterm's rows are read (riga_vterm.h): a wide character
    // once, over its two cells.
    std::string riga(int r) const {
        std::string s;
        const std::u16string& t = testo[r];
        for (std::size_t i = 0; i < t.size(); ++i) {
            char16_t u = t[i];
            if (u >= 0xD800 && u <= 0xDBFF && i + 1 < t.size()) {
                aggiungiUtf8(s, 0x10000 + ((u - 0xD800u) << 10) + (t[i + 1] - 0xDC00u));
                ++i;
            } else {
                aggiungiUtf8(s, u);
                if (larghezzaCodice(u) == 2) ++i;
            }
        }
        return s;
    }
};

struct CasoCelle {
    const char* nome;
    int righe, colonne;
    std::string byte;
    bool aPezzi;  // the same again one byte per write
};

// The bytes the program writes, drawn on the console, give libvterm's
// cells and cursor for the same bytes: text that wraps and waits to wrap,
// controls at the margin, moves, erases, tabs, wide characters, accents,
// scrolling. Written at once, and again a byte per write.
TEST(ScrittoreCelle, DrawsTheCellsAndCursorATerminalShows) {
    const std::string ROCKET = "\xf0\x9f\x9a\x80", ZHONG = "\xe4\xb8\xad";
    const std::vector<CasoCelle> casi = {
        {"text wraps after the last column", 4, 10, "abcdefghijKLM", true},
        {"a full row waits to wrap: the cursor stays on its last cell", 4, 10, "abcdefghij", true},
        {"a carriage return at the margin", 4, 10, "abcdefghij\rX", true},
        {"a backspace at the margin", 4, 10, "abcdefghij\bX", true},
        {"a line feed at the margin", 4, 10, "abcdefghij\nX", true},
        {"a move left at the margin", 4, 10, "abcdefghij\x1b[3DX", true},
        {"moves up, down, right, left, clamped", 5, 10,
         "ab\nc\x1b[AX\x1b[3BY\x1b[20CZ\x1b[30DW\x1b[9AV", true},
        {"a place given by row and column", 5, 10, "\x1b[3;4HX\x1b[HY\x1b[9;99HZ", true},
        {"erase to the end of the row and below", 4, 10,
         "abcdefghij\r\nklmnopqrst\r\nuvwxyz\x1b[2;3H\x1b[K\x1b[3;2H\x1b[J", true},
        {"the whole window erased, the cursor kept", 3, 8, "abc\ndef\x1b[2J", true},
        {"erase below takes the window's last cell too", 3, 4,
         "abcdefghijk\x1b[3;4Hl\x1b[1;2H\x1b[J", true},
        {"tab stops every 8, the last column at most", 3, 20, "a\tb\tc\td\te", true},
        {"the bell moves nothing", 3, 10, "ab\acd", true},
        {"a wide character", 3, 10, "a" + ZHONG + "b", true},
        {"a wide character that does not fit goes to the next row", 3, 10, "abcdefghi" + ZHONG,
         true},
        {"an emoji beyond the BMP", 3, 10, "x" + ROCKET + "y", true},
        {"an accent with its letter", 3, 10, "e\xcc\x81x", false},
        {"rows scroll at the bottom", 3, 6, "uno\ndue\ntre\nquattro\ncinque", true},
        {"a line feed at the bottom's margin", 3, 4, "abcd\nef", true},
        {"unknown and private sequences do nothing", 3, 10, "a\x1b[?25lb\x1b[5nc\x1b(Bd", true},
        {"the editor's redraw of a wrapped line", 5, 12,
         "prompt : abcdefghijklmnop\r\x1b[A\x1b[9Cxyz\x1b[K\x1b[B\r\x1b[4C", true},
    };
    for (const CasoCelle& c : casi) {
        for (bool pezzi : {false, true}) {
            if (pezzi && !c.aPezzi) continue;
            SchermoVterm vterm(c.righe, c.colonne);
            vterm.scrivi(c.byte);
            ConsoleFinta console(c.righe, c.colonne);
            ScrittoreCelle s;
            s.finestra(c.righe, c.colonne);
            if (pezzi) {
                for (char b : c.byte)
                    s.scrivi(&b, 1, console);
            } else {
                s.scrivi(c.byte.data(), c.byte.size(), console);
            }
            std::string quale = std::string(c.nome) + (pezzi ? " (a byte per write)" : "");
            for (int r = 0; r < c.righe; ++r)
                EXPECT_EQ(console.riga(r), composta(vterm.riga(r))) << quale << ", row " << r;
            EXPECT_EQ(console.cursoreR, vterm.rigaCursore()) << quale;
            EXPECT_EQ(console.cursoreC, vterm.colonnaCursore()) << quale;
            EXPECT_FALSE(console.fuoriRiga) << quale;
        }
    }
}

TEST(ScrittoreCelle, ColoursReverseVideoAndTheClear) {
    ConsoleFinta console(3, 10);
    ScrittoreCelle s;
    s.finestra(3, 10);
    s.colori(0x07, 0xF1);
    s.attributo(0xF1);
    std::string byte = "a\x1b[7mb\x1b[27mc\x1b[0md\x1b[34;107me\x1b[7mf\x1b[0mg\x1b[34;107m";
    s.scrivi(byte.data(), byte.size(), console);
    EXPECT_EQ(console.riga(0), "abcdefg   ");
    // After reverse video, ESC [ 0 m alone gives the plain colours back.
    std::vector<std::uint16_t> attesi = {0xF1, 0x1F, 0xF1, 0x07, 0xF1, 0x1F, 0x07};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(console.attributi[0][i], attesi[i]) << "cell " << i;
    // The clear is the console's, in the current colours, the cursor top left.
    s.scrivi("xy\n\fz", 5, console);
    EXPECT_EQ(console.riga(0), "z         ");
    EXPECT_EQ(console.riga(1), "          ");
    EXPECT_EQ(console.attributi[2][9], 0xF1);
    EXPECT_EQ(console.cursoreC, 1);
}

// A screen is a few calls: a row's run of text is one cell write, and the
// cursor is placed once, at the end of the write.
TEST(ScrittoreCelle, ARowOfTextIsOneCellWriteAndTheCursorIsPlacedOnce) {
    ConsoleFinta console(24, 80);
    ScrittoreCelle s;
    s.finestra(24, 80);
    std::string schermo;
    for (int r = 0; r < 10; ++r)
        schermo += "\triga numero " + std::to_string(r) + " della schermata\n";
    s.scrivi(schermo.data(), schermo.size(), console);
    EXPECT_LE(console.chiamate, 10);
    EXPECT_EQ(console.mosse, 1);
    EXPECT_EQ(console.cursoreR, 10);
}

// A cell written over either half of a wide character blanks the other
// half, as a terminal does: no half of it stays beside what was written (F7's
// frame over a line that holds one), and the blank keeps the line's colours.
TEST(ScrittoreCelle, ACellOverHalfAWideCharacterBlanksItsOtherHalf) {
    const std::string ZHONG = "\xe4\xb8\xad", ROCKET = "\xf0\x9f\x9a\x80";
    const std::string R = "\x1b[7m";  // what writes over them is in reverse video
    struct Caso {
        const char* nome;
        std::string byte;
        std::u16string cella;  // the row's cells: a wide character, then a blank
    };
    const std::vector<Caso> casi = {
        {"over its second half", "ab" + ZHONG + "cd\x1b[1;4H" + R + "|", u"ab |cd      "},
        {"over its first half", "ab" + ZHONG + "cd\x1b[1;3H" + R + "|", u"ab| cd      "},
        {"a frame's two borders", "a" + ZHONG + ZHONG + ZHONG + R + "\x1b[1;3H|\x1b[1;6H|",
         u"a |\u4e2d |      "},
        {"a run of text over both halves of two", ZHONG + ZHONG + R + "\x1b[1;2Hxy",
         u" xy         "},
        {"an emoji's second half", "a" + ROCKET + R + "\x1b[1;3H|", u"a |         "},
        {"an emoji's first half", "a" + ROCKET + R + "\x1b[1;2H|", u"a|          "},
        {"a wide character over half of another", "a" + ZHONG + R + "\x1b[1;3H" + ZHONG,
         u"a \u4e2d         "},
        {"a row erased and written again leaves no half behind",
         "a" + ZHONG + "\r\x1b[Kxyz" + R + "\x1b[1;3H|", u"xy|         "},
        {"rows that scrolled take their halves with them",
         "a" + ZHONG + "\r\nxyz\n\n" + R + "\x1b[1;3H|", u"xy|         "},
    };
    for (const Caso& c : casi) {
        for (bool pezzi : {false, true}) {
            ConsoleFinta console(3, 12);
            ScrittoreCelle s;
            s.finestra(3, 12);
            if (pezzi) {
                for (char b : c.byte)
                    s.scrivi(&b, 1, console);
            } else {
                s.scrivi(c.byte.data(), c.byte.size(), console);
            }
            EXPECT_EQ(console.testo[0], c.cella) << c.nome << (pezzi ? " (a byte per write)" : "");
            // A blanked half keeps the colours it had: it was the line's
            // (a wide character's own second cell is written with it).
            for (std::size_t k = 0; k < c.cella.size(); ++k) {
                if (c.cella[k] == u' ' && (k == 0 || c.cella[k - 1] != u'\u4e2d')) {
                    EXPECT_EQ(console.attributi[0][k], 0x07) << c.nome << ", cell " << k;
                }
            }
        }
    }
}

// The window shrank below the cursor's row: what comes next is written on
// the new window's last row, as a terminal keeps its cursor inside.
TEST(ScrittoreCelle, AWindowShrunkBelowTheCursorWritesOnItsLastRow) {
    ConsoleFinta grande(24, 10);
    ScrittoreCelle s;
    s.finestra(24, 10);
    s.scrivi("\x1b[20;3Hab", 10, grande);
    ASSERT_EQ(grande.cursoreR, 19);
    ConsoleFinta piccola(8, 10);
    s.finestra(8, 10);
    s.scrivi("X", 1, piccola);
    EXPECT_EQ(piccola.riga(7).substr(0, 5), "    X") << piccola.riga(7);
    EXPECT_EQ(piccola.cursoreR, 7);
    EXPECT_FALSE(piccola.fuoriRiga);
}

// Someone else moved the cursor since the last write (the console's own
// writing, when the program asks it a width): the wait to wrap is over.
TEST(ScrittoreCelle, ACursorMovedFromOutsideEndsTheWaitToWrap) {
    ConsoleFinta console(3, 4);
    ScrittoreCelle s;
    s.finestra(3, 4);
    s.scrivi("abcd", 4, console);
    EXPECT_TRUE(s.inAttesaDiAcapo());
    s.cursoreDallaConsole(0, 3);  // where the writer left it: still waiting
    EXPECT_TRUE(s.inAttesaDiAcapo());
    s.cursoreDallaConsole(1, 2);
    s.scrivi("x", 1, console);
    EXPECT_EQ(console.riga(1), "  x ");
    EXPECT_EQ(console.cursoreC, 3);
}

}  // namespace

}  // namespace test_console_windows
