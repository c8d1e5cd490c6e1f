// Every way out of the program at a terminal, and the mixes of terminal,
// pipe and file: the screen stays as it was, the terminal gets its own
// colours and settings back, and what reaches a file is plain text.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "aiuti_terminale.h"
#include "provvisorio.h"
#include "pty.h"

namespace test_uscite {

namespace {

const char* const RESET = "\x1b[0m";
// The colours given back, then the cursor on a fresh row, and the window
// below erased in the terminal's own colours.
const std::string CONGEDO = std::string(RESET) + "\r\n\x1b[J";

bool finisceCon(const std::string& testo, const std::string& fine) {
    return testo.size() >= fine.size() &&
           testo.compare(testo.size() - fine.size(), fine.size(), fine) == 0;
}

// What the shell writes next starts a row of its own, in the terminal's own
// colours.
void ilPromptDellaShellHaIColoriDelTerminale(Terminale& t) {
    t.scriviSulTerminale("$ ");
    t.calma(50);
    int r = -1;
    for (int i = 0; i < Terminale::RIGHE; ++i)
        if (t.riga(i) == "$") r = i;
    ASSERT_GE(r, 0) << cornice(t.schermo());
    EXPECT_EQ(t.primoPiano(r, 0), -1);
    EXPECT_EQ(t.sfondo(r, 0), -1);
}

struct ModoDiUscita {
    const char* nome;
    std::string tasti;  // at the surname prompt, or empty for a signal
    int segnale;
    int stato;  // exit status, or -1 for death by the signal
};

TEST(Uscite, EveryWayOutGivesTheColoursBackLastAndLeavesTheScreenAsItWas) {
    const std::vector<ModoDiUscita> modi = {
        {"leaving with e", "e", 0, 1}, {"end of input", "a\x04", 0, 2}, {"Ctrl-C", "\x03", 0, -1},
        {"SIGTERM", "", SIGTERM, -1},  {"SIGQUIT", "", SIGQUIT, -1},    {"SIGHUP", "", SIGHUP, -1},
    };
    for (const ModoDiUscita& m : modi) {
        SCOPED_TRACE(m.nome);
        Terminale t;
        ASSERT_TRUE(t.aspetta(PROMPT_MENU));
        if (m.tasti.size() > 1) {
            t.invia(m.tasti.substr(0, 1));
            ASSERT_TRUE(t.aspetta("aggiungi cognome :"));
        }
        t.calma();
        int sotto = ultimaRigaScritta(t) + 1;
        std::string prima = istantaneaSopra(t, sotto);
        if (m.segnale != 0) {
            kill(-t.lavoro(), m.segnale);
        } else {
            t.invia(m.tasti.substr(m.tasti.size() - 1));
        }
        int stato = t.fine();
        if (m.stato >= 0) {
            ASSERT_TRUE(WIFEXITED(stato)) << stato;
            EXPECT_EQ(WEXITSTATUS(stato), m.stato);
        } else {
            ASSERT_TRUE(WIFSIGNALED(stato)) << stato;
        }
        EXPECT_TRUE(finisceCon(t.grezzo(), CONGEDO)) << ::testing::PrintToString(t.grezzo());
        EXPECT_EQ(istantaneaSopra(t, sotto), prima);
        EXPECT_EQ(celleColorateDa(t, sotto), 0);
        EXPECT_TRUE(stesseImpostazioni(t.impostazioni(), t.iniziali()));
        ilPromptDellaShellHaIColoriDelTerminale(t);
    }
}

// Whatever is open over the screen when the program stops or ends (F7's
// list, a question on the row below, a search in the prompt's place) is
// taken off it: the terminal shows the screen as it was under the mode,
// the prompt and the line as they stand, and the shell's prompt on a fresh
// row below them in the terminal's own colours. After fg the mode is drawn
// again. Tab's listing stays, as the screen it left.
TEST(Uscite, UnderAnyModeAStopOrAnEndLeavesTheScreenWithoutIt) {
    struct Modo {
        const char* nome;
        std::string scelta;  // the menu's key
        std::string riga;    // typed first
        std::string apri;    // the keys that open it
        std::string segno;   // what it shows
        bool sopra;          // drawn over the screen
    };
    const std::vector<Modo> modi = {
        {"F7's list", "a", "ro", "\x1b[18~", "2: bianchi", true},
        {"F2's question", "a", "ro", "\x1bOQ", "Copia fino al carattere:", true},
        {"F4's question", "a", "ro", "\x1bOS", "Cancella fino al carattere:", true},
        {"F9's question", "a", "ro", "\x1b[20~", "Numero della riga:", true},
        {"a search", "a", "rossini", "\x12ross", "(reverse-i-search)`ross': rossini", true},
        {"Tab's listing", "c", "", "\t\t", "bianchi  rossini  verdi", false},
    };
    struct Via {
        const char* nome;
        std::string tasto;
        int segnale;
    };
    const std::vector<Via> vie = {
        {"Ctrl-Z, then fg", "\x1a", 0}, {"Ctrl-C", "\x03", 0},     {"Ctrl-\\", "\x1c", 0},
        {"SIGTERM", "", SIGTERM},       {"a hang-up", "", SIGHUP},
    };
    for (const Modo& m : modi) {
        for (const Via& v : vie) {
            SCOPED_TRACE(std::string(m.nome) + ", " + v.nome);
            Terminale t;
            ASSERT_TRUE(t.aspetta(PROMPT_MENU));
            int presenti = 0;
            for (const char* cognome : {"rossini", "verdi", "bianchi"}) {
                t.invia(std::string("a") + cognome + "\rmario\r1\rx");
                ASSERT_TRUE(t.aspetta("contatti presenti : " + std::to_string(++presenti)));
            }
            t.invia(m.scelta + m.riga);
            // The operation's prompt with the line typed (rows are read
            // without the spaces that end them).
            const std::string invito =
                m.riga.empty() ? "cognome del contatto :" : "cognome : " + m.riga;
            ASSERT_TRUE(t.aspetta(invito)) << cornice(t.schermo());
            if (!m.sopra) {
                t.invia(m.apri);
                ASSERT_TRUE(t.aspetta(m.segno)) << cornice(t.schermo());
            }
            t.calma();
            int sotto = ultimaRigaScritta(t) + 1;
            std::string senzaModo = istantaneaSopra(t, sotto);
            if (m.sopra) {
                t.invia(m.apri);
                ASSERT_TRUE(t.aspetta(m.segno)) << cornice(t.schermo());
                t.calma();
            }
            std::string conModo = istantanea(t);
            if (v.segnale != 0) {
                kill(-t.lavoro(), v.segnale);
            } else {
                t.invia(v.tasto);
            }
            bool stop = v.tasto == "\x1a";
            if (!stop) {
                int stato = t.fine();
                ASSERT_TRUE(WIFSIGNALED(stato)) << stato;
            }
            ASSERT_TRUE(finche(t, [&] { return finisceCon(t.grezzo(), CONGEDO); }))
                << ::testing::PrintToString(t.grezzo().substr(t.grezzo().size() - 80));
            EXPECT_EQ(istantaneaSopra(t, sotto), senzaModo) << cornice(t.schermo());
            EXPECT_EQ(celleColorateDa(t, sotto), 0) << cornice(t.schermo());
            EXPECT_EQ(t.schermo().find(m.sopra ? m.segno : "\x01"), std::string::npos)
                << cornice(t.schermo());
            ilPromptDellaShellHaIColoriDelTerminale(t);
            if (stop) {
                kill(-t.lavoro(), SIGCONT);
                EXPECT_TRUE(finche(t, [&] { return istantanea(t) == conModo; }))
                    << cornice(t.schermo());
            }
        }
    }
}

TEST(Uscite, CtrlZGivesTheColoursBackAndFgDrawsTheScreenAgainInOurs) {
    Terminale t;
    ASSERT_TRUE(t.aspetta(PROMPT_MENU));
    t.calma();
    std::string prima = istantanea(t);
    int sotto = ultimaRigaScritta(t) + 1;
    std::string sopra = istantaneaSopra(t, sotto);
    t.invia("\x1a");
    t.calma(300);
    EXPECT_TRUE(finisceCon(t.grezzo(), CONGEDO)) << ::testing::PrintToString(t.grezzo());
    EXPECT_EQ(istantaneaSopra(t, sotto), sopra);
    EXPECT_EQ(celleColorateDa(t, sotto), 0);
    ilPromptDellaShellHaIColoriDelTerminale(t);
    kill(-t.lavoro(), SIGCONT);
    t.calma(200);
    EXPECT_EQ(istantanea(t), prima);  // the shell's "$" is gone, with no key pressed
    int sbagliate = 0;
    for (int r = 0; r < Terminale::RIGHE; ++r)
        for (int c = 0; c < Terminale::COLONNE; ++c)
            if (t.primoPiano(r, c) != 4 || t.sfondo(r, c) != 15) ++sbagliate;
    EXPECT_EQ(sbagliate, 0) << "cells not blue on bright white after fg";
    lasciaConE(t);
}

// A second stop, from outside this time (kill -TSTP from another shell),
// after Ctrl-Z and fg: the terminal gets its own colours back again.
TEST(Uscite, ASecondStopFromOutsideGivesTheColoursBackToo) {
    Terminale t;
    ASSERT_TRUE(t.aspetta(PROMPT_MENU));
    t.calma();
    std::string prima = istantanea(t);
    t.invia("\x1a");
    ASSERT_TRUE(finche(t, [&] { return finisceCon(t.grezzo(), CONGEDO); }));
    kill(-t.lavoro(), SIGCONT);
    ASSERT_TRUE(finche(t, [&] { return istantanea(t) == prima; })) << cornice(t.schermo());
    t.segna();
    kill(-t.lavoro(), SIGTSTP);
    ASSERT_TRUE(finche(t, [&] { return finisceCon(t.grezzo(), CONGEDO); }))
        << ::testing::PrintToString(t.grezzo().substr(t.grezzo().size() - 60));
    ilPromptDellaShellHaIColoriDelTerminale(t);
    kill(-t.lavoro(), SIGCONT);
    ASSERT_TRUE(finche(t, [&] { return istantanea(t) == prima; })) << cornice(t.schermo());
    lasciaConE(t);
}

// Output another program suspended (tcflow(TCOOFF)) is resumed on the way
// out: the goodbye (the colours, a fresh row) reaches the terminal. The
// program's input is a pipe, so that nothing of the terminal's is read.
TEST(Uscite, OutputSuspendedByAnotherProgramIsResumedOnTheWayOut) {
    Terminale t({"/bin/sh", "-c", std::string("tail -f /dev/null | exec ") + RUBRICA_BIN},
                Terminale::RIGHE, Terminale::COLONNE);
    ASSERT_TRUE(t.aspetta(PROMPT_MENU));
    t.calma();
    t.sospendiUscita();
    kill(-t.lavoro(), SIGTERM);
    ASSERT_TRUE(finche(t, [&] { return finisceCon(t.grezzo(), CONGEDO); }))
        << ::testing::PrintToString(t.grezzo().substr(t.grezzo().size() - 60));
}

TEST(Uscite, AfterSIGSTOPAndAShellResettingTheTerminalOneKeyRedrawsWithoutEnter) {
    Terminale t;
    ASSERT_TRUE(t.aspetta(PROMPT_MENU));
    kill(-t.lavoro(), SIGSTOP);
    t.calma(200);
    t.imposta(t.iniziali());  // the shell puts its own modes back
    kill(-t.lavoro(), SIGCONT);
    t.calma(200);
    EXPECT_TRUE(inModoTasti(t.impostazioni()));
    t.segna();
    t.invia("x");
    EXPECT_EQ(occorrenze(t.nuovi(), "GESTIONE"), 1);
    lasciaConE(t);
}

TEST(Uscite, AnArrowAtTheLastPauseOfAListingBringsBackOneMenu) {
    Terminale t;
    aggiungiContatto(t, "rossi", "anna", "7", 1);
    t.invia("v");
    ASSERT_TRUE(t.aspetta("Premere un tasto per continuare"));
    t.segna();
    t.invia("\x1b[B");
    EXPECT_EQ(occorrenze(t.nuovi(), "GESTIONE"), 1);
    lasciaConE(t);
}

TEST(Uscite, ASequenceSplitAcrossReadsIsStillOneKey) {
    Terminale t;
    ASSERT_TRUE(t.aspetta(PROMPT_MENU));
    t.segna();
    t.invia("\x1b");
    usleep(10000);
    t.invia("[A");  // Up: its two codes redraw twice; no "[" or "A" is taken
    std::string ridisegni = t.nuovi();
    EXPECT_EQ(occorrenze(ridisegni, "GESTIONE"), 2);
    EXPECT_EQ(ridisegni.find("aggiungi cognome"), std::string::npos);
    lasciaConE(t);
}

// A two-code press ends a wait with its first code and gives its second to
// the next read, as on the console; a one-code press ends the wait alone.
TEST(Uscite, RxvtModifiedKeysEndEveryWaitForAKey) {
    for (std::string tasto : {"\x1bOa", "\x1b[28~", "\x1bx", "\x1b[7^", "\x1b[c"}) {
        SCOPED_TRACE(::testing::PrintToString(tasto));
        Terminale t;
        ASSERT_TRUE(t.aspetta(PROMPT_MENU));
        t.invia("arossi\ranna\r7\r");
        ASSERT_TRUE(t.aspetta("Contatto aggiunto!!!"));
        t.segna();
        t.invia(tasto);  // after an addition
        EXPECT_NE(t.nuovi().find("contatti presenti : 1"), std::string::npos);
        t.invia("crossi\r");
        ASSERT_TRUE(t.aspetta("Cognome : rossi"));
        t.segna();
        t.invia(tasto);  // at a match
        std::string dopo = t.nuovi();
        EXPECT_NE(dopo.find("Contatti trovati : 1"), std::string::npos);
        if (dopo.find(PROMPT_MENU) == std::string::npos) t.invia(tasto);
        ASSERT_TRUE(t.aspetta(PROMPT_MENU));
        t.calma();
        t.invia("drossi\r");
        ASSERT_TRUE(t.aspetta("(s / n) ?"));
        t.invia("s");
        ASSERT_TRUE(t.aspetta("Contatto eliminato!!"));
        t.segna();
        t.invia(tasto);  // after a deletion
        EXPECT_NE(t.nuovi().find("contatti presenti : 0"), std::string::npos);
        lasciaConE(t);
    }
}

std::string leggiFile(const std::string& percorso) {
    std::ifstream f(percorso, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

TEST(Uscite, InputFromAPipeWithOutputAtATerminalClearsWithTheSequence) {
    Terminale t({"/bin/sh", "-c", std::string("printf 'xe' | ") + RUBRICA_BIN}, 40, 100);
    int stato = t.fine();
    ASSERT_TRUE(WIFEXITED(stato));
    EXPECT_EQ(WEXITSTATUS(stato), 1);
    EXPECT_EQ(occorrenze(t.grezzo(), "\x1b[H\x1b[2J"), 3);  // the colours', then two screens
    EXPECT_EQ(t.grezzo().find('\f'), std::string::npos);
    EXPECT_TRUE(finisceCon(t.grezzo(), CONGEDO));
}

// Started without standard input, errors or output, at a terminal: the end
// of input, or the output that cannot be written, at once (status 2), with
// no hang and the terminal's settings as they were. Without output, the
// one line says why on the terminal where errors still go there.
TEST(Uscite, ClosedStandardDescriptorsEndAtOnceAndLeaveTheTerminalAsItWas) {
    struct Caso {
        const char* redirezioni;
        bool avviso;
    };
    for (const Caso& c : {Caso{"<&-", false}, Caso{"<&- 2>&-", false}, Caso{">&-", true},
                          Caso{"2>&- >&-", false}}) {
        SCOPED_TRACE(c.redirezioni);
        Terminale t({"/bin/sh", "-c", std::string("exec ") + RUBRICA_BIN + " " + c.redirezioni}, 40,
                    100);
        int stato = t.fine();
        ASSERT_TRUE(WIFEXITED(stato)) << cornice(t.schermo());
        EXPECT_EQ(WEXITSTATUS(stato), 2);
        EXPECT_TRUE(stesseImpostazioni(t.impostazioni(), t.iniziali()));
        EXPECT_EQ(t.schermo().find("cannot write to standard output") != std::string::npos,
                  c.avviso)
            << cornice(t.schermo());
    }
}

TEST(Uscite, InputAtATerminalWithOutputToAFileWritesPlainText) {
    std::string nome = provvisorio("rubrica-log");
    int fd = mkstemp(nome.data());
    ASSERT_GE(fd, 0);
    close(fd);
    {
        Terminale t({"/bin/sh", "-c", std::string(RUBRICA_BIN) + " > " + nome}, 40, 100);
        ASSERT_TRUE(fileMostra(nome, PROMPT_MENU)) << "no menu in the output";
        t.invia("arossi\r");
        t.calma(200);
        // A resize and a stop are nothing to the file: no screen is drawn again there.
        t.ridimensiona(30, 90);
        kill(-t.lavoro(), SIGSTOP);
        t.calma(100);
        kill(-t.lavoro(), SIGCONT);
        t.calma(100);
        t.invia("anna\r7\rke");
        int stato = t.fine();
        // ...shown on the terminal all the same.
        EXPECT_NE(t.schermo().find("rossi"), std::string::npos) << cornice(t.schermo());
        ASSERT_TRUE(WIFEXITED(stato));
        EXPECT_EQ(WEXITSTATUS(stato), 1);
        EXPECT_TRUE(stesseImpostazioni(t.impostazioni(), t.iniziali()));
    }
    std::string log = leggiFile(nome);
    unlink(nome.c_str());
    // The names typed are echoed by the terminal, not written to the file.
    EXPECT_EQ(log.find("rossi"), std::string::npos);
    EXPECT_EQ(log.find("anna"), std::string::npos);
    EXPECT_EQ(occorrenze(log, "\f"), 3);  // menu, the addition, menu
    EXPECT_EQ(log.find('\x1b'), std::string::npos);
    EXPECT_NE(log.find("contatti presenti : 1"), std::string::npos);
}

}  // namespace

namespace {

TEST(Uscite, APasteIsAnsweredWithOneWriteNotOneAKey) {
    std::string nome = provvisorio("rubrica-strace");
    int fd = mkstemp(nome.data());
    ASSERT_GE(fd, 0);
    close(fd);
    {
        Terminale t({"strace", "-qq", "-e", "trace=write", "-o", nome, RUBRICA_BIN}, 40, 100);
        ASSERT_TRUE(t.aspetta(PROMPT_MENU));
        t.calma();
        int prima = occorrenze(leggiFile(nome), "write(1,");
        t.invia("arossi\ranna\r7\rkv");  // a whole addition and a listing, at once
        ASSERT_TRUE(t.aspetta("Premere un tasto")) << cornice(t.schermo());
        t.calma();
        int dopo = occorrenze(leggiFile(nome), "write(1,");
        EXPECT_LE(dopo - prima, 2) << "one write per wait that found nothing typed ahead";
        t.invia("ke");
        t.fine();
    }
    unlink(nome.c_str());
}

TEST(Uscite, KeysTypedAfterLeavingAreLeftForTheShell) {
    Terminale t({"/bin/sh", "-c", std::string(RUBRICA_BIN) + "; read -r dopo; echo \"DOPO=$dopo\""},
                40, 100);
    ASSERT_TRUE(t.aspetta(PROMPT_MENU));
    t.invia("arossi\ranna\r7\rkeciao\n");  // all at once, as a paste
    ASSERT_TRUE(t.aspetta("DOPO=ciao")) << cornice(t.schermo());
}

}  // namespace

}  // namespace test_uscite
