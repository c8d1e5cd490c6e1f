// Whole sessions through pipes, compared byte for byte.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <random>

#include "attesi.h"
#include "processo.h"
#include "provvisorio.h"

using namespace std::string_literals;

namespace {

// An end by a signal gives -1, a value no exit status can have, so a crash fails a comparison with
// 1 or 2 instead of passing for one of them.
int codiceUscita(const Esito& e) { return WIFEXITED(e.stato) ? WEXITSTATUS(e.stato) : -1; }

// Three contacts with one surname: zoe added first, xena last (the head).
const std::string TRE_ROSSI =
    aggiunta("rossi", "zoe", "3") + aggiunta("rossi", "yara", "2") + aggiunta("rossi", "xena", "1");
// The output expected while TRE_ROSSI is typed, up to the menu that counts three contacts. The
// numbers go 3, 2, 1 because that is the order of the additions there, so the two must be changed
// together.
std::string dopoTreRossi() {
    return menuCon(0) + schermoAggiunta(0, "3") + menuCon(1) + schermoAggiunta(1, "2") +
           menuCon(2) + schermoAggiunta(2, "1") + menuCon(3);
}

}  // namespace

// Status 1 is what leaving with the menu key gives; 2, checked further down, is for input that
// ends or output that fails.
TEST(Menu, FirstScreenThenLeaveWithStatusOne) {
    Esito e = esegui("e");
    EXPECT_EQ(e.uscita, menuCon(0));
    EXPECT_EQ(codiceUscita(e), 1);
}

TEST(Menu, UpperCaseELeavesToo) {
    Esito e = esegui("E");
    EXPECT_EQ(e.uscita, menuCon(0));
    EXPECT_EQ(codiceUscita(e), 1);
}

// The closing "e" is a literal of its own because e is a hexadecimal digit: written straight after
// \x1b it would be read as part of the escape.
TEST(Menu, KeysThatAreNoChoiceRedrawSilently) {
    // Letters, digits, space, tab, a byte above 127, Enter, ESC: each one redraws.
    Esito e = esegui(std::string("x1 \t\xe8\n\x1b") + "e");
    std::string atteso;
    // Eight menus: the first screen and one for each of the seven keys. The "e" leaves without
    // drawing another.
    for (int i = 0; i < 8; ++i)
        atteso += menuCon(0);
    EXPECT_EQ(e.uscita, atteso);
    EXPECT_EQ(codiceUscita(e), 1);
}

// Each upper-case choice is followed by a k that dismisses the message. With no contacts, C and D
// show the message at once and ask for no surname, so the k is not taken as typed text.
TEST(Menu, UpperCaseChoicesWorkAsLowerCase) {
    Esito e = esegui("VkCkDke");
    // The listing's message ends in two exclamation marks, that of search and deletion in three.
    // The comparison is byte for byte, so they stay two strings.
    std::string vuota2 = "\n\n\tLista vuota!!";
    std::string vuota3 = "\n\n\tLista vuota!!!";
    EXPECT_EQ(e.uscita, menuCon(0) + intestazione(0) + vuota2 + menuCon(0) + intestazione(0) +
                            vuota3 + menuCon(0) + intestazione(0) + vuota3 + menuCon(0));
}

TEST(Menu, EndOfInputAtEveryKindOfReadEndsTheProgramWithStatusTwo) {
    // Each input stops at one kind of read; the output must end with what
    // that read shows, once: no loop, nothing after it.
    struct Caso {
        const char* dove;
        std::string ingresso;
        // What the output must end with. Since it is compared with the very last bytes, a second
        // prompt or a redraw after it makes the case fail.
        std::string coda;
    };
    // One whole contact without the key that dismisses "Contatto aggiunto", so a case can stop
    // right there or go on with "k". In the pause case the last character of PAUSA is cut off, as
    // it belongs to the output that follows the key, and no key comes.
    const std::string uno = "arossi\nmario\n1\n";
    for (const Caso& c : {
             Caso{"menu key", "", "digita la scelta : "},
             Caso{"key after adding", uno, "\n\n\tContatto aggiunto!!!"},
             Caso{"surname", "a", "\taggiungi cognome : "},
             Caso{"surname after a refusal", "a1\n", "Ripeti!!\n"},
             Caso{"given name", "arossi\n", "\taggiungi nome : "},
             Caso{"number", "arossi\nmario\n", "\tinserisci numero telefonico : "},
             Caso{"number half typed", "arossi\nmario\n12", "\tinserisci numero telefonico : 12"},
             Caso{"number asked again", "arossi\nmario\n0\n",
                  "0\n\tinserisci numero telefonico : "},
             Caso{"pause", uno + "kv", PAUSA.substr(0, PAUSA.size() - 1)},
             Caso{"confirmation", uno + "kdrossi\n", "(s / n) ? "},
             Caso{"confirmation after other keys", uno + "kdrossi\nxyz", "(s / n) ? "},
             Caso{"key after deletion", uno + "kdrossi\ns", "eliminato!!"},
             Caso{"search surname", uno + "kc", "del contatto : "},
             Caso{"key after a match", uno + "kcrossi\n", "\tCellulare : 1\n\n\t"},
             Caso{"key on empty list", "v", "\n\n\tLista vuota!!"},
         }) {
        SCOPED_TRACE(c.dove);
        Esito e = esegui(c.ingresso, 30000);
        EXPECT_EQ(codiceUscita(e), 2);
        // An assertion, because with a shorter output the unsigned subtraction below would wrap
        // round and substr would throw.
        ASSERT_GE(e.uscita.size(), c.coda.size());
        EXPECT_EQ(e.uscita.substr(e.uscita.size() - c.coda.size()), c.coda);
    }
}

TEST(Menu, HostileBytesNeverCrashOrHang) {
    // A fixed seed: the standard defines this generator's sequence, so a failing run can be
    // repeated with the same bytes.
    std::mt19937 caso(1234);
    std::string casuale(1 << 20, '\0');
    for (char& c : casuale)
        c = static_cast<char>(caso());
    // The two strings of a million zero bytes and random bytes are built by length, and the last
    // literal has the s suffix, because a string made from a plain char pointer would stop at its
    // first zero byte: "a\0\0..." would shrink to "a".
    for (const std::string& ingresso :
         {casuale, std::string(1 << 20, '\0'), "a" + std::string(1 << 20, 'z') + "\n",
          "arossi\n" + std::string(1 << 20, '\x1b'), "a\0\0\n\x1b[A\n\xff\xfe\n"s}) {
        Esito e = esegui(ingresso, 20000);
        ASSERT_TRUE(WIFEXITED(e.stato));
        // Both statuses are right here: the bytes may happen to hold an "e" while the menu is
        // waiting, which leaves with 1, or run out first, which gives 2.
        EXPECT_TRUE(WEXITSTATUS(e.stato) == 1 || WEXITSTATUS(e.stato) == 2);
    }
}

TEST(Menu, OutputIsShownBeforeWaitingForInput) {
    // The pipe stays open: the program must have shown the prompt it waits
    // on, and nothing more.
    Esito e = esegui("a", 30000, true, "cognome : ");
    // The input has not ended, so text the program held back until its exit would be absent here.
    // The exact comparison also catches anything shown beyond the prompt.
    EXPECT_EQ(e.uscita,
              menuCon(0) + intestazione(0) + "\n\n\tNuovo contatto : \n\n\taggiungi cognome : ");
}

TEST(Aggiungi, ContactIsStoredInLowerCaseAndCounted) {
    // After the addition, v lists, k answers the pause and e leaves. The header is expected twice
    // before the contact: once for the choice and once for the contact's own screen.
    Esito e = esegui(aggiunta("De Rossi", "MARIO", "123") + "vke");
    EXPECT_EQ(e.uscita, menuCon(0) + schermoAggiunta(0, "123") + menuCon(1) + intestazione(1) +
                            intestazione(1) + mostrato("de rossi", "mario", "123") + PAUSA +
                            menuCon(1));
}

TEST(Aggiungi, NumberIsAskedAgainUntilAboveZero) {
    // 0, a negative number, a lone "-" and an empty entry are all asked again, silently.
    Esito e = esegui("arossi\nmario\n0\n-42\n-\n\n7\nke");
    // Five prompts for five entries. The numbers are echoed even through a pipe, while the names
    // are not, and the empty entry appears as "0".
    std::string prompt = "\tinserisci numero telefonico : ";
    EXPECT_EQ(e.uscita, menuCon(0) + intestazione(0) +
                            "\n\n\tNuovo contatto : \n\n\taggiungi cognome : \taggiungi nome : " +
                            prompt + "0\n" + prompt + "-42\n" + prompt + "-\n" + prompt + "0\n" +
                            prompt + "7\n" + "\n\n\tContatto aggiunto!!!" + menuCon(1));
}

TEST(Aggiungi, RefusedNamesAreTypedAgainWithoutPrompt) {
    std::string trenta(30, 'a');
    // The first "a" is the menu choice, so the line end after it is an empty surname, refused with
    // the same message as the thirty letters. "rossi1" and "ma.rio" have an allowed length and are
    // refused for the digit and the dot. A refusal repeats the same question: after "ma.rio" the
    // surname is not asked again.
    Esito e = esegui("a\n" + trenta + "\nrossi1\nrossi\nma.rio\nmario\n5\nke");
    EXPECT_EQ(e.uscita, menuCon(0) + intestazione(0) +
                            "\n\n\tNuovo contatto : \n\n\taggiungi cognome : "
                            " Dimenisone non consentita. Ripeti!!\n"
                            " Dimenisone non consentita. Ripeti!!\n"
                            " Ci sono caratteri non consentiti.Ripeti!!\n"
                            "\taggiungi nome : "
                            " Ci sono caratteri non consentiti.Ripeti!!\n"
                            "\tinserisci numero telefonico : 5\n"
                            "\n\n\tContatto aggiunto!!!" +
                            menuCon(1));
}

TEST(Aggiungi, AHugeLineIsRefusedOnceAndNothingOfItLeaks) {
    // 102400 letters, so length is the one ground for refusal. If the line were taken in pieces,
    // the rest would show up as further refusals or as a stored name.
    std::string enorme(std::size_t{100} * 1024, 'b');
    Esito e = esegui("a" + enorme + "\nrossi\nmario\n5\nkvke");
    EXPECT_EQ(e.uscita, menuCon(0) + intestazione(0) +
                            "\n\n\tNuovo contatto : \n\n\taggiungi cognome : "
                            " Dimenisone non consentita. Ripeti!!\n"
                            "\taggiungi nome : \tinserisci numero telefonico : 5\n"
                            "\n\n\tContatto aggiunto!!!" +
                            menuCon(1) + intestazione(1) + intestazione(1) +
                            mostrato("rossi", "mario", "5") + PAUSA + menuCon(1));
}

// Lines as long as the buffer a name is read into (100 bytes), and either
// side of it, are refused as too long, once; the sanitizers' run of this
// test sees no byte written past the buffer.
TEST(Aggiungi, ANameAsLongAsItsBufferIsRefusedAsTooLong) {
    // With the zero byte that ends a C string, 99 letters fill 100 bytes exactly, 100 letters need
    // one byte more and 101 need two.
    for (std::size_t lunghezza : {99, 100, 101}) {
        SCOPED_TRACE(lunghezza);
        Esito e = esegui("a" + std::string(lunghezza, 'q') + "\nrossi\nmario\n5\nke");
        EXPECT_EQ(e.uscita, menuCon(0) + intestazione(0) +
                                "\n\n\tNuovo contatto : \n\n\taggiungi cognome : "
                                " Dimenisone non consentita. Ripeti!!\n"
                                "\taggiungi nome : \tinserisci numero telefonico : 5\n"
                                "\n\n\tContatto aggiunto!!!" +
                                menuCon(1));
        // Status 1 shows that the "e" reached the menu: the refused line used up none of the input
        // after it.
        EXPECT_EQ(codiceUscita(e), 1);
    }
}

// "mario" ends with the input and not with a line end, yet it is accepted: the number prompt
// appears, and only that read finds the end of input, hence status 2.
TEST(Aggiungi, LastLineWithoutLineEndIsJudgedLikeAnyOther) {
    Esito e = esegui("arossi\nmario");
    EXPECT_EQ(e.uscita, menuCon(0) + intestazione(0) +
                            "\n\n\tNuovo contatto : \n\n\taggiungi cognome : \taggiungi nome : "
                            "\tinserisci numero telefonico : ");
    EXPECT_EQ(codiceUscita(e), 2);
}

TEST(Visualizza, ListsNewestFirstEachFollowedByThePause) {
    // x, y and z answer the three pauses, which take any key, and e leaves. None of them is read
    // as a menu choice.
    Esito e = esegui(aggiunta("alfa", "a", "1") + aggiunta("beta", "b", "2") +
                     aggiunta("gamma", "c", "3") + "vxyze");
    EXPECT_EQ(e.uscita, menuCon(0) + schermoAggiunta(0, "1") + menuCon(1) +
                            schermoAggiunta(1, "2") + menuCon(2) + schermoAggiunta(2, "3") +
                            menuCon(3) + intestazione(3) + intestazione(3) +
                            mostrato("gamma", "c", "3") + PAUSA + intestazione(3) +
                            mostrato("beta", "b", "2") + PAUSA + intestazione(3) +
                            mostrato("alfa", "a", "1") + PAUSA + menuCon(3));
}

TEST(Capienza, AtNineHundredNinetyNineOneMoreFitsThenTheListIsFull) {
    std::string ingresso;
    std::string atteso;
    // Round i starts with i contacts, so its menu and header show i while the number typed is i +
    // 1. After the last round, i = 998, the list holds 999.
    for (unsigned i = 0; i < 999; ++i) {
        ingresso += aggiunta("rossi", "mario", std::to_string(i + 1));
        atteso += menuCon(i) + schermoAggiunta(i, std::to_string(i + 1));
    }
    // The thousandth fits and leaves no space; the next is refused.
    ingresso += aggiunta("verdi", "anna", "1000") + "ake";
    // In "ake" the a meets the full list and gets the refusal in place of the surname prompt, k
    // dismisses it and e leaves. The header comes twice, as it does in the listing.
    atteso += menuCon(999) + schermoAggiunta(999, "1000") + menuCon(1000) + intestazione(1000) +
              intestazione(1000) +
              "\n\n\tImpossibile aggiungere altri contatti. Lista gia' piena!!" + menuCon(1000);
    Esito e = esegui(ingresso, 20000);
    // Compared as a plain truth value, so a failure reports the two sizes and not two transcripts
    // of a thousand screens each.
    EXPECT_TRUE(e.uscita == atteso)
        << "transcripts differ; sizes " << e.uscita.size() << " and " << atteso.size();
    // The counts are spelled out here as well, apart from menuCon, which built the expected text.
    EXPECT_NE(e.uscita.find("contatti presenti : 1000\tspazio disponibile : 0\n"),
              std::string::npos);
    EXPECT_EQ(codiceUscita(e), 1);
}

TEST(Cerca, TwoMatchesEachOnItsScreenThenTheCount) {
    // After the surname, x and y move past the two matches, z dismisses the count and e leaves.
    // The contacts are stored in lower case, so finding them with "ROSSI" shows that the search
    // lowers what is typed.
    Esito e = esegui(aggiunta("rossi", "anna", "1") + aggiunta("verdi", "bice", "2") +
                     aggiunta("rossi", "carla", "3") + "cROSSI\nxyze");
    // Cuts the transcript at the last menu but one, the one where "c" was typed. The final menu
    // starts at size minus its own length; searching backwards from one byte earlier skips it.
    // With 1000 bytes of output and a menu of 300, the final one starts at 700 and the search at
    // 699.
    EXPECT_EQ(e.uscita.substr(e.uscita.rfind(menuCon(3), e.uscita.size() - menuCon(3).size() - 1)),
              menuCon(3) + intestazione(3) + "\n\n\tInserisci il cognome del contatto : " +
                  intestazione(3) + mostrato("rossi", "carla", "3") + intestazione(3) +
                  mostrato("rossi", "anna", "1") + "\n\n\tContatti trovati : 2" + menuCon(3));
}

TEST(Cerca, NoMatchAndNoPartialMatch) {
    // A trailing space and a prefix are other surnames.
    for (std::string cercato : {"rossi \n", "ross\n", "bianchi\n"}) {
        Esito e = esegui(aggiunta("rossi", "anna", "1") + "c" + cercato + "xe");
        EXPECT_EQ(e.uscita, menuCon(0) + schermoAggiunta(0, "1") + menuCon(1) + intestazione(1) +
                                "\n\n\tInserisci il cognome del contatto : "
                                "\n\n\tContatto non in lista!!!" +
                                menuCon(1));
    }
}

// The offers for deletion and what each answer leads to.
struct Cancellazione {
    // Also the end of the generated test's name, so it must be unique and made of letters, digits
    // and underscores, as GoogleTest requires.
    const char* nome;
    std::string risposte;  // keys typed at the offers (and the key after a deletion)
    // Holds the deletion message too, when an answer accepts an offer.
    std::string offerte;   // expected screens after the surname prompt
    // Sets the counts in the later headers and how many pauses the listing is answered, so it must
    // equal the number of contacts in lista.
    unsigned restano;
    std::string lista;  // the listing afterwards, newest first
};

// GoogleTest finds this function by its name and parameter and shows the case by its label instead
// of dumping the bytes of the struct.
void PrintTo(const Cancellazione& c, std::ostream* os) { *os << c.nome; }

class CancellaC : public ::testing::TestWithParam<Cancellazione> {};

TEST_P(CancellaC, OffersInOrderAndDeletesAtMostOne) {
    const Cancellazione& c = GetParam();
    std::string pause;
    // One key for each pause of the final listing. One too few and the "e" would answer a pause
    // instead of leaving; one too many and it would redraw the menu.
    for (unsigned i = 0; i < c.restano; ++i)
        pause += "k";
    Esito e = esegui(TRE_ROSSI + "drossi\n" + c.risposte + "v" + pause + "e");
    std::string atteso = dopoTreRossi() + intestazione(3) +
                         "\n\n\tInserisci il cognome del contatto da eliminare : " + c.offerte +
                         menuCon(c.restano) + intestazione(c.restano) + c.lista +
                         menuCon(c.restano);
    EXPECT_EQ(e.uscita, atteso);
}

// The three offers, in the order in which they are made: yara and zoe, then xena, the head of the
// list, last. The header says 3 in all of them, because an accepted deletion ends the offers.
std::string y() { return intestazione(3) + trovatoPerCancellare("rossi", "yara", "2"); }
std::string z() { return intestazione(3) + trovatoPerCancellare("rossi", "zoe", "3"); }
std::string x() { return intestazione(3) + trovatoPerCancellare("rossi", "xena", "1"); }
// The listing of the given names, with n as the count in the headers. The names must be in list
// order, newest first.
std::string elenco(unsigned n, std::initializer_list<const char*> nomi) {
    std::string s;
    const char* numeri[] = {"", "1", "2", "3"};
    for (const char* nome : nomi) {
        // Gives back the number each name has in TRE_ROSSI; a name other than xena or yara counts
        // as zoe. The empty first entry of numeri lets the number serve as the index.
        int numero = std::string(nome) == "xena" ? 1 : std::string(nome) == "yara" ? 2 : 3;
        s += intestazione(n) + mostrato("rossi", nome, numeri[numero]) + PAUSA;
    }
    return s;
}

// An accepted offer needs one more key to dismiss its message, while declining them all goes
// straight back to the menu: "nnn" against "nsk". In "x1S\x1b" the x and the 1 are passed over, S
// accepts yara and Escape is the dismissing key. Deleting the head gives a message with two
// exclamation marks, deleting another contact one with three.
INSTANTIATE_TEST_SUITE_P(
    TreUguali, CancellaC,
    ::testing::Values(
        Cancellazione{"declined_all", "nnn", y() + z() + x(), 3,
                      elenco(3, {"xena", "yara", "zoe"})},
        Cancellazione{"second_after_head_deleted", "nsk", y() + z() + "\n\n\tContatto eliminato!!!",
                      2, elenco(2, {"xena", "yara"})},
        Cancellazione{"head_deleted", "nnsk", y() + z() + x() + "\n\n\tContatto eliminato!!", 2,
                      elenco(2, {"yara", "zoe"})},
        Cancellazione{"other_keys_ignored", "x1S\x1b", y() + "\n\n\tContatto eliminato!!!", 2,
                      elenco(2, {"xena", "zoe"})},
        Cancellazione{"upper_case_N", "NNN", y() + z() + x(), 3,
                      elenco(3, {"xena", "yara", "zoe"})}),
    [](const ::testing::TestParamInfo<Cancellazione>& i) { return i.param.nome; });

TEST(Cancella, OnlyTheHeadMatches) {
    // The one match is the head, so it is offered at once. s accepts, k dismisses the message, v
    // lists, two k answer the pauses of the contacts left, and e leaves.
    Esito e = esegui(aggiunta("verdi", "anna", "1") + aggiunta("bianchi", "bice", "2") +
                     aggiunta("rossi", "carla", "3") + "drossi\nskvkke");
    std::string coda = menuCon(3) + intestazione(3) +
                       "\n\n\tInserisci il cognome del contatto da eliminare : " + intestazione(3) +
                       trovatoPerCancellare("rossi", "carla", "3") + "\n\n\tContatto eliminato!!" +
                       menuCon(2) + intestazione(2) + intestazione(2) +
                       mostrato("bianchi", "bice", "2") + PAUSA + intestazione(2) +
                       mostrato("verdi", "anna", "1") + PAUSA + menuCon(2);
    ASSERT_GE(e.uscita.size(), coda.size());
    EXPECT_EQ(e.uscita.substr(e.uscita.size() - coda.size()), coda);
}

TEST(Cancella, SingleContactAcceptedLeavesTheListEmpty) {
    // The "e" dismisses the empty-list message and is not a menu choice. The last menu then meets
    // the end of input.
    Esito e = esegui(aggiunta("rossi", "anna", "1") + "drossi\nskve");
    EXPECT_EQ(e.uscita,
              menuCon(0) + schermoAggiunta(0, "1") + menuCon(1) + intestazione(1) +
                  "\n\n\tInserisci il cognome del contatto da eliminare : " + intestazione(1) +
                  trovatoPerCancellare("rossi", "anna", "1") + "\n\n\tContatto eliminato!!" +
                  menuCon(0) + intestazione(0) + "\n\n\tLista vuota!!" + menuCon(0));
}

TEST(Cancella, SingleContactDeclinedReturnsAtOnce) {
    // Just "n" and "e": after the only offer is declined no key is awaited, so the "e" already
    // reaches the menu.
    Esito e = esegui(aggiunta("rossi", "anna", "1") + "drossi\nne");
    EXPECT_EQ(e.uscita,
              menuCon(0) + schermoAggiunta(0, "1") + menuCon(1) + intestazione(1) +
                  "\n\n\tInserisci il cognome del contatto da eliminare : " + intestazione(1) +
                  trovatoPerCancellare("rossi", "anna", "1") + menuCon(1));
}

TEST(Cancella, NoMatchNamesTheSurnameInLowerCase) {
    // The apostrophe is accepted in a surname, and the message puts its own quotes around the
    // lowered text, which gives 'd'amico'.
    Esito e = esegui(aggiunta("rossi", "anna", "1") + "dD'Amico\nke");
    EXPECT_EQ(e.uscita, menuCon(0) + schermoAggiunta(0, "1") + menuCon(1) + intestazione(1) +
                            "\n\n\tInserisci il cognome del contatto da eliminare : "
                            "\n\n\tNessun contatto trovato con : 'd'amico'" +
                            menuCon(1));
}

TEST(Menu, AReaderThatGoesAwayEndsTheProgram) {
    // Output into a pipe nobody reads any more: the program must end, not spin.
    int out[2];
    ASSERT_EQ(pipe(out), 0);
    int in[2];
    ASSERT_EQ(pipe(in), 0);
    pid_t figlio = avvia(in[0], out[1], {in[0], in[1], out[0], out[1]});
    // The test's own copies must go too. While it held out[0] the output pipe would still have a
    // reader and the program's writes would not fail; while it held in[0] the write below could
    // not report EPIPE.
    close(in[0]);
    close(out[1]);
    close(out[0]);
    // The program may have ended before the keys are written (its first
    // write fails at once): then they find nobody, which is no failure here.
    std::string tasti(2000, 'x');
    // Without this, writing to a pipe whose reader has gone would kill the test itself. It is set
    // after the program was started, so the program does not inherit it, and put back right after
    // the write.
    void (*prima)(int) = signal(SIGPIPE, SIG_IGN);
    ssize_t scritti = write(in[1], tasti.data(), tasti.size());
    // Saved before the next calls, which may change errno.
    int errore = errno;
    signal(SIGPIPE, prima);
    EXPECT_TRUE(scritti == static_cast<ssize_t>(tasti.size()) || (scritti < 0 && errore == EPIPE))
        << "write: " << scritti << ", " << std::strerror(errore);
    // The input stays open until the wait is over, so the program cannot owe its end to the end of
    // input: it has to notice that its output fails.
    int stato = attendi(figlio, 30000);
    close(in[1]);
    ASSERT_NE(stato, -1) << "still running";
    EXPECT_TRUE(WIFEXITED(stato));
    EXPECT_EQ(WEXITSTATUS(stato), 2);
}

// Runs a shell command line around the program; returns its exit status and
// what it wrote on standard error.
struct Guasto {
    // The exit status of the command line, which for a pipeline is that of its last command; -1 if
    // there was none.
    int stato;
    std::string errori;
};
Guasto conLaShell(const std::string& comando) {
    std::string nome = provvisorio("rubrica-errori");
    int fd = mkstemp(nome.data());
    if (fd < 0) return {-1, ""};
    // The parentheses make the redirection cover the whole pipeline, so errors from any command in
    // it are collected, not just those of the program.
    std::string completo = "(" + comando + ") 2>" + nome;
    int stato = std::system(completo.c_str());
    std::string errori;
    char blocco[512];
    ssize_t n;
    // The shell opened the file by name, with a position of its own, so fd still stands at the
    // start and reads all that was written.
    while ((n = read(fd, blocco, sizeof blocco)) > 0)
        errori.append(blocco, static_cast<std::size_t>(n));
    close(fd);
    unlink(nome.c_str());
    return {WIFEXITED(stato) ? WEXITSTATUS(stato) : -1, errori};
}

TEST(Uscita, OutputThatCannotBeWrittenEndsWithOneLineSayingWhy) {
    const std::string bin = RUBRICA_BIN;
    struct Caso {
        const char* nome;
        std::string comando;
        const char* motivo;
    };
    // The program is the last command in each line, so the status is its own. Writing to /dev/full
    // fails with "no space left". With "xe" there is a redraw before leaving, with "e" only the
    // first screen.
    const Caso casi[] = {
        {"standard output closed, leaving with e", "printf e | " + bin + " >&-",
         "Bad file descriptor"},
        {"a full disk", "printf 'xe' | " + bin + " > /dev/full", "No space left on device"},
        {"a full disk, the output written at exit", "printf 'e' | " + bin + " > /dev/full",
         "No space left on device"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        Guasto g = conLaShell(c.comando);
        // Two of these inputs would otherwise leave with 1 through the "e", and so would the
        // third: failed output takes precedence over the way the program was left.
        EXPECT_EQ(g.stato, 2);
        EXPECT_EQ(g.errori,
                  std::string("rubrica: cannot write to standard output: ") + c.motivo + "\n");
    }
}

TEST(Uscita, AnOrderlyEndIsSilentOnStandardError) {
    const std::string bin = RUBRICA_BIN;
    for (const std::string& comando :
         {"printf 'x' | " + bin + " > /dev/null", "printf 'e' | " + bin + " > /dev/null",
          "printf 'xxxx' | " + bin + " | head -c 10 > /dev/null",
          // A reader that goes away while much is still to come.
          "head -c 200000 /dev/zero | tr '\\0' x | " + bin + " | head -c 10 > /dev/null"}) {
        SCOPED_TRACE(comando);
        Guasto g = conLaShell(comando);
        // Only the silence is checked: where head ends the pipeline, the status is that of head
        // and says nothing about the program.
        EXPECT_EQ(g.errori, "");
    }
}
