// The line editor's parts that have a state of their own, without a
// terminal: the history's walk, the kill kept for Ctrl-Y, the steps of undo.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cammino_cronologia.h"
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

}  // namespace test_parti_editor
