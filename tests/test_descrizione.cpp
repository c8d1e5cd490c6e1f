// Every terminal as its terminfo entry describes it: the bytes of the first
// clear and colour change, whether the window is painted with spaces, and
// whether names are edited by the program or by the terminal's line mode.
// A terminal that cannot move its cursor gets no escape sequence at all.
#include <gtest/gtest.h>

#include <termios.h>

#include <string>
#include <vector>

#include "aiuti_terminale.h"
#include "pty.h"

namespace test_descrizione {

namespace {

constexpr int RIGHE = 24;
constexpr int COLONNE = 80;
const std::string ANSI = "\x1b[34;107m\x1b[H\x1b[2J";

struct Caso {
    const char* nome;
    std::vector<std::string> ambiente;  // for env: -u NAME first, then assignments
    std::string inizio;                 // what the output starts with
    bool dipinta;                       // spaces over the window after the clear
    bool editor;                        // names read in key mode by the program
};

TEST(Descrizione, EachTermGetsTheSequencesItsEntryGives) {
    const std::vector<Caso> casi = {
        {"xterm", {"TERM=xterm"}, ANSI, false, true},
        {"xterm-256color", {"TERM=xterm-256color"}, ANSI, false, true},
        {"GNU screen", {"TERM=screen", "STY=1.prova"}, ANSI, true, true},
        {"GNU screen without STY", {"-u", "STY", "-u", "TMUX", "TERM=screen"}, ANSI, true, true},
        {"screen-bce", {"TERM=screen-bce", "STY=1.prova"}, ANSI, false, true},
        {"tmux-256color", {"TERM=tmux-256color"}, ANSI, false, true},
        {"tmux calling itself screen",
         {"-u", "STY", "TERM=screen", "TMUX=/tmp/s,1,0"},
         ANSI,
         false,
         true},
        {"linux", {"TERM=linux"}, ANSI, false, true},
        // Terminals started inside tmux or GNU screen inherit TMUX or STY:
        // they are what their own TERM says, painted where a clear does not.
        {"Emacs' M-x term inside tmux",
         {"-u", "STY", "TERM=eterm-color", "TMUX=/tmp/s,1,0"},
         ANSI,
         true,
         true},
        {"dvtm inside tmux",
         {"-u", "STY", "TERM=dvtm-256color", "TMUX=/tmp/s,1,0"},
         ANSI,
         true,
         true},
        {"ansi inside GNU screen", {"-u", "TMUX", "TERM=ansi", "STY=1.prova"}, ANSI, true, true},
        {"tmux-256color with TMUX",
         {"-u", "STY", "TERM=tmux-256color", "TMUX=/tmp/s,1,0"},
         ANSI,
         false,
         true},
        {"GNU screen inside tmux",
         {"TERM=screen", "TMUX=/tmp/s,1,0", "STY=1.prova"},
         ANSI,
         true,
         true},
        // No colours in the entry: none sent, nothing to paint with.
        {"vt100", {"TERM=vt100"}, "\x1b[H\x1b[2J\r\n", false, true},
        {"dumb", {"TERM=dumb"}, "\f\r\n", false, false},
        {"TERM unset", {"-u", "TERM"}, "\f\r\n", false, false},
        {"unknown to terminfo", {"TERM=nessun-terminale-cosi"}, ANSI, false, true},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        std::vector<std::string> comando = {"env"};
        comando.insert(comando.end(), c.ambiente.begin(), c.ambiente.end());
        comando.push_back(RUBRICA_BIN);
        Terminale t(comando, RIGHE, COLONNE);
        ASSERT_TRUE(t.aspetta(PROMPT_MENU)) << cornice(t.schermo());
        t.calma();
        const std::string& tutto = t.grezzo();
        EXPECT_EQ(tutto.substr(0, c.inizio.size()), c.inizio)
            << ::testing::PrintToString(tutto.substr(0, 40));
        bool dipinta =
            tutto.find(std::string(std::size_t{RIGHE} * COLONNE, ' ')) != std::string::npos;
        EXPECT_EQ(dipinta, c.dipinta);
        if (!c.editor) {
            EXPECT_EQ(tutto.find('\x1b'), std::string::npos);
        }
        t.invia("a");
        ASSERT_TRUE(t.aspetta("aggiungi cognome :"));
        t.calma();
        EXPECT_EQ(inModoTasti(t.impostazioni()), c.editor);
        EXPECT_EQ((t.impostazioni().c_lflag & ICANON) != 0, !c.editor);
        t.invia("\x03");
        EXPECT_NE(t.fine(), -1);
        if (!c.editor) {
            EXPECT_EQ(t.grezzo().find('\x1b'), std::string::npos);
        }
    }
}

// TERM=dumb (Emacs' M-x shell): a whole session reads as the transcript
// through a pipe does, form feeds for clears; names are edited by the
// terminal's own line mode (its erase key here), numbers by the program.
TEST(Descrizione, ADumbTerminalGetsThePipeTranscript) {
    // (The contacts left at the end go with the process: no leak report
    // from a sanitizer build on the terminal read here.)
    Terminale t({"env", "TERM=dumb", "ASAN_OPTIONS=detect_leaks=0", RUBRICA_BIN}, RIGHE, COLONNE);
    ASSERT_TRUE(t.aspetta(PROMPT_MENU));
    t.invia("a");
    ASSERT_TRUE(t.aspetta("aggiungi cognome :"));
    t.invia("rossx\x7fi\r");
    ASSERT_TRUE(t.aspetta("aggiungi nome :")) << cornice(t.schermo());
    t.invia("mario\r");
    ASSERT_TRUE(t.aspetta("telefonico :"));
    t.invia("123\r");
    ASSERT_TRUE(t.aspetta("Contatto aggiunto!!!"));
    t.invia("xv");
    ASSERT_TRUE(t.aspetta("Premere un tasto"));
    t.invia("ke");
    int stato = t.fine();
    ASSERT_TRUE(WIFEXITED(stato) && WEXITSTATUS(stato) == 1) << stato;
    std::string tutto = t.grezzo();
    EXPECT_EQ(tutto.find('\x1b'), std::string::npos) << ::testing::PrintToString(tutto);
    EXPECT_EQ(occorrenze(tutto, "\f"), 6);  // as many clears as through a pipe
    EXPECT_NE(tutto.find("Cognome : rossi\r\n"), std::string::npos)
        << ::testing::PrintToString(tutto);
    EXPECT_TRUE(stesseImpostazioni(t.impostazioni(), t.iniziali()));
}

// Emacs' M-x shell sends each line whole, as the user ends it: a menu or
// confirmation key comes with its line end, which goes with it; the number
// is a line the terminal handles, like a name, and the program echoes none
// of it, with the terminal's echo on (it shows the line once) or off (as
// Emacs sets it, showing what is typed itself); and the shell's prompt
// after the program starts a row of its own.
class EmacsShell : public ::testing::TestWithParam<bool> {};

TEST_P(EmacsShell, SendsLinesAndEachIsWhatItsUserMeant) {
    const bool eco = GetParam();
    // (Without the echo the prompts stand on one row: a wide one.)
    Terminale t({"env", "TERM=dumb", "ASAN_OPTIONS=detect_leaks=0", RUBRICA_BIN}, RIGHE,
                eco ? COLONNE : 400, eco ? 0 : ECHO);
    struct Passo {
        std::string riga;
        std::string poi;  // what the program answers it with
    };
    const std::vector<Passo> passi = {
        {"a\n", "aggiungi cognome :"}, {"rossi\n", "aggiungi nome :"},
        {"mario\n", "telefonico :"},   {"12x3\n", "Contatto aggiunto!!!"},
        {"\n", PROMPT_MENU},           {"d\n", "cognome del contatto da eliminare :"},
        {"rossi\n", "(s / n) ?"},      {"n\n", PROMPT_MENU},
        {"v\n", "Premere un tasto"},   {"\n", PROMPT_MENU},
    };
    ASSERT_TRUE(t.aspetta(PROMPT_MENU));
    for (const Passo& p : passi) {
        SCOPED_TRACE(::testing::PrintToString(p.riga));
        t.invia(p.riga);
        // The menu comes back over and over: what counts is its answer.
        ASSERT_TRUE(t.aspettaRisposta(p.poi)) << cornice(t.schermo());
    }
    t.calma();
    EXPECT_EQ(t.schermo().find("Ripeti"), std::string::npos) << cornice(t.schermo());
    EXPECT_NE(t.schermo().find("Cellulare : 123\n"), std::string::npos) << cornice(t.schermo());
    t.invia("e\n");
    int stato = t.fine();
    ASSERT_TRUE(WIFEXITED(stato) && WEXITSTATUS(stato) == 1) << stato;
    std::string tutto = t.grezzo();
    // The terminal's echo of the typed line (where it echoes), and the
    // listing: the program echoes no digit of its own.
    EXPECT_EQ(occorrenze(tutto, "12x3"), eco ? 1 : 0) << ::testing::PrintToString(tutto);
    EXPECT_EQ(occorrenze(tutto, "123"), 2) << ::testing::PrintToString(tutto);  // shown twice
    // Typed twice (echoed or not), shown twice by the program.
    EXPECT_EQ(occorrenze(tutto, "rossi"), eco ? 4 : 2) << ::testing::PrintToString(tutto);
    EXPECT_EQ(tutto.back(), '\n') << ::testing::PrintToString(tutto.substr(tutto.size() - 40));
    // The line end sent with "e" went with it: nothing is left for the shell.
    EXPECT_TRUE(stesseImpostazioni(t.impostazioni(), t.iniziali()));
}

INSTANTIATE_TEST_SUITE_P(Descrizione, EmacsShell, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& p) {
                             return p.param ? "EchoOn" : "EchoOff";
                         });

// A refused number in the terminal's own line mode: the complaint on the
// row after the echoed line, then the next entry on a row of its own.
TEST(Descrizione, ADumbTerminalRefusesANumberAsEver) {
    Terminale t({"env", "TERM=dumb", "ASAN_OPTIONS=detect_leaks=0", RUBRICA_BIN}, RIGHE, COLONNE);
    ASSERT_TRUE(t.aspetta(PROMPT_MENU));
    t.invia("a\n");
    ASSERT_TRUE(t.aspetta("aggiungi cognome :"));
    t.invia("rossi\n");
    ASSERT_TRUE(t.aspetta("aggiungi nome :"));
    t.invia("mario\n");
    ASSERT_TRUE(t.aspetta("telefonico :")) << cornice(t.schermo());
    t.invia("99999999999\n");
    ASSERT_TRUE(t.aspetta("Numero non consentito. Ripeti!!")) << cornice(t.schermo());
    t.invia("\n");  // empty: 0, asked again without a word
    t.invia("-5\n");
    t.invia("7\n");
    ASSERT_TRUE(t.aspetta("Contatto aggiunto!!!")) << cornice(t.schermo());
    EXPECT_NE(t.grezzo().find("telefonico : 99999999999\r\n\a Numero non consentito. Ripeti!!\r\n"),
              std::string::npos)
        << ::testing::PrintToString(t.grezzo());
    t.invia("\nv");
    ASSERT_TRUE(t.aspetta("Cellulare : 7\n")) << cornice(t.schermo());
}

}  // namespace

}  // namespace test_descrizione
