// The line editor's parts that have a state of their own, without a
// terminal: the line with its one edit, the history's walk, the kill kept
// for Ctrl-Y, the steps of undo.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cammino_cronologia.h"
#include "linea.h"
#include "passi_annulla.h"
#include "taglio.h"

namespace test_parti_editor {

namespace {

std::string testo(const std::vector<Carattere>& caratteri) {
    std::string t;
    for (const Carattere& c : caratteri)
        t += c.byte;
    return t;
}

std::vector<Carattere> caratteri(const std::string& t) {
    std::vector<Carattere> c;
    for (char b : t)
        c.push_back(Carattere{std::string(1, b)});
    return c;
}

}  // namespace

TEST(CamminoCronologia, EntriesByNumberNewestFirst) {
    std::vector<std::string> voci = {"zeta", "rossi", "verdi"};  // oldest first
    CamminoCronologia c;
    c.inizia(&voci);
    EXPECT_EQ(c.voce(), -1);
    EXPECT_EQ(c.piuVecchia(), 2);
    EXPECT_EQ(c.entrata(0), "verdi");
    EXPECT_EQ(c.entrata(2), "zeta");
    // F7 and F9 number the list from the oldest.
    EXPECT_EQ(c.voceDellaLista(0), 2);
    EXPECT_EQ(c.voceDellaLista(2), 0);
    EXPECT_EQ(c.voceDellaLista(3), CamminoCronologia::NESSUNA);
    CamminoCronologia senza;
    senza.inizia(nullptr);
    EXPECT_TRUE(senza.vuota());
    EXPECT_EQ(senza.voceDellaLista(0), CamminoCronologia::NESSUNA);
}

TEST(CamminoCronologia, EditsAreKeptForTheLineAndTheHistoryKeepsWhatWasEntered) {
    std::vector<std::string> voci = {"zeta", "rossi"};
    CamminoCronologia c;
    c.inizia(&voci);
    c.conserva("bia");  // the line being typed, left for the history
    c.posa(0);
    c.conserva("rossix");  // "rossi" edited, then left
    c.posa(1);
    c.conserva("zeta");  // shown and not changed
    EXPECT_EQ(c.mostrata(-1), "bia");
    EXPECT_EQ(c.mostrata(0), "rossix");
    EXPECT_EQ(c.mostrata(1), "zeta");
    EXPECT_EQ(c.entrata(0), "rossi");
    EXPECT_EQ(voci, (std::vector<std::string>{"zeta", "rossi"}));
    // Edited back to what was entered: nothing is kept for it.
    c.posa(0);
    c.conserva("rossi");
    EXPECT_EQ(c.mostrata(0), "rossi");
    // The next line starts afresh.
    c.inizia(&voci);
    EXPECT_EQ(c.mostrata(-1), "");
    EXPECT_EQ(c.mostrata(0), "rossi");
}

TEST(CamminoCronologia, EmptiedByAltF7) {
    std::vector<std::string> voci = {"zeta", "rossi"};
    CamminoCronologia c;
    c.inizia(&voci);
    c.posa(1);
    c.svuota();
    EXPECT_TRUE(voci.empty());
    EXPECT_TRUE(c.vuota());
    EXPECT_EQ(c.voce(), -1);
}

TEST(Taglio, KillsInARowJoinAsReadlineJoinsThem) {
    struct Caso {
        const char* nome;
        bool unito;
        bool avanti;
        std::string atteso;
    };
    const std::vector<Caso> casi = {
        {"a new kill replaces what was kept", false, true, "de"},
        {"going forward, after it", true, true, "abcde"},
        {"going back, before it", true, false, "deabc"},
    };
    for (const Caso& k : casi) {
        SCOPED_TRACE(k.nome);
        Taglio t;
        t.aggiungi(caratteri("abc"), false, true);
        t.aggiungi(caratteri("de"), k.unito, k.avanti);
        EXPECT_EQ(testo(t.contenuto()), k.atteso);
    }
}

TEST(PassiAnnulla, ARunOfTypingIsOneStepAndAChangeOfNothingIsNone) {
    PassiAnnulla p;
    std::vector<Carattere> riga;
    // Types "ab" (one run), a kill of nothing, then "c" after moving away.
    auto digita = [&](char c, std::size_t dove) {
        bool nuovo = p.primaDi(riga, dove, true);
        riga.insert(riga.begin() + static_cast<std::ptrdiff_t>(dove), Carattere{std::string(1, c)});
        p.dopo(riga, dove + 1, nuovo, true);
    };
    digita('a', 0);
    digita('b', 1);
    bool nuovo = p.primaDi(riga, 0, false);
    p.dopo(riga, 0, nuovo, false);  // Ctrl-U at the start: nothing deleted
    digita('c', 0);                 // not where the run stopped: a step of its own
    EXPECT_EQ(testo(riga), "cab");
    std::size_t cursore = 99;
    ASSERT_TRUE(p.indietro(riga, cursore));
    EXPECT_EQ(testo(riga), "ab");
    EXPECT_EQ(cursore, 0u);  // where the change was
    ASSERT_TRUE(p.indietro(riga, cursore));
    EXPECT_EQ(testo(riga), "");
    EXPECT_FALSE(p.indietro(riga, cursore));
}

TEST(PassiAnnulla, AStepThatLeftTheLineAsItWasGoes) {
    PassiAnnulla p;
    std::vector<Carattere> riga = caratteri("rossi");
    p.primaDi(riga, 5, false);  // a search starts
    p.dimenticaSeUguale(riga);  // and is given up
    std::size_t cursore = 0;
    EXPECT_FALSE(p.indietro(riga, cursore));
}

// The line's one edit: the characters replaced, what meets at the change cut
// into characters again, the cursor after the character its byte falls in,
// and the first character whose text may differ (where the screen is to be
// written again from).
TEST(Linea, EveryChangeCutsWhatMeetsIntoWholeCharacters) {
    const std::string ACCENTO = "\xcc\x81";  // a combining acute
    struct Caso {
        const char* nome;
        std::string prima;
        std::size_t da, quanti;
        std::string nuovo;
        std::size_t cursore;  // asked for, in characters
        std::string dopo;
        std::size_t caratteri;  // then held
        std::size_t cursoreDopo;
        std::size_t primo;  // returned
    };
    const std::vector<Caso> casi = {
        {"a letter typed at the end", "ab", 2, 0, "c", 3, "abc", 3, 3, 2},
        {"an accent typed after its letter joins it", "ae", 2, 0, ACCENTO, 3, "ae" + ACCENTO, 2, 2,
         1},
        {"a letter typed before a lone accent takes it", ACCENTO + "b", 0, 0, "e", 1,
         "e" + ACCENTO + "b", 2, 1, 0},
        {"a deletion in the middle", "abcd", 1, 2, "", 1, "ad", 2, 1, 1},
        {"two halves of a flag meet", "\xf0\x9f\x87\xaex\xf0\x9f\x87\xb9", 1, 1, "", 1,
         "\xf0\x9f\x87\xae\xf0\x9f\x87\xb9", 1, 1, 0},
        {"the whole line replaced", "rossi", 0, 5, "bi", 2, "bi", 2, 2, 0},
    };
    for (const Caso& c : casi) {
        Linea linea;
        linea.sostituisci(c.prima, c.prima.size(), Linea::Passo::Nessuno);
        std::vector<Carattere> nuovi = Linea::inCaratteri(c.nuovo);
        std::size_t primo = linea.cambia(c.da, c.quanti, nuovi, c.cursore);
        EXPECT_EQ(linea.testo(), c.dopo) << c.nome;
        EXPECT_EQ(linea.lunghezza(), c.caratteri) << c.nome;
        EXPECT_EQ(linea.cursore(), c.cursoreDopo) << c.nome;
        EXPECT_EQ(primo, c.primo) << c.nome;
    }
}

// Undo through the line's own edit, as readline users expect: a run of
// typing is one step, a change of nothing is none, undo brings the cursor
// back to where it was, and undo's own changes are no steps.
TEST(Linea, UndoTakesBackStepsAsTheEditRecordedThem) {
    Linea linea;
    auto digita = [&linea](const std::string& t) {
        for (char b : t)
            linea.cambia(linea.cursore(), 0, {Carattere{std::string(1, b)}}, linea.cursore() + 1,
                         Linea::Passo::Digitato);
    };
    digita("rossi");
    linea.sposta(0);
    linea.cambia(0, 0, {}, 0);  // Ctrl-U with nothing before the cursor
    ASSERT_TRUE(linea.annulla());
    EXPECT_EQ(linea.testo(), "");
    EXPECT_FALSE(linea.annulla());

    digita("de rossi");
    linea.sposta(2);
    linea.cambia(0, 2, {}, 0);  // a kill before the cursor
    digita("di");
    EXPECT_EQ(linea.testo(), "di rossi");
    ASSERT_TRUE(linea.annulla());
    EXPECT_EQ(linea.testo(), " rossi");
    EXPECT_EQ(linea.cursore(), 0u);
    ASSERT_TRUE(linea.annulla());
    EXPECT_EQ(linea.testo(), "de rossi");
    EXPECT_EQ(linea.cursore(), 2u);

    // The lines a search shows are no steps; the line before it is one,
    // which goes again when the search leaves the line as it was.
    linea.segnaPasso();
    linea.sostituisci("bianchi", 3, Linea::Passo::Nessuno);
    EXPECT_EQ(linea.cursore(), 3u);
    linea.sostituisci("de rossi", 2, Linea::Passo::Nessuno);
    linea.dimenticaSeUguale();
    ASSERT_TRUE(linea.annulla());
    EXPECT_EQ(linea.testo(), "");
}

// What the keys that move by words and those that count past the line's
// capacity see.
TEST(Linea, WordsAndWhatIsTypedPastItsCapacity) {
    Linea linea;
    linea.sostituisci("d'angelo  42 r\xc3\xa8", 6, Linea::Passo::Nessuno);
    EXPECT_EQ(linea.cursore(), 6u);
    EXPECT_EQ(linea.parolaPrima(), 0u);  // the apostrophe belongs to the word
    EXPECT_EQ(linea.parolaDopo(), 8u);
    linea.sposta(10);
    EXPECT_EQ(linea.parolaDopo(), 15u);  // digits are no letters; an accented one is
    EXPECT_EQ(linea.primaDelCursore(), "d'angelo  ");
    EXPECT_EQ(linea.sposta(99), 15u);

    linea.sostituisci(std::string(Linea::CAPIENZA + 5, 'x'), 0, Linea::Passo::Nuovo);
    EXPECT_EQ(linea.lunghezza(), Linea::CAPIENZA);
    linea.contaOltre(3);
    EXPECT_FALSE(linea.vuota());
    linea.cambia(0, linea.lunghezza(), {}, 0);
    EXPECT_EQ(linea.eccedenza(), 0u);  // an emptied line counts nothing past it
    EXPECT_TRUE(linea.vuota());
}

}  // namespace test_parti_editor
