// Job control and signals as a user meets them: Ctrl-Z and fg through real
// shells and the parents that stand between them and the program, bg, a
// stop where nothing could continue it, every signal that ends the program
// from outside, flow control, and a terminal of another session.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "aiuti_terminale.h"
#include "provvisorio.h"
#include "pty.h"

namespace test_lavori {

namespace {

const char* const PROMPT_SHELL = "PRONTO>";
constexpr int RIGHE = 30;
constexpr int COLONNE = 90;

bool eseguibile(const std::string& nome) {
    return std::system(("command -v " + nome + " > /dev/null 2>&1").c_str()) == 0;
}

// Each shell interactive, without its rc files, with a prompt that cannot be
// mistaken for the program's text.
struct Shell {
    const char* nome;
    std::vector<std::string> comando;
    std::string inizio;  // typed first, where the prompt cannot come from the environment
};

void PrintTo(const Shell& shell, std::ostream* os) { *os << shell.nome; }

// fish keeps files in the user's home and in /tmp (its runtime folder):
// here, in a folder of this run's own, removed at its end.
const std::string& casaDiFish() {
    static struct Casa {
        std::string percorso = provvisorio("rubrica-fish");
        Casa() {
            if (mkdtemp(percorso.data()) == nullptr) percorso = "/nonexistent";
        }
        ~Casa() { std::system(("rm -rf '" + percorso + "'").c_str()); }
    } casa;
    return casa.percorso;
}

std::vector<Shell> shells() {
    return {
        {"bash",
         {"env", "PS1=PRONTO> ", "HISTFILE=/dev/null", "bash", "--norc", "--noprofile", "-i"},
         ""},
        {"dash", {"env", "PS1=PRONTO> ", "dash", "-i"}, ""},
        {"zsh", {"env", "PS1=PRONTO> ", "HISTFILE=/dev/null", "zsh", "-f", "-i"}, ""},
        {"mksh", {"env", "ENV=/dev/null", "HISTFILE=/dev/null", "mksh", "-i"}, "PS1='PRONTO> '\r"},
        {"fish",
         {"env", "HOME=" + casaDiFish(), "XDG_RUNTIME_DIR=" + casaDiFish(), "fish", "--no-config",
          "-i", "-C", "function fish_prompt; echo -n 'PRONTO> '; end; function fish_greeting; end"},
         ""},
    };
}

// The parents the program is started under.
struct Genitore {
    const char* nome;
    std::string comando;
};

std::vector<Genitore> genitori(const Makefile& makefile) {
    return {
        {"directly", RUBRICA_BIN},
        {"make", std::string("make -s -f ") + makefile.nome},
        {"sh -c", std::string("sh -c '") + RUBRICA_BIN + "; echo fatto'"},
        {"timeout", std::string("timeout 600 ") + RUBRICA_BIN},
    };
}

// The row of the shell's last prompt, or -1.
int rigaDelPrompt(Terminale& t) {
    for (int r = t.righe() - 1; r >= 0; --r)
        if (t.riga(r).find(PROMPT_SHELL) != std::string::npos) return r;
    return -1;
}

// The shell has the terminal back as it keeps it at its prompt: its own
// modes, its prompt at the start of a row, in the terminal's colours.
void laShellHaIlSuoTerminale(Terminale& t, const termios& modiDellaShell) {
    ASSERT_TRUE(t.aspetta(PROMPT_SHELL)) << cornice(t.schermo());
    t.calma(100);
    EXPECT_TRUE(stesseImpostazioni(t.impostazioni(), modiDellaShell)) << cornice(t.schermo());
    int r = rigaDelPrompt(t);
    ASSERT_GE(r, 0) << cornice(t.schermo());
    EXPECT_EQ(t.riga(r).rfind(PROMPT_SHELL, 0), 0u) << cornice(t.schermo());
    EXPECT_EQ(t.primoPiano(r, 0), -1);
    EXPECT_EQ(t.sfondo(r, 0), -1);
    EXPECT_EQ(t.sfondo(r, COLONNE - 1), -1);
}

// fg, then the screen exactly as before the stop, in key mode where keys
// come from the terminal.
void fgRidisegna(Terminale& t, const std::string& prima, bool tastiDalTerminale = true) {
    t.invia("fg\r");
    for (int i = 0; i < 200 && istantanea(t) != prima; ++i)
        t.calma(30);
    EXPECT_EQ(istantanea(t), prima) << cornice(t.schermo());
    EXPECT_EQ(inModoTasti(t.impostazioni()), tastiDalTerminale);
}

void fermaERiprendi(Terminale& t, const termios& modiDellaShell, const char* dove, int volte) {
    t.calma();
    std::string prima = istantanea(t);
    for (int i = 0; i < volte; ++i) {
        SCOPED_TRACE(std::string(dove) + ", stop " + std::to_string(i + 1));
        t.invia("\x1a");
        laShellHaIlSuoTerminale(t, modiDellaShell);
        if (::testing::Test::HasFatalFailure()) return;
        fgRidisegna(t, prima);
    }
}

int volteDaAmbiente(int predefinite) {
    const char* v = std::getenv("RUBRICA_STOP_VOLTE");
    return v != nullptr && std::atoi(v) > 0 ? std::atoi(v) : predefinite;
}

class SottoOgniShell : public ::testing::TestWithParam<Shell> {};

TEST_P(SottoOgniShell, CtrlZAndFgAtEveryWaitUnderEveryParent) {
    const Shell& shell = GetParam();
    if (!eseguibile(shell.nome)) GTEST_SKIP() << shell.nome << " is not installed";
    Makefile makefile;
    const int volte = volteDaAmbiente(3);
    for (const Genitore& g : genitori(makefile)) {
        SCOPED_TRACE(std::string(shell.nome) + ", " + g.nome);
        Terminale t(shell.comando, RIGHE, COLONNE);
        t.invia(shell.inizio);
        ASSERT_TRUE(t.aspetta(PROMPT_SHELL)) << cornice(t.schermo());
        t.calma(200);
        const termios modiDellaShell = t.impostazioni();
        t.invia(g.comando + "\r");
        ASSERT_TRUE(t.aspetta(PROMPT_MENU)) << cornice(t.schermo());
        fermaERiprendi(t, modiDellaShell, "menu", volte);
        t.invia("a");
        ASSERT_TRUE(t.aspetta("aggiungi cognome :"));
        t.invia("Ner");
        ASSERT_TRUE(t.aspetta("cognome : Ner"));
        fermaERiprendi(t, modiDellaShell, "a name", volte);
        t.invia("i\ranna\r12");
        ASSERT_TRUE(t.aspetta("telefonico : 12")) << cornice(t.schermo());
        fermaERiprendi(t, modiDellaShell, "a number", volte);
        t.invia("3\r");
        ASSERT_TRUE(t.aspetta("Contatto aggiunto!!!")) << cornice(t.schermo());
        t.invia("k");
        ASSERT_TRUE(t.aspetta("contatti presenti : 1"));
        t.invia("v");
        ASSERT_TRUE(t.aspetta("Premere un tasto per continuare"));
        fermaERiprendi(t, modiDellaShell, "a pause", volte);
        t.invia("k");
        ASSERT_TRUE(t.aspetta(PROMPT_MENU));
        t.invia("dneri\r");
        ASSERT_TRUE(t.aspetta("(s / n) ?"));
        fermaERiprendi(t, modiDellaShell, "a confirmation", volte);
        t.invia("s");
        ASSERT_TRUE(t.aspetta("Contatto eliminato!!"));
        t.invia("ke");
        laShellHaIlSuoTerminale(t, modiDellaShell);
        t.invia("exit\r");
        t.fine();
    }
}

INSTANTIATE_TEST_SUITE_P(Lavori, SottoOgniShell, ::testing::ValuesIn(shells()),
                         [](const ::testing::TestParamInfo<Shell>& info) {
                             return std::string(info.param.nome);
                         });

// bg leaves the terminal and the screen to the shell; fg, however soon it
// comes (typed ahead right behind Ctrl-Z, so that it races the program's
// next read), draws the screen again at once.
TEST(Lavori, BgLeavesTheTerminalAloneAndFgAlwaysDrawsAgain) {
    Makefile makefile;
    for (const Genitore& g : genitori(makefile)) {
        SCOPED_TRACE(g.nome);
        Terminale t(shells()[0].comando, RIGHE, COLONNE);
        ASSERT_TRUE(t.aspetta(PROMPT_SHELL));
        t.calma(200);
        const termios modiDellaShell = t.impostazioni();
        t.invia(g.comando + "\r");
        ASSERT_TRUE(t.aspetta(PROMPT_MENU));
        t.calma();
        std::string prima = istantanea(t);
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE("bg " + std::to_string(i + 1));
            t.invia("\x1a");
            laShellHaIlSuoTerminale(t, modiDellaShell);
            t.invia("bg\r");
            t.calma(300);
            // Still the shell's: its modes, and its prompt after bg's line.
            EXPECT_TRUE(stesseImpostazioni(t.impostazioni(), modiDellaShell));
            EXPECT_NE(t.schermo().find(PROMPT_SHELL), std::string::npos) << cornice(t.schermo());
            fgRidisegna(t, prima);
        }
        for (int i = 0; i < volteDaAmbiente(20); ++i) {
            SCOPED_TRACE("fg typed ahead " + std::to_string(i + 1));
            // No key follows: the redraw must come by itself. (How soon is
            // measured in bench/, not here.)
            t.segna();
            t.invia(
                "\x1a"
                "fg\r");
            // The stop, the shell's lines, then the screen drawn again.
            std::string visto;
            for (int k = 0; k < 300 && visto.find("GESTIONE") == std::string::npos; ++k)
                visto += t.nuovi(100);
            ASSERT_NE(visto.find("GESTIONE"), std::string::npos) << cornice(t.schermo());
            t.calma();
            ASSERT_EQ(istantanea(t), prima) << cornice(t.schermo());
        }
        t.invia("e");
        laShellHaIlSuoTerminale(t, modiDellaShell);
        t.invia("exit\r");
        t.fine();
    }
}

// Keys typed in one burst behind Ctrl-Z at the menu: the line right after
// it reaches the shell, typed again for it; what follows stays with the
// program, read after fg. (Where the system forbids typing again, with
// TIOCSTI, everything stays with the program: not checked here.)
TEST(Lavori, OnlyTheLineRightAfterCtrlZReachesTheShell) {
    Terminale t({"env", "PS1=PRONTO> ", "bash", "--norc", "--noprofile", "-i"}, RIGHE, COLONNE);
    ASSERT_TRUE(t.aspetta("PRONTO>"));
    t.invia(std::string(RUBRICA_BIN) + "\r");
    ASSERT_TRUE(t.aspetta(PROMPT_MENU)) << cornice(t.schermo());
    t.calma();
    t.invia(
        "\x1a"
        "echo A\recho B\r");
    auto righe = [&](const std::string& testo) {
        int n = 0;
        for (int r = 0; r < t.righe(); ++r)
            if (t.riga(r) == testo) ++n;
        return n;
    };
    // The shell's output of "echo A", then its prompt again.
    ASSERT_TRUE(finche(t, [&] {
        std::string s = t.schermo();
        std::size_t a = s.rfind("\nA\n");
        return a != std::string::npos && s.find("PRONTO>", a) != std::string::npos;
    })) << cornice(t.schermo());
    t.calma(300);
    EXPECT_EQ(righe("B"), 0) << "the shell ran echo B too" << cornice(t.schermo());
    t.invia("fg\r");
    // The rest is the program's: it draws its menu again, and "e" of
    // "echo B" leaves it at once; the shell's prompt comes below the menu.
    // (Both are on the screen from before: what counts is the answer to fg.)
    ASSERT_TRUE(finche(t, [&] {
        std::string s = t.risposta();
        std::size_t menu = s.rfind(PROMPT_MENU);
        return menu != std::string::npos && s.find("PRONTO>", menu) != std::string::npos;
    })) << cornice(t.schermo());
    t.calma(300);
    EXPECT_EQ(righe("B"), 0) << cornice(t.schermo());
    t.invia("exit\r");
}

namespace {

// At the surname prompt with "rosso" typed: the screen then, in `prima`.
void alCognomeRosso(Terminale& t, std::string& prima) {
    t.invia("a");
    ASSERT_TRUE(t.aspetta("aggiungi cognome :"));
    t.invia("rosso");
    ASSERT_TRUE(t.aspetta("cognome : rosso"));
    t.calma();
    prima = istantanea(t);
    t.segna();
}

// A stop that nobody could continue changes nothing: no byte written, the
// screen as `prima`, the terminal still in key mode.
void nullaCambia(Terminale& t, const std::string& prima) {
    t.calma(300);
    EXPECT_EQ(t.nuovi(1000), "");
    EXPECT_EQ(istantanea(t), prima);
    EXPECT_TRUE(inModoTasti(t.impostazioni()));
}

}  // namespace

// Leading its own session (a new tmux window, ssh -t, script -c), or in a
// process group that nobody above does job control for, the program cannot
// be continued once stopped: Ctrl-Z does nothing at all.
TEST(Lavori, CtrlZWhereNothingCouldContinueTheProgramDoesNothing) {
    struct Caso {
        const char* nome;
        std::vector<std::string> comando;
    };
    const std::vector<Caso> casi = {
        {"leading its session", {RUBRICA_BIN}},
        {"orphaned under sh -c", {"sh", "-c", std::string(RUBRICA_BIN) + "; echo fatto"}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        Terminale t(c.comando, RIGHE, COLONNE, 0, true);
        ASSERT_TRUE(t.aspetta(PROMPT_MENU));
        std::string prima;
        ASSERT_NO_FATAL_FAILURE(alCognomeRosso(t, prima));
        t.invia("\x1a");
        nullaCambia(t, prima);
        // A stop from outside (kill -TSTP from another shell) does nothing
        // either: nobody could continue the program.
        kill(-t.lavoro(), SIGTSTP);
        nullaCambia(t, prima);
        t.invia("\x7fi\r");
        ASSERT_TRUE(t.aspetta("aggiungi nome :")) << cornice(t.schermo());
        EXPECT_NE(t.schermo().find("aggiungi cognome : rossi\n"), std::string::npos)
            << cornice(t.schermo());
        t.invia("\x03");
        EXPECT_NE(t.fine(), -1);
    }
}

// A program adopted by init: started in the background by a shell of a
// session of its own that then ended (setsid sh -c '... &'), on a terminal
// it reads without it being its controlling one. Nobody could continue it:
// Ctrl-Z changes nothing and writes nothing, and it goes on in key mode.
TEST(Lavori, AProgramAdoptedByInitIgnoresCtrlZ) {
    std::string nome = provvisorio("rubrica-pid");
    int fd = mkstemp(nome.data());
    ASSERT_GE(fd, 0);
    close(fd);
    // (The terminal's name taken first: a command sent to the background
    // has its input turned to /dev/null.)
    std::string interno =
        "T=$(tty); " + std::string(RUBRICA_BIN) + " <$T >$T 2>/dev/null & echo $! > " + nome;
    Terminale t({"sh", "-c", "setsid sh -c '" + interno + "'; exec sleep 600"}, RIGHE, COLONNE);
    ASSERT_TRUE(t.aspetta(PROMPT_MENU)) << cornice(t.schermo());
    pid_t pid = 0;
    ASSERT_TRUE(fincheAncheFuori(t, [&] {
        std::ifstream f(nome);
        return static_cast<bool>(f >> pid) && pid > 0;
    }));
    std::remove(nome.c_str());
    std::string prima;
    ASSERT_NO_FATAL_FAILURE(alCognomeRosso(t, prima));
    t.invia("\x1a");
    nullaCambia(t, prima);
    t.invia("\x7fi\r");
    EXPECT_TRUE(t.aspetta("aggiungi nome :")) << cornice(t.schermo());
    // Its way out (the end of input: Ctrl-C is ignored, as it is for any
    // command sent to the background by a shell without job control)
    // gives the terminal back as it was; the process may stay a zombie a
    // while, whoever adopted it reaps it.
    t.invia("\x04");
    EXPECT_TRUE(finche(t, [&] { return stesseImpostazioni(t.impostazioni(), t.iniziali()); }));
    kill(pid, SIGKILL);
}

// Another reader on the terminal takes a key the program was waiting for
// (a cat of the same job reading it): the program is left in a read that
// waits. A stop from another shell, then fg: the menu is drawn again at
// once, without a key, the wait ended by the resume.
TEST(Lavori, FgEndsAKeyReadWhoseInputAnotherReaderTook) {
    std::string nome = provvisorio("rubrica-cat");
    int fd = mkstemp(nome.data());
    ASSERT_GE(fd, 0);
    close(fd);
    Terminale t({"env", "PS1=PRONTO> ", "bash", "--norc", "--noprofile", "-i"}, RIGHE, COLONNE);
    ASSERT_TRUE(t.aspetta("PRONTO>"));
    t.invia(std::string("(cat > ") + nome + " < /dev/tty & exec " + RUBRICA_BIN + ")\r");
    ASSERT_TRUE(t.aspetta(PROMPT_MENU)) << cornice(t.schermo());
    auto presiDaCat = [&] {
        std::ifstream f(nome, std::ios::binary | std::ios::ate);
        return f ? static_cast<long>(f.tellg()) : 0L;
    };
    // The system call the program is in (0: read, on Linux), or -1.
    auto chiamata = [&] {
        std::ifstream f("/proc/" + std::to_string(t.lavoro()) + "/syscall");
        long numero = -1;
        return f >> numero ? numero : -1L;
    };
    // Keys one at a time, each taken by one reader or the other: the
    // program draws its menu again, or cat writes it down. Once cat took
    // one that woke the program, the program waits in its read.
    bool inLettura = false;
    for (int i = 0; i < 500 && !inLettura; ++i) {
        long primaCat = presiDaCat();
        int primaMenu = occorrenze(t.grezzo(), "GESTIONE");
        t.invia("x");
        ASSERT_TRUE(fincheAncheFuori(t, [&] {
            return presiDaCat() > primaCat || occorrenze(t.grezzo(), "GESTIONE") > primaMenu;
        }));
        if (presiDaCat() > primaCat) {
            t.calma(50);
            long dove = chiamata();
            if (dove < 0) GTEST_SKIP() << "/proc/PID/syscall cannot be read here";
            inLettura = dove == 0;
        }
    }
    ASSERT_TRUE(inLettura) << "cat never took a key the program had woken for";
    t.calma();
    kill(-t.lavoro(), SIGTSTP);
    ASSERT_TRUE(t.aspetta("Stopped")) << cornice(t.schermo());
    t.segna();
    t.invia("fg\r");
    ASSERT_TRUE(finche(t, [&] { return t.grezzo().rfind("GESTIONE") > t.grezzo().rfind("fg"); }))
        << "no redraw after fg" << cornice(t.schermo());
    kill(-t.lavoro(), SIGKILL);
    std::remove(nome.c_str());
}

// Every catchable signal whose default ends the process, sent from outside,
// with the terminal on one side only: the terminal comes back as it was
// (colours, settings) and the program dies by that signal.
TEST(Lavori, EverySignalFromOutsidePutsTheTerminalBackInEitherDirection) {
    std::vector<int> segnali = {SIGHUP,  SIGINT,  SIGQUIT, SIGTERM, SIGUSR1,   SIGUSR2,
                                SIGALRM, SIGPIPE, SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF,
                                SIGPOLL, SIGPWR,  SIGSYS,  SIGTRAP, SIGRTMIN,  SIGRTMAX};
    struct Direzione {
        const char* nome;
        std::string comando;
        bool coloriAlTerminale;
    };
    // The program is the job's last process, and its only one left after
    // the pipe's other end (sleep, cat) is gone: the status is the program's.
    const std::vector<Direzione> direzioni = {
        {"input from a pipe", std::string("sleep 600 | exec ") + RUBRICA_BIN, true},
        {"output to a pipe", std::string("exec ") + RUBRICA_BIN + " | cat", false},
    };
    for (const Direzione& d : direzioni) {
        for (int segnale : segnali) {
            SCOPED_TRACE(std::string(d.nome) + ", signal " + std::to_string(segnale));
            Terminale t({"/bin/sh", "-c", d.comando}, RIGHE, COLONNE);
            ASSERT_TRUE(t.aspetta(PROMPT_MENU)) << cornice(t.schermo());
            t.calma(100);
            kill(-t.lavoro(), segnale);
            int stato = t.fine();
            ASSERT_NE(stato, -1) << "still running";
            // The shell above dies by the same signal, maybe before the
            // program has put the terminal back: what counts is that it does.
            EXPECT_TRUE(
                finche(t, [&] { return stesseImpostazioni(t.impostazioni(), t.iniziali()); }));
            if (d.coloriAlTerminale) {
                EXPECT_TRUE(finche(t, [&] {
                    const std::string& tutto = t.grezzo();
                    auto reset = tutto.rfind("\x1b[0m");
                    return reset != std::string::npos && reset > tutto.rfind("\x1b[34;107m");
                })) << cornice(t.schermo());
            }
            t.scriviSulTerminale("$ ");
            t.calma(50);
            int r = ultimaRigaScritta(t);
            EXPECT_EQ(t.sfondo(r, 0), -1) << cornice(t.schermo());
        }
    }
}

// Ctrl-S is a key, not a frozen display; where the terminal's own line mode
// has it stop the output (input from a pipe), a signal still ends the
// program at once, with the terminal put back.
TEST(Lavori, CtrlSThenSIGTERMEndsAtOnce) {
    {
        Terminale t;
        ASSERT_TRUE(t.aspetta(PROMPT_MENU));
        t.invia("\x13");
        t.calma();
        t.segna();
        t.invia("x");
        EXPECT_NE(t.nuovi().find("GESTIONE"), std::string::npos) << "the display froze";
        t.invia("\x13");
        t.calma();
        kill(-t.lavoro(), SIGTERM);
        int stato = t.fine(30000);
        ASSERT_NE(stato, -1) << "blocked after Ctrl-S";
        EXPECT_TRUE(WIFSIGNALED(stato) && WTERMSIG(stato) == SIGTERM);
        EXPECT_TRUE(stesseImpostazioni(t.impostazioni(), t.iniziali()));
    }
    {
        Terminale t({"/bin/sh", "-c", std::string("sleep 600 | exec ") + RUBRICA_BIN}, RIGHE,
                    COLONNE);
        ASSERT_TRUE(t.aspetta(PROMPT_MENU));
        t.calma();
        t.invia("\x13");  // the terminal stops our output
        t.calma();
        kill(-t.lavoro(), SIGTERM);
        int stato = t.fine(30000);
        ASSERT_NE(stato, -1) << "blocked in the way out";
        EXPECT_TRUE(WIFSIGNALED(stato) && WTERMSIG(stato) == SIGTERM);
    }
}

// Input from a pipe, the screen at the terminal: the terminal's own Ctrl-C
// and Ctrl-Z reach the program as signals; the shell gets its colours back
// each time, and fg draws the screen again in ours.
TEST(Lavori, WithInputFromAPipeCtrlZAndCtrlCGiveTheShellItsColours) {
    Terminale t(shells()[0].comando, RIGHE, COLONNE);
    ASSERT_TRUE(t.aspetta(PROMPT_SHELL));
    t.calma(200);
    const termios modiDellaShell = t.impostazioni();
    t.invia(std::string("cat | ") + RUBRICA_BIN + "\r");
    ASSERT_TRUE(t.aspetta(PROMPT_MENU));
    t.calma();
    std::string prima = istantanea(t);
    t.invia("\x1a");
    laShellHaIlSuoTerminale(t, modiDellaShell);
    fgRidisegna(t, prima, false);
    t.invia("\x03");
    laShellHaIlSuoTerminale(t, modiDellaShell);
    t.invia("exit\r");
    t.fine();
}

// setsid: the program leads a session of its own, without a terminal, while
// its input is still the shell's terminal. It must not read it.
TEST(Lavori, ATerminalOfAnotherSessionIsNotRead) {
    if (!eseguibile("setsid")) GTEST_SKIP() << "setsid is not installed";
    Terminale t(shells()[0].comando, RIGHE, COLONNE);
    ASSERT_TRUE(t.aspetta(PROMPT_SHELL));
    t.calma(200);
    const termios modiDellaShell = t.impostazioni();
    t.invia(std::string("setsid -w ") + RUBRICA_BIN + "; echo stato=$?\r");
    ASSERT_TRUE(t.aspetta("stato=2")) << cornice(t.schermo());
    EXPECT_NE(t.schermo().find("rubrica: standard input is a terminal of another session"),
              std::string::npos)
        << cornice(t.schermo());
    EXPECT_EQ(t.schermo().find(PROMPT_MENU), std::string::npos);
    laShellHaIlSuoTerminale(t, modiDellaShell);
    t.invia("exit\r");
    t.fine();
}

}  // namespace

}  // namespace test_lavori
