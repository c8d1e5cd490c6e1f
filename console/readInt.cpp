// readInt: a phone number read as digits, a key or a line at a time.
#include "console.h"
#include "entrata.h"

namespace {

constexpr char INVIO = 13;
constexpr char INDIETRO = 8;

// The entry as a number: an optional "-" and up to twelve digits, which a
// long long holds without wrapping. Empty and a lone "-" give 0.
long long converti(const char* cifre, int quante) {
    int i = 0;
    bool negativo = quante > 0 && cifre[0] == '-';
    if (negativo) i = 1;
    long long numero = 0;
    for (; i < quante; ++i)
        numero = numero * 10 + (cifre[i] - '0');
    return negativo ? -numero : numero;
}

}  // namespace

int readInt(const char* messaggio) {
    const int massimo = 2147483646;
    const int minimo = -2147483647;
    char stringa[13];
    int i;
    char carattere;
    bool errore;
    int dato = 0;

    scrivi(messaggio);
    // Where the terminal reads the number as a line, it has shown it and
    // ended its row already: nothing of that is written again.
    const bool eco = !numeroInRiga();
    do {
        errore = false;
        i = 0;
        while ((carattere = leggiTastoDiNumero()) != INVIO) {
            if ((carattere >= '0' && carattere <= '9' && i <= 11) || (carattere == '-' && i == 0)) {
                if (eco) scrivi(carattere);
                stringa[i++] = carattere;
            } else if (carattere == INDIETRO && i > 0) {
                if (eco) scrivi("\b \b");
                --i;
            }
            // Every other key is ignored without a trace.
        }
        long long numero = converti(stringa, i);
        if (numero < minimo || numero > massimo || i > 10) {
            scrivi(eco ? "\n\a Numero non consentito. Ripeti!!"
                       : "\a Numero non consentito. Ripeti!!");
            errore = true;
        } else {
            dato = static_cast<int>(numero);
        }
        if (i == 0 && eco) scrivi(0);
        if (eco || errore) fineRiga();
    } while (errore);
    return dato;
}
