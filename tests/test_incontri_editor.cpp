// Where the line editor's features meet at a real terminal: F7's list
// through a resize, the history searched and walked from where the user
// stands, undo of what was typed, the listing of candidates under a prompt
// that wraps, and a history for each kind of line.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <string>
#include <vector>

#include "aiuti_terminale.h"
#include "pty.h"

namespace test_incontri_editor {

namespace {

const std::string SU = "\x1b[A", GIU = "\x1b[B", F7 = "\x1b[18~";
const char* const CERCA = "Inserisci il cognome del contatto :";

// From the menu, a search for a surname that is not in the book.
void cercaInvano(Terminale& t, const std::string& cognome) {
    ASSERT_TRUE(t.aspetta(PROMPT_MENU));
    t.invia("c");
    ASSERT_TRUE(t.aspetta(CERCA));
    t.invia(cognome + "\r");
    ASSERT_TRUE(t.aspetta("Contatto non in lista!!!")) << cornice(t.schermo());
    t.invia("k");
}

// The row the cursor's prompt stands on, as text.
std::string rigaDelPrompt(Terminale& t, const std::string& prompt) {
    std::string schermo = t.schermo();
    std::size_t dove = schermo.rfind(prompt);
    if (dove == std::string::npos) return "";
    return schermo.substr(dove, schermo.find('\n', dove) - dove);
}

}  // namespace

// F7's list open while the window shrinks and grows again, in a terminal
// that says it is xterm and in one that says it is GNU screen: the list is
// drawn again in each size, and the program goes on.
TEST(IncontriEditor, F7sListThroughAShrinkAndAGrowth) {
    for (const char* term : {"xterm", "screen"}) {
        SCOPED_TRACE(term);
        Terminale t({"env", std::string("TERM=") + term, RUBRICA_BIN}, 24, 80);
        aggiungiContatto(t, "rossi", "mario", "1", 1);
        for (const char* cognome : {"uno", "due", "tre", "quattro", "cinque", "sei", "sette"})
            cercaInvano(t, cognome);
        ASSERT_TRUE(t.aspetta(PROMPT_MENU));
        t.invia("c");
        ASSERT_TRUE(t.aspetta(CERCA));
        t.invia(F7);
        ASSERT_TRUE(t.aspetta("7: sette")) << cornice(t.schermo());
        for (int righe : {8, 24, 12, 13, 3, 24}) {
            t.ridimensiona(righe, 80);
            if (righe >= 8) {
                ASSERT_TRUE(t.aspetta("7: sette")) << righe << cornice(t.schermo());
            }
        }
        // Every entry fits again: the oldest is in sight.
        ASSERT_TRUE(t.aspetta("0: rossi")) << cornice(t.schermo());
        t.invia(SU + "\r");
        ASSERT_TRUE(t.aspetta("Contatto non in lista!!!")) << cornice(t.schermo());
        EXPECT_NE(t.schermo().find("contatto : sei\n"), std::string::npos) << cornice(t.schermo());
        t.invia("k");
        ASSERT_TRUE(t.aspetta(PROMPT_MENU));
        lasciaConE(t);
    }
}

// The history as readline walks it: Ctrl-R from the line shown, an edit
// to a recalled line kept, and a typed run undone at once.
TEST(IncontriEditor, SearchFromTheLineShownKeptEditsAndUndo) {
    Terminale t;
    aggiungiContatto(t, "lilla", "anna", "1", 1);
    for (const char* cognome :
         {"zeta", "zed", "rossi", "bianchi", "rossini", "verdi", "rossi", "russo"})
        cercaInvano(t, cognome);
    ASSERT_TRUE(t.aspetta(PROMPT_MENU));
    t.invia("c");
    ASSERT_TRUE(t.aspetta(CERCA));
    // Up, Up: rossi; Ctrl-R r stays on it.
    t.invia(SU + SU + "\x12r");
    ASSERT_TRUE(t.aspetta("(reverse-i-search)`r': rossi")) << cornice(t.schermo());
    t.invia("\x07");  // Ctrl-G: back as it was
    ASSERT_TRUE(t.aspetta("contatto : rossi")) << cornice(t.schermo());
    // An edit to a recalled line survives a walk away and back.
    t.invia(GIU + "x" + SU + GIU);
    ASSERT_TRUE(t.aspetta("contatto : russox")) << cornice(t.schermo());
    // A typed run undone at once.
    t.invia(
        "\x01\x0b"
        "bianchi\x1f");
    t.calma();
    EXPECT_EQ(rigaDelPrompt(t, "Inserisci il cognome"), "Inserisci il cognome del contatto :")
        << cornice(t.schermo());
    t.invia("\x1f\r");  // and the kill before it
    ASSERT_TRUE(t.aspetta("Contatto non in lista!!!")) << cornice(t.schermo());
    EXPECT_NE(t.schermo().find("contatto : russox"), std::string::npos) << cornice(t.schermo());
    t.invia("k");
    lasciaConE(t);
}

// Forty surnames that start alike, listed under a prompt that wraps in a
// small window: every one is shown or counted.
TEST(IncontriEditor, TheListingCountsEveryCandidateUnderAWrappedPrompt) {
    Terminale t(RUBRICA_BIN, 12, 40);
    for (int i = 0; i < 40; ++i) {
        std::string cognome = "paxxxxxxxx";
        cognome += static_cast<char>('a' + i / 10);
        cognome += static_cast<char>('a' + i % 10);
        aggiungiContatto(t, cognome, "x", "1", i + 1);
    }
    t.invia("c");
    ASSERT_TRUE(t.aspetta("Inserisci il cognome del contatt")) << cornice(t.schermo());
    t.invia("pa\t\t");
    ASSERT_TRUE(t.aspetta("... altri ")) << cornice(t.schermo());
    t.calma();
    std::string schermo = t.schermo();
    // The names above the count (the line below it holds their common start).
    std::size_t altri = schermo.find("... altri ");
    int mostrati = 0;
    for (std::size_t p = schermo.find("paxxxxxxxx"); p < altri;
         p = schermo.find("paxxxxxxxx", p + 1))
        ++mostrati;
    int contati = std::stoi(schermo.substr(altri + 10));
    EXPECT_EQ(mostrati + contati, 40) << cornice(schermo);
    // The prompt and the line stand below the listing, whole.
    EXPECT_NE(schermo.find("o : pa", altri), std::string::npos) << cornice(schermo);
    t.invia(
        "\x15"
        "e\r");  // the line killed, "e" typed
    ASSERT_TRUE(t.aspetta("Contatto non in lista!!!")) << cornice(t.schermo());
    t.invia("k");
    lasciaConE(t);
}

// Surnames and given names each have their history: Up at the given name
// recalls the given name typed before, at the search a surname.
TEST(IncontriEditor, SurnamesAndGivenNamesHaveAHistoryEach) {
    Terminale t;
    aggiungiContatto(t, "rossi", "mario", "1", 1);
    t.invia("a");
    ASSERT_TRUE(t.aspetta("aggiungi cognome :"));
    t.invia(SU);
    ASSERT_TRUE(t.aspetta("aggiungi cognome : rossi")) << cornice(t.schermo());
    t.invia("\x15verdi\r");
    ASSERT_TRUE(t.aspetta("aggiungi nome :"));
    t.invia(SU);
    ASSERT_TRUE(t.aspetta("aggiungi nome : mario")) << cornice(t.schermo());
    t.invia("\r2\r");
    ASSERT_TRUE(t.aspetta("Contatto aggiunto!!!"));
    t.invia("k");
    ASSERT_TRUE(t.aspetta(PROMPT_MENU));
    t.invia("c");
    ASSERT_TRUE(t.aspetta(CERCA));
    t.invia(
        "\x12"
        "ma");
    ASSERT_TRUE(t.aspetta("(failed reverse-i-search)`ma'")) << cornice(t.schermo());
    t.invia("\x07" + SU + SU);
    ASSERT_TRUE(t.aspetta("contatto : rossi")) << cornice(t.schermo());
    t.invia("\r");
    ASSERT_TRUE(t.aspetta("Cognome : rossi")) << cornice(t.schermo());
    t.invia("kk");
    lasciaConE(t);
}

}  // namespace test_incontri_editor
