#include "contatto.h"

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

bool cognomeCercato(const nodo* testa, const char* domanda, char (&ricerca)[30]) {
    if (testa == nullptr) {
        scrivi("\n\n\tLista vuota!!!");
        leggiTasto();
        return false;
    }
    readString(domanda, ricerca, sizeof ricerca);
    return true;
}
