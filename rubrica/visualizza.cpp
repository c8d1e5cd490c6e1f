/*
 * Shows one contact per screen with a pause after each, newest first because aggiungi inserts at
 * the head.
 */
#include "console.h"
#include "contatto.h"
#include "rubrica.h"

void visualizza(nodo* testa) {
    if (testa == nullptr) {
        scrivi("\n\n\tLista vuota!!");
        leggiTasto();
        return;
    }
    for (nodo* scorri = testa; scorri != nullptr; scorri = scorri->next) {
        titolo();
        mostraContatto(*scorri);
        pausa();
    }
}
