// The whole job, as a terminal's own keys and hang-ups reach it: Ctrl-C and
// Ctrl-\ end the script or loop that started the program too, no program
// outlives its terminal, the colours come back even when the output was
// blocked, Ctrl-S freezes nothing in a dumb terminal's line mode, and keys
// typed right behind Ctrl-Z reach the shell as typed to it.
#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "aiuti_terminale.h"
#include "provvisorio.h"
#include "pty.h"

namespace test_lavoro_intero {

namespace {

const char* const PROMPT_SHELL = "PRONTO>";
const std::string BIN = RUBRICA_BIN;

bool eseguibile(const std::string& nome) {
    return std::system(("command -v " + nome + " > /dev/null 2>&1").c_str()) == 0;
}

// The processes whose command line holds `segno` (an argument the program
// ignores, given to find it again).
std::vector<pid_t> processiCon(const std::string& segno) {
    std::vector<pid_t> trovati;
    DIR* proc = opendir("/proc");
    if (proc == nullptr) return trovati;
    while (dirent* voce = readdir(proc)) {
        pid_t pid = std::atoi(voce->d_name);
        if (pid <= 0 || pid == getpid()) continue;
        // A process may end while it is read: then it is simply not there.
        int fd = open((std::string("/proc/") + voce->d_name + "/cmdline").c_str(), O_RDONLY);
        if (fd < 0) continue;
        char testo[4096];
        ssize_t n = read(fd, testo, sizeof testo);
        close(fd);
        if (n <= 0) continue;
        std::string comando(testo, static_cast<std::size_t>(n));
        if (comando.rfind(BIN, 0) == 0 && comando.find(segno) != std::string::npos)
            trovati.push_back(pid);
    }
    closedir(proc);
    return trovati;
}

// Waits, within a bound that only ends a hang, for no such process to be left.
bool nessunoRestaCon(const std::string& segno) {
    for (int i = 0; i < 3000; ++i) {
        if (processiCon(segno).empty()) return true;
        usleep(10000);
    }
    return false;
}

struct Interruzione {
    const char* nome;
    std::string prima;  // typed to the shell before the program
    std::string tasto;
    int segnale;
};

}  // namespace

// Ctrl-C and Ctrl-\ (or the user's own intr and quit characters) at the
// menu end the whole job: the rest of the script does not run, the loop
// ends, and the status is the signal's.
TEST(LavoroIntero, IntrAndQuitEndTheScriptAndTheLoopThatStartedTheProgram) {
    const std::vector<Interruzione> casi = {
        {"Ctrl-C", "", "\x03", SIGINT},
        {"Ctrl-\\", "", "\x1c", SIGQUIT},
        {"the user's own intr", "stty intr ^T quit ^B; ", "\x14", SIGINT},
        {"the user's own quit", "stty intr ^T quit ^B; ", "\x02", SIGQUIT},
    };
    for (const char* shell : {"bash", "dash"}) {
        if (!eseguibile(shell)) continue;
        for (const Interruzione& c : casi) {
            // bash goes on after a command that died by SIGQUIT, whatever the
            // command (cat does the same): below, its own test.
            if (shell == std::string("bash") && c.segnale == SIGQUIT) continue;
            for (const std::string& forma :
                 {c.prima + BIN + "; echo DOPO", c.prima + "while true; do " + BIN + "; done"}) {
                SCOPED_TRACE(std::string(shell) + ", " + c.nome + ": " + forma);
                Terminale t({shell, "-c", forma}, 24, 80);
                ASSERT_TRUE(t.aspetta(PROMPT_MENU, 30000)) << cornice(t.schermo());
                t.invia(c.tasto);
                int stato = t.fine(30000);
                ASSERT_NE(stato, -1) << "the job goes on" << cornice(t.schermo());
                EXPECT_TRUE(WIFSIGNALED(stato) && WTERMSIG(stato) == c.segnale) << stato;
                EXPECT_EQ(t.schermo().find("DOPO"), std::string::npos) << cornice(t.schermo());
            }
        }
    }
}

// Under bash, Ctrl-\ ends the program by SIGQUIT and bash goes on with the
// script, as it does for cat: what the shell does is the shell's.
TEST(LavoroIntero, QuitUnderBashActsAsForAnyProgram) {
    if (!eseguibile("bash")) GTEST_SKIP() << "bash is not installed";
    Terminale t({"bash", "-c", BIN + "; echo STATO=$?"}, 24, 80);
    ASSERT_TRUE(t.aspetta(PROMPT_MENU, 30000)) << cornice(t.schermo());
    t.invia("\x1c");
    ASSERT_TRUE(t.aspetta("STATO=131", 30000)) << cornice(t.schermo());
}

// Ctrl-Z, bg, then the window closes: the program goes with its terminal,
// by SIGHUP, or at the end of input (status 2) where it was started with
// SIGHUP ignored.
TEST(LavoroIntero, NoProgramOutlivesItsTerminal) {
    struct Shell {
        const char* nome;
        std::vector<std::string> comando;
    };
    const std::vector<Shell> shells = {
        {"dash", {"env", "PS1=PRONTO> ", "dash", "-i"}},
        {"mksh", {"env", "ENV=/dev/null", "HISTFILE=/dev/null", "PS1=PRONTO> ", "mksh", "-i"}},
        {"bash",
         {"env", "PS1=PRONTO> ", "HISTFILE=/dev/null", "bash", "--norc", "--noprofile", "-i"}},
    };
    std::string cartella = provvisorio("rubrica-hup");
    ASSERT_NE(mkdtemp(cartella.data()), nullptr);
    int n = 0;
    for (const Shell& s : shells) {
        if (!eseguibile(s.nome)) continue;
        for (bool ignorato : {false, true}) {
            SCOPED_TRACE(std::string(s.nome) + (ignorato ? ", SIGHUP ignored" : ""));
            std::string segno = "segno-hup-" + std::to_string(getpid()) + "-" + std::to_string(n++);
            std::string esito = std::string(cartella) + "/" + segno;
            Terminale t(s.comando, 24, 80, 0, true);
            // mksh takes its prompt from the line typed, not from the environment.
            if (s.nome == std::string("mksh")) t.invia("PS1='PRONTO> '\r");
            ASSERT_TRUE(t.aspetta(PROMPT_SHELL, 30000)) << cornice(t.schermo());
            // With SIGHUP ignored, the shell between them ignores it too and
            // writes the program's status down.
            std::string comando = BIN;
            comando += " ";
            comando += segno;
            if (ignorato) {
                std::string dentro = comando;
                comando = "sh -c \"trap '' HUP; ";
                comando += dentro;
                comando += "; echo \\$? > ";
                comando += esito;
                comando += "\"";
            }
            t.invia(comando + "\r");
            ASSERT_TRUE(t.aspetta(PROMPT_MENU, 30000)) << cornice(t.schermo());
            t.invia("\x1a");
            ASSERT_TRUE(t.aspetta(PROMPT_SHELL, 30000)) << cornice(t.schermo());
            t.invia("bg\r");
            t.calma();
            ASSERT_FALSE(processiCon(segno).empty());
            t.riaggancia();
            EXPECT_TRUE(nessunoRestaCon(segno));
            if (ignorato) {
                std::string stato;
                for (int i = 0; i < 3000 && stato.empty(); ++i) {
                    std::ifstream f(esito);
                    std::getline(f, stato);
                    if (stato.empty()) usleep(10000);
                }
                EXPECT_EQ(stato, "2");
            }
        }
    }
    EXPECT_EQ(std::system((std::string("rm -rf ") + cartella).c_str()), 0);
}

// A dumb terminal reads names in its own line mode: Ctrl-S there stops
// nothing, and what is typed after it is echoed as ever.
TEST(LavoroIntero, CtrlSInADumbTerminalsLineModeFreezesNothing) {
    Terminale t({"env", "TERM=dumb", BIN}, 24, 80);
    ASSERT_TRUE(t.aspetta(PROMPT_MENU, 30000));
    t.invia("a");
    ASSERT_TRUE(t.aspetta("aggiungi cognome :", 30000));
    t.invia("ros");
    ASSERT_TRUE(t.aspetta("cognome : ros", 30000));
    // Ctrl-S is a character like any other there, shown as the terminal
    // shows one.
    t.invia(
        "\x13"
        "si");
    ASSERT_TRUE(t.aspetta("cognome : ros^Ssi", 30000)) << cornice(t.schermo());
    // The user's own settings (flow control included) are back once the
    // program is gone.
    kill(t.lavoro(), SIGTERM);
    ASSERT_NE(t.fine(30000), -1);
    EXPECT_TRUE(stesseImpostazioni(t.impostazioni(), t.iniziali()));
}

namespace {
// The system call the process waits in, from /proc (-1 where none or unknown).
long chiamataDi(pid_t pid) {
    std::ifstream f("/proc/" + std::to_string(pid) + "/syscall");
    long numero = -1;
    if (!(f >> numero)) return -1;
    return numero;
}
}  // namespace

// The screen drawn again and again while nobody reads the terminal, until
// the program's output is blocked; then SIGTERM. Once the terminal reads
// again, the colours are the terminal's own: what follows (the shell's
// prompt) is not in ours.
TEST(LavoroIntero, KilledWhileItsOutputIsBlockedTheColoursComeBack) {
    Terminale t(RUBRICA_BIN, 24, 80);
    ASSERT_TRUE(t.aspetta(PROMPT_MENU, 30000));
    t.calma();
    pid_t programma = t.lavoro();
    ASSERT_GT(programma, 0);
    bool bloccato = false;
    for (int i = 0; i < 5000 && !bloccato; ++i) {
        kill(programma, SIGWINCH);
        usleep(1000);
        bloccato = chiamataDi(programma) == SYS_write;
    }
    ASSERT_TRUE(bloccato) << chiamataDi(programma);
    kill(programma, SIGTERM);
    int stato = t.fine(30000);
    ASSERT_TRUE(WIFSIGNALED(stato) && WTERMSIG(stato) == SIGTERM) << stato;
    t.scriviSulTerminale("PRONTO> ");
    int r = t.righe() - 1;
    while (r > 0 && t.riga(r).find("PRONTO>") == std::string::npos)
        --r;
    ASSERT_NE(t.riga(r).find("PRONTO>"), std::string::npos) << cornice(t.schermo());
    int c = static_cast<int>(t.riga(r).find("PRONTO>"));
    EXPECT_EQ(t.primoPiano(r, c), -1) << cornice(t.schermo());
    EXPECT_EQ(t.sfondo(r, c), -1) << cornice(t.schermo());
}

// Keys typed in the same instant as Ctrl-Z reach the shell as the user's
// own settings read them: the line after it runs.
TEST(LavoroIntero, KeysTypedRightBehindCtrlZReachTheShellWhole) {
    for (const char* shell : {"dash", "bash"}) {
        if (!eseguibile(shell)) continue;
        SCOPED_TRACE(shell);
        std::vector<std::string> comando = {"env", "PS1=PRONTO> ", "HISTFILE=/dev/null", shell};
        if (shell == std::string("bash")) {
            comando.push_back("--norc");
            comando.push_back("--noprofile");
        }
        comando.push_back("-i");
        Terminale t(comando, 24, 80);
        ASSERT_TRUE(t.aspetta(PROMPT_SHELL, 30000)) << cornice(t.schermo());
        t.invia(BIN + "\r");
        ASSERT_TRUE(t.aspetta(PROMPT_MENU, 30000)) << cornice(t.schermo());
        t.calma();
        t.invia(
            "\x1a"
            "echo TIPO$((40+2))\r");
        ASSERT_TRUE(t.aspetta("TIPO42", 30000)) << cornice(t.schermo());
        // The menu drawn again, then the shell's prompt once more: both are
        // on the screen from before.
        t.invia("fg\r");
        ASSERT_TRUE(t.aspettaRisposta(PROMPT_MENU)) << cornice(t.schermo());
        t.invia("e");
        ASSERT_TRUE(t.aspettaRisposta(PROMPT_SHELL)) << cornice(t.schermo());
        t.invia("exit\r");
        t.fine(30000);
    }
}

}  // namespace test_lavoro_intero
