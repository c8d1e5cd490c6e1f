// Ctrl-Z and fg from a real interactive shell with job control, with the
// program started directly, under make and under sh -c: at every kind of
// wait the program comes back every time, with the screen exactly as it was
// before the stop, and answers the next key.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#include <cstdio>
#include <string>
#include <vector>

#include "aiuti_terminale.h"
#include "pty.h"

namespace test_sospensione {

namespace {

const char* const PROMPT_SHELL = "PRONTO>";
constexpr int RIGHE = 30;
constexpr int COLONNE = 90;

// An interactive bash of its own: no rc files, no history file, a prompt
// that cannot be mistaken for the program's text.
std::vector<std::string> shell() {
    return {"env", "PS1=PRONTO> ", "HISTFILE=/dev/null", "bash", "--norc", "--noprofile", "-i"};
}

// Stops the program with Ctrl-Z and brings it back with fg, `volte` times:
// each time the shell must get the terminal, and fg must give back exactly
// the screen there was.
void fermaERiprendi(Terminale& t, const char* dove, int volte = 2) {
    t.calma();
    std::string prima = istantanea(t);
    std::string testo = t.schermo();
    for (int i = 0; i < volte; ++i) {
        SCOPED_TRACE(std::string(dove) + ", stop " + std::to_string(i + 1));
        t.invia("\x1a");
        ASSERT_TRUE(t.aspetta(PROMPT_SHELL)) << cornice(t.schermo());
        t.calma(50);
        t.invia("fg\r");
        ASSERT_TRUE(t.aspetta(testo)) << "not the screen before the stop" << cornice(t.schermo());
        t.calma();
        ASSERT_EQ(istantanea(t), prima) << cornice(t.schermo());
    }
}

// Every kind of wait in turn, stopped and resumed at each; then leaving.
void ogniAttesa(Terminale& t) {
    ASSERT_TRUE(t.aspetta(PROMPT_MENU)) << cornice(t.schermo());
    fermaERiprendi(t, "menu", 3);
    t.invia("a");
    ASSERT_TRUE(t.aspetta("aggiungi cognome :"));
    t.invia("Ner");
    fermaERiprendi(t, "a name");
    t.invia("i\r");
    ASSERT_TRUE(t.aspetta("aggiungi nome :"));
    t.invia("anna\r123");
    ASSERT_TRUE(t.aspetta("telefonico : 123"));
    fermaERiprendi(t, "a number");
    t.invia("4\r");
    ASSERT_TRUE(t.aspetta("Contatto aggiunto!!!")) << cornice(t.schermo());
    fermaERiprendi(t, "a key after adding");
    t.invia("k");
    ASSERT_TRUE(t.aspetta("contatti presenti : 1"));
    t.invia("v");
    ASSERT_TRUE(t.aspetta("Premere un tasto per continuare"));
    EXPECT_NE(t.schermo().find("Cognome : neri\n"), std::string::npos) << cornice(t.schermo());
    EXPECT_NE(t.schermo().find("Cellulare : 1234\n"), std::string::npos) << cornice(t.schermo());
    fermaERiprendi(t, "the listing's pause");
    t.invia("k");
    ASSERT_TRUE(t.aspetta(PROMPT_MENU));
    t.invia("cbianchi\r");
    ASSERT_TRUE(t.aspetta("Contatto non in lista!!!"));
    fermaERiprendi(t, "a search result");
    t.invia("k");
    ASSERT_TRUE(t.aspetta(PROMPT_MENU));
    t.invia("dneri\r");
    ASSERT_TRUE(t.aspetta("(s / n) ?"));
    fermaERiprendi(t, "the confirmation");
    t.invia("s");
    ASSERT_TRUE(t.aspetta("Contatto eliminato!!"));
    t.invia("k");
    ASSERT_TRUE(t.aspetta("contatti presenti : 0"));
}

// The row where the shell's prompt came back after the program ended.
int rigaDelPrompt(Terminale& t) {
    for (int r = RIGHE - 1; r >= 0; --r)
        if (t.riga(r).find(PROMPT_SHELL) != std::string::npos) return r;
    return -1;
}

// fg, then the screen drawn again: the shell's lines are gone.
bool fgRidisegna(Terminale& t) {
    t.invia("fg\r");
    for (int attesa = 0; attesa < 100 && t.schermo().find(PROMPT_SHELL) != std::string::npos;
         ++attesa)
        t.calma(50);
    return t.schermo().find(PROMPT_SHELL) == std::string::npos;
}

struct Genitore {
    const char* nome;
    std::string comando;
};

TEST(Sospensione, CtrlZAndFgAtEveryWaitUnderEveryParent) {
    Makefile makefile;
    const std::vector<Genitore> genitori = {
        {"directly", RUBRICA_BIN},
        {"under make", std::string("make -s -f ") + makefile.nome},
        {"under sh -c", std::string("sh -c '") + RUBRICA_BIN + "; echo fatto'"},
    };
    for (const Genitore& g : genitori) {
        SCOPED_TRACE(g.nome);
        Terminale t(shell(), RIGHE, COLONNE);
        ASSERT_TRUE(t.aspetta(PROMPT_SHELL));
        t.invia(g.comando + "\r");
        ogniAttesa(t);
        // Ctrl-C works at once after a resume; "e" otherwise.
        fermaERiprendi(t, "the menu again", 1);
        t.invia(std::string(g.nome) == "under sh -c" ? "\x03" : "e");
        ASSERT_TRUE(t.aspetta(PROMPT_SHELL)) << cornice(t.schermo());
        t.calma();
        // The shell's prompt starts a row of its own, under the menu.
        int r = rigaDelPrompt(t);
        ASSERT_GT(r, 0) << cornice(t.schermo());
        EXPECT_EQ(t.riga(r).rfind(PROMPT_SHELL, 0), 0u) << cornice(t.schermo());
        EXPECT_NE(t.schermo().find(PROMPT_MENU), std::string::npos) << cornice(t.schermo());
        EXPECT_EQ(t.primoPiano(r, 0), -1);
        EXPECT_EQ(t.sfondo(r, 0), -1);
        t.invia("exit\r");
        EXPECT_NE(t.fine(), -1);
    }
}

TEST(Sospensione, UnderMakeTheTerminalComesBackInTheUsersModesEveryTime) {
    // dash leaves the terminal's modes as it finds them: what the shell
    // reads with after Ctrl-Z is what the program put back, however late its
    // stop handler ran (make stops first, and the shell takes the terminal).
    Makefile makefile;
    {
        Terminale t({"env", "PS1=PRONTO> ", "dash", "-i"}, RIGHE, COLONNE);
        ASSERT_TRUE(t.aspetta(PROMPT_SHELL));
        t.invia(std::string("make -s -f ") + makefile.nome + "\r");
        ASSERT_TRUE(t.aspetta(PROMPT_MENU));
        for (int i = 0; i < 5; ++i) {
            SCOPED_TRACE(i);
            t.calma();
            t.invia("\x1a");
            ASSERT_TRUE(t.aspetta(PROMPT_SHELL)) << cornice(t.schermo());
            t.calma();
            EXPECT_TRUE(stesseImpostazioni(t.impostazioni(), t.iniziali()));
            ASSERT_TRUE(fgRidisegna(t)) << cornice(t.schermo());
            EXPECT_TRUE(inModoTasti(t.impostazioni()));
        }
        // Resumed in the background (bg), the program leaves the terminal
        // and the screen to the shell until fg.
        t.calma();
        t.invia("\x1a");
        ASSERT_TRUE(t.aspetta(PROMPT_SHELL)) << cornice(t.schermo());
        t.calma();
        t.invia("bg\r");
        t.calma(300);
        EXPECT_TRUE(stesseImpostazioni(t.impostazioni(), t.iniziali()));
        EXPECT_NE(t.schermo().find(PROMPT_SHELL), std::string::npos) << cornice(t.schermo());
        ASSERT_TRUE(fgRidisegna(t)) << cornice(t.schermo());
        EXPECT_TRUE(inModoTasti(t.impostazioni()));
        t.invia("e");
        ASSERT_TRUE(t.aspetta(PROMPT_SHELL));
        t.invia("exit\r");
        t.fine();
    }
}

}  // namespace

}  // namespace test_sospensione
