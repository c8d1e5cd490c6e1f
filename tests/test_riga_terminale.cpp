// Names typed at a real terminal through the program's line editor: what
// the screen shows while typing and what the phone book stores.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#include <chrono>
#include <csignal>

#include <string>
#include <vector>

#include "aiuti_terminale.h"
#include "pty.h"

namespace test_riga_terminale {

namespace {

const std::string SX = "\x1b[D", DX = "\x1b[C", SU = "\x1b[A", GIU = "\x1b[B";

// Ends the contact being added and lists it: the surname as stored.
void finisciEMostra(Terminale& t, const std::string& cognome) {
    ASSERT_TRUE(t.aspetta("aggiungi nome :")) << cornice(t.schermo());
    t.invia("mario\r");
    ASSERT_TRUE(t.aspetta("telefonico :"));
    t.invia("5\r");
    ASSERT_TRUE(t.aspetta("Contatto aggiunto!!!"));
    t.invia("k");
    ASSERT_TRUE(t.aspetta("contatti presenti : 1"));
    t.invia("v");
    ASSERT_TRUE(t.aspetta("Premere un tasto")) << cornice(t.schermo());
    EXPECT_NE(t.schermo().find("Cognome : " + cognome + "\n"), std::string::npos)
        << cornice(t.schermo());
}

struct Caso {
    std::string tasti;
    std::string schermo;  // what the prompt's line shows before Enter
    std::string stored;
};

TEST(RigaAlTerminale, EditingKeysFixTheNameOnScreenAndInThePhoneBook) {
    const std::vector<Caso> casi = {
        {"Rosi" + SX + "s", "aggiungi cognome : Rossi", "rossi"},
        {"xRossi\x1b[H\x1b[3~", "aggiungi cognome : Rossi", "rossi"},       // xterm Home, Delete
        {"ossi\x1b[7~R\x1b[8~!\x7f", "aggiungi cognome : Rossi", "rossi"},  // rxvt Home, End
        {"ossi\x1b[1~R\x1b[4~", "aggiungi cognome : Rossi", "rossi"},       // tmux Home, End
        {"de rozzi" + SX + SX + SX + "\x1b[2~ss", "aggiungi cognome : de rossi", "de rossi"},
        {"verdi\x1b", "aggiungi cognome :", ""},  // Escape clears; the name follows
        {"Rossi Mario\x17\x7f", "aggiungi cognome : Rossi", "rossi"},
        {"bianchi\x01\x0b", "aggiungi cognome :", ""},
        // Word keys, yank, silent controls, st's Insert
        {"de rozzi\x1b[1;5D" + DX + DX + "\x1b[3~\x1b[3~ss", "aggiungi cognome : de rossi",
         "de rossi"},
        {"rossi\x1b"
         "b\x1b"
         "d\x19",
         "aggiungi cognome : rossi", "rossi"},
        {"rossi mario\x1b\x7f\x1b\x7fverdi", "aggiungi cognome : verdi", "verdi"},
        {"rossi\x17\x19", "aggiungi cognome : rossi", "rossi"},
        {"ro\x07\x16\x1essi", "aggiungi cognome : rossi", "rossi"},
        {"xossi\x01\x1b[4hR", "aggiungi cognome : Rossi", "rossi"},
        // readline's further keys: Ctrl-T, Alt-U, undo, Ctrl-Home, kills
        // in a row put back together
        {"rosis\x14", "aggiungi cognome : rossi", "rossi"},
        {"rossi\x01\x1bu", "aggiungi cognome : ROSSI", "rossi"},
        {"rossi\x01x\x1f", "aggiungi cognome : rossi", "rossi"},
        {"bianchi\x1b[1;5Hverdi", "aggiungi cognome : verdi", "verdi"},
        {"de rossi\x1b\x7f\x1b\x7f\x19", "aggiungi cognome : de rossi", "de rossi"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(::testing::PrintToString(c.tasti));
        Terminale t;
        alCognome(t);
        t.invia(c.tasti);
        t.calma(300);  // a lone Esc acts once its sequence's time is up
        EXPECT_NE(t.schermo().find(c.schermo + "\n"), std::string::npos) << cornice(t.schermo());
        std::string cognome = c.stored;
        if (cognome.empty()) {
            cognome = "neri";
            t.invia(cognome);
        }
        t.invia("\r");
        finisciEMostra(t, cognome);
    }
}

TEST(RigaAlTerminale, TheHistoryKeepsALineTypedTwiceInARowOnce) {
    Terminale t;
    aggiungiContatto(t, "bianchi", "bruna", "5", 1);
    aggiungiContatto(t, "neri", "anna", "6", 2);
    aggiungiContatto(t, "gialli", "anna", "7", 3);  // the same as the name before it
    t.invia("arossi\r");
    ASSERT_TRUE(t.aspetta("aggiungi nome :"));
    t.invia(SU + SU + "\r3\rkv");  // back past "anna", once
    // The contact's last row: the whole contact is on the screen.
    ASSERT_TRUE(t.aspetta("Cellulare : 3")) << cornice(t.schermo());
    EXPECT_NE(t.schermo().find("Cognome : rossi\n        Nome : bruna\n"), std::string::npos)
        << cornice(t.schermo());
}

TEST(RigaAlTerminale, TheHistoryKeepsTheLast100Lines) {
    Terminale t;
    alCognome(t);
    // Eleven lines too long to be names, each a different first letter.
    for (char c = 'a'; c <= 'k'; ++c)
        t.invia(std::string(1, c) + std::string(29, 'z') + "\r");
    t.calma();
    // The oldest, shortened by one: a name of 29 letters.
    std::string su;
    for (int i = 0; i < 11; ++i)
        su += SU;
    t.invia(su + "\x05\x7f\r");
    finisciEMostra(t, "a" + std::string(28, 'z'));
}

TEST(RigaAlTerminale, UpRecallsTheSurnameJustAddedAtTheSearchPrompt) {
    Terminale t;
    alCognome(t);
    t.invia("Rossi\r");
    finisciEMostra(t, "rossi");
    t.invia("k");
    ASSERT_TRUE(t.aspetta(PROMPT_MENU));
    t.invia("c");
    ASSERT_TRUE(t.aspetta("Inserisci il cognome del contatto :"));
    t.invia("bia" + SU);  // the surnames only: the given name "mario" is not among them
    ASSERT_TRUE(t.aspetta("contatto : Rossi")) << cornice(t.schermo());
    t.invia(SU);
    t.calma();
    EXPECT_NE(t.schermo().find("contatto : Rossi\n"), std::string::npos) << cornice(t.schermo());
    t.invia(GIU);
    ASSERT_TRUE(t.aspetta("contatto : bia\n")) << cornice(t.schermo());
    t.invia(SU + "\r");
    ASSERT_TRUE(t.aspetta("Cognome : rossi")) << cornice(t.schermo());
}

TEST(RigaAlTerminale, ALongNameWrapsAndIsEditedAcrossTheWrapIn20Columns) {
    Terminale t(RUBRICA_BIN, 40, 20);
    ASSERT_TRUE(t.aspetta("elta :"));
    t.invia("a");
    ASSERT_TRUE(t.aspetta("\nnome :"));
    // The prompt ends at column 7 of its second row; 26 letters wrap twice.
    t.invia("abcdefghijklmnopqrstuvwxyz");
    t.calma();
    t.invia(std::string(15, '\x02') + "\x1b[3~\x1b[3~" + "\x7f");  // across the wrap
    t.invia(std::string("\x05") + "\x7f\x7f\x7f\x7f");
    t.calma();
    std::string s = t.schermo();
    EXPECT_NE(s.find("\nnome : abcdefghijnop\nqrstuv\n\n"), std::string::npos) << cornice(s);
    t.invia("\r");
    ASSERT_TRUE(t.aspetta("aggiungi nom")) << cornice(t.schermo());
}

// The prompt and the line as rows of a window `colonne` wide.
std::string inRighe(const std::string& riga, int colonne) {
    std::string tutto = "        aggiungi cognome : " + riga;
    std::string righe;
    for (std::size_t i = 0; i < tutto.size(); i += static_cast<std::size_t>(colonne))
        righe += tutto.substr(i, static_cast<std::size_t>(colonne)) + "\n";
    return righe;
}

TEST(RigaAlTerminale, AResizeWhileALineIsTypedLeavesOnePromptAndTheLine) {
    struct Ridimensionamento {
        int prima, dopo;
        std::string tasti;  // typed before the resize
        std::string dopoTasti;
        std::string riga;  // the line at the end
    };
    const std::string lettere = "abcdefghijklmnopqrstuvwxyzabcdefghij";
    const std::vector<Ridimensionamento> casi = {
        {80, 40, "abcdefghijklmnopqr", "z", "abcdefghijklmnopqrz"},
        {30, 80, lettere, SX + SX + "Z", "abcdefghijklmnopqrstuvwxyzabcdefghZij"},
        {40, 21, "abcdefghijklmnopqr" + SX + SX + SX, "Z", "abcdefghijklmnoZpqr"},
        // The cursor at the start: a move that stayed on one row now crosses one.
        {80, 20, "abcdefghijklmnopqrst\x01", "z", "zabcdefghijklmnopqrst"},
    };
    for (const Ridimensionamento& c : casi) {
        SCOPED_TRACE(std::to_string(c.prima) + " to " + std::to_string(c.dopo));
        Terminale t(RUBRICA_BIN, 30, c.prima);
        ASSERT_TRUE(t.aspetta("elta :"));
        t.invia("a");
        ASSERT_TRUE(t.aspetta("cognome :"));
        t.invia(c.tasti);
        t.calma();
        t.ridimensiona(30, c.dopo);
        t.calma();
        t.invia(c.dopoTasti);
        t.calma();
        std::string s = t.schermo();
        EXPECT_EQ(occorrenze(s, "aggiungi c"), 1) << cornice(s);
        EXPECT_NE(s.find(":\n\n" + inRighe(c.riga, c.dopo) + "\n"), std::string::npos)
            << cornice(s);
        if (c.riga.size() < 30 && c.dopo >= 40) {
            t.invia("\r");
            finisciEMostra(t, c.riga);
        }
    }
}

TEST(RigaAlTerminale, CtrlCInAWrappedLineLeavesTheShellARowBelowIt) {
    Terminale t(RUBRICA_BIN, 30, 20);
    ASSERT_TRUE(t.aspetta("elta :"));
    t.invia("a");
    ASSERT_TRUE(t.aspetta("\nnome :"));
    t.invia(std::string(30, 'q') + "\x01");  // three rows, the cursor on the first
    t.calma();
    std::string prima = t.schermo();
    t.invia("\x03");
    t.fine();
    t.scriviSulTerminale("$ ");
    std::string dopo = t.schermo();
    // The line's rows are all still there, and the shell's prompt stands
    // alone on the row after the last of them.
    std::string riga = std::string(13, 'q') + "\n" + std::string(17, 'q') + "\n";
    EXPECT_NE(dopo.find(riga + "$\n"), std::string::npos) << cornice(dopo);
}

TEST(RigaAlTerminale, WithTheUsersEchoOffNothingTypedIsShown) {
    Terminale t(std::vector<std::string>{RUBRICA_BIN}, Terminale::RIGHE, Terminale::COLONNE, ECHO);
    ASSERT_TRUE(t.aspetta(PROMPT_MENU));
    // A paste at the menu, as well as typing at the prompts.
    t.invia("arossi\rmario\r5\r");
    ASSERT_TRUE(t.aspetta("Contatto aggiunto!!!")) << cornice(t.schermo());
    std::string s = t.schermo();
    EXPECT_EQ(s.find("rossi"), std::string::npos) << cornice(s);
    EXPECT_EQ(s.find("mario"), std::string::npos) << cornice(s);
    EXPECT_NE(s.find("telefonico : 5\n"), std::string::npos) << cornice(s);  // numbers are ours
    // The addition's screen again: its prompts are on the screen already.
    t.invia("ka");
    ASSERT_TRUE(t.aspettaRisposta("aggiungi cognome :"));
    t.invia("Ver" + SX + "x\r");
    ASSERT_TRUE(t.aspettaRisposta("aggiungi nome :"));
    EXPECT_EQ(t.schermo().find("Vexr"), std::string::npos) << cornice(t.schermo());
    t.invia("anna\r2\rkv");
    ASSERT_TRUE(t.aspetta("Cognome : vexr")) << cornice(t.schermo());
}

TEST(RigaAlTerminale, CtrlZInTheMiddleOfALineShowsItAgainOnResuming) {
    Terminale t;
    alCognome(t);
    pid_t gruppo = t.lavoro();
    t.invia("rosi" + SX);
    t.calma();
    std::string prima = t.schermo();
    t.invia("\x1a");
    t.calma(300);
    EXPECT_TRUE(stesseImpostazioni(t.impostazioni(), t.iniziali()));
    // The shell writes over the screen while the program is stopped.
    t.scriviSulTerminale("[1]+  Stopped   rubrica\r\n$ fg\r\n");
    kill(-gruppo, SIGCONT);
    t.calma(300);
    ASSERT_EQ(t.schermo(), prima) << cornice(t.schermo());
    EXPECT_TRUE(inModoTasti(t.impostazioni()));
    t.invia("s\r");  // the cursor is where it was, before the "i"
    ASSERT_TRUE(t.aspetta("aggiungi cognome : rossi\n")) << cornice(t.schermo());
    finisciEMostra(t, "rossi");
}

TEST(RigaAlTerminale, CtrlLDrawsTheScreenAgainWithTheLineAndTheCursorWhereItWas) {
    Terminale t;
    alCognome(t);
    t.invia("rosi" + SX);
    t.calma();
    std::string prima = t.schermo();
    t.scriviSulTerminale("\x1b[5;1Hsomething else wrote here\r\n\r\nand here");
    ASSERT_NE(t.schermo(), prima);
    t.invia("\x0c");
    t.calma();
    ASSERT_EQ(t.schermo(), prima) << cornice(t.schermo());
    t.invia("s\r");
    finisciEMostra(t, "rossi");
}

TEST(RigaAlTerminale, ACharacterWhoseBytesArriveApartIsOneCharacter) {
    Terminale t;
    alCognome(t);
    t.invia("\xc3");
    t.calma(100);  // far longer than an escape sequence may take
    t.invia("\xa8");
    ASSERT_TRUE(t.aspetta("cognome : ?")) << cornice(t.schermo());  // one glyph, non-ASCII
    t.invia("\x7f");  // takes the whole character: nothing is left of it
    t.calma();
    EXPECT_NE(t.schermo().find("aggiungi cognome :\n"), std::string::npos) << cornice(t.schermo());
    t.invia("rossi\r");
    finisciEMostra(t, "rossi");
}

TEST(RigaAlTerminale, AnEscapeSequenceSplitBy100Or150MsIsStillOneKey) {
    // Over a slow link an arrow's bytes come apart: Left must not be read as
    // Esc (which clears the line) and then "[D" typed.
    // The program waits 200 ms from when it read the Esc: a run where this
    // busy machine held the test back for longer tells nothing, and is
    // tried again.
    for (int ms : {100, 150}) {
        SCOPED_TRACE(ms);
        for (int prova = 1;; ++prova) {
            Terminale t;
            alCognome(t);
            t.invia("abc");
            ASSERT_TRUE(t.aspetta("cognome : abc"));
            auto prima = std::chrono::steady_clock::now();
            t.invia("\x1b");
            usleep(static_cast<useconds_t>(ms) * 1000);
            t.invia("[DX\r");
            if (std::chrono::steady_clock::now() - prima > std::chrono::milliseconds(190) &&
                prova < 50)
                continue;
            finisciEMostra(t, "abxc");
            break;
        }
    }
}

TEST(RigaAlTerminale, ANameAsLongAsTheBufferIsRefusedWithoutOverflowingIt) {
    // 99 and 100 characters: the name buffer holds 100 bytes. Under
    // AddressSanitizer a byte written past it ends the program.
    for (std::size_t n : {99, 100, 101}) {
        SCOPED_TRACE(n);
        Terminale t;
        alCognome(t);
        t.invia(std::string(n, 'a') + "\r");
        ASSERT_TRUE(t.aspetta("Dimenisone non consentita. Ripeti!!")) << cornice(t.schermo());
        t.invia("rossi\r");
        finisciEMostra(t, "rossi");
    }
}

TEST(RigaAlTerminale, ASeveralLinePasteGoesEachLineToItsOwnRead) {
    Terminale t;
    ASSERT_TRUE(t.aspetta(PROMPT_MENU));
    t.invia("arossi\rmario\r5\rkabianchi\rluigi\r7\rkv");
    ASSERT_TRUE(t.aspetta("Cognome : bianchi")) << cornice(t.schermo());
    t.invia("k");
    // The whole contact: its rows may come in more than one read.
    ASSERT_TRUE(t.aspetta("Cognome : rossi\n        Nome : mario\n        Cellulare : 5\n"))
        << cornice(t.schermo());
}

TEST(RigaAlTerminale, A64KiBPasteIsJudgedWholeAndLeaksNothing) {
    Terminale t;
    alCognome(t);
    t.segna();
    t.invia(std::string(std::size_t{64} * 1024, 'a') + "\rverdi\r");
    ASSERT_TRUE(t.aspetta("aggiungi nome :")) << cornice(t.schermo());
    std::string uscita = t.nuovi();
    EXPECT_EQ(occorrenze(uscita, "Dimenisone non consentita. Ripeti!!"), 1);
    EXPECT_EQ(occorrenze(uscita, "Ci sono caratteri"), 0);
    finisciEMostra(t, "verdi");
}

TEST(RigaAlTerminale, AccentedLettersCountOneEachAndAreRefusedAsCharacters) {
    Terminale t;
    alCognome(t);
    std::string venti;
    for (int i = 0; i < 20; ++i)
        venti += "\xc3\xa8";
    t.invia(venti + "\r");
    ASSERT_TRUE(t.aspetta("Ci sono caratteri non consentiti.Ripeti!!")) << cornice(t.schermo());
    EXPECT_EQ(t.schermo().find("Dimenisone"), std::string::npos);
    t.invia("gialli\r");
    finisciEMostra(t, "gialli");
}

TEST(RigaAlTerminale, EndOfFileOnAnEmptyLineEndsTheInput) {
    Terminale t;
    alCognome(t);
    t.invia("ab\x04\x7f\x7f\x04");  // Ctrl-D deletes nothing at the end, then ends an empty line
    int stato = t.fine();
    ASSERT_TRUE(WIFEXITED(stato)) << stato;
    EXPECT_EQ(WEXITSTATUS(stato), 2);
    EXPECT_TRUE(stesseImpostazioni(t.impostazioni(), t.iniziali()));
}

}  // namespace

}  // namespace test_riga_terminale
