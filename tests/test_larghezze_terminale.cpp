// Characters whose width terminals disagree on, at a real terminal: the
// program asks the terminal where its cursor stands (ESC [ 6 n) the first
// time one is drawn, and loses no key to the asking, whether the terminal
// answers, answers late, or never does.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "aiuti_terminale.h"
#include "pty.h"

namespace test_larghezze_terminale {

namespace {

const std::string CHIEDI = "\x1b[6n";
const std::string INIZIO = "\x1b[H", FINE = "\x1b[F";

// The row of the surname's prompt, as UTF-8, from the prompt on.
std::string rigaDelCognome(Terminale& t) {
    for (int r = 0; r < t.righe(); ++r) {
        std::string riga = t.rigaUtf8(r);
        std::size_t dove = riga.find("aggiungi cognome :");
        if (dove != std::string::npos) return riga.substr(dove);
    }
    return "";
}

// Waits until the prompt's row reads `attesa`.
bool rigaMostra(Terminale& t, const std::string& attesa) {
    return finche(t, [&] { return rigaDelCognome(t) == attesa; });
}

// Waits until the program has asked `volte` times in all.
bool chiesto(Terminale& t, int volte) {
    return finche(t, [&] { return occorrenze(t.grezzo(), CHIEDI) >= volte; });
}

const std::vector<std::string> CONTESI = {
    "\xf0\x9f\x91\xa9\xe2\x80\x8d\xf0\x9f\x92\xbb",  // woman, ZWJ, laptop
    "\xf0\x9f\x91\x8d\xf0\x9f\x8f\xbd",              // thumbs up, skin tone
    "\xf0\x9f\x87\xae\xf0\x9f\x87\xb9",              // the Italian flag
    "\xe2\x9d\xa4\xef\xb8\x8f",                      // heart, emoji presentation
    "\xc3\xa8",                                      // è, East Asian ambiguous
};

}  // namespace

TEST(Larghezze, AtATerminalThatAnswersTheLineStandsAsTypedAndEachIsAskedOnce) {
    for (const std::string& c : CONTESI) {
        SCOPED_TRACE(c);
        Terminale t;
        alCognome(t);
        std::string tasti = "a" + c;
        tasti += "bc" + INIZIO + "X";
        t.invia(tasti);
        std::string riga = "aggiungi cognome : Xa" + c;
        riga += "bc";
        ASSERT_TRUE(rigaMostra(t, riga)) << rigaDelCognome(t);
        // Asked once, before and after the character: the same one again,
        // anywhere in the line, is not asked about.
        EXPECT_EQ(occorrenze(t.grezzo(), CHIEDI), 2);
        t.invia(FINE + c);
        riga += c;
        ASSERT_TRUE(rigaMostra(t, riga));
        EXPECT_EQ(occorrenze(t.grezzo(), CHIEDI), 2);
    }
}

TEST(Larghezze, OneAmbiguousLetterAnswersForAllOfThem) {
    Terminale t;
    alCognome(t);
    t.invia("\xc3\xa8");  // è
    ASSERT_TRUE(chiesto(t, 2));
    t.invia("\xc3\xa0\xc3\xb2");  // à, ò
    ASSERT_TRUE(rigaMostra(t, "aggiungi cognome : \xc3\xa8\xc3\xa0\xc3\xb2"));
    EXPECT_EQ(occorrenze(t.grezzo(), CHIEDI), 2);
}

TEST(Larghezze, ATerminalThatNeverAnswersCostsOneWaitAndLosesNoKey) {
    Terminale t;
    t.risponde = false;
    alCognome(t);
    t.invia(CONTESI[1]);
    ASSERT_TRUE(chiesto(t, 2));
    // Typed while the program waits for the answer: kept, in order.
    t.invia("ab" + INIZIO + "X" + FINE + CONTESI[2] + "z");
    ASSERT_TRUE(rigaMostra(t, "aggiungi cognome : X" + CONTESI[1] + "ab" + CONTESI[2] + "z"))
        << rigaDelCognome(t);
    // Nothing more is asked in this run.
    const std::string riga = "aggiungi cognome : X" + CONTESI[1] + "ab" + CONTESI[2] + "z";
    t.invia(CONTESI[0]);
    ASSERT_TRUE(rigaMostra(t, riga + CONTESI[0])) << rigaDelCognome(t);
    t.invia("\x7f");
    ASSERT_TRUE(rigaMostra(t, riga)) << rigaDelCognome(t);
    EXPECT_EQ(occorrenze(t.grezzo(), CHIEDI), 2);
}

TEST(Larghezze, AnswersAmongKeysAreNoKeysAndLateOnesAreDropped) {
    const std::string F3 = "\x1bOR";
    Terminale t;
    t.risponde = false;
    aggiungiContatto(t, "rossi", "mario", "5", 1);
    alCognome(t);
    // The answers come between keys typed at the same time: the keys are
    // kept in order, the answers (the cells a terminal that agrees with
    // the tables gives) are no key.
    t.invia("a" + CONTESI[1]);
    ASSERT_TRUE(chiesto(t, 2));
    t.invia("b\x1b[12;29Rc\x1b[12;33Rd");
    ASSERT_TRUE(rigaMostra(t, "aggiungi cognome : a" + CONTESI[1] + "bcd")) << rigaDelCognome(t);
    // F3 still copies from the line before: the same shape as an answer.
    t.invia("\x7f\x7f\x7f\x7f\x7f" + F3);
    ASSERT_TRUE(rigaMostra(t, "aggiungi cognome : rossi")) << rigaDelCognome(t);
    t.invia("\x15");  // the line emptied by the kill key
    ASSERT_TRUE(rigaMostra(t, "aggiungi cognome :"));
    // Another character, not answered in time: the answers that come later
    // are no F3 with modifiers, which would copy "ossi" here.
    t.invia(CONTESI[2]);
    ASSERT_TRUE(chiesto(t, 4));
    ASSERT_TRUE(rigaMostra(t, "aggiungi cognome : " + CONTESI[2]));
    t.invia("\x1b[12;28R\x1b[12;30Rz");
    ASSERT_TRUE(rigaMostra(t, "aggiungi cognome : " + CONTESI[2] + "z")) << rigaDelCognome(t);
}

}  // namespace test_larghezze_terminale
