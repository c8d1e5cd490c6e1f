// readString: a name read as a line, checked for its length and letters.
#include <cstring>

#include "caratteri.h"
#include "console.h"
#include "entrata.h"

namespace {

// Only the 52 ASCII letters count, whatever the locale: a byte above 127 is
// never a letter.
bool consentito(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == ' ' || c == '\'';
}

}  // namespace

void readString(const char* messaggio, char* stringa, unsigned dim) {
    char provvisorio[100];
    std::size_t lunghezza = 0;
    bool errore;
    scrivi(messaggio);
    do {
        errore = false;
        // The full length counts, so a NUL byte or a line longer than the
        // buffer is judged on what was typed, not on what fits.
        lunghezza = leggiRiga(provvisorio, sizeof provvisorio);
        if (lunghezza == 0 || lunghezza > dim - 1) {
            scrivi(" Dimenisone non consentita. Ripeti!!\n");
            errore = true;
            continue;
        }
        for (std::size_t i = 0; i < lunghezza; ++i)
            provvisorio[i] = minuscola(provvisorio[i]);
        bool flag = false;
        for (std::size_t i = 0; i < lunghezza && !flag; ++i) {
            if (!consentito(provvisorio[i])) {
                scrivi(" Ci sono caratteri non consentiti.Ripeti!!\n");
                errore = flag = true;
            }
        }
    } while (errore);
    std::memcpy(stringa, provvisorio, lunghezza);
    stringa[lunghezza] = '\0';
}
