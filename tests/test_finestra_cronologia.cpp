// F7's list of the earlier lines as a terminal shows it: the frame centred
// over what is on the screen, the entries numbered from the oldest, the
// chosen one in sight, and the keys that move the choice.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "decodifica_tasti.h"
#include "editor_riga.h"
#include "finestra_cronologia.h"
#include "schermo_vterm.h"

namespace test_finestra_cronologia {

namespace {

Pressione tasto(const std::string& byte) {
    DecodificaTasti d;
    for (unsigned char b : byte)
        d.aggiungi(b);
    d.scaduto();
    Pressione p;
    d.prossima(p);
    return p;
}

// The screen's rows with a list drawn over a screen full of dots.
std::vector<std::string> sopraIPunti(FinestraCronologia& f, int righe, int colonne) {
    SchermoVterm schermo(righe, colonne);
    for (int r = 0; r < righe; ++r)
        schermo.scrivi("\x1b[" + std::to_string(r + 1) + ";1H" + std::string(colonne, '.'));
    schermo.scrivi(disegnaFinestra(f, righe, colonne));
    std::vector<std::string> visto;
    visto.reserve(static_cast<std::size_t>(righe));
    for (int r = 0; r < righe; ++r)
        visto.push_back(schermo.riga(r));
    return visto;
}

}  // namespace

TEST(FinestraCronologia, AFrameCentredOverTheScreenNumbersTheLinesFromTheOldest) {
    FinestraCronologia f = apriFinestra({"rossi", "bertoli\tx", "b\xc3\xa8"});
    EXPECT_EQ(f.scelta, 2u);  // opened on the newest
    const std::vector<std::string> voluto = {
        "....................", "...┌────────────┐...", "...│0: rossi    │...",
        "...│1: bertoli x│...",  // a tab shown as a space
        "...│2: bè       │...", "...└────────────┘...", "....................",
        "....................",
    };
    EXPECT_EQ(sopraIPunti(f, 8, 20), voluto);
    // In a narrow window the entries are cut to what fits.
    const std::vector<std::string> stretta = {
        "..........", "┌────────┐", "│0: rossi│", "│1: berto│",
        "│2: bè   │", "└────────┘", "..........", "..........",
    };
    EXPECT_EQ(sopraIPunti(f, 8, 10), stretta);
}

TEST(FinestraCronologia, TheChoiceMovesAndStaysInSight) {
    std::vector<std::string> voci;
    voci.reserve(30);
    for (int i = 0; i < 30; ++i)
        voci.push_back("voce" + std::to_string(i));
    const std::string SU = "\x1b[A", GIU = "\x1b[B", PGSU = "\x1b[5~", PGGIU = "\x1b[6~";
    const std::string INIZIO = "\x1b[H", FINE = "\x1b[F";
    struct Caso {
        std::vector<std::string> tasti;
        std::size_t scelta;
    };
    // Eight rows of entries fit a window ten rows high.
    const std::vector<Caso> casi = {
        {{SU}, 28},
        {{GIU}, 29},
        {{PGSU}, 21},
        {{PGSU, PGSU, PGSU}, 5},
        {{INIZIO}, 0},
        {{INIZIO, SU}, 0},
        {{INIZIO, PGGIU}, 8},
        {{FINE}, 29},
        {{INIZIO, GIU, GIU}, 2},
        {{"x"}, 29},
    };
    for (const Caso& c : casi) {
        FinestraCronologia f = apriFinestra(voci);
        std::size_t altezza = altezzaFinestra(f, 10, 40);
        ASSERT_EQ(altezza, 8u);
        for (const std::string& t : c.tasti)
            EXPECT_EQ(tastoFinestra(f, tasto(t), altezza), EsitoFinestra::Continua);
        EXPECT_EQ(f.scelta, c.scelta);
        // The chosen entry is drawn, and the cursor stands on it.
        SchermoVterm schermo(10, 40);
        schermo.scrivi(disegnaFinestra(f, 10, 40));
        std::string numero = std::to_string(c.scelta) + ": voce" + std::to_string(c.scelta);
        EXPECT_EQ(schermo.riga(schermo.rigaCursore()).find("│" + numero), 14u)
            << schermo.riga(schermo.rigaCursore());
    }
    FinestraCronologia f = apriFinestra(voci);
    EXPECT_EQ(tastoFinestra(f, tasto("\r"), 8), EsitoFinestra::Presa);
    EXPECT_EQ(tastoFinestra(f, tasto("\x1b"), 8), EsitoFinestra::Chiusa);
    // No frame in a window too small for one.
    EXPECT_EQ(altezzaFinestra(f, 2, 40), 0u);
    EXPECT_EQ(disegnaFinestra(f, 2, 40), "");
}

// A window that shrinks and grows again while the list is open: every size
// shows whole entries only, the chosen one among them, and a grown window
// shows the entries before it again.
TEST(FinestraCronologia, AWindowThatGrowsShowsEntriesBeforeTheChosenOne) {
    std::vector<std::string> voci;
    voci.reserve(14);
    for (int i = 0; i < 14; ++i)
        voci.push_back("voce" + std::to_string(i));
    const std::vector<int> altezze = {8, 24, 12, 13, 3, 100, 5, 14, 16};
    FinestraCronologia f = apriFinestra(voci);
    for (int righe : altezze) {
        std::vector<std::string> visto = sopraIPunti(f, righe, 40);
        std::size_t altezza = altezzaFinestra(f, righe, 40);
        ASSERT_GT(altezza, 0u) << righe;
        EXPECT_LE(f.primo + altezza, voci.size()) << righe;
        std::string testo;
        for (const std::string& r : visto)
            testo += r + "\n";
        EXPECT_NE(testo.find("13: voce13"), std::string::npos) << testo;
        if (altezza == voci.size()) {
            EXPECT_NE(testo.find("0: voce0"), std::string::npos) << testo;
        }
    }
}

// The list as one of the line editor's modes: F7 opens it over the line,
// its keys go to it, a resize draws it again at the new size or closes it
// where no frame fits, and the line comes back as it was (Esc) or as the
// entry taken (Enter).
TEST(FinestraCronologia, AsTheEditorsModeThroughResizesAndKeys) {
    const std::string F7 = "\x1b[18~";
    std::vector<std::string> voci;
    voci.reserve(14);
    for (int i = 0; i < 14; ++i)
        voci.push_back("voce" + std::to_string(i));
    struct Passo {
        int righe;
        bool aperta;  // the list still open after the window took that size
    };
    struct Caso {
        const char* nome;
        std::vector<Passo> finestre;
        std::string tasto;  // then, while it is open
        EditorRiga::Esito esito;
        std::string riga;  // the line after it
    };
    const std::vector<Caso> casi = {
        {"Esc after a shrink and a growth",
         {{8, true}, {24, true}, {13, true}},
         "\x1b",
         EditorRiga::Esito::Ridisegna,
         "ab"},
        {"Enter on the entry above the newest",
         {{12, true}},
         "\x1b[A\r",
         EditorRiga::Esito::Presa,
         "voce12"},
        {"Enter after PgUp three times, three rows each",
         {{5, true}},
         "\x1b[5~\x1b[5~\x1b[5~\r",
         EditorRiga::Esito::Presa,
         "voce4"},
        {"closed where no frame fits",
         {{8, true}, {2, false}, {24, false}},
         "x",
         EditorRiga::Esito::Continua,
         "abx"},
    };
    for (const Caso& c : casi) {
        std::vector<std::string> cronologia = voci;
        EditorRiga editor;
        std::string uscita;
        editor.inizia("> ", 40, true, TastiUtente{}, &cronologia, 24);
        editor.tasto(tasto("a"), uscita);
        editor.tasto(tasto("b"), uscita);
        ASSERT_EQ(editor.tasto(tasto(F7), uscita), EditorRiga::Esito::Continua) << c.nome;
        ASSERT_NE(editor.sceltaAperta(), nullptr) << c.nome;
        for (const Passo& passo : c.finestre) {
            // What the program does after a resize: the screen drawn again
            // from nothing, the line after the prompt, the list over it.
            editor.nuovaFinestra(40, passo.righe);
            SchermoVterm schermo(passo.righe, 40);
            uscita = "> ";
            editor.ridisegnaDopoIlPrompt(uscita);
            schermo.scrivi(uscita);
            EXPECT_EQ(editor.sceltaAperta() != nullptr, passo.aperta) << c.nome << passo.righe;
            std::string testo;
            for (int r = 0; r < passo.righe; ++r)
                testo += schermo.riga(r) + "\n";
            EXPECT_EQ(testo.find("13: voce13") != std::string::npos, passo.aperta) << c.nome << "\n"
                                                                                   << testo;
            EXPECT_LT(schermo.rigaCursore(), passo.righe) << c.nome;
        }
        EditorRiga::Esito esito = EditorRiga::Esito::Continua;
        DecodificaTasti d;
        for (std::size_t i = 0; i < c.tasto.size(); ++i) {
            char b = c.tasto[i];
            d.aggiungi(static_cast<unsigned char>(b));
            // Each key whole before the next, as typed.
            if (b == '~' || b == 'A' || b == '\r' || i + 1 == c.tasto.size()) d.scaduto();
            for (Pressione p; d.prossima(p);)
                esito = editor.tasto(p, uscita);
        }
        EXPECT_EQ(esito, c.esito) << c.nome;
        EXPECT_EQ(editor.sceltaAperta(), nullptr) << c.nome;
        EXPECT_EQ(editor.testo(), c.riga) << c.nome;
    }
}

// F7 opens nothing without a history, with echo off, or in a window where
// no frame fits; the key then does nothing else either.
TEST(FinestraCronologia, TheEditorOpensNoListWhereNoneCanBeShown) {
    struct Caso {
        const char* nome;
        bool conVoci;
        bool eco;
        int righe;
    };
    const std::vector<Caso> casi = {
        {"no history", false, true, 24},
        {"echo off", true, false, 24},
        {"two rows", true, true, 2},
    };
    for (const Caso& c : casi) {
        std::vector<std::string> cronologia;
        if (c.conVoci) cronologia = {"rossi", "bianchi"};
        EditorRiga editor;
        std::string uscita;
        editor.inizia("> ", 40, c.eco, TastiUtente{}, &cronologia, c.righe);
        editor.tasto(tasto("a"), uscita);
        uscita.clear();
        EXPECT_EQ(editor.tasto(tasto("\x1b[18~"), uscita), EditorRiga::Esito::Continua) << c.nome;
        EXPECT_EQ(editor.sceltaAperta(), nullptr) << c.nome;
        EXPECT_EQ(uscita, "") << c.nome;
        EXPECT_EQ(editor.testo(), "a") << c.nome;
    }
}

}  // namespace test_finestra_cronologia
