// The line's display on its own, without the editor's keys and without a
// terminal: the bytes an edit writes, a line that wraps with wide
// characters and tabs drawn by edits exactly as when drawn again from
// nothing, and the row below the line that a question takes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "linea.h"
#include "schermo_vterm.h"
#include "vista_riga.h"

namespace test_vista_riga {

namespace {

const std::string ROCKET = "\xf0\x9f\x9a\x80";  // two cells wide
constexpr int RIGHE = 40;                       // more than any line here takes: nothing scrolls

std::vector<std::string> righeDi(SchermoVterm& schermo) {
    std::vector<std::string> r;
    r.reserve(RIGHE);
    for (int i = 0; i < RIGHE; ++i)
        r.push_back(schermo.riga(i));
    return r;
}

// A line and its display after a prompt, with what is written fed to an
// emulator.
struct Riga {
    Linea linea;
    VistaRiga vista;
    SchermoVterm schermo;
    std::string prompt;
    int colonne;
    std::string scritto;  // what the last step wrote

    Riga(const std::string& p, int c) : schermo(RIGHE, c), prompt(p), colonne(c) {
        schermo.scrivi(prompt);
        vista.scriviIn(scritto);
        vista.inizia(prompt, colonne, true, linea);
    }
    // The line's one edit, and the display after it.
    void cambia(std::size_t da, std::size_t quanti, const std::string& nuovo, std::size_t cursore) {
        scritto.clear();
        int vecchiaFine = vista.fine(linea);
        std::size_t primo = linea.cambia(da, quanti, Linea::inCaratteri(nuovo), cursore);
        vista.scriviDa(linea, primo, vecchiaFine);
        schermo.scrivi(scritto);
    }
    void sposta(std::size_t k) {
        scritto.clear();
        vista.vaiAlCarattere(linea, linea.sposta(k));
        schermo.scrivi(scritto);
    }
    std::vector<std::string> righe() { return righeDi(schermo); }
    // The same line drawn from nothing after its prompt, on a fresh screen:
    // its rows, and the cursor's place.
    std::vector<std::string> daCapo(int& rigaCursore, int& colonnaCursore) {
        SchermoVterm nuovo(RIGHE, colonne);
        std::string uscita = prompt;
        VistaRiga copia = vista;  // the display drawing this one goes on as it was
        copia.scriviIn(uscita);
        copia.ridisegnaDopoIlPrompt(linea);
        nuovo.scrivi(uscita);
        rigaCursore = nuovo.rigaCursore();
        colonnaCursore = nuovo.colonnaCursore();
        return righeDi(nuovo);
    }
};

}  // namespace

// Only what changed is written: echoed at the end, rewritten from the
// change on in the middle, the tail covered with spaces, the cursor moved
// the shortest way.
TEST(VistaRiga, AnEditWritesWhatChangedAndMovesTheCursorBack) {
    struct Caso {
        const char* nome;
        std::string prima;
        std::size_t cursore;  // before the edit
        std::size_t da, quanti;
        std::string nuovo;
        std::size_t dopo;  // the cursor after it
        std::string scritto;
    };
    const std::vector<Caso> casi = {
        {"typed at the end", "ab", 2, 2, 0, "c", 3, "c"},
        {"Backspace at the end", "abc", 3, 2, 1, "", 2, "\b \b"},
        {"typed in the middle", "abcd", 2, 2, 0, "X", 3, "Xcd\x1b[2D"},
        {"deleted at the start", "abcd", 0, 0, 1, "", 0, "bcd \x1b[4D"},
        {"a tab typed at the end is a tab", "ab", 2, 2, 0, "\t", 3, "\t"},
        {"a tab in the middle is spaces", "ab", 1, 1, 0, "\t", 2, "     b\b"},
    };
    for (const Caso& c : casi) {
        Riga r("> ", 40);
        r.cambia(0, 0, c.prima, c.prima.size());
        r.sposta(c.cursore);
        r.cambia(c.da, c.quanti, c.nuovo, c.dopo);
        EXPECT_EQ(r.scritto, c.scritto) << c.nome;
    }
}

// Edits over a line that wraps, at narrow widths and with characters that
// do not fit the last column: the screen they leave is the one drawn from
// nothing, and the cursor stands where it would.
TEST(VistaRiga, EditsLeaveTheScreenAsDrawnFromNothing) {
    struct Passo {
        std::size_t da, quanti;
        std::string nuovo;
        std::size_t cursore;
    };
    const std::vector<Passo> passi = {
        {0, 0, "abcdefg", 7},
        {3, 0, ROCKET + ROCKET, 5},
        {0, 0, "\t", 1},
        {9, 1, "", 9},
        {2, 0, "x" + ROCKET + "y", 5},
        {0, 4, "", 0},
        {0, 0, ROCKET, 1},
        {3, 2, "", 3},
    };
    for (int colonne : {3, 4, 5, 7, 9, 13}) {
        Riga r("\tnome : ", colonne);
        for (std::size_t i = 0; i < passi.size(); ++i) {
            const Passo& p = passi[i];
            std::size_t da = std::min(p.da, r.linea.lunghezza());
            std::size_t quanti = std::min(p.quanti, r.linea.lunghezza() - da);
            r.cambia(da, quanti, p.nuovo, std::min(p.cursore, r.linea.lunghezza() + 4));
            int riga = 0, colonna = 0;
            std::vector<std::string> voluto = r.daCapo(riga, colonna);
            EXPECT_EQ(r.righe(), voluto) << colonne << " columns, step " << i;
            // One cell for one state: where the line ends with a full row,
            // on its last cell, waiting to wrap, as drawn from nothing.
            EXPECT_EQ(r.schermo.rigaCursore(), riga) << colonne << " columns, step " << i;
            EXPECT_EQ(r.schermo.colonnaCursore(), colonna) << colonne << " columns, step " << i;
        }
    }
}

// A line that becomes exactly as long as its rows, by any edit (Backspace,
// Delete, a kill from the cursor, a word erased, an undo), leaves the
// cursor on the last cell of its last row, waiting to wrap, where a redraw
// from nothing leaves it; so does an empty line after a prompt that fills
// its row.
TEST(VistaRiga, ALineThatEndsWithAFullRowLeavesTheCursorOnItsLastCell) {
    struct Caso {
        const char* nome;
        std::string prompt;
        int colonne;
        std::string prima;
        std::size_t cursore;  // before the edit
        std::size_t da, quanti;
        std::string nuovo;
        std::size_t dopo;
    };
    const std::string PROMPT = "\taggiungi cognome : ";  // 27 columns
    const std::vector<Caso> casi = {
        {"Backspace at the end", PROMPT, 40, "xxxxxxxxxxxxxc", 14, 13, 1, "", 13},
        {"Delete of the last character", PROMPT, 40, "xxxxxxxxxxxxxc", 13, 13, 1, "", 13},
        {"a kill from the cursor", PROMPT, 40, "xxxxxxxxxxxxx rossi", 13, 13, 6, "", 13},
        {"a word erased at the end", PROMPT, 40, "xxxxxxxxxxxx rossi", 18, 13, 5, "", 13},
        {"a line one row longer, shortened", PROMPT, 29, "ab" + std::string(29, 'y') + "z", 32, 31,
         1, "", 31},
        {"typed to the full row", PROMPT, 80, std::string(52, 'q'), 52, 52, 0, "q", 53},
        {"an empty line after a prompt that fills its row", "\t" + std::string(32, 'p'), 40, "a", 1,
         0, 1, "", 0},
    };
    for (const Caso& c : casi) {
        Riga r(c.prompt, c.colonne);
        r.cambia(0, 0, c.prima, c.prima.size());
        r.sposta(c.cursore);
        r.cambia(c.da, c.quanti, c.nuovo, c.dopo);
        int riga = 0, colonna = 0;
        std::vector<std::string> voluto = r.daCapo(riga, colonna);
        EXPECT_EQ(r.righe(), voluto) << c.nome;
        EXPECT_EQ(r.schermo.rigaCursore(), riga) << c.nome;
        EXPECT_EQ(r.schermo.colonnaCursore(), colonna) << c.nome;
        EXPECT_EQ(colonna, c.colonne - 1) << c.nome;
        // Moving away and back again keeps to that cell.
        r.sposta(0);
        r.sposta(r.linea.lunghezza());
        EXPECT_EQ(r.schermo.rigaCursore(), riga) << c.nome << ", Home and End";
        EXPECT_EQ(r.schermo.colonnaCursore(), colonna) << c.nome << ", Home and End";
    }
}

// Where the cells are: a wide character that does not fit the last column
// goes to the next row, leaving a blank; the rows below the cursor count
// the line's rows after it.
TEST(VistaRiga, AWideCharacterThatDoesNotFitGoesToTheNextRow) {
    Riga r("> ", 5);  // the line starts in column 2
    r.cambia(0, 0, "ab" + ROCKET, 3);
    EXPECT_EQ(r.vista.fine(r.linea), 7);  // a, b, a blank, two cells
    EXPECT_EQ(r.righe()[0], "> ab ");
    EXPECT_EQ(r.righe()[1].substr(0, ROCKET.size()), ROCKET);
    r.sposta(0);
    EXPECT_EQ(r.vista.righeSotto(r.linea), 1);
    r.sposta(3);
    EXPECT_EQ(r.vista.righeSotto(r.linea), 0);
}

// The row a question takes below the line: written after the line's last
// row, then covered again, the cursor back on the line.
TEST(VistaRiga, TheRowBelowIsTakenAndGivenBack) {
    Riga r("> ", 20);
    r.cambia(0, 0, "rossi", 5);
    r.sposta(2);
    r.scritto.clear();
    r.vista.rigaSotto(r.linea, "Numero: ");
    r.vista.scriviSullaRiga("4");
    r.vista.scriviSullaRiga("2");
    r.vista.togliDallaRiga();
    r.schermo.scrivi(r.scritto);
    EXPECT_EQ(r.righe()[1], "Numero: 4           ");
    EXPECT_EQ(r.vista.colonnaCursore(), 9);
    r.scritto.clear();
    r.vista.pulisciRiga(10);
    r.vista.vaiAlCarattere(r.linea, r.linea.cursore());
    r.schermo.scrivi(r.scritto);
    EXPECT_EQ(r.righe()[1], std::string(20, ' '));
    EXPECT_EQ(r.schermo.rigaCursore(), 0);
    EXPECT_EQ(r.schermo.colonnaCursore(), 4);
}

// With echo off nothing at all is written, whatever changes.
// Two behaviours that are only bytes: after a prompt that fills its row,
// moving the cursor of an empty line to where it already waits writes
// nothing; and a prompt that ends with a wide character at the margin is
// not written again by a redraw after it.
TEST(VistaRiga, NothingIsWrittenWhereTheCursorAlreadyIs) {
    {
        Riga r(std::string(10, 'p'), 10);  // the prompt fills its row
        r.sposta(0);
        EXPECT_EQ(r.scritto, "");
    }
    {
        Riga r(std::string(8, 'p') + ROCKET, 10);  // the rocket on the last two columns
        for (const char* c : {"a", "b"}) {
            r.cambia(r.linea.lunghezza(), 0, c, r.linea.lunghezza() + 1);
            EXPECT_EQ(r.scritto.find(ROCKET), std::string::npos)
                << ::testing::PrintToString(r.scritto);
        }
        r.scritto.clear();
        r.vista.ridisegnaDopoIlPrompt(r.linea);
        EXPECT_EQ(r.scritto.find(ROCKET), std::string::npos) << ::testing::PrintToString(r.scritto);
    }
}

TEST(VistaRiga, WithEchoOffNothingIsWritten) {
    Linea linea;
    VistaRiga vista;
    std::string scritto;
    vista.scriviIn(scritto);
    vista.inizia("> ", 10, false, linea);
    int vecchiaFine = vista.fine(linea);
    vista.scriviDa(linea, linea.cambia(0, 0, Linea::inCaratteri("segreto lungo"), 13), vecchiaFine);
    vista.vaiAlCarattere(linea, linea.sposta(0));
    vista.ridisegnaDopoIlPrompt(linea);
    vista.rigaSotto(linea, "?");
    EXPECT_EQ(scritto, "");
}

}  // namespace test_vista_riga
