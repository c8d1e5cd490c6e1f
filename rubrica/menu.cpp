/*
 * Draws the choices and returns one key lowered, so 'A' reaches main's case 'a'; unlisted keys
 * come back too.
 */
#include "caratteri.h"
#include "console.h"
#include "rubrica.h"

char menu() {
    scrivi("\n\t\tmenu\n");
    scrivi("\n\t( a ) aggiungi contatto");
    scrivi("\n\t( v ) visualizza lista");
    scrivi("\n\t( c ) cerca contatto");
    scrivi("\n\t( d ) cancella contatto");
    scrivi("\n\t( e ) esci");
    scrivi("\n\n\tdigita la scelta : ");
    return minuscola(leggiTasto());
}
