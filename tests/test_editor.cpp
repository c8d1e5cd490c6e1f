// The line editor as a terminal shows it: keys in, the bytes it writes fed
// to a real emulator, the screen and the line compared with what they must be.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "decodifica_tasti.h"
#include "editor_riga.h"
#include "oracolo_riga.h"
#include "schermo_vterm.h"

namespace test_editor {

namespace {

// The tab runs to column 8 and the 19 characters after it end at cell 27. The narrow-window tests
// count from that number: 30 columns leave three cells on the prompt's row, 27 leave none, and at
// 20 the prompt wraps and ends at column 7 of its second row.
const std::string PROMPT = "\taggiungi cognome : ";
// Rows count from 0, and both the constructor and ridisegnaTutto() write two newlines before the
// prompt. Changing those newlines in either place means changing this number too.
constexpr int RIGA_PROMPT = 2;

// Keys go in as bytes through premi(), the decoder turns them into key presses, the editor answers
// each with output bytes, and the emulator draws them. controllaSchermo() then compares the drawn
// screen with one worked out separately from the editor's text. The editor holds a pointer to this
// object's own cronologia, so a ProvaEditor must stay where it was built: a copy's editor would
// still read the first one's history.
struct ProvaEditor {
    // righe sizes the emulator alone; the editor is started here without a row count. A test that
    // depends on the editor knowing the window's height has to call inizia() itself, as the
    // full-last-row test does.
    explicit ProvaEditor(int colonne = 80, bool eco = true, int righe = 12)
        : schermo(righe, colonne), larghezza(colonne) {
        // The harness draws the prompt, not the editor: inizia() has no output argument and is
        // given the same text only to know where the line begins. So the prompt never shows up in
        // scritto.
        schermo.scrivi("\n\n" + PROMPT);
        TastiUtente tasti;
        // Byte codes of the terminal's special characters, set to the usual values so that \x7f,
        // \x15, \x17 and \x04 in the tables below do what their rows say.
        tasti.cancella = 127;
        tasti.cancellaRiga = 21;    // Ctrl-U
        tasti.cancellaParola = 23;  // Ctrl-W
        tasti.fineFile = 4;         // Ctrl-D
        // Handing over the address lets a test fill cronologia after construction and before the
        // first key; the editor sees the lines when a recall key asks for them.
        editor.inizia(PROMPT, colonne, eco, tasti, &cronologia);
    }

    // Types the bytes, with a pause in typing at the end.
    void premi(const std::string& byte) {
        // The loop variable is unsigned because the bytes of accented letters and emoji are 0x80
        // and above, which a signed char would turn negative. Keys are collected after each byte,
        // as if typed one at a time, so an unfinished sequence has to wait inside the decoder.
        for (unsigned char b : byte) {
            decodifica.aggiungi(b);
            raccogli();
        }
        // An ESC may be the Escape key or the start of a longer sequence, and only the pause
        // settles it. Outside vi mode, a test that wants Escape followed by a letter therefore
        // needs two premi() calls: within one call, ESC and b make Alt-B.
        decodifica.scaduto();
        raccogli();
    }

    // Takes the keys the decoder has ready, possibly none. esito is overwritten by each key, so a
    // test that checks for Enter or end of input must make that key the last one it sends.
    void raccogli() {
        Pressione p;
        while (decodifica.prossima(p)) {
            std::string uscita;
            esito = editor.tasto(p, uscita);
            scritto += uscita;
            // The emulator is fed key by key, in order, because the editor's output is relative to
            // where its previous output left the cursor.
            schermo.scrivi(uscita);
        }
    }

    // The program draws the whole screen again (after a stop, a resize,
    // Ctrl-L): cleared, the text up to the prompt, then the editor's line.
    void ridisegnaTutto() {
        // The same layout as in the constructor, so the prompt lands on RIGA_PROMPT again. Even
        // during a history search the ordinary prompt is written here; the editor then has to put
        // the search's words in its place. These bytes are left out of scritto, which holds only
        // what keys produced.
        schermo.scrivi("\x1b[H\x1b[2J\n\n" + PROMPT);
        std::string uscita;
        editor.ridisegnaDopoIlPrompt(uscita);
        schermo.scrivi(uscita);
    }

    // Order matters: the emulator and larghezza take the new width, then the editor learns it, and
    // only then is the line drawn, since the redraw has to wrap at the new width. The height
    // becomes 12 rows whatever the constructor was given.
    void ridimensiona(int colonne) {
        schermo.ridimensiona(12, colonne);
        larghezza = colonne;
        editor.nuovaFinestra(colonne, 12);
        ridisegnaTutto();
    }

    // The screen from the prompt's row must be the prompt and the line, then
    // blanks; the cursor must stand on the character it is at.
    void controllaSchermo() {
        // The expected cells are computed from the prompt now shown, the text and the cursor's
        // byte, not from what the editor wrote. Using promptMostrato() keeps the check valid
        // during a search, when other words stand in the prompt's place.
        Atteso a = attesoSulloSchermo(editor.promptMostrato(), editor.testo(),
                                      editor.byteAlCursore(), larghezza);
        // One row more than the full ones, so a line that ends exactly at the margin also has the
        // row after it examined: 40 cells in 20 columns give (40 + 20) / 20 = 3.
        std::size_t righe = (a.celle.size() + static_cast<std::size_t>(larghezza)) /
                            static_cast<std::size_t>(larghezza);
        std::string visto;
        std::string voluto;
        // A further row below is compared with blanks, so that remains of a longer line, or of a
        // question asked under it, make the comparison fail.
        for (std::size_t r = 0; r < righe + 1; ++r)
            visto += schermo.riga(RIGA_PROMPT + static_cast<int>(r));
        for (std::size_t i = 0; i < (righe + 1) * static_cast<std::size_t>(larghezza); ++i)
            voluto += i < a.celle.size() ? a.celle[i] : " ";
        EXPECT_EQ(visto, voluto);
        // The expected cursor counts rows from the prompt's own, so the emulator's row is shifted
        // to match.
        int riga = schermo.rigaCursore() - RIGA_PROMPT;
        int colonna = schermo.colonnaCursore();
        EXPECT_TRUE(riga == a.rigaCursore && colonna == a.colonnaCursore)
            << "cursor at " << riga << "," << colonna << ", expected " << a.rigaCursore << ","
            << a.colonnaCursore;
    }

    SchermoVterm schermo;
    // The width controllaSchermo() wraps at. It must equal the emulator's, which is why
    // ridimensiona() sets both.
    int larghezza;
    EditorRiga editor;
    DecodificaTasti decodifica;
    // Oldest line first. Up starts from the back of the vector, and F9's numbers are its indexes.
    std::vector<std::string> cronologia;
    // Gathers the output of keys over the whole life of the object. Tests that measure a single
    // key clear it just before.
    std::string scritto;
    EditorRiga::Esito esito = EditorRiga::Esito::Continua;
};

// Held as std::string and not as literals, so that the tables can join them with + to each other
// and to plain text.
const std::string SX = "\x1b[D", DX = "\x1b[C", SU = "\x1b[A", GIU = "\x1b[B";
const std::string INIZIO = "\x1b[H", FINE = "\x1b[F", CANC = "\x1b[3~", INS = "\x1b[2~";
// In these sequences the number after the semicolon is the modifier: 5 is Ctrl and 3 is Alt, as in
// the \x1b[1;3C spelled out further down.
const std::string CSX = "\x1b[1;5D", CDX = "\x1b[1;5C";  // Ctrl-Left, Ctrl-Right

// The cursor has no field of its own. controllaSchermo() takes its position from the editor, so it
// would agree with an editor that moved to the wrong character. That is why many rows end by
// typing an X or x: where it lands in riga shows where the cursor really was.
struct Caso {
    const char* nome;
    std::string tasti;
    std::string riga;
};

// The keys typed into an editor with the earlier lines `cronologia`: the
// line, the cursor and the screen must be as given.
void dopoITasti(const std::string& tasti, const std::string& riga, std::size_t cursore,
                const std::vector<std::string>& cronologia = {}) {
    // cursore counts characters, unlike byteAlCursore(), which counts bytes. The history is copied
    // into a fresh fixture, so keys that change it cannot affect the caller's list or its next
    // case.
    ProvaEditor prova;
    prova.cronologia = cronologia;
    prova.premi(tasti);
    EXPECT_EQ(prova.editor.testo(), riga);
    EXPECT_EQ(prova.editor.cursore(), cursore);
    prova.controllaSchermo();
}

// A line that fills the window's last row: what is typed after it goes to a
// new row (the window scrolls), never over the start of the line's own
// row.
TEST(Editor, TypingPastAFullLastRowScrollsToANewRow) {
    // With 27 columns taken by the prompt, three characters fill the row to its last cell and the
    // fourth must wrap.
    const int righe = 6, colonne = 30;  // the prompt takes 27 columns
    SchermoVterm schermo(righe, colonne);
    // Five newlines in a window of six rows put the prompt on the bottom one, where a wrap can
    // only be made by scrolling.
    schermo.scrivi(std::string(righe - 1, '\n') + PROMPT);
    EditorRiga editor;
    TastiUtente tasti;
    std::vector<std::string> cronologia;
    // The row count is passed here, unlike in ProvaEditor: the point of the test is what happens
    // at the bottom of the window.
    editor.inizia(PROMPT, colonne, true, tasti, &cronologia, righe);
    DecodificaTasti d;
    auto premi = [&](const std::string& byte) {
        for (unsigned char b : byte) {
            d.aggiungi(b);
            Pressione p;
            while (d.prossima(p)) {
                std::string uscita;
                editor.tasto(p, uscita);
                schermo.scrivi(uscita);
            }
        }
    };
    // The row is now full, 8 blanks from the tab, 19 characters of prompt and 3 typed, but nothing
    // has scrolled: the terminal waits for the next character before it wraps.
    premi("abc");
    EXPECT_EQ(schermo.riga(righe - 1), "        aggiungi cognome : abc");
    // The d scrolls the window by one, so the prompt's row moves up from 5 to 4 and "de" begins
    // the bottom row, leaving the cursor at column 2.
    premi("de");
    EXPECT_EQ(schermo.riga(righe - 2), "        aggiungi cognome : abc");
    EXPECT_EQ(schermo.riga(righe - 1).substr(0, 2), "de");
    EXPECT_EQ(schermo.rigaCursore(), righe - 1);
    EXPECT_EQ(schermo.colonnaCursore(), 2);
}

// vi mode's U and u on the screen: the line as it came back is what the
// terminal shows.
TEST(Editor, ViUndoAndRevertShowTheLineAsItCameBack) {
    ImpostazioniTasti vi;
    vi.vi = true;
    // In the first case 0 goes to the start, x twice leaves "c def" and dw leaves "def"; U then
    // takes back the three changes at once. In the second, u takes back the single dw. The ESC is
    // followed by 0 within the same call, and in vi mode that must still read as Escape and then a
    // command.
    for (const Caso& c : std::vector<Caso>{{"U",
                                            "abc def\x1b"
                                            "0xxdwU",
                                            "abc def"},
                                           {"u",
                                            "abc def\x1b"
                                            "0dwu",
                                            "abc def"}}) {
        SCOPED_TRACE(c.nome);
        ProvaEditor prova;
        prova.editor.usa(vi);
        prova.premi(c.tasti);
        EXPECT_EQ(prova.editor.testo(), c.riga);
        prova.controllaSchermo();
    }
}

// U with nothing to take back (the line's own typing, before the first
// Esc, is where undo stops) writes nothing: the line stands as it is.
TEST(Editor, ViUndoAllWithNothingToUndoWritesNothing) {
    ImpostazioniTasti vi;
    vi.vi = true;
    ProvaEditor prova;
    prova.editor.usa(vi);
    prova.premi("abc\x1b");
    // Leaving insert mode may itself write a cursor move; clearing here means that only the output
    // of U is measured.
    prova.scritto.clear();
    prova.premi("U");
    EXPECT_EQ(prova.editor.testo(), "abc");
    EXPECT_EQ(prova.scritto, "");
    prova.controllaSchermo();
}

// Answers to ESC [ 6 n that come after the program stopped waiting for
// them are no keys: nothing typed, and nothing copied from the line before
// (ESC [ r ; c R would otherwise be F3).
TEST(Editor, LateAnswersAboutTheCursorAreNoKeys) {
    ProvaEditor prova;
    // The history line makes a mistake visible: if an answer were read as F3, "ab" would be
    // completed from the third character of "rossi" to "abssi".
    prova.cronologia = {"rossi"};
    // Two answers are announced and the keys below contain exactly two, with typed letters on both
    // sides, so the letters must come through while the answers vanish.
    prova.decodifica.risposteInRitardo(2);
    prova.premi("ab\x1b[5;30R\x1b[12;1Rc");
    EXPECT_EQ(prova.editor.testo(), "abc");
    prova.controllaSchermo();
}

TEST(Editor, EditingKeysGiveTheLineAndTheScreenShowsIt) {
    // Some strings are cut into adjacent literals because a \x escape takes in as many hex digits
    // as follow it: written together, \x06 and b would be read as the single value 0x6b. Keep the
    // cut when a row is changed and the next character is 0-9 or a-f.
    const std::vector<Caso> casi = {
        {"a typo fixed with Left", "Rosi" + SX + "s", "Rossi"},
        {"Home then Delete", "mario" + INIZIO + CANC, "ario"},
        {"Home, Right twice, Backspace", "mario" + INIZIO + DX + DX + "\x7f", "mrio"},
        {"End after moving", "ab" + INIZIO + FINE + "c", "abc"},
        {"rxvt's Home and End", "bc\x1b[7~a\x1b[8~d", "abcd"},
        {"tmux's Home and End", "bc\x1b[1~a\x1b[4~d", "abcd"},
        {"Ctrl-A inserts at the start", "abc\x01x", "xabc"},
        {"Ctrl-B, Ctrl-F",
         "ac\x02\x02\x06"
         "b",
         "abc"},
        {"Ctrl-K cuts to the end", "abcdef\x02\x02\x02\x0b", "abc"},
        {"Ctrl-D deletes under the cursor", "abc\x01\x04", "bc"},
        {"Ctrl-E goes to the end",
         "bc\x01\x05"
         "d",
         "bcd"},
        {"Insert toggles overtype", "abcd\x01" + INS + "XY", "XYcd"},
        {"overtype at the end appends", "ab" + INS + "cd", "abcd"},
        {"Insert twice is insert again", "ac\x02" + INS + INS + "b", "abc"},
        {"Escape clears the line", "rossi\x1b", ""},
        {"Escape clears the whole line from its middle", "rossi" + SX + SX + "\x1b", ""},
        {"word erase back to the very first character", "rossi\x17", ""},
        {"kill from the middle", "rossi" + SX + SX + "\x15", "si"},
        {"kill (Ctrl-U) before the cursor", "de rossi\x02\x02\x02\x02\x02\x15", "rossi"},
        {"word erase (Ctrl-W)", "de rossi\x17", "de "},
        {"word erase over spaces", "de rossi  \x17", "de "},
        {"Backspace at the start does nothing", "ab\x01\x7f", "ab"},
        {"Delete at the end does nothing", "ab" + CANC, "ab"},
        {"Right at the end does nothing", "ab" + DX + "c", "abc"},
        {"an accented letter is one character", "\xc3\xa8\xc3\xa9" + SX + "a",
         "\xc3\xa8"
         "a\xc3\xa9"},
        {"Backspace takes a whole accented letter", "ab\xc3\xa8\x7f", "ab"},
        {"a wide character moved over whole", "\xe4\xb8\xad\xe6\x96\x87" + SX + "x",
         "\xe4\xb8\xadx\xe6\x96\x87"},
        {"a tab inside the line", "ab\x02\t", "a\tb"},
        {"controls with no meaning here insert nothing",
         "a\x07\x16\x1e"
         "b",
         "ab"},
        {"function keys and unknown sequences do nothing", "a\x1bOP\x1b[99~\x1bxb", "ab"},
        {"Ctrl-Left moves to the start of the word", "de rossi" + CSX + "x", "de xrossi"},
        {"Ctrl-Left twice, over the space", "de rossi" + CSX + CSX + "x", "xde rossi"},
        {"Ctrl-Right moves to the start of the next word, as the console does",
         "de rossi" + INIZIO + CDX + "x", "de xrossi"},
        {"Ctrl-Right over spaces and signs", "de -- rossi" + INIZIO + CDX + "x", "de -- xrossi"},
        {"Ctrl-Right at the last word goes to the end", "de rossi" + INIZIO + CDX + CDX + "x",
         "de rossix"},
        {"Alt-Right moves as Ctrl-Right does", "de rossi" + INIZIO + "\x1b[1;3Cx", "de xrossi"},
        {"Alt-Right as rxvt sends it, ESC before the arrow", "ab cd\x01\x1b\x1b[CX", "ab Xcd"},
        {"Alt-Left as rxvt sends it", "ab cd\x1b\x1b[DX", "ab Xcd"},
        {"Alt-Delete as rxvt sends it deletes as Delete does", "ab cd\x01\x1b\x1b[3~", "b cd"},
        {"Alt-F moves past the end of the word, as readline does",
         "de rossi" + INIZIO +
             "\x1b"
             "fx",
         "dex rossi"},
        {"Alt-F twice skips the space before the next word",
         "de rossi" + INIZIO +
             "\x1b"
             "f\x1b"
             "fx",
         "de rossix"},
        {"rxvt's Ctrl-Left", "de rossi\x1bOdx", "de xrossi"},
        {"Alt-Left as xterm sends it", "de rossi\x1b[1;3Dx", "de xrossi"},
        {"Alt-B and Alt-F",
         "de rossi\x1b"
         "b\x1b"
         "bx\x1b"
         "fy",
         "xdey rossi"},
        {"an apostrophe belongs to the word", "d'angelo" + CSX + "x", "xd'angelo"},
        {"an accented letter belongs to the word",
         "b\xc3\xa8 cd" + INIZIO +
             "\x1b"
             "fx",
         "b\xc3\xa8x cd"},
        {"Alt-D deletes to the end of the word",
         "de rossi" + INIZIO +
             "\x1b"
             "d",
         " rossi"},
        {"Alt-Backspace deletes the word before", "de rossi\x1b\x7f", "de "},
        {"Alt-Backspace as ESC BS", "de rossi\x1b\x08", "de "},
        {"Alt-Backspace back to the first character", "ab" + SX + "\x1b\x7f", "b"},
        {"Ctrl-Y yanks what Ctrl-W deleted", "de rossi\x17\x01\x19", "rosside "},
        {"Ctrl-Y yanks what Ctrl-K deleted", "abcdef\x02\x02\x02\x0b\x01\x19", "defabc"},
        {"Ctrl-Y twice after Ctrl-U", "ab\x15\x19\x19", "abab"},
        {"Ctrl-Y yanks what Alt-D deleted",
         "de rossi" + INIZIO +
             "\x1b"
             "d" +
             FINE + "\x19",
         " rossid"
         "e"},
        {"Ctrl-Y with nothing deleted does nothing", "ab\x19", "ab"},
        {"a kill that deletes nothing keeps what Ctrl-Y puts back", "ab\x15\x0b\x19", "ab"},
        {"Ctrl-Y leaves the cursor after what it put back", "ab\x15\x19X", "abX"},
        {"Alt-F to the end of a last word",
         "rossi" + INIZIO +
             "\x1b"
             "fx",
         "rossix"},
        {"Escape is no kill: Ctrl-Y after it does nothing", "ab\x1b\x19", ""},
        {"st's Delete", "abcd" + INIZIO + "\x1b[P", "bcd"},
        {"st's Insert", "abcd" + INIZIO + "\x1b[4hXY", "XYcd"},
        {"a rocket is two cells wide",
         "ab\xf0\x9f\x9a\x80"
         "cd" +
             SX + SX + SX + "X",
         "abX\xf0\x9f\x9a\x80"
         "cd"},
        {"U+2705 and U+231A are two cells wide",
         "\xe2\x9c\x85\xe2\x8c\x9a"
         "a" +
             SX + SX + "X",
         "\xe2\x9c\x85X\xe2\x8c\x9a"
         "a"},
        {"a Hangul syllable is two cells wide", "\xea\xb0\x80\xea\xb0\x81" + SX + "x",
         "\xea\xb0\x80x\xea\xb0\x81"},
        {"a combining mark takes no cell", "e\xcc\x81x" + SX + SX + "y", "ye\xcc\x81x"},
        {"Backspace takes a letter with its accent", "ae\xcc\x81\x7f", "a"},
        {"typing before a letter with its accent", "abe\xcc\x81" + SX + "XYZ", "abXYZe\xcc\x81"},
        {"a lone accent at the start, then Backspace", "\xcc\x81\x7f", ""},
        {"a lone accent joins the letter typed before it",
         "\xcc\x81\x01"
         "e",
         "e\xcc\x81"},
        {"an accent typed in overtype joins the letter before", "ab" + INS + "\x01\x06\xcc\x81",
         "a\xcc\x81"
         "b"},
        {"a flag is one character",
         "\xf0\x9f\x87\xae\xf0\x9f\x87\xb9"
         "a" +
             SX + SX + "X",
         "X\xf0\x9f\x87\xae\xf0\x9f\x87\xb9"
         "a"},
        {"an emoji with a skin tone is one character",
         "\xf0\x9f\x91\x8d\xf0\x9f\x8f\xbd"
         "a" +
             SX + SX + "X",
         "X\xf0\x9f\x91\x8d\xf0\x9f\x8f\xbd"
         "a"},
        {"emoji joined by ZWJ are one character",
         "\xf0\x9f\x91\xa9\xe2\x80\x8d\xf0\x9f\x91\xa7" + SX + "X",
         "X\xf0\x9f\x91\xa9\xe2\x80\x8d\xf0\x9f\x91\xa7"},
        {"an emoji is no letter: Alt-B stops after it",
         "ab\xf0\x9f\x9a\x80"
         "cd\x1b"
         "bX",
         "ab\xf0\x9f\x9a\x80"
         "Xcd"},
        {"a no-break space is no letter",
         "ab\xc2\xa0"
         "cd\x1b"
         "bX",
         "ab\xc2\xa0"
         "Xcd"},
        {"a division sign is no letter",
         "ab\xc3\xb7"
         "cd\x1b"
         "bX",
         "ab\xc3\xb7"
         "Xcd"},
        {"letters of other scripts are letters",
         "\xce\xb1\xce\xb2 \xd0\xb6\xd0\xb8" + CSX + CSX + "X",
         "X\xce\xb1\xce\xb2 \xd0\xb6\xd0\xb8"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        // A fresh editor for each row: deleted text kept for Ctrl-Y, overtype and the undo steps
        // would otherwise leak into the next case.
        ProvaEditor prova;
        prova.premi(c.tasti);
        EXPECT_EQ(prova.editor.testo(), c.riga);
        // Checked before Enter is sent, because Enter moves the cursor to the row under the line.
        prova.controllaSchermo();
        // Enter must end the line whatever the row left behind, including an empty line and one
        // with the cursor in its middle.
        prova.premi("\r");
        EXPECT_EQ(prova.esito, EditorRiga::Esito::Invio);
    }
}

TEST(Editor, ReadlinesFurtherKeys) {
    // Two traces. "abcd", Ctrl-B twice: the cursor is between b and c, Ctrl-T swaps them and steps
    // past the pair, so X gives "acbXd". "ab cd", Ctrl-W, Ctrl-B, Ctrl-W: "cd" goes first, then
    // "ab"; the move between them starts a new kill, so Ctrl-Y brings back only "ab" and the line
    // is "ab ". Without the move the two would have been joined.
    const std::vector<Caso> casi = {
        {"Ctrl-T swaps the two before the cursor at the end", "abc\x14", "acb"},
        {"Ctrl-T in the middle swaps and moves on", "abcd\x02\x02\x14X", "acbXd"},
        {"Ctrl-T at the start does nothing", "ab\x01\x14", "ab"},
        {"Alt-U upper-cases to the end of the word", "de rossi\x01\x1bu", "DE rossi"},
        {"Alt-U twice goes on to the next word", "de rossi\x01\x1bu\x1bu", "DE ROSSI"},
        {"Alt-L lower-cases", "DE ROSSI" + CSX + "\x1bl", "DE rossi"},
        {"Alt-C capitalizes",
         "de rOSSI" + CSX +
             "\x1b"
             "c",
         "de Rossi"},
        {"Alt-U on an accented letter",
         "\xc3\xa8"
         "a\x01\x1bu",
         "\xc3\x88"
         "A"},
        {"Ctrl-Delete deletes to the end of the word", "de rossi\x01\x1b[3;5~", " rossi"},
        {"Ctrl-_ undoes the last change", "ab\x01X\x1f", "ab"},
        {"undo back to the empty line", "abc\x7f\x1f\x1f\x1f", ""},
        {"undo brings back what Escape cleared", "rossi\x1b\x1f", "rossi"},
        {"undo brings back a kill", "rossi\x15\x1f", "rossi"},
        {"Ctrl-X Ctrl-U undoes too", "ab\x01X\x18\x15", "ab"},
        {"kills in a row join for Ctrl-Y", "de rossi\x17\x17\x19", "de rossi"},
        {"an empty kill keeps what Ctrl-Y puts back",
         "ab\x15"
         "c\x0b\x19",
         "cab"},
        {"forward kills in a row join in order",
         "ab cd ef\x01\x1b"
         "d\x1b"
         "d\x19",
         "ab cd ef"},
        {"a move between kills keeps them apart", "ab cd\x17\x02\x17\x19", "ab "},
        {"Ctrl-Home deletes to the start", "de rossi" + SX + SX + "\x1b[1;5H", "si"},
        {"Ctrl-End deletes to the end", "de rossi\x01\x06\x1b[1;5F", "d"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        ProvaEditor prova;
        prova.premi(c.tasti);
        EXPECT_EQ(prova.editor.testo(), c.riga);
        prova.controllaSchermo();
    }
}

// Undo as readline and fish have it: a run of typed characters is one
// step, a key that changed nothing is none, and the cursor goes back to
// where the change was.
TEST(Editor, UndoTakesBackWhatTheUserDidAsAWhole) {
    // Carries the cursor as well as the text, since putting it back where the change was made is
    // part of what undo promises.
    struct CasoAnnulla {
        const char* nome;
        std::string tasti;
        std::string riga;
        std::size_t cursore;
    };
    // In "rossi" with two Backspaces the text goes to "ross" and then "ros"; one undo restores a
    // single letter, giving "ross" with the cursor at 4. In "ab", Ctrl-U, "cd" the first undo
    // removes "cd" and the second brings back "ab": the kill closes the first typed run and "cd"
    // starts another.
    const std::vector<CasoAnnulla> casi = {
        {"a typed run goes at once", "rossi\x1f", "", 0},
        {"a run with spaces in it is one run too", "de rossi\x1f", "", 0},
        {"typing elsewhere is a run of its own", "ros" + SX + "i\x1f", "ros", 2},
        {"a move away and back keeps the run", "ro" + SX + DX + "ss\x1f", "", 0},
        {"each Backspace is a step", "rossi\x7f\x7f\x1f", "ross", 4},
        {"a kill of nothing is no step", "rossi\x01\x15\x1f", "", 0},
        {"Ctrl-K of nothing at the end is no step", "rossi\x0b\x1f", "", 0},
        {"a case already so is no step", "AB\x01\x1bu\x1f", "", 0},
        {"the cursor goes back to the change", "rossi\x01\x0b\x1f", "rossi", 0},
        {"typing after a kill is a run of its own",
         "ab\x15"
         "cd\x1f\x1f",
         "ab", 2},
        {"an accent joins the run of its letter",
         "e\xcc\x81"
         "a\x1f",
         "", 0},
    };
    for (const CasoAnnulla& c : casi) {
        SCOPED_TRACE(c.nome);
        dopoITasti(c.tasti, c.riga, c.cursore);
    }
}

// A history walked and searched as readline walks it: the search starts
// from the line shown, a line edited and left keeps its edits until Enter,
// and what is searched in lower case matches either case.
TEST(Editor, TheHistoryFromWhereTheUserStands) {
    struct CasoStoria {
        const char* nome;
        std::string tasti;
        std::string riga;
    };
    // Oldest first; readline, given the same history and keys, shows the
    // same lines.
    const std::vector<std::string> cronologia = {"zeta",    "zed",   "rossi", "bianchi",
                                                 "rossini", "verdi", "rossi", "russo"};
    // Traced by index: two Ups from the empty line reach "rossi" at 6. Searching r from there
    // stays on 6, because the search begins with the line shown, and the next Ctrl-R moves to
    // "verdi" at 5. Forward from the oldest, Ctrl-S with r stops at 2, then at 4 and then at 5,
    // passing over "bianchi", which has no r.
    const std::vector<CasoStoria> casi = {
        {"Ctrl-R from a recalled line stays on it", SU + SU + "\x12r", "rossi"},
        {"Ctrl-R again goes to older lines from there", SU + SU + "\x12r\x12", "verdi"},
        {"Ctrl-S from the oldest searches forward",
         "\x1b[5~\x13"
         "b",
         "bianchi"},
        {"Ctrl-S again goes on to newer lines",
         "\x1b[5~\x13"
         "r\x13\x13",
         "verdi"},
        {"Ctrl-R again finds an earlier match in the same line",
         "\x12"
         "s\x12",
         "russo"},
        {"and then the older lines",
         "\x12"
         "s\x12\x12",
         "rossi"},
        {"Ctrl-R with nothing typed searches what was searched last",
         "\x12"
         "bia\x1b\x01\x0b\x12\x12",
         "bianchi"},
        {"an edit to a recalled line is kept", SU + "x" + SU + GIU, "russox"},
        {"the line being typed is kept too", "ab" + SU + "x" + GIU, "ab"},
        {"Ctrl-R ignores case in what has none",
         "\x12RUSSO\x07\x12"
         "us",
         "russo"},
    };
    for (const CasoStoria& c : casi) {
        SCOPED_TRACE(c.nome);
        ProvaEditor prova;
        prova.cronologia = cronologia;
        prova.premi(c.tasti);
        EXPECT_EQ(prova.editor.testo(), c.riga);
        prova.controllaSchermo();
        // Several cases end with the search still open, so the redraw has to bring back the
        // search's words as well as the line found.
        prova.ridisegnaTutto();
        prova.controllaSchermo();
    }
    // The second s of russo, then the first.
    ProvaEditor stessa;
    stessa.cronologia = cronologia;
    // Going backwards, the last match in a line is met first: "russo" has its s at bytes 2 and 3,
    // so the cursor is at 3 and the next Ctrl-R moves to 2 before any older line is tried.
    stessa.premi("\x12s");
    EXPECT_EQ(stessa.editor.testo(), "russo");
    EXPECT_EQ(stessa.editor.byteAlCursore(), 3u);
    stessa.premi("\x12");
    EXPECT_EQ(stessa.editor.byteAlCursore(), 2u);
    // After Ctrl-R takes a line, Down comes back to what was being typed.
    ProvaEditor giu;
    giu.cronologia = {"rossi"};
    // The search finds "rossi", the newest entry, and Escape keeps it. Down then steps past the
    // newest entry, where the line typed before the search has been kept.
    giu.premi("ver\x12ro\x1b" + GIU);
    EXPECT_EQ(giu.editor.testo(), "ver");
    // Smart case: a capital in what is searched makes case count.
    ProvaEditor maiuscole;
    maiuscole.cronologia = {"Giuseppe", "giovanni", "anna"};
    // Lower case matches either case, so the first hit is the newest of the two, "giovanni", and
    // the next Ctrl-R reaches the older "Giuseppe".
    maiuscole.premi("\x12gi");
    EXPECT_EQ(maiuscole.editor.testo(), "giovanni");
    maiuscole.premi("\x12");
    EXPECT_EQ(maiuscole.editor.testo(), "Giuseppe");
    // Ctrl-G gives up the search, then "Gi" finds only "Giuseppe". The last Ctrl-R has no older
    // match: the line found stays and the failure shows only in the words before it.
    maiuscole.premi("\x07\x12Gi\x12");
    EXPECT_EQ(maiuscole.editor.testo(), "Giuseppe");
    EXPECT_EQ(maiuscole.editor.promptMostrato(), "(failed reverse-i-search)`Gi': ");
    ProvaEditor f8;
    f8.cronologia = {"Giuseppe", "giovanni", "anna"};
    // F8 follows the same rule on case but compares the start of the line, with what stands before
    // the cursor as the text to match.
    f8.premi("gi\x1b[19~");
    EXPECT_EQ(f8.editor.testo(), "giovanni");
    f8.premi("\x1b[19~");
    EXPECT_EQ(f8.editor.testo(), "Giuseppe");
    ProvaEditor f8Maiuscola;
    f8Maiuscola.cronologia = {"Giuseppe", "giovanni", "anna"};
    f8Maiuscola.premi("Gi\x1b[19~");
    EXPECT_EQ(f8Maiuscola.editor.testo(), "Giuseppe");
    // Enter takes the edited line; the history keeps the lines as entered.
    ProvaEditor invio;
    invio.cronologia = cronologia;
    // Up shows "russo", edited to "russox"; Up again shows "rossi", edited to "rossiy", and that
    // is the line Enter takes. The edit to "russo" is dropped, and the editor neither changes the
    // history nor adds the entered line to it.
    invio.premi(SU + "x" + SU + "y\r");
    EXPECT_EQ(invio.editor.testo(), "rossiy");
    EXPECT_EQ(invio.cronologia, cronologia);
}

// Typing over replaces one whole character with one whole character,
// however many code points either takes.
TEST(Editor, OvertypeReplacesWholeCharacters) {
    // The code points of one character arrive as separate keys. With a skin tone the first
    // replaces a, and the second must join it without also replacing b; the same goes for an
    // accent and for what follows a ZWJ. Four regional indicators make two flags, so they take the
    // place of a and b and leave "cd".
    const std::vector<Caso> casi = {
        {"a letter", "abcd" + INIZIO + INS + "X", "Xbcd"},
        {"an emoji with a skin tone", "abcd" + INIZIO + INS + "\xf0\x9f\x91\x8d\xf0\x9f\x8f\xbd",
         "\xf0\x9f\x91\x8d\xf0\x9f\x8f\xbd"
         "bcd"},
        {"a joined emoji", "abcd" + INIZIO + INS + "\xf0\x9f\x91\xa9\xe2\x80\x8d\xf0\x9f\x92\xbb",
         "\xf0\x9f\x91\xa9\xe2\x80\x8d\xf0\x9f\x92\xbb"
         "bcd"},
        {"a flag", "abcd" + INIZIO + INS + "\xf0\x9f\x87\xae\xf0\x9f\x87\xb9",
         "\xf0\x9f\x87\xae\xf0\x9f\x87\xb9"
         "bcd"},
        {"a letter and its accent", "abcd" + INIZIO + INS + "e\xcc\x81",
         "e\xcc\x81"
         "bcd"},
        {"two flags replace two",
         "abcd" + INIZIO + INS + "\xf0\x9f\x87\xae\xf0\x9f\x87\xb9\xf0\x9f\x87\xae\xf0\x9f\x87\xb9",
         "\xf0\x9f\x87\xae\xf0\x9f\x87\xb9\xf0\x9f\x87\xae\xf0\x9f\x87\xb9"
         "cd"},
        {"a character over an emoji",
         "\xf0\x9f\x91\x8d\xf0\x9f\x8f\xbd"
         "b" +
             INIZIO + INS + "X",
         "Xb"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        ProvaEditor prova;
        prova.premi(c.tasti);
        EXPECT_EQ(prova.editor.testo(), c.riga);
        prova.controllaSchermo();
    }
}

TEST(Editor, TheConsolesRecallKeys) {
    struct CasoCronologia {
        const char* nome;
        std::string tasti;
        std::string riga;
        std::size_t cursore;
    };
    // Oldest first: the newest is "bianchi".
    const std::vector<std::string> cronologia = {"rossi", "bertoli", "bertini", "bianchi"};
    const std::string F1 = "\x1bOP", F3 = "\x1bOR", F5 = "\x1b[15~", F8 = "\x1b[19~";
    const std::string PGSU = "\x1b[5~", PGGIU = "\x1b[6~", ALTF7 = "\x1b[18;3~";
    // F1 and F3 copy from the last line at the cursor's own position: after "bX" F3 takes
    // "bianchi" from its third character, giving "bXanchi". Over ten z's it replaces the first
    // seven and leaves three. F8 keeps the cursor where it was, so pressing it again looks for the
    // same beginning: "ber" gives "bertini", "bertoli", then "bertini" once more.
    const std::vector<CasoCronologia> casi = {
        {"F1 copies one character of the last line", F1 + F1, "bi", 2},
        {"F3 copies the rest of the last line", "bX" + F3, "bXanchi", 7},
        {"F3 over what is typed", "zzzzzzzzzz" + INIZIO + F3, "bianchizzz", 7},
        {"F5 is the line before", F5 + F5, "bertini", 7},
        {"F8 finds an older line that starts so", "ber" + F8, "bertini", 3},
        {"F8 again goes further back", "ber" + F8 + F8, "bertoli", 3},
        {"F8 goes round past the oldest", "ber" + F8 + F8 + F8, "bertini", 3},
        {"F8 coming round to the line recalled and changed shows it as entered",
         PGSU +
             "\x01\x0b"
             "r" +
             F8,
         "rossi", 1},
        {"PgUp is the oldest line", PGSU, "rossi", 5},
        {"PgDn brings back the line being typed", "ab" + PGSU + PGGIU, "ab", 2},
        {"Alt-< and Alt->", "ab\x1b<", "rossi", 5},
        {"Ctrl-P and Ctrl-N", "\x10\x10\x0e", "bianchi", 7},
        {"Alt-F7 empties the history", ALTF7 + SU + PGSU + F3, "", 0},
    };
    for (const CasoCronologia& c : casi) {
        SCOPED_TRACE(c.nome);
        // The helper works on a copy of the history, so the row that empties it with Alt-F7 leaves
        // the list whole for any row added after it.
        dopoITasti(c.tasti, c.riga, c.cursore, cronologia);
    }
}

TEST(Editor, TheConsolesQuestionsAskOnTheRowBelowAndLeaveItBlank) {
    struct CasoDomanda {
        const char* nome;
        std::string tasti;
        std::string riga;
        std::size_t cursore;
    };
    // Oldest first, numbered from 0: the newest is "bianchi", number 3.
    const std::vector<std::string> cronologia = {"rossi", "bertoli", "bertini", "bianchi"};
    const std::string F2 = "\x1bOQ", F4 = "\x1bOS", F9 = "\x1b[20~";
    // F2 copies from the cursor's position in the last line: after "bXX" it starts at the n of
    // "bianchi" and stops before the next i, adding "nch". F4 skips the character under the cursor
    // when it looks: at the start of "abcabc" the a it finds is the fourth character, so three are
    // deleted.
    const std::vector<CasoDomanda> casi = {
        {"F2 copies the last line up to a character", F2 + "h", "bianc", 5},
        {"F2 from the cursor on, over what is typed", "bXX" + F2 + "i", "bXXnch", 6},
        {"F2 with a character not there copies nothing", "ab" + F2 + "z", "ab", 2},
        {"F4 deletes up to a character", "rossi mario" + INIZIO + F4 + " ", " mario", 0},
        {"F4 with a character not there deletes nothing", "rossi" + INIZIO + F4 + "q", "rossi", 0},
        {"F4 looks from the character after the cursor", "abcabc" + INIZIO + F4 + "a", "abc", 0},
        {"F9 takes a line by its number", "ab" + F9 + "1\r", "bertoli", 7},
        {"F9 with Backspace over a digit", F9 + "12\x7f\r", "bertoli", 7},
        {"F9 takes a line as entered, as F7 lists it, not as changed while recalled",
         "\x1b[5~\x01\x0bx" + F9 + "0\r", "rossi", 5},
        {"F9 with a number past the last does nothing", "ab" + F9 + "9\r", "ab", 2},
        {"Esc closes a question", "ab" + F9 + "1\x1b", "ab", 2},
        {"a key that is no answer closes it and does nothing", "ab" + F2 + SX, "ab", 2},
    };
    for (const CasoDomanda& c : casi) {
        SCOPED_TRACE(c.nome);
        // At 12 columns the prompt's 27 cells take three rows and the question wraps too, so the
        // row to ask on, and to blank afterwards, has to be worked out from the wrapped line.
        for (int colonne : {80, 12}) {
            ProvaEditor prova(colonne);
            prova.cronologia = cronologia;
            prova.premi(c.tasti);
            // The Enter that answers F9 belongs to the question: the line is still being edited
            // afterwards.
            EXPECT_EQ(prova.esito, EditorRiga::Esito::Continua);
            EXPECT_EQ(prova.editor.testo(), c.riga);
            EXPECT_EQ(prova.editor.cursore(), c.cursore);
            prova.controllaSchermo();
        }
    }
    // While it waits, the question stands on the row below with what is
    // typed to it, the cursor after it, and a redraw brings it back.
    ProvaEditor prova;
    prova.cronologia = cronologia;
    prova.premi("ab" + F9 + "2");
    std::string attesa = "Numero della riga: 2";
    // The whole row is compared, padded to 80, so leftovers to the right of the question would
    // show. The question and its digit take 20 cells, and the cursor waits at column 20.
    EXPECT_EQ(prova.schermo.riga(RIGA_PROMPT + 1), attesa + std::string(80 - attesa.size(), ' '));
    EXPECT_EQ(prova.schermo.rigaCursore(), RIGA_PROMPT + 1);
    EXPECT_EQ(prova.schermo.colonnaCursore(), static_cast<int>(attesa.size()));
    // The harness writes only the ordinary prompt, so the line and the open question below it both
    // come from the editor.
    prova.ridisegnaTutto();
    EXPECT_EQ(prova.schermo.riga(RIGA_PROMPT + 1), attesa + std::string(80 - attesa.size(), ' '));
    EXPECT_EQ(prova.schermo.colonnaCursore(), static_cast<int>(attesa.size()));
    prova.premi("\r");
    EXPECT_EQ(prova.editor.testo(), "bertini");
    prova.controllaSchermo();
    // Without a history F2 and F9 ask nothing.
    ProvaEditor vuota;
    // Since nothing is asked, the x and the 0 that would have been answers are typed into the line
    // as ordinary characters.
    vuota.premi("ab" + F2 + "x" + F9 + "0");
    EXPECT_EQ(vuota.editor.testo(), "abx0");
    vuota.controllaSchermo();
}

TEST(Editor, IncrementalSearchOfTheHistory) {
    struct CasoRicerca {
        const char* nome;
        std::string tasti;
        std::string prompt;  // the search's own words, in the prompt's place
        std::string riga;
        std::size_t cursore;
    };
    // The oldest entry begins with two characters of three bytes and two cells each. Finding the
    // second one gives cursor 1, which tells a count of characters apart from one of bytes (3) or
    // cells (2).
    const std::vector<std::string> cronologia = {"\xe4\xb8\xad\xe6\x96\x87 x", "rossi", "bertoli",
                                                 "bertini", "bianchi"};
    const std::string INDIETRO = "(reverse-i-search)`";
    // When z makes "bertz" match nothing, the line and cursor of the last hit stay and only the
    // words change; Backspace returns to "bert" and the failure goes. A key that is not part of
    // the search closes it and then acts: "tin" is found at 3 in "bertini", Left goes to 2, and X
    // gives "beXrtini". Down after "rossi" at index 1 goes on to "bertoli" at 2.
    const std::vector<CasoRicerca> casi = {
        {"Ctrl-R alone shows the line as it is", "ab\x12", INDIETRO + "': ", "ab", 2},
        {"typing finds the newest line holding it",
         "\x12"
         "ber",
         INDIETRO + "ber': ", "bertini", 0},
        {"Ctrl-R again goes further back",
         "\x12"
         "ber\x12",
         INDIETRO + "ber': ", "bertoli", 0},
        {"the match need not start the line", "\x12oss", INDIETRO + "oss': ", "rossi", 1},
        {"a wide character searched stands in the words as wide", "\x12\xe6\x96\x87",
         INDIETRO + "\xe6\x96\x87': ", "\xe4\xb8\xad\xe6\x96\x87 x", 1},
        {"nothing more: the search says it failed",
         "\x12"
         "bertz",
         "(failed " + INDIETRO.substr(1) + "bertz': ", "bertini", 0},
        {"Backspace takes back a character",
         "\x12"
         "bertz\x7f",
         INDIETRO + "bert': ", "bertini", 0},
        {"Ctrl-S goes forward again",
         "\x12"
         "ber\x12\x13",
         "(i-search)`ber': ", "bertini", 0},
        {"Esc keeps the line found, the cursor on the match", "\x12oss\x1b", PROMPT, "rossi", 1},
        {"Ctrl-G gives back the line as it was",
         "ab\x1b[D\x12"
         "ber\x07",
         PROMPT, "ab", 1},
        {"a move keeps the line found and moves",
         "\x12"
         "ber\x1b[C",
         PROMPT, "bertini", 1},
        {"a key after the search acts on the line found", "\x12tin\x1b[DX", PROMPT, "beXrtini", 3},
        {"Up after a search goes on from the line found", "\x12oss\x1b\x1b[B", PROMPT, "bertoli",
         7},
        {"undo after a search gives back the line before it", "ab\x12oss\x1b\x1f", PROMPT, "ab", 2},
    };
    for (const CasoRicerca& c : casi) {
        SCOPED_TRACE(c.nome);
        for (int colonne : {80, 15}) {
            // At 15 columns the prompt and the search's words wrap.
            ProvaEditor prova(colonne);
            prova.cronologia = cronologia;
            prova.premi(c.tasti);
            EXPECT_EQ(prova.editor.promptMostrato(), c.prompt);
            EXPECT_EQ(prova.editor.testo(), c.riga);
            EXPECT_EQ(prova.editor.cursore(), c.cursore);
            prova.controllaSchermo();
            // Checked once as the keys left the screen and once after a full redraw, since the two
            // are drawn by different calls to the editor.
            prova.ridisegnaTutto();
            prova.controllaSchermo();
        }
    }
    // Enter takes the line found and ends it.
    ProvaEditor prova;
    prova.cronologia = cronologia;
    prova.premi(
        "\x12"
        "bia\r");
    // Enter during a search both accepts the line found and ends the input; no second Enter is
    // needed, unlike after a question.
    EXPECT_EQ(prova.esito, EditorRiga::Esito::Invio);
    EXPECT_EQ(prova.editor.testo(), "bianchi");
}

TEST(Editor, ControlsWithNoMeaningWriteNothing) {
    ProvaEditor prova;
    prova.premi("ab");
    prova.scritto.clear();
    // Ctrl-Y is included because nothing has been deleted yet. Even a harmless redraw would fail
    // here: not one byte may be written.
    prova.premi("\x07\x16\x1e\x19");
    EXPECT_EQ(prova.scritto, "");
    EXPECT_EQ(prova.editor.testo(), "ab");
}

TEST(Editor, WhatIsDeletedIsYankedIntoTheNextLineToo) {
    ProvaEditor prova;
    prova.premi("de rossi\x17\r");
    EXPECT_EQ(prova.editor.testo(), "de ");
    std::string uscita;
    // Starting a new line resets the text but must keep what Ctrl-W deleted. This line has no
    // history at all, shown by the null pointer.
    prova.editor.inizia(PROMPT, 80, true, TastiUtente(), nullptr);
    Pressione y;
    // Ctrl-Y, byte 25, is built by hand as a key with one code and one byte of text, and given
    // straight to the editor without the decoder.
    y.quanti = 1;
    y.codici[0] = 25;
    y.testo[0] = 25;
    y.byteTesto = 1;
    prova.editor.tasto(y, uscita);
    EXPECT_EQ(prova.editor.testo(), "rossi");
}

TEST(Editor, AWideCharacterThatDoesNotFitGoesToTheNextRowAndTheCursorFollows) {
    // 30 columns: the prompt ends at column 27, so "ab" fills up to the last
    // column but one and the emoji does not fit there.
    ProvaEditor prova(30);
    prova.premi(
        "ab\xf0\x9f\x98\x80"
        "cd");
    prova.controllaSchermo();
    prova.premi(SX + SX);
    prova.controllaSchermo();
    prova.premi(SX);  // on the emoji, at the start of the next row
    prova.controllaSchermo();
    EXPECT_EQ(prova.schermo.rigaCursore(), RIGA_PROMPT + 1);
    EXPECT_EQ(prova.schermo.colonnaCursore(), 0);
    // X takes the last column, which had been left blank, so the emoji still begins the next row
    // and what follows it must not move.
    prova.premi("X");
    prova.controllaSchermo();
    prova.premi(SX + SX + "\x7f" + FINE + "Z");
    prova.controllaSchermo();
    // Typed in the middle, at the last column: the blank before it is drawn
    // over what stood there.
    ProvaEditor inMezzo(30);
    // The cursor is on c, in the last column. The wide character needs two cells and goes to the
    // next row, so the c drawn there has to be replaced by a blank.
    inMezzo.premi("abcd" + SX + SX + "\xe4\xb8\xad");
    inMezzo.controllaSchermo();
    EXPECT_EQ(prova.editor.testo(),
              "bX\xf0\x9f\x98\x80"
              "cdZ");
}

TEST(Editor, EditsAtTheRightMarginOfANarrowWindow) {
    // 30 columns: the prompt ends at column 27, three cells before the margin.
    const std::vector<std::string> sequenze = {
        "abc",                                   // 'c' in the last column: the wrap is pending
        "abc\x01x",                              // then Home and a character
        "abc" + SX + SX + "x",                   // then Left twice
        "abcdef" + SX + SX + SX + SX + "\x05z",  // back across the wrap, End, a character
        "\tab",                                  // a tab up to the margin, not past it
        "\tab\x01x",                             // and a character typed before it
        "a\tb" + SX + SX + "\x7f",               // a tab pushed back to the margin
    };
    for (const std::string& tasti : sequenze) {
        SCOPED_TRACE(::testing::PrintToString(tasti));
        ProvaEditor prova(30);
        prova.premi(tasti);
        prova.controllaSchermo();
        // A second check after one more character: with a wrap still pending the screen can look
        // right while the editor's idea of the column is off, and the next character written would
        // then land in the wrong cell.
        prova.premi("y");
        prova.controllaSchermo();
    }
}

TEST(Editor, EnterInTheMiddleOfAWrappedLineLeavesTheCursorBelowIt) {
    ProvaEditor prova(20);
    // The prompt leaves 13 cells on its second row, so the 30 letters split into 13 and 17. Home
    // puts the cursor two rows above where the next output must begin, and Enter has to move down
    // past the last row, not just one row from the cursor.
    prova.premi(std::string(30, 'q') + INIZIO + "\r");
    EXPECT_EQ(prova.esito, EditorRiga::Esito::Invio);
    // What is written next starts on the row after the line's last.
    prova.schermo.scrivi("X");
    // "nome : " is the end of the wrapped prompt, its cells 20 to 26.
    EXPECT_EQ(prova.schermo.riga(RIGA_PROMPT + 1), "nome : " + std::string(13, 'q'));
    EXPECT_EQ(prova.schermo.riga(RIGA_PROMPT + 2), std::string(17, 'q') + std::string(3, ' '));
    EXPECT_EQ(prova.schermo.riga(RIGA_PROMPT + 3), "X" + std::string(19, ' '));
}

TEST(Editor, PlainTypingWritesWhatTheTerminalWouldEcho) {
    ProvaEditor prova;
    // At the end of the line the output is the typed characters and nothing more, and a Backspace
    // is the terminal's own \b, space, \b. Enter adds a single newline.
    prova.premi("Rossi");
    EXPECT_EQ(prova.scritto, "Rossi");
    prova.premi("\x7f\x7f");
    EXPECT_EQ(prova.scritto, "Rossi\b \b\b \b");
    prova.premi("\t\r");
    EXPECT_EQ(prova.scritto, "Rossi\b \b\b \b\t\n");
    EXPECT_EQ(prova.editor.testo(), "Ros\t");
}

TEST(Editor, AnEditInTheMiddleRewritesOnlyTheTail) {
    ProvaEditor prova;
    prova.premi("abcdefgh" + SX + SX + SX);
    prova.scritto.clear();
    prova.premi("X");
    // The new character, the three after it shifted by one cell, then three cells back to stand
    // just after the X.
    EXPECT_EQ(prova.scritto, "Xfgh\x1b[3D");
    prova.scritto.clear();
    prova.premi("\x7f");
    // Deleting also needs a space over the cell the line no longer reaches, so the way back is one
    // longer: "fgh" and the space make four.
    EXPECT_EQ(prova.scritto, "\bfgh \x1b[4D");
}

TEST(Editor, EscapeThenTyping) {
    ProvaEditor prova;
    prova.premi("rossi\x1b");  // the pause after it makes it Escape, not Alt
    prova.premi("bianchi");
    EXPECT_EQ(prova.editor.testo(), "bianchi");
    prova.controllaSchermo();
}

TEST(Editor, EndOfFileOnlyOnAnEmptyLine) {
    ProvaEditor prova;
    // With text in the line Ctrl-D only deletes under the cursor, and at the end there is nothing
    // to delete. Once Backspace has emptied the line, the same key ends the input.
    prova.premi("a\x04");
    EXPECT_EQ(prova.esito, EditorRiga::Esito::Continua);
    prova.premi("\x7f\x04");
    EXPECT_EQ(prova.esito, EditorRiga::Esito::FineInput);
}

TEST(Editor, EchoOffWritesNothingButStillEdits) {
    ProvaEditor prova(80, false);
    // "Rosi" becomes "Rossi" with the s put in before the i, then Home and Delete leave "ossi".
    // The screen is not compared, because with the echo off the line is never drawn.
    prova.premi("Rosi" + SX + "s" + INIZIO + CANC + "\r");
    EXPECT_EQ(prova.scritto, "");
    EXPECT_EQ(prova.editor.testo(), "ossi");
    EXPECT_EQ(prova.esito, EditorRiga::Esito::Invio);
}

TEST(Editor, HistoryWalksBackAndForthAndKeepsTheLineBeingTyped) {
    ProvaEditor prova;
    prova.cronologia = {"rossi", "bianchi", "verdi"};
    prova.premi("ne");
    // Up ignores what has been typed: "ne" is set aside and does not narrow the choice, as it
    // would with F8.
    prova.premi(SU);
    EXPECT_EQ(prova.editor.testo(), "verdi");
    prova.controllaSchermo();
    prova.premi(SU + SU);
    EXPECT_EQ(prova.editor.testo(), "rossi");
    prova.premi(SU);  // nothing older
    EXPECT_EQ(prova.editor.testo(), "rossi");
    prova.controllaSchermo();
    prova.premi(GIU);
    EXPECT_EQ(prova.editor.testo(), "bianchi");
    prova.premi(GIU + GIU);
    EXPECT_EQ(prova.editor.testo(), "ne");  // the line being typed, back
    prova.controllaSchermo();
    prova.premi(SU + "\x7f" + "o");
    EXPECT_EQ(prova.editor.testo(), "verdo");  // a recalled line can be edited
    prova.controllaSchermo();
}

TEST(Editor, LinesWrapAndEditsAcrossTheWrapKeepTheScreenRight) {
    for (int colonne : {20, 80}) {
        SCOPED_TRACE(colonne);
        ProvaEditor prova(colonne);
        std::string lunga;
        // The letters repeat every 26 places, which fits neither 20 nor 80 columns, so text drawn
        // one row too high or too low differs from what is expected.
        for (int i = 0; i < 3 * colonne; ++i)
            lunga += static_cast<char>('a' + i % 26);
        prova.premi(lunga);
        prova.controllaSchermo();
        // Back across two wraps, then edits there.
        prova.premi(std::string(static_cast<std::size_t>(colonne) + 3, '\x02'));
        prova.controllaSchermo();
        prova.premi("XYZ");
        prova.controllaSchermo();
        // Takes back X, Y and Z and the two letters before them, so the tail is shifted to the
        // left across the wraps.
        prova.premi("\x7f\x7f\x7f\x7f\x7f");
        prova.controllaSchermo();
        prova.premi(CANC + CANC);
        prova.controllaSchermo();
        // A wide character and a tab at the very start push the whole line along, and the tab's
        // width depends on the column it now starts from.
        prova.premi(INIZIO + "\xe4\xb8\xad\t");
        prova.controllaSchermo();
        prova.premi(FINE);
        prova.premi("\x7f");
        prova.premi(INIZIO);
        prova.premi("\x0b");
        prova.controllaSchermo();
        EXPECT_EQ(prova.editor.testo(), "");
    }
}

TEST(Editor, ALineEndingAtTheMarginAndMovesAroundIt) {
    ProvaEditor prova(20);
    // The prompt ends at column 7 of its second row: 13 characters fill it.
    prova.premi("abcdefghijklm");
    prova.controllaSchermo();
    prova.premi(SX);
    prova.controllaSchermo();
    prova.premi(FINE);
    prova.controllaSchermo();
    // The first character of a new row: the terminal has been waiting to wrap since the m.
    prova.premi("n");
    prova.controllaSchermo();
    // Goes back over the wrap, then frees the last column. One free cell is too few for the wide
    // character typed next.
    prova.premi("\x7f\x7f");
    prova.controllaSchermo();
    prova.premi(FINE + "\xe4\xb8\xad\xe4\xb8\xad");  // a wide character pushed to the next row
    prova.controllaSchermo();
}

TEST(Editor, APromptThatFillsItsRowThenATab) {
    // 27 columns: the prompt fills the row and the terminal waits to wrap,
    // where a tab would not move to the next row.
    ProvaEditor prova(27);
    prova.premi("\t");
    prova.controllaSchermo();
    // One Backspace more than the letters typed, so the tab goes too and the line is empty again,
    // just after the full row of the prompt.
    prova.premi("ab\x7f\x7f\x7f");
    prova.controllaSchermo();
    prova.premi("x" + SX);
    prova.controllaSchermo();
    // Drawn again, the prompt's row above the line's first.
    prova.premi("abcdefghijklmnopqrstuvwxyz1234");
    prova.ridisegnaTutto();
    prova.controllaSchermo();
    // At 31 columns the prompt no longer fills its row: four cells of the line now stand beside
    // it, so the line no longer begins on a row of its own.
    prova.ridimensiona(31);
    prova.controllaSchermo();
}

TEST(Editor, DrawnAgainInPlaceAfterAStopWithTheCursorWhereItWas) {
    for (int colonne : {20, 80}) {
        SCOPED_TRACE(colonne);
        ProvaEditor prova(colonne);
        prova.premi("abcdefghijklmnopqrstuvwxyz");
        prova.premi(SX);
        prova.premi(SX);
        prova.ridisegnaTutto();
        prova.controllaSchermo();
        // The redrawn screen alone would not show that the editor kept its place; a character
        // typed now must go in before the last two.
        prova.premi("X");
        prova.controllaSchermo();
        EXPECT_EQ(prova.editor.testo(), "abcdefghijklmnopqrstuvwxXyz");
    }
}

TEST(Editor, AfterAResizeTheLineIsDrawnAgainInTheNewWidth) {
    // A window made narrower, wider, and narrower from a single wrap: the same text goes to more
    // rows or to fewer.
    for (auto [prima, dopo] : {std::pair{40, 20}, std::pair{20, 60}, std::pair{80, 30}}) {
        SCOPED_TRACE(std::to_string(prima) + " to " + std::to_string(dopo));
        ProvaEditor prova(prima);
        prova.premi("abcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyz");
        prova.premi(SX);
        prova.premi(SX);
        prova.premi(SX);
        prova.ridimensiona(dopo);
        prova.controllaSchermo();
        // Edits after the resize, in the middle and then at the end, need the rows and columns
        // counted anew in the new width.
        prova.premi("X" + FINE + "\x7f");
        prova.controllaSchermo();
    }
}

TEST(Editor, ALineLongerThanTheEditorHoldsIsCountedWhole) {
    ProvaEditor prova;
    // Ten characters more than the editor keeps. testo() stops at the capacity while caratteri()
    // goes on counting, so a caller can tell that the line was too long.
    prova.premi(std::string(EditorRiga::CAPIENZA + 10, 'a'));
    EXPECT_EQ(prova.editor.caratteri(), EditorRiga::CAPIENZA + 10);
    EXPECT_EQ(prova.editor.testo().size(), EditorRiga::CAPIENZA);
    // Backspace takes the characters beyond capacity first: the kept line
    // still holds exactly its capacity.
    prova.premi("\x7f");
    EXPECT_EQ(prova.editor.caratteri(), EditorRiga::CAPIENZA + 9);
    EXPECT_EQ(prova.editor.testo().size(), EditorRiga::CAPIENZA);
    // Overtype on a full line replaces: nothing is counted beyond it.
    prova.premi("\x7f\x7f\x7f\x7f\x7f\x7f\x7f\x7f\x7f" + INIZIO + INS + "XY");
    // The ten characters beyond the capacity have gone, one and then nine, so the line is exactly
    // full. X and Y take the places of two letters and the count stays as it was.
    EXPECT_EQ(prova.editor.caratteri(), EditorRiga::CAPIENZA);
    EXPECT_EQ(prova.editor.testo().substr(0, 3), "XYa");
    EXPECT_EQ(prova.editor.testo().size(), EditorRiga::CAPIENZA);
}

TEST(Editor, APasteOf4100CharactersKeeps4096AndCountsTheRest) {
    ProvaEditor prova;
    prova.premi(std::string(4100, 'b'));
    // The literal 4096 fixes the capacity itself; the test before it would pass with any value of
    // CAPIENZA.
    EXPECT_EQ(prova.editor.testo(), std::string(4096, 'b'));
    EXPECT_EQ(prova.editor.caratteri(), 4100u);
}

TEST(Editor, AZeroWidthCharacterFromTheEndOfTheTableStaysWithItsLetter) {
    // U+E0100, a variation selector: the last range of the width table.
    const std::string selettore = "\xf3\xa0\x84\x80";
    ProvaEditor prova;
    // Three Lefts pass c, b, and the a together with its selector, so the X goes in first. If the
    // selector counted as a character of its own, the X would come between it and its letter.
    prova.premi("a" + selettore + "bc" + SX + SX + SX + "X");
    std::string riga = prova.editor.testo();
    ASSERT_EQ(riga.find('X') == std::string::npos, false);
    // With the X taken out, the line must be byte for byte what was typed.
    EXPECT_EQ(riga.substr(0, riga.find('X')) + riga.substr(riga.find('X') + 1),
              "a" + selettore + "bc");
    EXPECT_EQ(riga.find('X') == 0 ? riga.substr(1, 1) : riga.substr(0, 1), "a");
    prova.controllaSchermo();
}

TEST(Editor, TheUsersOwnEraseAndEndOfFileCharacters) {
    // stty erase '#' eof ^X: those characters erase and end the input; DEL
    // and ^H still erase, and ^D still deletes under the cursor.
    SchermoVterm schermo(12, 80);
    TastiUtente tasti;
    // Set up without ProvaEditor, whose constructor fixes the usual erase and end-of-file
    // characters.
    tasti.cancella = '#';
    tasti.fineFile = 0x18;
    EditorRiga editor;
    editor.inizia(PROMPT, 80, true, tasti, nullptr);
    DecodificaTasti decodifica;
    EditorRiga::Esito esito = EditorRiga::Esito::Continua;
    // These two lambdas do what raccogli() and premi() do in ProvaEditor, including the pause at
    // the end.
    auto prendi = [&] {
        Pressione p;
        while (decodifica.prossima(p)) {
            std::string uscita;
            esito = editor.tasto(p, uscita);
            schermo.scrivi(uscita);
        }
    };
    auto premi = [&](const std::string& byte) {
        for (unsigned char b : byte) {
            decodifica.aggiungi(b);
            prendi();
        }
        decodifica.scaduto();
        prendi();
    };
    premi("abc#");
    EXPECT_EQ(editor.testo(), "ab");
    premi("\x7f\x18");  // not empty yet: ^X does nothing
    EXPECT_EQ(editor.testo(), "a");
    EXPECT_EQ(esito, EditorRiga::Esito::Continua);
    premi("\x01\x04");
    EXPECT_EQ(editor.testo(), "");
    EXPECT_EQ(esito, EditorRiga::Esito::Continua);  // ^D is no end of input now
    // The line is empty by now, so the user's own end-of-file character ends the input, as Ctrl-D
    // would with the usual settings.
    premi("\x18");
    EXPECT_EQ(esito, EditorRiga::Esito::FineInput);
}

TEST(Editor, OvertypeEndsWithItsLine) {
    ProvaEditor prova;
    prova.premi("ab" + INS + "\r");
    prova.editor.inizia(PROMPT, 80, true, TastiUtente(), nullptr);
    // Home and then x must insert, giving "xcd". Had overtype lasted into this line, the x would
    // have replaced the c and left "xd".
    prova.premi("cd" + INIZIO + "x");
    EXPECT_EQ(prova.editor.testo(), "xcd");
}

TEST(Editor, TheColumnAfterAPromptIsWhereTheTerminalLeavesItsCursor) {
    // Local to this test, hiding the Caso above: the key tables have no use for a window width.
    struct Caso {
        std::string prompt;
        int colonne;
    };
    const std::vector<Caso> casi = {
        {"\taggiungi cognome : ", 80},
        {"\taggiungi cognome : ", 20},
        {"abcd", 4},
        {"abcd\t", 4},
        {"abcdefgh\t", 8},
        {"ab\b\bcd", 10},
        {"abcdefgh\rx", 4},
        {"ab\tcd\t", 11},
        {"\x1b[34;107mab\tc", 80},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(::testing::PrintToString(c.prompt) + " in " + std::to_string(c.colonne));
        SchermoVterm schermo(10, c.colonne);
        schermo.scrivi(c.prompt);
        // The cell counts on from the prompt's first row without starting over at each wrap: 27 in
        // 20 columns means row 1, column 7.
        int cella = cellaDopo(c.prompt, c.colonne);
        // After the last column the terminal waits to wrap, still on it.
        bool alMargine = cella > 0 && cella % c.colonne == 0;
        EXPECT_EQ(schermo.rigaCursore(), alMargine ? cella / c.colonne - 1 : cella / c.colonne);
        EXPECT_EQ(schermo.colonnaCursore(), alMargine ? c.colonne - 1 : cella % c.colonne);
    }
}

TEST(Editor, ColumnAfterAPrompt) {
    // The same 27 at both widths, since the result counts cells and not columns of the last row.
    EXPECT_EQ(cellaDopo("\taggiungi cognome : ", 80), 27);
    EXPECT_EQ(cellaDopo("\taggiungi cognome : ", 20), 27);
    // The colour sequence takes no cell: "ab" ends at 2, the tab goes to 8 and c makes 9.
    EXPECT_EQ(cellaDopo("\x1b[34;107mab\tc", 80), 9);
    // Two bytes of an accented letter fill one cell, so with the x the count is 2, not 3.
    EXPECT_EQ(cellaDopo("\xc3\xa8x", 80), 2);
}

// What holds from one line to the next, and the newest modes' promises:
// undo, the history's walk and its edits, F7's list, searches with a
// capital letter, a search given up.
TEST(Editor, EachLineStartsAfreshAndTheModesKeepTheirWord) {
    const std::string F7 = "\x1b[18~", F8 = "\x1b[19~";
    {
        SCOPED_TRACE("a new line has nothing to undo");
        ProvaEditor prova;
        // Leaves several undo steps behind, two typed runs and a kill, none of which may be
        // reachable once the next line starts.
        prova.premi("rossi\x15verdi\r");
        ASSERT_EQ(prova.esito, EditorRiga::Esito::Invio);
        prova.editor.inizia(PROMPT, 80, true, TastiUtente(), &prova.cronologia);
        prova.premi("\x1f\x1f");
        EXPECT_EQ(prova.editor.testo(), "");
    }
    {
        SCOPED_TRACE("a new walk forgets the last one's edits");
        ProvaEditor prova;
        std::vector<std::string> cognomi = {"rossi"}, nomi = {"mario"};
        prova.editor.inizia(PROMPT, 80, true, TastiUtente(), &cognomi);
        // "rossi" at index 0 of the first history is changed to "rossa" and left by Down. If that
        // edit outlived the line, Up in the second history would show it at the same index in
        // place of "mario".
        prova.premi(SU +
                    "\x7f"
                    "a" +
                    GIU + "verdi\r");
        ASSERT_EQ(prova.editor.testo(), "verdi");
        prova.editor.inizia(PROMPT, 80, true, TastiUtente(), &nomi);
        prova.premi(SU);
        EXPECT_EQ(prova.editor.testo(), "mario");
    }
    {
        SCOPED_TRACE("F7 takes an entry as it was entered, not as edited while walking");
        ProvaEditor prova;
        prova.cronologia = {"rossi", "verdi"};
        // The walk leaves "rossa" as the edited form of the first entry and stands on "verdi". F7
        // opens its list there, Up chooses the first entry, and Enter takes it as "rossi".
        // Choosing from the list reports Presa and not Invio.
        prova.premi(SU + SU +
                    "\x7f"
                    "a" +
                    GIU + F7 + SU + "\r");
        EXPECT_EQ(prova.esito, EditorRiga::Esito::Presa);
        EXPECT_EQ(prova.editor.testo(), "rossi");
    }
    {
        SCOPED_TRACE("a capital letter makes a search exact");
        ProvaEditor prova;
        prova.cronologia = {"ROSSI"};
        prova.premi("\x12Ro");
        EXPECT_NE(prova.schermo.riga(RIGA_PROMPT).find("failed"), std::string::npos)
            << prova.schermo.riga(RIGA_PROMPT);
        prova.premi("\x07");  // given up
        prova.premi("Ro" + F8);
        EXPECT_EQ(prova.editor.testo(), "Ro");
        // Ctrl-U empties the line first. F8 then replaces the two letters typed with the entry as
        // it stands in the history, capitals included.
        prova.premi("\x15ro" + F8);  // without a capital, either case
        EXPECT_EQ(prova.editor.testo(), "ROSSI");
    }
    {
        SCOPED_TRACE("a search given up is no step of undo");
        ProvaEditor prova;
        prova.cronologia = {"rossi"};
        // A single undo has to remove "abc". If the opened and abandoned search counted as a step,
        // that undo would be spent on it and the text would remain.
        prova.premi("abc\x12\x07\x1f");
        EXPECT_EQ(prova.editor.testo(), "");
    }
}

// F7's list follows the choice on the screen at once: Up moves the
// highlight, and the cursor with it, to the entry above, before Enter.
TEST(Editor, F7sListShowsTheChoiceAsItMoves) {
    // Twenty rows give the list room below the prompt.
    ProvaEditor prova(80, true, 20);
    prova.cronologia = {"rossi", "verdi", "bianchi"};
    prova.premi("\x1b[18~");
    ASSERT_NE(prova.editor.sceltaAperta(), nullptr);
    // The frame is drawn in reverse video, the chosen entry inside it not:
    // the row of the frame whose entry is not reversed.
    auto scelta = [&]() {
        // Looks for the row whose border cell is reversed while the cell after it is not, and
        // returns -1 when there is none. Rows without a vertical bar, such as the top and bottom
        // of the frame, are passed over.
        for (int r = 0; r < 20; ++r) {
            std::string riga = prova.schermo.riga(r);
            std::size_t bordo = riga.find("\u2502");
            if (bordo == std::string::npos) continue;
            // The byte length of what stands before the border is used as its column, so this
            // holds only while that text is plain ASCII, one byte to a cell.
            int voce = static_cast<int>(riga.substr(0, bordo).size()) + 1;  // the cell after it
            if (prova.schermo.rovescio(r, voce - 1) && !prova.schermo.rovescio(r, voce)) return r;
        }
        return -1;
    };
    int prima = scelta();
    ASSERT_GE(prima, 0);
    // The list opens on the newest entry, numbered 2 because the numbers start from 0.
    EXPECT_NE(prova.schermo.riga(prima).find("2: bianchi"), std::string::npos);
    EXPECT_EQ(prova.schermo.rigaCursore(), prima);
    prova.premi(SU);
    int dopo = scelta();
    // Older entries are listed above newer ones, so one Up moves the choice by exactly one row. No
    // Enter has been sent, so the movement must already be on the screen.
    EXPECT_EQ(dopo, prima - 1);
    EXPECT_NE(prova.schermo.riga(dopo).find("1: verdi"), std::string::npos);
    EXPECT_EQ(prova.schermo.rigaCursore(), dopo);
}

}  // namespace

}  // namespace test_editor
