#include "console.h"
#include "rubrica.h"

int main() {
    apriDescrittoriStandard();
    apriConsole(0, 1);
    impostaColori();
    nodo* testa = nullptr;
    char scelta;
    do {
        titolo();
        scelta = menu();
        switch (scelta) {
            case 'a':
                titolo();
                aggiungi(testa);
                break;
            case 'v':
                titolo();
                visualizza(testa);
                break;
            case 'c':
                titolo();
                cerca(testa);
                break;
            case 'd':
                titolo();
                cancellaC(testa);
                break;
            default: break;  // no choice: the screen is drawn again
        }
    } while (scelta != 'e');
    // The contacts still listed go with the process.
    return 1;
}
