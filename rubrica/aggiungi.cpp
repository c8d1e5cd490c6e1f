#include <new>

#include "console.h"
#include "entrata.h"
#include "rubrica.h"

void aggiungi(nodo*& testa) {
    nodo* nuovo = attuali + 1 > CAPIENZA ? nullptr : new (std::nothrow) nodo;
    if (nuovo == nullptr) {
        // Full (or, in theory, out of memory): the list stays as it is.
        titolo();
        scrivi("\n\n\tImpossibile aggiungere altri contatti. Lista gia' piena!!");
        leggiTasto();
        return;
    }
    scrivi("\n\n\tNuovo contatto : \n\n");
    readString("\taggiungi cognome : ", nuovo->cognome, sizeof nuovo->cognome);
    tipoDiRiga(TipoRiga::Nome);  // given names are recalled apart from surnames
    readString("\taggiungi nome : ", nuovo->nome, sizeof nuovo->nome);
    tipoDiRiga(TipoRiga::Cognome);
    do {
        nuovo->cellulare = readInt("\tinserisci numero telefonico : ");
    } while (nuovo->cellulare <= 0);
    nuovo->next = testa;
    testa = nuovo;
    ++attuali;
    scrivi("\n\n\tContatto aggiunto!!!");
    leggiTasto();
}
