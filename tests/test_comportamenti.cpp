// Behaviours a user meets at a terminal at the edges: a prompt on the
// window's last row, the user's own end-of-file character, a terminal that
// is not the controlling one hanging up, lines typed ahead with the echo off.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "aiuti_terminale.h"
#include "provvisorio.h"
#include "pty.h"

namespace test_comportamenti {

namespace {

// Ends the contact being added and lists it: the surname as stored.
void finisciEMostra(Terminale& t, const std::string& cognome) {
    ASSERT_TRUE(t.aspetta("aggiungi nome :")) << cornice(t.schermo());
    t.invia("mario\r");
    ASSERT_TRUE(t.aspetta("inserisci"));  // its prompt may wrap in a narrow window
    t.invia("5\r");
    ASSERT_TRUE(t.aspetta("Contatto aggiunto"));
    t.invia("kv");
    ASSERT_TRUE(t.aspetta("Premere un tasto")) << cornice(t.schermo());
    EXPECT_NE(t.schermo().find("Cognome : " + cognome + "\n"), std::string::npos)
        << cornice(t.schermo());
}

// The rows of the window from `da` on, joined as one text (a wrapped line
// reads whole).
std::string righeDa(Terminale& t, int da) {
    std::string testo;
    for (int r = da; r < t.righe(); ++r)
        testo += t.riga(r);
    return testo;
}

// A window of 10 rows: the surname's prompt stands on its last row. At 27
// columns the prompt fills that row exactly and the terminal waits to wrap.
TEST(Comportamenti, APromptOnTheWindowsLastRow) {
    {
        SCOPED_TRACE("the prompt fills the last row");
        Terminale t(RUBRICA_BIN, 10, 27);
        ASSERT_TRUE(t.aspetta(PROMPT_MENU));
        t.invia("a");
        ASSERT_TRUE(t.aspetta("aggiungi cognome :"));
        t.calma();
        ASSERT_EQ(t.riga(9), "        aggiungi cognome :") << cornice(t.schermo());
        t.invia("ab");
        // The typing goes on the next row: the window scrolls by one.
        EXPECT_TRUE(finche(t, [&] { return t.riga(9) == "ab"; })) << cornice(t.schermo());
        EXPECT_EQ(t.riga(8), "        aggiungi cognome :") << cornice(t.schermo());
        t.invia("\r");
        finisciEMostra(t, "ab");
    }
    {
        SCOPED_TRACE("30 columns: Left, End and a character on the last row");
        Terminale t(RUBRICA_BIN, 10, 30);
        ASSERT_TRUE(t.aspetta(PROMPT_MENU));
        t.invia("a");
        ASSERT_TRUE(t.aspetta("aggiungi cognome :"));
        t.invia("abc");
        t.calma();
        t.invia("\x1b[D");
        t.calma();
        t.invia("\x1b[F");
        t.calma();
        t.invia("x");
        EXPECT_TRUE(finche(t, [&] { return righeDa(t, 8) == "        aggiungi cognome : abcx"; }))
            << cornice(t.schermo());
        t.invia("\r");
        finisciEMostra(t, "abcx");
    }
}

// stty eof ^X: ^X on an empty name line ends the input; ^D is then no end
// of input at all.
TEST(Comportamenti, TheUsersOwnEndOfFileCharacterAtATerminal) {
    Terminale t({"/bin/sh", "-c", std::string("stty eof ^X; exec ") + RUBRICA_BIN},
                Terminale::RIGHE, Terminale::COLONNE);
    ASSERT_TRUE(t.aspetta(PROMPT_MENU));
    t.invia("a");
    ASSERT_TRUE(t.aspetta("aggiungi cognome :"));
    // ^D is no end of input here: the line goes on taking keys.
    t.invia("\x04x");
    EXPECT_TRUE(t.aspetta("aggiungi cognome : x")) << "^D ended the input" << cornice(t.schermo());
    t.invia("\x7f\x18");  // ^X on the line emptied again
    int stato = t.fine();
    ASSERT_TRUE(WIFEXITED(stato)) << stato;
    EXPECT_EQ(WEXITSTATUS(stato), 2);
}

// A terminal that is the program's input without being its controlling
// terminal: when it hangs up (its master closed) the program ends as a
// hang-up ends it, by SIGHUP, not as at the end of input: while it waits
// for a key at the menu (the hang-up seen by poll), and while a name is
// read in the terminal's own line mode (TERM=dumb: the read fails with EIO).
TEST(Comportamenti, ATerminalThatIsNotTheControllingOneHangsUp) {
    struct Caso {
        const char* nome;
        const char* term;
        std::string tasti;   // typed before the hang-up
        std::string attesa;  // shown once they are taken
    };
    const std::vector<Caso> casi = {
        {"waiting for a key", "xterm-256color", "", PROMPT_MENU},
        {"reading a name as a line", "dumb", "a", "aggiungi cognome :"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        winsize dimensione{};
        dimensione.ws_row = 40;
        dimensione.ws_col = 100;
        int master = -1, slave = -1;
        ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, &dimensione), 0);
        pid_t figlio = fork();
        if (figlio == 0) {
            // Not a session leader: the pty cannot become its controlling terminal.
            for (int s : {SIGHUP, SIGINT, SIGQUIT, SIGTERM})
                signal(s, SIG_DFL);
            dup2(slave, 0);
            dup2(slave, 1);
            close(master);
            close(slave);
            setenv("TERM", c.term, 1);
            execl(RUBRICA_BIN, RUBRICA_BIN, static_cast<char*>(nullptr));
            _exit(127);
        }
        close(slave);
        std::string visto;
        char dati[4096];
        // Bounds that only end a hang: what is awaited, then the end,
        // whoever runs first.
        auto leggiFino = [&](const std::string& testo) {
            auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(30);
            while (visto.find(testo) == std::string::npos &&
                   std::chrono::steady_clock::now() < limite) {
                pollfd attesa{master, POLLIN, 0};
                if (poll(&attesa, 1, 50) > 0) {
                    ssize_t n = read(master, dati, sizeof dati);
                    if (n > 0) visto.append(dati, static_cast<std::size_t>(n));
                }
            }
            return visto.find(testo) != std::string::npos;
        };
        ASSERT_TRUE(leggiFino(PROMPT_MENU)) << visto;
        if (!c.tasti.empty()) {
            ASSERT_EQ(write(master, c.tasti.data(), c.tasti.size()),
                      static_cast<ssize_t>(c.tasti.size()));
            ASSERT_TRUE(leggiFino(c.attesa)) << visto;
        }
        close(master);
        int stato = 0;
        auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (waitpid(figlio, &stato, WNOHANG) == 0 && std::chrono::steady_clock::now() < limite)
            usleep(20000);
        if (waitpid(figlio, &stato, WNOHANG) == 0) {
            kill(figlio, SIGKILL);
            waitpid(figlio, &stato, 0);
            FAIL() << "still running after the hang-up";
        }
        EXPECT_TRUE(WIFSIGNALED(stato) && WTERMSIG(stato) == SIGHUP) << "status " << stato;
    }
}

// With the user's echo off (stty -echo) and the output in a file, a line
// typed ahead of its prompt is not echoed on the terminal either.
TEST(Comportamenti, WithTheEchoOffALineTypedAheadIsNotEchoed) {
    std::string nome = provvisorio("rubrica-log");
    int fd = mkstemp(nome.data());
    ASSERT_GE(fd, 0);
    close(fd);
    std::string terminale;
    {
        Terminale t({"/bin/sh", "-c", std::string(RUBRICA_BIN) + " > " + nome}, Terminale::RIGHE,
                    Terminale::COLONNE, ECHO);
        // Once the program reads keys (its menu is written out just before
        // it waits for one): the whole line comes with the key that opens
        // its prompt, typed ahead of it (its Enter still a carriage return,
        // as key mode receives it).
        ASSERT_TRUE(fileMostra(nome, PROMPT_MENU)) << "no menu in the output";
        t.invia("arossi\ranna\r7\r");
        t.calma(300);
        t.invia("ke");
        int stato = t.fine();
        ASSERT_TRUE(WIFEXITED(stato) && WEXITSTATUS(stato) == 1) << stato;
        terminale = t.grezzo();
    }
    std::ifstream f(nome, std::ios::binary);
    std::string log((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    unlink(nome.c_str());
    EXPECT_EQ(terminale.find("rossi"), std::string::npos) << ::testing::PrintToString(terminale);
    EXPECT_EQ(terminale.find("anna"), std::string::npos);
    EXPECT_NE(log.find("contatti presenti : 1"), std::string::npos);
}

}  // namespace

}  // namespace test_comportamenti
