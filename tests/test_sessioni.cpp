// Long random sessions through a pipe, checked byte for byte against a small
// model of the phone book. The seed is printed so a failure can be replayed.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <algorithm>
#include <random>
#include <vector>

#include "attesi.h"
#include "processo.h"

namespace {

// Plays the program's part in a model: each operation of Sessione draws random choices, appends
// keys to one string and the output they must cause to another, and updates its own list of
// contacts. The two strings have to grow together, since a key without its output, or the reverse,
// puts all that follows out of step. A test builds a whole session first, ends it with esci, and
// only then does confronta run the program once on the keys and compare. Counters of the paths
// taken let the tests check that a session was varied enough.
struct Contatto {
    std::string cognome;
    std::string nome;
    int numero;
};

// These are compared with the program's output to the byte, so spelling, spaces, line ends and the
// bell must stay as they are. NUMERO_NO has no line end of its own: numero adds it.
const std::string LUNGHEZZA = " Dimenisone non consentita. Ripeti!!\n";
const std::string CARATTERI = " Ci sono caratteri non consentiti.Ripeti!!\n";
const std::string NUMERO_NO = "\n\a Numero non consentito. Ripeti!!";
// Lower case, because the model stores and compares names as written here and only the typed form
// gets capitals. With 18 surnames for up to 30 contacts in the random steps, namesakes are common,
// which gives searches several matches and deletions several offers.
const char* COGNOMI[] = {"rossi",    "bianchi", "d'amico",  "de luca", "verdi",    "esposito",
                         "gallo",    "conti",   "mancini",  "costa",   "giordano", "rizzo",
                         "lombardi", "moretti", "barbieri", "fontana", "santoro",  "mariani"};
const char* NOMI[] = {"anna", "mario", "gian luca", "o'neil", "bice"};

// Builds the keys of a session and, step by step, the output it must give.
class Sessione {
public:
    // The menu with no contacts is printed before any key is read, so it belongs to no step.
    explicit Sessione(unsigned seme) : caso(seme) { atteso = menuCon(0); }

    void passo() {
        inizi.push_back(atteso.size());
        int scelta = tra(0, 99);
        // Past a few dozen contacts deletions take over from additions, so
        // the head is still reached by the offers now and then; every few
        // hundred steps additions stop for a while and the list runs dry.
        bool svuotando = (inizi.size() / 300) % 3 == 2;
        // Counting this step, additions stop from step 600 to 899, as 600 / 300 = 2, and again
        // from 1500 to 1799. A draw that would have added then deletes instead, as it also does
        // from 30 contacts up.
        if (scelta < 35) {
            if (!svuotando && lista.size() < 30)
                aggiungi();
            else
                cancella();
        } else if (scelta < 40)
            elenca();
        else if (scelta < 55)
            cerca();
        else if (scelta < 85)
            cancella();
        else
            tastoQualsiasi();
    }

    void aggiungiAncora(int quanti) {
        for (int i = 0; i < quanti; ++i) {
            inizi.push_back(atteso.size());
            aggiungi();
        }
    }

    // Adds until the list is full, then tries once more.
    void riempi() {
        // The return ends this loop: the size never passes 1000, and the call made at exactly 1000
        // is the one refused.
        while (lista.size() <= 1000) {
            inizi.push_back(atteso.size());
            bool pieno = lista.size() == 1000;
            aggiungi();
            if (pieno) return;
        }
    }

    void esci() { ingresso += caso() % 2 ? "e" : "E"; }

    // How often each path of the operations was taken.
    struct Percorsi {
        // Each counts operations, not contacts: a search with three matches adds one to trovati.
        // tuttiRifiutati needs at least one offer, all of them answered no.
        int testaEliminata = 0, altroEliminato = 0, tuttiRifiutati = 0, nessunoCancellato = 0;
        int trovati = 0, nonTrovati = 0, piena = 0, vuota = 0;
    } percorsi;

    const std::string& tasti() const { return ingresso; }
    const std::string& uscita() const { return atteso; }
    std::size_t contatti() const { return lista.size(); }
    // The step whose output holds byte `posizione`.
    std::size_t passoA(std::size_t posizione) const {
        // Counts the steps that begin at or before the byte, so steps are numbered from 1. With
        // starts at 50 and 80, byte 60 gives 1, byte 80 gives 2, and byte 10, in the first menu,
        // gives 0.
        return static_cast<std::size_t>(std::upper_bound(inizi.begin(), inizi.end(), posizione) -
                                        inizi.begin());
    }

private:
    // Both ends are included, so tra(0, 3) == 0 is one chance in four.
    int tra(int da, int a) { return std::uniform_int_distribution<int>(da, a)(caso); }
    template <typename T, std::size_t N>
    const char* uno(T (&scelte)[N]) {
        return scelte[tra(0, N - 1)];
    }
    unsigned presenti() const { return static_cast<unsigned>(lista.size()); }

    std::string comeBattuto(const std::string& testo) {
        std::string s = testo;
        for (char& c : s) {
            // The expected output has no trace of these capitals: names are not echoed through a
            // pipe, and the program shows them in lower case.
            if (c >= 'a' && c <= 'z' && tra(0, 3) == 0) c = static_cast<char>(c - 'a' + 'A');
        }
        return s;
    }

    // Zero or more refused lines, then the valid one.
    void nome(const std::string& valido) {
        // A refusal prints its message alone, without the prompt again, so the next line typed
        // follows directly.
        while (tra(0, 4) == 0) {
            switch (tra(0, 3)) {
                case 0:
                    ingresso += "\n";
                    atteso += LUNGHEZZA;
                    break;
                case 1:
                    // The model takes 30 characters as already too long, and a line of 200 still
                    // gets a single message.
                    ingresso += std::string(tra(30, 200), 'q') + "\n";
                    atteso += LUNGHEZZA;
                    break;
                case 2:
                    // Short enough to pass the length check, so the digit is what gets it refused.
                    ingresso += valido + std::to_string(tra(0, 9)) + "\n";
                    atteso += CARATTERI;
                    break;
                default:
                    ingresso += "x\tz\xc3\xa8.\n";
                    atteso += CARATTERI;
                    break;
            }
        }
        ingresso += comeBattuto(valido) + "\n";
    }

    // Zero or more numbers that are refused or not above 0, then a good one.
    int numero() {
        const std::string prompt = "\tinserisci numero telefonico : ";
        atteso += prompt;
        // Numbers are echoed, unlike names. An empty line, a lone minus or a negative number
        // brings the prompt back, while one that is too large gets the message and no new prompt.
        while (tra(0, 3) == 0) {
            switch (tra(0, 4)) {
                case 0:
                    ingresso += "\n";
                    atteso += "0\n" + prompt;
                    break;
                case 1:
                    ingresso += "-\n";
                    atteso += "-\n" + prompt;
                    break;
                case 2:
                    ingresso += "-30\n";
                    atteso += "-30\n" + prompt;
                    break;
                case 3:
                    ingresso += "2147483647\n";
                    atteso += "2147483647" + NUMERO_NO + "\n";
                    break;
                default:
                    ingresso += "123456789012\n";
                    atteso += "123456789012" + NUMERO_NO + "\n";
                    break;
            }
        }
        // Stops one short of 2147483647, which the program refuses.
        int valore = tra(1, 2147483646);
        std::string cifre = std::to_string(valore);
        if (tra(0, 3) == 0) {
            // A slip corrected with Backspace, and a letter that is ignored.
            ingresso += "9\bz" + cifre + "\n";
            // Backspace wipes the 9 by stepping back, writing a space and stepping back again. The
            // z leaves nothing.
            atteso += "9\b \b" + cifre + "\n";
        } else {
            ingresso += cifre + "\n";
            atteso += cifre + "\n";
        }
        return valore;
    }

    void aggiungi() {
        ingresso += tra(0, 5) ? "a" : "A";
        atteso += intestazione(presenti());
        if (lista.size() == 1000) {
            ingresso += "k";
            ++percorsi.piena;
            // The heading comes twice, once on entering the operation and once with the refusal.
            atteso += intestazione(1000) +
                      "\n\n\tImpossibile aggiungere altri contatti. Lista gia' piena!!" +
                      menuCon(1000);
            return;
        }
        // Braces evaluate from left to right, so the surname is always drawn before the name and a
        // seed gives the same contact.
        Contatto c{uno(COGNOMI), uno(NOMI), 0};
        atteso += "\n\n\tNuovo contatto : \n\n\taggiungi cognome : ";
        nome(c.cognome);
        atteso += "\taggiungi nome : ";
        nome(c.nome);
        c.numero = numero();
        atteso += "\n\n\tContatto aggiunto!!!";
        ingresso += "k";
        // Goes in at the head, the order in which the program lists contacts, and before the menu
        // below, which shows the new count.
        lista.insert(lista.begin(), c);
        atteso += menuCon(presenti());
    }

    void elenca() {
        ingresso += "v";
        atteso += intestazione(presenti());
        if (lista.empty()) {
            ingresso += "k";
            atteso += "\n\n\tLista vuota!!" + menuCon(0);
            return;
        }
        for (const Contatto& c : lista) {
            // One key for each contact and none at the end: the key after the last one leads to
            // the menu.
            ingresso += "k";
            atteso += intestazione(presenti()) +
                      mostrato(c.cognome, c.nome, std::to_string(c.numero)) + PAUSA;
        }
        atteso += menuCon(presenti());
    }

    std::string cercato() {
        // Often one that is listed, else any; sometimes with a trailing space.
        std::string s =
            !lista.empty() && tra(0, 4) < 3
                ? lista[static_cast<std::size_t>(tra(0, static_cast<int>(lista.size()) - 1))]
                      .cognome
                : uno(COGNOMI);
        // The space counts: "rossi " equals no stored surname, so this search finds nothing, and a
        // deletion quotes the name with its space.
        if (tra(0, 9) == 0) s += " ";
        return s;
    }

    void cerca() {
        ingresso += "c";
        atteso += intestazione(presenti());
        if (lista.empty()) {
            ingresso += "k";
            atteso += "\n\n\tLista vuota!!!" + menuCon(0);
            return;
        }
        std::string s = cercato();
        atteso += "\n\n\tInserisci il cognome del contatto : ";
        nome(s);
        int conto = 0;
        for (const Contatto& c : lista) {
            if (c.cognome != s) continue;
            ++conto;
            // A key after each match and one more after the total, so two matches take three keys.
            ingresso += "k";
            atteso +=
                intestazione(presenti()) + mostrato(c.cognome, c.nome, std::to_string(c.numero));
        }
        ++(conto == 0 ? percorsi.nonTrovati : percorsi.trovati);
        atteso += conto == 0 ? "\n\n\tContatto non in lista!!!"
                             : "\n\n\tContatti trovati : " + std::to_string(conto);
        ingresso += "k";
        atteso += menuCon(presenti());
    }

    // One offer: true if answered "s". Keys other than s/n may come first.
    bool offerta(const Contatto& c) {
        atteso += intestazione(presenti()) +
                  trovatoPerCancellare(c.cognome, c.nome, std::to_string(c.numero));
        // These keys print nothing and leave the offer waiting, so nothing is added to the
        // expected output.
        while (tra(0, 5) == 0)
            ingresso += "x";
        bool si = tra(0, 2) == 0;
        ingresso += si ? (tra(0, 1) ? "s" : "S") : (tra(0, 1) ? "n" : "N");
        return si;
    }

    void cancella() {
        ingresso += "d";
        atteso += intestazione(presenti());
        if (lista.empty()) {
            ++percorsi.vuota;
            ingresso += "k";
            atteso += "\n\n\tLista vuota!!!" + menuCon(0);
            return;
        }
        std::string s = cercato();
        atteso += "\n\n\tInserisci il cognome del contatto da eliminare : ";
        nome(s);
        int conto = 0;
        // After the head first, in list order; the head last.
        for (std::size_t i = 1; i < lista.size(); ++i) {
            if (lista[i].cognome != s) continue;
            ++conto;
            // The first yes ends the deletion, so at most one contact goes each time. For rossi,
            // verdi, rossi the offers are the third contact, then the first.
            if (offerta(lista[i])) {
                ++percorsi.altroEliminato;
                atteso += "\n\n\tContatto eliminato!!!";
                ingresso += "k";
                lista.erase(lista.begin() + static_cast<long>(i));
                atteso += menuCon(presenti());
                return;
            }
        }
        if (lista[0].cognome == s) {
            ++conto;
            if (offerta(lista[0])) {
                ++percorsi.testaEliminata;
                // Two exclamation marks for the head, three for the others: the program's messages
                // differ.
                atteso += "\n\n\tContatto eliminato!!";
                ingresso += "k";
                lista.erase(lista.begin());
                // Marks the head as deleted, so that neither check below takes this for a refusal
                // or for a name not found.
                conto = -1;
            }
        }
        // When all offers are refused there is no message and no key to press: the menu comes
        // straight back.
        if (conto > 0) ++percorsi.tuttiRifiutati;
        if (conto == 0) {
            ++percorsi.nessunoCancellato;
            atteso += "\n\n\tNessun contatto trovato con : '" + s + "'";
            ingresso += "k";
        }
        atteso += menuCon(presenti());
    }

    void tastoQualsiasi() {
        // No key here may be a menu command. The array is no string and has no closing zero, so
        // sizeof minus one is the index of its last key.
        const char tasti[] = {'x', 'Z', '1', ' ', '\n', '\t', '\x1b', '\x7f', '\xe8', '?'};
        ingresso += tasti[tra(0, sizeof tasti - 1)];
        atteso += menuCon(presenti());
    }

    // The one source of every choice. Adding, removing or reordering a draw changes the rest of
    // the session for every seed.
    std::mt19937 caso;
    std::vector<Contatto> lista;  // newest first
    std::string ingresso;
    std::string atteso;
    std::vector<std::size_t> inizi;  // where each step's output begins
};

void confronta(const Sessione& s, unsigned seme) {
    Esito e = esegui(s.tasti(), 60000);
    ASSERT_TRUE(WIFEXITED(e.stato)) << "seed " << seme;
    // Leaving from the menu with e ends the program with status 1.
    EXPECT_EQ(WEXITSTATUS(e.stato), 1) << "seed " << seme;
    if (e.uscita == s.uscita()) return;
    std::size_t diversa = 0;
    // If one output is merely cut short, this stops at its end, and that length is the byte
    // reported.
    while (diversa < e.uscita.size() && diversa < s.uscita().size() &&
           e.uscita[diversa] == s.uscita()[diversa]) {
        ++diversa;
    }
    // Shows up to 200 bytes before the difference and 200 from it on. The start is never past the
    // end of either string, so substr cannot throw.
    std::size_t da = diversa > 200 ? diversa - 200 : 0;
    ADD_FAILURE() << "seed " << seme << ": output differs at byte " << diversa << " (step "
                  << s.passoA(diversa)
                  << ")\nexpected: " << ::testing::PrintToString(s.uscita().substr(da, 400))
                  << "\nactual:   " << ::testing::PrintToString(e.uscita.substr(da, 400));
}

}  // namespace

TEST(Sessioni, ThousandsOfRandomOperationsMatchTheModel) {
    for (unsigned seme : {20101103u, 7u, 424242u}) {
        std::printf("seed %u\n", seme);
        Sessione s(seme);
        for (int i = 0; i < 3000; ++i)
            s.passo();
        s.esci();
        // The session must have gone down every path it is there to check.
        const auto& p = s.percorsi;
        // piena is left out, since passo adds nothing from 30 contacts up and never fills the list
        // here.
        EXPECT_GT(p.testaEliminata, 0);
        EXPECT_GT(p.altroEliminato, 0);
        EXPECT_GT(p.tuttiRifiutati, 0);
        EXPECT_GT(p.nessunoCancellato, 0);
        EXPECT_GT(p.trovati, 0);
        EXPECT_GT(p.nonTrovati, 0);
        EXPECT_GT(p.vuota, 0);
        confronta(s, seme);
    }
}

TEST(Sessioni, FullPhoneBookRefusesMoreThenTakesContactsAgainAfterDeletions) {
    unsigned seme = 31337;
    std::printf("seed %u\n", seme);
    Sessione s(seme);
    s.riempi();
    EXPECT_EQ(s.percorsi.piena, 1);
    // With far more than 30 contacts passo only deletes, and 400 steps cannot bring 1000 down to
    // 30, so no addition happens here.
    for (int i = 0; i < 400; ++i)
        s.passo();
    EXPECT_LT(s.contatti(), 1000u);
    EXPECT_GT(s.percorsi.altroEliminato, 0);
    // One more than there is room for: with 900 contacts left, 100 additions fill the list and the
    // 101st is refused, which makes piena 2.
    s.aggiungiAncora(static_cast<int>(1000 - s.contatti()) + 1);
    EXPECT_EQ(s.percorsi.piena, 2);
    s.esci();
    confronta(s, seme);
}
