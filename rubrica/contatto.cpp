#include "contatto.h"

#include "console.h"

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
