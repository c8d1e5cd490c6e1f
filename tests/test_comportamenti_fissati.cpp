// Behaviours that work and that a slip could break unseen: the job-control
// keys with the user's own settings (signals off, or ignored from the
// start), waiting that costs nothing, a second stop, fg after bg, a long
// line left from its start, and what terminfo decides (TERM empty, a dumb
// terminal's resize and stop, an entry's own erase, 16 colours or 8).
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "aiuti_terminale.h"
#include "provvisorio.h"
#include "pty.h"

namespace test_comportamenti_fissati {

namespace {

const std::string BIN = RUBRICA_BIN;
const char* const PROMPT_SHELL = "PRONTO>";

std::vector<std::string> bash() {
    return {"env", "PS1=PRONTO> ", "HISTFILE=/dev/null", "bash", "--norc", "--noprofile", "-i"};
}

// Processor time the process has used, in clock ticks (user + system).
long tempoDi(pid_t pid) {
    std::ifstream f("/proc/" + std::to_string(pid) + "/stat");
    std::string testo((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    std::size_t chiusa = testo.rfind(')');
    if (chiusa == std::string::npos) return -1;
    std::istringstream campi(testo.substr(chiusa + 2));
    std::string campo;
    long utente = 0, sistema = 0;
    // After the name: state is field 3; utime and stime are 14 and 15.
    for (int n = 3; n <= 15 && campi >> campo; ++n) {
        if (n == 14) utente = std::stol(campo);
        if (n == 15) sistema = std::stol(campo);
    }
    return utente + sistema;
}

// Waiting for a key, the program uses no processor time: under 20 ms over
// two seconds (a program that spins uses them all).
void attendeSenzaCosto(pid_t pid) {
    long tic = sysconf(_SC_CLK_TCK);
    long prima = tempoDi(pid);
    ASSERT_GE(prima, 0);
    usleep(2000000);
    long dopo = tempoDi(pid);
    EXPECT_LT((dopo - prima) * 1000 / tic, 20) << "ms of CPU while waiting";
}

}  // namespace

// With the terminal's signals off (stty -isig), Ctrl-C, Ctrl-\ and Ctrl-Z
// are nothing in a name; with intr and quit ignored from the start (trap ''
// in the parent), their keys do nothing at the menu.
TEST(Fissati, JobControlKeysDoNothingWhereTheUserTurnedThemOff) {
    {
        Terminale t({"/bin/sh", "-c", "stty -isig; exec " + BIN}, 24, 80);
        ASSERT_TRUE(t.aspetta(PROMPT_MENU));
        t.invia("a");
        ASSERT_TRUE(t.aspetta("aggiungi cognome :"));
        t.invia("ros\x03\x1c\x1asi\r");
        ASSERT_TRUE(t.aspetta("aggiungi nome :")) << cornice(t.schermo());
        EXPECT_NE(t.schermo().find("cognome : rossi\n"), std::string::npos) << cornice(t.schermo());
        t.invia("mario\r1\r");
        ASSERT_TRUE(t.aspetta("Contatto aggiunto!!!")) << cornice(t.schermo());
        t.invia("k");
        ASSERT_TRUE(t.aspetta("contatti presenti : 1"));
        lasciaConE(t);
    }
    {
        Terminale t({"/bin/sh", "-c", "trap '' INT QUIT; " + BIN + "; echo STATO=$?"}, 24, 80);
        ASSERT_TRUE(t.aspetta(PROMPT_MENU));
        t.invia("\x03\x1c");
        t.invia("a");
        ASSERT_TRUE(t.aspetta("aggiungi cognome :")) << cornice(t.schermo());
        t.invia(
            "\x03\x1c"
            "rossi\r");
        ASSERT_TRUE(t.aspetta("aggiungi nome :")) << cornice(t.schermo());
        t.invia("x\r1\rke");
        ASSERT_TRUE(t.aspetta("STATO=1")) << cornice(t.schermo());
    }
}

// After a resize, and after Ctrl-Z and fg, the program waits at the menu
// without using the processor.
TEST(Fissati, WaitingAfterAResizeAndAResumeCostsNothing) {
    Terminale t(bash(), 24, 80);
    ASSERT_TRUE(t.aspetta(PROMPT_SHELL));
    t.invia(BIN + "\r");
    ASSERT_TRUE(t.aspetta(PROMPT_MENU));
    t.calma();
    pid_t programma = t.lavoro();
    t.ridimensiona(20, 70);
    ASSERT_TRUE(t.aspetta("GESTIONE"));
    t.calma();
    attendeSenzaCosto(programma);
    t.invia("\x1a");
    ASSERT_TRUE(t.aspetta("Stopped")) << cornice(t.schermo());
    t.invia("fg\r");
    ASSERT_TRUE(t.aspettaRisposta(PROMPT_MENU));  // the menu drawn again
    t.calma();
    attendeSenzaCosto(programma);
    t.invia("e");
    ASSERT_TRUE(t.aspetta(PROMPT_SHELL));
}

// A second stop, from another shell (kill -TSTP) after Ctrl-Z and fg: the
// terminal is the user's again before the program stops. And fg after bg,
// the shell having read a line meanwhile: the screen comes back without a
// key.
TEST(Fissati, ASecondStopAndFgAfterBgDrawWithoutAKey) {
    Terminale t(bash(), 24, 80);
    ASSERT_TRUE(t.aspetta(PROMPT_SHELL));
    t.calma(200);
    const termios modiDellaShell = t.impostazioni();
    t.invia(BIN + "\r");
    ASSERT_TRUE(t.aspetta(PROMPT_MENU));
    t.calma();
    pid_t programma = t.lavoro();
    t.invia("\x1a");
    ASSERT_TRUE(t.aspetta("Stopped")) << cornice(t.schermo());
    t.invia("fg\r");
    ASSERT_TRUE(t.aspettaRisposta(PROMPT_MENU));  // the menu drawn again
    t.calma();
    EXPECT_TRUE(inModoTasti(t.impostazioni()));
    kill(programma, SIGTSTP);
    ASSERT_TRUE(t.aspetta("Stopped", 30000)) << cornice(t.schermo());
    t.calma();
    EXPECT_TRUE(stesseImpostazioni(t.impostazioni(), modiDellaShell));
    t.invia("bg\r");
    t.calma();
    t.invia("echo LETTA\r");
    ASSERT_TRUE(t.aspetta("\nLETTA")) << cornice(t.schermo());
    t.calma();
    t.invia("fg\r");
    // No key: the menu comes back by itself, drawn whole over the shell's
    // lines.
    for (int i = 0; i < 300 && t.schermo().find("LETTA") != std::string::npos; ++i)
        t.calma(100);
    EXPECT_EQ(t.schermo().find("LETTA"), std::string::npos) << cornice(t.schermo());
    ASSERT_TRUE(t.aspetta(PROMPT_MENU)) << cornice(t.schermo());
    t.invia("e");
    ASSERT_TRUE(t.aspetta(PROMPT_SHELL));
}

// Home on a name that wraps over many rows, then SIGTERM: the shell's
// prompt lands below the whole line, not over it.
TEST(Fissati, LeavingFromTheStartOfALongLineLandsBelowIt) {
    Terminale t(RUBRICA_BIN, 30, 20);
    ASSERT_TRUE(t.aspetta("elta :"));
    t.invia("a");
    ASSERT_TRUE(t.aspetta("nome :"));
    t.invia(std::string(280, 'x') + "\x1b[H");
    // 280 letters after the prompt: 14 rows and more below the cursor,
    // which Home takes back up to the prompt's row.
    ASSERT_TRUE(finche(t, [&] {
        return ultimaRigaScritta(t) >= 14 + 14 && t.riga(t.rigaCursore()).find("nome :") == 0;
    })) << cornice(t.schermo());
    kill(t.lavoro(), SIGTERM);
    ASSERT_NE(t.fine(), -1);
    t.scriviSulTerminale("PRONTO> ");
    int riga = ultimaRigaScritta(t);
    EXPECT_NE(t.riga(riga).find("PRONTO>"), std::string::npos) << cornice(t.schermo());
    EXPECT_EQ(t.riga(riga - 1), std::string(20, 'x').substr(0, t.riga(riga - 1).size()))
        << cornice(t.schermo());
    EXPECT_NE(t.riga(riga - 1).find('x'), std::string::npos) << cornice(t.schermo());
}

// The same, with the line's end above the window's last row (where the
// window's end cannot hide a prompt sent too far down): the shell's prompt
// lands right below the line, not rows lower.
TEST(Fissati, LeavingFromTheStartOfALongLineEndsRightBelowIt) {
    Terminale t(RUBRICA_BIN, 40, 100);
    ASSERT_NO_FATAL_FAILURE(alCognome(t));
    t.calma();
    const int prompt = t.rigaCursore();
    t.invia(std::string(1200, 'q') + "\x1b[H");  // 13 rows with the prompt
    // What only the keys make: the line's last 27 letters on its 13th row,
    // and the cursor back on the prompt's row after Home.
    ASSERT_TRUE(finche(t, [&] {
        return t.riga(prompt + 12) == std::string(27, 'q') && t.rigaCursore() == prompt &&
               t.colonnaCursore() == 27;
    })) << cornice(t.schermo());
    int ultima = ultimaRigaScritta(t);
    ASSERT_EQ(ultima, prompt + 12);
    ASSERT_LT(ultima, 39);
    kill(-t.lavoro(), SIGTERM);
    int stato = t.fine();
    ASSERT_TRUE(WIFSIGNALED(stato)) << stato;
    t.scriviSulTerminale("$ ");
    EXPECT_EQ(t.riga(ultima + 1), "$") << cornice(t.schermo());
}

// A mode long gone is never drawn again on the way out: F7's list opened
// and closed, then more typed, then Ctrl-C or SIGTERM leave the line as it
// now stands; a line taken from a search with Enter, then a way out at the
// next prompt before any key, leave that prompt on the screen.
TEST(Fissati, AWayOutDrawsNoModeLongGone) {
    for (bool ctrlC : {false, true}) {
        SCOPED_TRACE(ctrlC ? "Ctrl-C" : "SIGTERM");
        auto esci = [&](Terminale& t) {
            if (ctrlC) {
                t.invia("\x03");
            } else {
                kill(-t.lavoro(), SIGTERM);
            }
            int stato = t.fine();
            ASSERT_TRUE(WIFSIGNALED(stato)) << stato;
        };
        {
            Terminale t(RUBRICA_BIN, 40, 100);
            aggiungiContatto(t, "rossi", "mario", "1", 1);
            t.invia("a");
            ASSERT_TRUE(t.aspetta("aggiungi cognome :"));
            t.invia("ro\x1b[18~");  // F7
            ASSERT_TRUE(t.aspetta("0: rossi")) << cornice(t.schermo());
            t.invia("\x1b");
            ASSERT_TRUE(finche(t, [&] {
                return t.schermo().find("0: rossi") == std::string::npos;
            })) << cornice(t.schermo());
            t.invia("ss");
            ASSERT_TRUE(t.aspetta("aggiungi cognome : ross")) << cornice(t.schermo());
            esci(t);
            EXPECT_NE(t.schermo().find("aggiungi cognome : ross"), std::string::npos)
                << cornice(t.schermo());
            EXPECT_EQ(t.schermo().find("0: rossi"), std::string::npos) << cornice(t.schermo());
        }
        {
            Terminale t(RUBRICA_BIN, 40, 100);
            aggiungiContatto(t, "rossi", "mario", "1", 1);
            t.invia("a");
            ASSERT_TRUE(t.aspetta("aggiungi cognome :"));
            t.invia("\x12ro");  // Ctrl-R, then what is searched
            ASSERT_TRUE(t.aspetta("(reverse-i-search)`ro': rossi")) << cornice(t.schermo());
            t.invia("\r");
            ASSERT_TRUE(t.aspetta("aggiungi nome :")) << cornice(t.schermo());
            esci(t);
            EXPECT_NE(t.schermo().find("aggiungi nome :"), std::string::npos)
                << cornice(t.schermo());
            EXPECT_EQ(t.schermo().find("reverse-i-search"), std::string::npos)
                << cornice(t.schermo());
        }
    }
}

// A way out over a mode: during a search, the line holding a tab is laid
// out after the prompt's own column, not after the search's words; with
// F4's question open over a surname of two rows, the cursor on the first,
// the shell's prompt lands below the line's last row.
TEST(Fissati, AWayOutTakesTheModeOffAndLaysTheLineOutAfterItsPrompt) {
    {
        Terminale t(RUBRICA_BIN, 40, 100);
        ASSERT_NO_FATAL_FAILURE(alCognome(t));
        t.calma();
        const int prompt = t.rigaCursore();
        t.invia("a\tb\x12");  // a, a tab, b, then Ctrl-R
        ASSERT_TRUE(t.aspetta("(reverse-i-search)`':")) << cornice(t.schermo());
        kill(-t.lavoro(), SIGTERM);
        ASSERT_NE(t.fine(), -1);
        std::string riga = t.riga(prompt);
        EXPECT_EQ(riga.find("aggiungi cognome : a"), 8U) << cornice(t.schermo());
        EXPECT_EQ(riga.find('b', 28), 32U) << cornice(t.schermo());  // the tab stop after column 28
        EXPECT_EQ(t.schermo().find("reverse-i-search"), std::string::npos) << cornice(t.schermo());
    }
    {
        Terminale t(RUBRICA_BIN, 40, 100);
        ASSERT_NO_FATAL_FAILURE(alCognome(t));
        t.calma();
        const int prompt = t.rigaCursore();
        t.invia(std::string(120, 'q') + "\x1b[H\x1bOS");  // two rows, Home, F4
        ASSERT_TRUE(t.aspetta("Cancella fino al carattere:")) << cornice(t.schermo());
        kill(-t.lavoro(), SIGTERM);
        ASSERT_NE(t.fine(), -1);
        t.scriviSulTerminale("$ ");
        EXPECT_EQ(t.riga(prompt + 2), "$") << cornice(t.schermo());
        EXPECT_EQ(t.schermo().find("Cancella fino"), std::string::npos) << cornice(t.schermo());
    }
}

// In a window 30 columns wide with the surname's prompt on its last row, a
// line that fills that row exactly and holds a letter whose width the
// terminal is asked: once it is drawn again with the answer, the window has
// not scrolled.
TEST(Fissati, ALineFillingTheLastRowIsMeasuredWithoutScrolling) {
    Terminale t(RUBRICA_BIN, 5, 30);
    ASSERT_NO_FATAL_FAILURE(alCognome(t));
    t.calma();
    ASSERT_EQ(t.rigaCursore(), 4);
    std::string sopra;
    for (int r = 0; r < 4; ++r)
        sopra += t.riga(r) + "\n";
    int domande = occorrenze(t.grezzo(), "\x1b[6n");
    t.invia(
        "a\xc3\xa8"
        "b");  // 27 columns of prompt and 3 of line
    // What only the keys make: the terminal asked about the letter, and the
    // line drawn again after the prompt.
    ASSERT_TRUE(finche(t, [&] {
        return occorrenze(t.grezzo(), "\x1b[6n") >= domande + 2 &&
               t.riga(4) == "        aggiungi cognome : a?b";
    })) << cornice(t.schermo());
    t.calma();
    std::string dopo;
    for (int r = 0; r < 4; ++r)
        dopo += t.riga(r) + "\n";
    EXPECT_EQ(dopo, sopra) << cornice(t.schermo());
    EXPECT_EQ(t.riga(4), "        aggiungi cognome : a?b") << cornice(t.schermo());
}

// Typed at a terminal, through the line editor: a surname of 99 letters is
// refused as too long, and so are 100 (the size of the line's buffer) and
// 101; under the sanitizers nothing is written past the buffer.
TEST(Fissati, ASurnameAsLongAsTheBufferTypedAtATerminalIsRefused) {
    for (int quante : {99, 100, 101}) {
        SCOPED_TRACE(quante);
        Terminale t(RUBRICA_BIN, 40, 100);
        ASSERT_NO_FATAL_FAILURE(alCognome(t));
        t.invia(std::string(static_cast<std::size_t>(quante), 'q') + "\r");
        ASSERT_TRUE(t.aspetta("Dimenisone non consentita. Ripeti!!")) << cornice(t.schermo());
        t.invia("rossi\r");
        ASSERT_TRUE(t.aspetta("aggiungi nome :")) << cornice(t.schermo());
        t.invia("mario\r1\r");
        ASSERT_TRUE(t.aspetta("Contatto aggiunto!!!")) << cornice(t.schermo());
        t.invia("xe");
        int stato = t.fine();
        ASSERT_TRUE(WIFEXITED(stato)) << stato;
        EXPECT_EQ(WEXITSTATUS(stato), 1);
    }
}

// At TERM=dumb, the number typed again after a refusal starts a row of its
// own: "Ripeti!!", a line end, then its digits.
TEST(Fissati, ADumbTerminalTypesTheNumberAgainOnARowOfItsOwn) {
    Terminale t({"env", "TERM=dumb", RUBRICA_BIN}, 24, 80);
    ASSERT_NO_FATAL_FAILURE(alCognome(t));
    t.invia("rossi\r");
    ASSERT_TRUE(t.aspetta("aggiungi nome :"));
    t.invia("mario\r");
    ASSERT_TRUE(t.aspetta("telefonico :"));
    t.invia("99999999999\r");
    ASSERT_TRUE(t.aspetta("Ripeti!!")) << cornice(t.schermo());
    t.invia("5");
    ASSERT_TRUE(finche(t, [&] { return t.grezzo().find("Ripeti!!\r\n5") != std::string::npos; }))
        << ::testing::PrintToString(t.grezzo().substr(t.grezzo().rfind("Numero")));
    t.invia("\rxe");
    ASSERT_NE(t.fine(), -1);
}

// TERM=dumb has no screen to draw again: a resize, and Ctrl-Z then fg,
// write nothing.
TEST(Fissati, ADumbTerminalDrawsNothingAgain) {
    Terminale t({"env", "PS1=PRONTO> ", "TERM=dumb", "bash", "--norc", "--noprofile", "-i"}, 24,
                80);
    ASSERT_TRUE(t.aspetta(PROMPT_SHELL));
    t.invia(BIN + "\r");
    ASSERT_TRUE(t.aspetta(PROMPT_MENU));
    t.calma();
    t.segna();
    t.ridimensiona(20, 70);
    EXPECT_EQ(t.nuovi(1000), "");
    t.invia("\x1a");
    ASSERT_TRUE(t.aspetta("Stopped")) << cornice(t.schermo());
    t.calma();
    t.invia("fg\r");
    ASSERT_TRUE(t.aspettaRisposta("fg\r\n")) << cornice(t.schermo());  // its echo
    t.calma();
    t.segna();
    EXPECT_EQ(t.nuovi(1000), "");
    t.invia("e");
    ASSERT_TRUE(t.aspettaRisposta(PROMPT_SHELL));  // nothing was drawn over the first one
}

namespace {
// A terminfo entry of the test's own, compiled with tic into `cartella`.
bool compila(const std::string& cartella, const std::string& voce) {
    std::string sorgente = cartella + "/voce.ti";
    std::ofstream(sorgente) << voce;
    return std::system(("tic -x -o " + cartella + " " + sorgente + " 2>/dev/null").c_str()) == 0;
}
}  // namespace

// What terminfo says decides: TERM set but empty is a dumb terminal; an
// entry's own erase-below is what the way out sends; a 16-colour entry gets
// bright white behind, an 8-colour one plain white.
TEST(Fissati, TerminfoDecidesTheBytes) {
    {
        Terminale t({"env", "TERM=", BIN}, 24, 80);
        ASSERT_TRUE(t.aspetta(PROMPT_MENU));
        t.invia("e");
        ASSERT_NE(t.fine(), -1);
        EXPECT_EQ(t.grezzo().find('\x1b'), std::string::npos)
            << ::testing::PrintToString(t.grezzo().substr(0, 60));
    }
    std::string cartella = provvisorio("rubrica-terminfo");
    ASSERT_NE(mkdtemp(cartella.data()), nullptr);
    ASSERT_TRUE(compila(cartella,
                        "rubrica-prova|erase below of its own,\n"
                        "\ted=\\E[0J, use=xterm-256color,\n"));
    {
        Terminale t({"env", std::string("TERMINFO=") + cartella, "TERM=rubrica-prova", BIN}, 24,
                    80);
        ASSERT_TRUE(t.aspetta(PROMPT_MENU));
        t.invia("e");
        ASSERT_NE(t.fine(), -1);
        const std::string& tutto = t.grezzo();
        ASSERT_GE(tutto.size(), 4u);
        EXPECT_EQ(tutto.substr(tutto.size() - 4), "\x1b[0J")
            << ::testing::PrintToString(tutto.substr(tutto.size() - 20));
    }
    // Entries with colours of their own spelling: with 16 the background is
    // bright white (15), with 8 plain white (7), each as its setab says.
    struct Colori {
        const char* voce;
        int sfondo;
    };
    const std::vector<Colori> voci = {
        {"rubrica-sedici|sixteen colours,\n\tcolors#16, setaf=\\E[3%p1%d;22m,\n"
         "\tsetab=\\E[%?%p1%{8}%<%t4%p1%d%e10%p1%{8}%-%d%;m, use=xterm,\n",
         15},
        {"rubrica-otto|eight colours,\n\tcolors#8, setaf=\\E[3%p1%d;22m, setab=\\E[4%p1%dm,\n"
         "\tuse=xterm,\n",
         7},
    };
    for (const Colori& c : voci) {
        SCOPED_TRACE(c.voce);
        ASSERT_TRUE(compila(cartella, c.voce));
        std::string nome = std::string(c.voce).substr(0, std::string(c.voce).find('|'));
        Terminale t({"env", std::string("TERMINFO=") + cartella, "TERM=" + nome, BIN}, 24, 80);
        ASSERT_TRUE(t.aspetta(PROMPT_MENU));
        t.calma();
        EXPECT_EQ(t.sfondo(0, 0), c.sfondo);
        EXPECT_EQ(t.primoPiano(2, 8), 4);
        lasciaConE(t);
    }
    EXPECT_EQ(std::system((std::string("rm -rf ") + cartella).c_str()), 0);
}

}  // namespace test_comportamenti_fissati
