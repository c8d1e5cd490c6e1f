// The program at a real terminal: what the screen shows, what keys do, and
// the terminal's settings before, during and after.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <csignal>
#include <cstring>

#include "aiuti_terminale.h"
#include "attesi.h"
#include "pty.h"

namespace test_terminale {

TEST(Terminale, FirstScreenInBlueOnBrightWhite) {
    Terminale t;
    ASSERT_TRUE(t.aspetta(PROMPT_MENU)) << cornice(t.schermo());
    t.calma();
    EXPECT_EQ(t.riga(1), "                Quorvelin1.0    Marbecco");
    EXPECT_EQ(t.riga(3), "        Velastra  classe 4 informatici corso serale 3/11/2010");
    EXPECT_EQ(t.riga(5), "                        GESTIONE DI UNA RUBRICA TELEFONICA");
    EXPECT_EQ(t.riga(7), "                contatti presenti : 0   spazio disponibile : 1000");
    EXPECT_EQ(t.riga(9), "                menu");
    EXPECT_EQ(t.riga(11), "        ( a ) aggiungi contatto");
    EXPECT_EQ(t.riga(15), "        ( e ) esci");
    EXPECT_EQ(t.riga(17), "        digita la scelta :");
    int sbagliate = 0;
    for (int r = 0; r < Terminale::RIGHE; ++r) {
        for (int c = 0; c < Terminale::COLONNE; ++c) {
            if (t.primoPiano(r, c) != 4 || t.sfondo(r, c) != 15) ++sbagliate;
        }
    }
    EXPECT_EQ(sbagliate, 0) << "cells not blue on bright white";
    EXPECT_TRUE(inModoTasti(t.impostazioni()));

    // Byte for byte: the colours, a clear that spreads them, then the first
    // screen with its own clear; the terminal turns each "\n" into "\r\n".
    std::string testo = intestazione(0).substr(1) + MENU;
    std::string atteso = "\x1b[34;107m\x1b[H\x1b[2J\x1b[H\x1b[2J";
    for (char c : testo)
        atteso += c == '\n' ? std::string("\r\n") : std::string(1, c);
    EXPECT_EQ(t.grezzo(), atteso);
}

TEST(Terminale, LeavingChangesNothingOnScreenAndEndsOnAFreshRow) {
    Terminale t;
    ASSERT_TRUE(t.aspetta(PROMPT_MENU));
    std::string prima = t.schermo();
    t.segna();
    t.invia("E");
    int stato = t.fine();
    ASSERT_TRUE(WIFEXITED(stato));
    EXPECT_EQ(WEXITSTATUS(stato), 1);
    // The terminal's own colours come back, the cursor goes to the start
    // of the next row, for the shell's prompt, and the window below is
    // erased in the terminal's colours: the text on the screen stays.
    EXPECT_EQ(t.nuovi(), "\x1b[0m\r\n\x1b[J");
    EXPECT_EQ(t.schermo(), prima);
    EXPECT_TRUE(stesseImpostazioni(t.impostazioni(), t.iniziali()));
    int menu = ultimaRigaScritta(t);
    EXPECT_EQ(t.sfondo(menu, 0), 15);
    EXPECT_EQ(celleColorateDa(t, menu + 1), 0);
}

TEST(Terminale, KeysThatAreNoChoiceRedrawWithoutEcho) {
    Terminale t;
    ASSERT_TRUE(t.aspetta(PROMPT_MENU));
    std::string prima = t.schermo();
    t.segna();
    t.invia("x");
    std::string ridisegno = t.nuovi();
    EXPECT_EQ(occorrenze(ridisegno, "\x1b[H\x1b[2J"), 1);
    EXPECT_EQ(occorrenze(ridisegno, "GESTIONE"), 1);
    EXPECT_EQ(t.schermo(), prima);
}

TEST(Terminale, ArrowsAndFunctionKeysRedrawTwiceAndLeakNothing) {
    // The lead code redraws, then the key's own code is taken as a choice.
    for (std::string tasto : {"\x1b[A", "\x1bOB", "\x1b[1;5C", "\x1b[3~", "\x1b[15~", "\x1bOP"}) {
        SCOPED_TRACE(::testing::PrintToString(tasto));
        Terminale t;
        ASSERT_TRUE(t.aspetta(PROMPT_MENU));
        std::string prima = t.schermo();
        t.segna();
        t.invia(tasto);
        EXPECT_EQ(occorrenze(t.nuovi(), "GESTIONE"), 2);
        EXPECT_EQ(t.schermo(), prima);
    }
}

TEST(Terminale, LoneEscapeIsOneKey) {
    Terminale t;
    ASSERT_TRUE(t.aspetta(PROMPT_MENU));
    t.segna();
    t.invia("\x1b");
    EXPECT_EQ(occorrenze(t.nuovi(), "GESTIONE"), 1);
    // The key after it is a key of its own.
    lasciaConE(t);
}

TEST(Terminale, CtrlCRestoresTheTerminalAndEndsByTheSignal) {
    Terminale t;
    ASSERT_TRUE(t.aspetta(PROMPT_MENU));
    t.invia("\x03");
    int stato = t.fine();
    ASSERT_TRUE(WIFSIGNALED(stato));
    EXPECT_EQ(WTERMSIG(stato), SIGINT);
    EXPECT_TRUE(stesseImpostazioni(t.impostazioni(), t.iniziali()));
}

TEST(Terminale, HangUpEndsTheProgramBySIGHUP) {
    Terminale t;
    ASSERT_TRUE(t.aspetta(PROMPT_MENU));
    t.riaggancia();
    int stato = t.fine();
    ASSERT_NE(stato, -1);
    EXPECT_TRUE(WIFSIGNALED(stato) && WTERMSIG(stato) == SIGHUP) << "status " << stato;
}

TEST(Terminale, HangUpWithSIGHUPIgnoredIsTheEndOfInput) {
    // As under nohup: the hang-up is read as the end of input.
    Terminale t({"/bin/sh", "-c", std::string("trap '' HUP; exec ") + RUBRICA_BIN}, 40, 100);
    ASSERT_TRUE(t.aspetta(PROMPT_MENU));
    t.riaggancia();
    int stato = t.fine();
    ASSERT_NE(stato, -1);
    EXPECT_TRUE(WIFEXITED(stato) && WEXITSTATUS(stato) == 2) << "status " << stato;
}

TEST(Terminale, TypedNamesAreEchoedAndStoredInLowerCase) {
    Terminale t;
    ASSERT_TRUE(t.aspetta(PROMPT_MENU));
    t.invia("a");
    ASSERT_TRUE(t.aspetta("aggiungi cognome :"));
    // Lines too are read in key mode: the program edits and echoes them.
    EXPECT_TRUE(inModoTasti(t.impostazioni()));
    t.invia("De ROSSI\r");
    ASSERT_TRUE(t.aspetta("aggiungi cognome : De ROSSI")) << cornice(t.schermo());
    ASSERT_TRUE(t.aspetta("aggiungi nome :"));
    t.invia("Mario\r");
    ASSERT_TRUE(t.aspetta("inserisci numero telefonico :"));
    EXPECT_TRUE(inModoTasti(t.impostazioni()));
    t.invia("12");
    ASSERT_TRUE(t.aspetta("telefonico : 12"));
    t.invia("\x7f");  // Backspace erases the last digit on the screen
    t.calma();
    EXPECT_NE(t.schermo().find("telefonico : 1\n"), std::string::npos) << cornice(t.schermo());
    t.invia("5\r");
    ASSERT_TRUE(t.aspetta("Contatto aggiunto!!!")) << cornice(t.schermo());
    t.invia("k");
    ASSERT_TRUE(t.aspetta("contatti presenti : 1"));
    t.invia("v");
    ASSERT_TRUE(t.aspetta("Premere un tasto per continuare . . .")) << cornice(t.schermo());
    std::string s = t.schermo();
    EXPECT_NE(s.find("        Cognome : de rossi\n        Nome : mario\n        Cellulare : 15\n"),
              std::string::npos)
        << cornice(s);
    // A whole escape sequence is one key press for the pause.
    t.invia("\x1b[A");
    ASSERT_TRUE(t.aspetta(PROMPT_MENU));
    t.segna();
    t.invia("e");
    EXPECT_TRUE(WIFEXITED(t.fine()));
}

TEST(Terminale, RefusedNumberRingsTheBell) {
    Terminale t;
    ASSERT_TRUE(t.aspetta(PROMPT_MENU));
    t.invia("a");
    ASSERT_TRUE(t.aspetta("aggiungi cognome :"));
    t.invia("rossi\r");
    ASSERT_TRUE(t.aspetta("aggiungi nome :"));
    t.invia("anna\r");
    ASSERT_TRUE(t.aspetta("inserisci numero telefonico :"));
    t.segna();
    // An arrow's codes are ignored; the 13th digit too.
    t.invia("\x1b[A1234567890123\r");
    ASSERT_TRUE(t.aspetta("Numero non consentito. Ripeti!!")) << cornice(t.schermo());
    std::string grezzo = t.nuovi();
    EXPECT_NE(grezzo.find("123456789012\r\n\a Numero non consentito. Ripeti!!\r\n"),
              std::string::npos)
        << ::testing::PrintToString(grezzo);
    // The screen drawn again (a resize) shows the refusal without ringing again.
    t.segna();
    t.ridimensiona(Terminale::RIGHE, Terminale::COLONNE - 1);
    t.calma();
    std::string ridisegno = t.nuovi();
    EXPECT_NE(ridisegno.find("Numero non consentito. Ripeti!!"), std::string::npos);
    EXPECT_EQ(ridisegno.find('\a'), std::string::npos) << ::testing::PrintToString(ridisegno);
    // The cursor stands at the start of a row: the way out adds no line end.
    t.segna();
    t.invia("\x03");
    t.fine();
    EXPECT_EQ(t.nuovi(), "\x1b[0m\x1b[J");
}

TEST(Terminale, CtrlZGivesTheTerminalBackAndResumesInTheSameMode) {
    Terminale t;
    ASSERT_TRUE(t.aspetta(PROMPT_MENU));
    pid_t gruppo = t.lavoro();
    ASSERT_GT(gruppo, 1);
    t.invia("\x1a");
    t.calma(300);
    EXPECT_TRUE(stesseImpostazioni(t.impostazioni(), t.iniziali()));
    kill(-gruppo, SIGCONT);
    t.calma(300);
    EXPECT_TRUE(inModoTasti(t.impostazioni()));
    t.segna();
    t.invia("x");
    EXPECT_EQ(occorrenze(t.nuovi(), "GESTIONE"), 1);

    // At a name prompt the resumed terminal echoes again.
    t.invia("a");
    ASSERT_TRUE(t.aspetta("aggiungi cognome :"));
    t.invia("\x1a");
    t.calma(300);
    kill(-gruppo, SIGCONT);
    t.calma(300);
    EXPECT_TRUE(inModoTasti(t.impostazioni()));
    t.invia("bianchi\r");
    EXPECT_TRUE(t.aspetta("bianchi\n        aggiungi nome :")) << cornice(t.schermo());
}

// Brings a fresh program to one kind of read.
void portaA(Terminale& t, const std::string& dove) {
    ASSERT_TRUE(t.aspetta(PROMPT_MENU));
    if (dove == "menu") return;
    t.invia("a");
    ASSERT_TRUE(t.aspetta("aggiungi cognome :"));
    if (dove == "cognome") return;
    t.invia("rossi\r");
    ASSERT_TRUE(t.aspetta("aggiungi nome :"));
    t.invia("anna\r");
    ASSERT_TRUE(t.aspetta("telefonico :"));
    if (dove == "numero") return;
    t.invia("7\r");
    ASSERT_TRUE(t.aspetta("Contatto aggiunto!!!"));
    if (dove == "tasto") return;
    t.invia("k");
    ASSERT_TRUE(t.aspetta("contatti presenti : 1"));
    if (dove == "pausa") {
        t.invia("v");
        ASSERT_TRUE(t.aspetta("Premere un tasto per continuare"));
        return;
    }
    t.invia("d");
    ASSERT_TRUE(t.aspetta("da eliminare :"));
    t.invia("rossi\r");
    ASSERT_TRUE(t.aspetta("(s / n) ?"));
}

const char* const LETTURE[] = {"menu", "cognome", "numero", "tasto", "pausa", "conferma"};

TEST(Terminale, SignalsAtEveryKindOfReadRestoreTheTerminal) {
    for (int segnale : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGSEGV, SIGABRT}) {
        for (const char* dove : LETTURE) {
            SCOPED_TRACE(std::string(strsignal(segnale)) + " at " + dove);
            Terminale t;
            portaA(t, dove);
            pid_t gruppo = t.lavoro();
            ASSERT_GT(gruppo, 1);
            kill(-gruppo, segnale);
            int stato = t.fine();
            ASSERT_TRUE(WIFSIGNALED(stato));
            EXPECT_EQ(WTERMSIG(stato), segnale);
            EXPECT_TRUE(stesseImpostazioni(t.impostazioni(), t.iniziali()));
        }
    }
}

TEST(Terminale, HangUpAtEveryKindOfReadEndsTheProgramAtOnce) {
    for (const char* dove : LETTURE) {
        SCOPED_TRACE(dove);
        Terminale t;
        portaA(t, dove);
        t.riaggancia();
        EXPECT_NE(t.fine(1000), -1) << "still running a second after the hang-up";
    }
}

// The rows, without the empty ones at the bottom.
std::string righePiene(const std::string& schermo) {
    return schermo.substr(0, schermo.find_last_not_of('\n') + 1);
}

TEST(Terminale, AResizeDrawsTheSameScreenAgain) {
    for (const char* dove : {"menu", "cognome"}) {
        SCOPED_TRACE(dove);
        Terminale t;
        portaA(t, dove);
        t.calma();
        std::string prima = t.schermo();
        t.segna();
        t.ridimensiona(30, 90);
        t.calma();
        EXPECT_EQ(occorrenze(t.nuovi(), "\x1b[H\x1b[2J"), 1);
        EXPECT_EQ(righePiene(t.schermo()), righePiene(prima));
        // The read in progress goes on as before.
        t.invia(std::string(dove) == "menu" ? "a" : "verdi\r");
        EXPECT_TRUE(
            t.aspetta(std::string(dove) == "menu" ? "aggiungi cognome :" : "aggiungi nome :"))
            << cornice(t.schermo());
    }
}

TEST(Terminale, BrokenSequencesAndStrayBytesLeakNothing) {
    Terminale t;
    ASSERT_TRUE(t.aspetta(PROMPT_MENU));
    std::string prima = t.schermo();
    // Each of these is a press with no key of ours, or ends as one after the
    // pause: one neutral code, so one redraw, and nothing typed.
    for (std::string tasto :
         {"\x1b[", "\x1b[1;", "\x1bO", "\x1b[?25h", "\x1b[200~", "\x1bx", "\x1b[Z", "\x1b[99~"}) {
        SCOPED_TRACE(::testing::PrintToString(tasto));
        t.segna();
        t.invia(tasto);
        std::string ridisegni = t.nuovi();
        EXPECT_EQ(occorrenze(ridisegni, "GESTIONE"), 1);
        EXPECT_EQ(t.schermo(), prima);
    }
    // A character of several bytes is one key: one redraw.
    t.segna();
    t.invia("\xc3\xa8");
    EXPECT_EQ(occorrenze(t.nuovi(), "GESTIONE"), 1);
    lasciaConE(t);
}

TEST(Terminale, ThePauseTakesOneWholeKeyPress) {
    Terminale t;
    portaA(t, "tasto");
    t.invia("k");
    ASSERT_TRUE(t.aspetta("contatti presenti : 1"));
    t.invia("a");
    ASSERT_TRUE(t.aspetta("aggiungi cognome :"));
    t.invia("verdi\rbice\r9\r");
    ASSERT_TRUE(t.aspetta("Contatto aggiunto!!!"));
    t.invia("k");
    ASSERT_TRUE(t.aspetta("contatti presenti : 2"));
    t.invia("v");
    ASSERT_TRUE(t.aspetta("Cognome : verdi"));
    // An accented letter (two bytes) goes to the next contact, not past it.
    t.invia("\xc3\xa8");
    ASSERT_TRUE(t.aspetta("Cognome : rossi")) << cornice(t.schermo());
    t.invia("\x1b[24~");  // F12
    ASSERT_TRUE(t.aspetta(PROMPT_MENU)) << cornice(t.schermo());
    t.segna();
    lasciaConE(t);
}

TEST(Terminale, KeysTypedAheadOfThePromptsAreNotLost) {
    // Everything at once, as a paste: the name lines arrive while the program
    // is still reading keys, so Enter is still a carriage return.
    Terminale t;
    ASSERT_TRUE(t.aspetta(PROMPT_MENU));
    t.invia("arossi\rmario\r5\r");
    ASSERT_TRUE(t.aspetta("Contatto aggiunto!!!")) << cornice(t.schermo());
    EXPECT_EQ(t.schermo().find("Ripeti"), std::string::npos) << cornice(t.schermo());
    // The program echoes what the terminal could not.
    EXPECT_NE(t.schermo().find("aggiungi cognome : rossi\n        aggiungi nome : mario\n"),
              std::string::npos)
        << cornice(t.schermo());
    t.invia("kv");
    ASSERT_TRUE(t.aspetta("Premere un tasto per continuare")) << cornice(t.schermo());
    EXPECT_NE(t.schermo().find("Cognome : rossi\n        Nome : mario\n        Cellulare : 5\n"),
              std::string::npos)
        << cornice(t.schermo());
}

}  // namespace test_terminale
