/*
 * Prints one contact, and asks for the surname that cerca and cancellaC then compare with the
 * list.
 */
#include "contatto.h"

#include <vector>

#include "console.h"
#include "entrata.h"

void mostraContatto(const nodo& contatto) {
    scrivi("\n\n\tCognome : ");
    scrivi(contatto.cognome);
    fineRiga();
    scrivi("\tNome : ");
    scrivi(contatto.nome);
    fineRiga();
    scrivi("\tCellulare : ");
    scrivi(contatto.cellulare);
    scrivi("\n\n\t");
}

// False comes only from an empty list, after its message and key; `ricerca` is then left unset, so
// callers return at once.
bool cognomeCercato(const nodo* testa, const char* domanda, char (&ricerca)[30]) {
    if (testa == nullptr) {
        scrivi("\n\n\tLista vuota!!!");
        leggiTasto();
        return false;
    }
    // At a terminal, Tab completes the surname from those in the list.
    std::vector<const char*> cognomi;
    for (const nodo* scorri = testa; scorri != nullptr; scorri = scorri->next)
        cognomi.push_back(scorri->cognome);
    completaCon(cognomi.data(), cognomi.size());
    readString(domanda, ricerca, sizeof ricerca);
    // The vector ends with this call, so its surnames are withdrawn from completion first.
    completaCon(nullptr, 0);
    return true;
}
