#include <cstring>

#include "caratteri.h"
#include "console.h"
#include "contatto.h"
#include "rubrica.h"

namespace {

void mostraTrovato(const nodo& contatto) {
    scrivi("\n\n\tContatto trovato : ");
    scrivi("\n\n\tcognome : ");
    scrivi(contatto.cognome);
    scrivi("\n\tnome : ");
    scrivi(contatto.nome);
    scrivi("\n\tcellulare : ");
    scrivi(contatto.cellulare);
}

// Asks once; keys other than s and n (either case) change nothing.
bool confermato() {
    scrivi("\n\n\tCancellare questa contatto (s / n) ? ");
    char scelta;
    do {
        scelta = minuscola(leggiTasto());
    } while (scelta != 's' && scelta != 'n');
    return scelta == 's';
}

bool offerto(const nodo& contatto) {
    titolo();
    mostraTrovato(contatto);
    return confermato();
}

void eliminato(const char* messaggio) {
    scrivi(messaggio);
    leggiTasto();
    --attuali;  // the header still counted it while it was on screen
}

}  // namespace

// The contacts after the head are offered first, in list order, the head
// last; one call deletes at most one contact.
void cancellaC(nodo*& testa) {
    char ricerca[30];
    if (!cognomeCercato(testa,
                        "\n\n\tInserisci il cognome del contatto da eliminare : ", ricerca)) {
        return;
    }
    short conto = 0;

    for (nodo* scorri = testa; scorri->next != nullptr; scorri = scorri->next) {
        if (std::strcmp(scorri->next->cognome, ricerca) != 0) continue;
        ++conto;
        if (offerto(*scorri->next)) {
            nodo* del = scorri->next;
            scorri->next = del->next;
            delete del;
            eliminato("\n\n\tContatto eliminato!!!");
            return;
        }
    }

    if (std::strcmp(testa->cognome, ricerca) == 0) {
        ++conto;
        if (offerto(*testa)) {
            nodo* del = testa;
            testa = testa->next;
            delete del;
            eliminato("\n\n\tContatto eliminato!!");
        }
    }

    if (conto == 0) {
        scrivi("\n\n\tNessun contatto trovato con : '");
        scrivi(ricerca);
        scrivi("'");
        leggiTasto();
    }
}
