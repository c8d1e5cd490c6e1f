/*
 * Clears the screen and heads it with the counts; callers print below.
 */
#include "console.h"
#include "rubrica.h"

unsigned attuali = 0;

void titolo() {
    pulisciSchermo();
    scrivi("\n\t\tQuorvelin1.0    Marbecco\n");
    scrivi("\n\tVelastra  classe 4 informatici corso serale 3/11/2010\n");
    scrivi("\n\t\t\tGESTIONE DI UNA RUBRICA TELEFONICA\n");
    scrivi("\n\t\tcontatti presenti : ");
    scrivi(attuali);
    scrivi("\tspazio disponibile : ");
    // Unsigned, but aggiungi stops at CAPIENZA, so it cannot wrap: 3 contacts leave 997.
    scrivi(CAPIENZA - attuali);
    fineRiga();
}
