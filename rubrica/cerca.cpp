/*
 * Goes through the whole list and gives each contact whose surname matches exactly a screen of its
 * own, then closes with the count.
 */
#include <cstring>

#include "console.h"
#include "contatto.h"
#include "rubrica.h"

void cerca(nodo* testa) {
    char ricerca[30];
    if (!cognomeCercato(testa, "\n\n\tInserisci il cognome del contatto : ", ricerca)) return;
    short conto = 0;
    for (nodo* scorri = testa; scorri != nullptr; scorri = scorri->next) {
        if (std::strcmp(scorri->cognome, ricerca) != 0) continue;
        titolo();
        mostraContatto(*scorri);
        ++conto;
        // Without this wait the next titolo would clear the match before it is read.
        leggiTasto();
    }
    if (conto == 0) {
        scrivi("\n\n\tContatto non in lista!!!");
    } else {
        scrivi("\n\n\tContatti trovati : ");
        scrivi(static_cast<int>(conto));
    }
    leggiTasto();
}
