// Surname completion at the prompts that look a contact up: Tab completes
// from the phone book, a second Tab lists the candidates below the line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "aiuti_terminale.h"
#include "pty.h"

namespace test_completamento {

namespace {

void treContatti(Terminale& t) {
    aggiungiContatto(t, "bertoli", "anna", "1", 1);
    aggiungiContatto(t, "bertini", "bruno", "2", 2);
    aggiungiContatto(t, "rossi", "carla", "3", 3);
}

TEST(Completamento, TabCompletesTheSurnameAtTheSearchPrompt) {
    Terminale t;
    treContatti(t);
    t.invia("c");
    ASSERT_TRUE(t.aspetta("Inserisci il cognome del contatto :"));
    t.invia("BER\t");
    ASSERT_TRUE(t.aspetta("contatto : bert")) << cornice(t.schermo());
    // A second Tab lists the two below the line, sorted, then the prompt
    // and the line again.
    t.invia("\t");
    ASSERT_TRUE(t.aspetta("bertini  bertoli")) << cornice(t.schermo());
    t.calma();
    std::string schermo = t.schermo();
    auto elenco = schermo.find("bertini  bertoli");
    EXPECT_NE(schermo.find("Inserisci il cognome del contatto : bert", elenco), std::string::npos)
        << cornice(schermo);
    // Ctrl-L draws exactly that again.
    std::string prima = istantanea(t);
    EXPECT_EQ(dopoCtrlL(t), prima) << cornice(t.schermo());
    t.invia("o\t");
    ASSERT_TRUE(t.aspetta("contatto : bertoli")) << cornice(t.schermo());
    t.invia("\r");
    ASSERT_TRUE(t.aspetta("Cognome : bertoli")) << cornice(t.schermo());
    t.invia("k");
    ASSERT_TRUE(t.aspetta("Contatti trovati : 1")) << cornice(t.schermo());
    t.invia("k");
    lasciaConE(t);
}

TEST(Completamento, TabCompletesAtTheDeletePromptAndTheContactGoes) {
    Terminale t;
    treContatti(t);
    t.invia("d");
    ASSERT_TRUE(t.aspetta("cognome"));
    t.invia("ro\t");
    t.calma();
    t.invia("\r");
    ASSERT_TRUE(t.aspetta("(s / n) ?")) << cornice(t.schermo());
    EXPECT_NE(t.schermo().find("cognome : rossi"), std::string::npos) << cornice(t.schermo());
    t.invia("s");
    ASSERT_TRUE(t.aspetta("Contatto eliminato!!"));
    t.invia("k");
    ASSERT_TRUE(t.aspetta("contatti presenti : 2"));
    lasciaConE(t);
}

TEST(Completamento, WithNothingToCompleteAndWhenAddingTabIsATab) {
    Terminale t;
    treContatti(t);
    t.invia("c");
    ASSERT_TRUE(t.aspetta("Inserisci il cognome del contatto :"));
    t.invia("x\t\ty\r");  // nothing starts with x: two tabs typed, and refused
    ASSERT_TRUE(t.aspetta("Ripeti!!")) << cornice(t.schermo());
    t.invia("\x1b");
    t.calma(300);
    t.invia("rossi\r");
    ASSERT_TRUE(t.aspetta("Cognome : rossi")) << cornice(t.schermo());
    t.invia("kk");
    ASSERT_TRUE(t.aspetta(PROMPT_MENU));
    // Adding a contact completes nothing.
    t.invia("a");
    ASSERT_TRUE(t.aspetta("aggiungi cognome :"));
    t.invia("ber\t");
    t.calma();
    EXPECT_EQ(t.schermo().find("cognome : bert"), std::string::npos) << cornice(t.schermo());
    EXPECT_NE(t.schermo().find("cognome : ber\n"), std::string::npos) << cornice(t.schermo());
}

}  // namespace

namespace {

// The history's keys at a real terminal: the lines entered are found again.
TEST(Completamento, HistorySearchAndTheConsolesRecallKeysFindALineAgain) {
    Terminale t;
    aggiungiContatto(t, "bertoli", "anna", "1", 1);
    aggiungiContatto(t, "rossi", "bruno", "2", 2);
    // Ctrl-R: readline's search, Enter takes the line found.
    t.invia("c");
    ASSERT_TRUE(t.aspetta("Inserisci il cognome del contatto :"));
    t.invia(
        "\x12"
        "ert");
    ASSERT_TRUE(t.aspetta("\n(reverse-i-search)`ert': bertoli")) << cornice(t.schermo());
    // The search's words stand in the prompt's place, and Ctrl-L draws
    // exactly that again.
    t.calma();
    EXPECT_EQ(t.schermo().find("Inserisci il cognome del contatto :"), std::string::npos)
        << cornice(t.schermo());
    std::string ricerca = istantanea(t);
    EXPECT_EQ(dopoCtrlL(t), ricerca) << cornice(t.schermo());
    t.invia("\r");
    ASSERT_TRUE(t.aspetta("Cognome : bertoli")) << cornice(t.schermo());
    t.invia("kk");
    ASSERT_TRUE(t.aspetta(PROMPT_MENU));
    // F8: the console's search for a line that starts as typed.
    t.invia("d");
    ASSERT_TRUE(t.aspetta("cognome"));
    t.invia("ro\x1b[19~");
    ASSERT_TRUE(t.aspetta("da eliminare : rossi")) << cornice(t.schermo());
    t.invia("\r");
    ASSERT_TRUE(t.aspetta("(s / n) ?")) << cornice(t.schermo());
    t.invia("n");
    ASSERT_TRUE(t.aspetta(PROMPT_MENU));
    // Undo, at the prompt that adds.
    t.invia("a");
    ASSERT_TRUE(t.aspetta("aggiungi cognome :"));
    t.invia("verdi\x01x\x1f\r");  // the x typed elsewhere: a step of its own
    ASSERT_TRUE(t.aspetta("aggiungi nome :")) << cornice(t.schermo());
    EXPECT_NE(t.schermo().find("aggiungi cognome : verdi\n"), std::string::npos)
        << cornice(t.schermo());
}

}  // namespace

namespace {

// F7's list over the screen, F9's question below the line, at a real
// terminal: what they show, and the screen given back as it was.
TEST(Completamento, TheConsolesListAndQuestionsAtATerminal) {
    Terminale t;
    aggiungiContatto(t, "bertoli", "anna", "1", 1);
    aggiungiContatto(t, "rossi", "bruno", "2", 2);
    t.invia("c");
    ASSERT_TRUE(t.aspetta("Inserisci il cognome del contatto :"));
    t.invia("ro");
    t.calma();
    std::string prima = istantanea(t);
    // The surnames typed so far, oldest first: bertoli, rossi (the given
    // names have a history of their own; the emulated screen shows the
    // frame's lines as "?").
    t.invia("\x1b[18~");
    ASSERT_TRUE(t.aspetta("?1: rossi  ?")) << cornice(t.schermo());
    EXPECT_NE(t.schermo().find("?0: bertoli?"), std::string::npos) << cornice(t.schermo());
    // Esc (a lone one, after the wait for a sequence) gives the screen
    // back exactly, the line and its cursor included.
    t.invia("\x1b");
    t.calma(500);
    EXPECT_EQ(istantanea(t), prima) << cornice(t.schermo());
    // A resize while the list is open: drawn again, centred in the new
    // window; Esc then leaves the screen as Ctrl-L draws it.
    t.invia("\x1b[18~");
    ASSERT_TRUE(t.aspetta("?0: bertoli?")) << cornice(t.schermo());
    t.ridimensiona(30, 60);
    ASSERT_TRUE(t.aspetta("\n" + std::string(24, ' ') + "?0: bertoli?")) << cornice(t.schermo());
    t.invia("\x1b");
    t.calma(500);
    std::string chiusa = istantanea(t);
    EXPECT_EQ(chiusa.find("bertoli?"), std::string::npos) << cornice(t.schermo());
    EXPECT_EQ(dopoCtrlL(t), chiusa) << cornice(t.schermo());
    // Home, then Enter: the oldest line taken, and searched at once.
    t.invia("\x1b[18~");
    ASSERT_TRUE(t.aspetta("?0: bertoli?")) << cornice(t.schermo());
    t.invia("\x1b[H\r");
    ASSERT_TRUE(t.aspetta("Cognome : bertoli")) << cornice(t.schermo());
    t.invia("kk");
    ASSERT_TRUE(t.aspetta(PROMPT_MENU));
    // F9 asks for the number on the row below, then takes that line.
    t.invia("c");
    ASSERT_TRUE(t.aspetta("Inserisci il cognome del contatto :"));
    t.invia("\x1b[20~1");
    ASSERT_TRUE(t.aspetta("contatto :\nNumero della riga: 1")) << cornice(t.schermo());
    t.invia("\r");
    ASSERT_TRUE(t.aspetta("contatto : rossi\n")) << cornice(t.schermo());
    t.calma();
    EXPECT_EQ(t.schermo().find("Numero della riga"), std::string::npos) << cornice(t.schermo());
    t.invia("\r");
    ASSERT_TRUE(t.aspetta("Cognome : rossi")) << cornice(t.schermo());
}

}  // namespace

namespace {

// Tab as bash has it: one Tab completes what the candidates share and lists
// nothing; a second lists them. What they share ignores the case typed.
TEST(Completamento, OneTabCompletesASecondLists) {
    Terminale t;
    aggiungiContatto(t, "rossi", "anna", "1", 1);
    aggiungiContatto(t, "russo", "bruno", "2", 2);
    t.invia("c");
    ASSERT_TRUE(t.aspetta("Inserisci il cognome del contatto :"));
    t.invia("r\t");
    t.calma();
    EXPECT_EQ(t.schermo().find("rossi  russo"), std::string::npos) << cornice(t.schermo());
    t.invia("\t");
    ASSERT_TRUE(t.aspetta("rossi  russo")) << cornice(t.schermo());
    t.invia("\x15x\r");
    ASSERT_TRUE(t.aspetta("Contatto non in lista!!!")) << cornice(t.schermo());
    t.invia("k");
    // ROSSINI, stored as rossini: "R" and Tab give what rossi and rossini
    // share, in their case.
    aggiungiContatto(t, "ROSSINI", "carla", "3", 3);
    t.invia("c");
    ASSERT_TRUE(t.aspetta("Inserisci il cognome del contatto :"));
    t.invia("Ro\t");
    ASSERT_TRUE(t.aspetta("contatto : rossi")) << cornice(t.schermo());
    t.invia("\r");
    ASSERT_TRUE(t.aspetta("Cognome : rossi")) << cornice(t.schermo());
}

}  // namespace

}  // namespace test_completamento
