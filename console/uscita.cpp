// Output: one buffer, written with one write() when the program is about to
// wait for input, when it grows past a block, and at exit.
#include <charconv>
#include <cstring>
#include <string>

#include "canale.h"
#include "console.h"
#include "sistema.h"

namespace {

constexpr std::size_t BLOCCO = std::size_t{32} * 1024;
std::string buffer;
bool uscitaChiusa = false;  // the reader of our output has gone

void aggiungi(const char* dati, std::size_t quanti) {
    if (uscitaChiusa) return;
    buffer.append(dati, quanti);
    if (buffer.size() >= BLOCCO) svuota();
}

// Plain decimal: "-" for negatives, no leading zeros or spaces.
template <typename Intero>
void decimale(Intero numero) {
    char cifre[16];
    auto fine = std::to_chars(cifre, cifre + sizeof cifre, numero).ptr;
    aggiungi(cifre, static_cast<std::size_t>(fine - cifre));
}

}  // namespace

void scrivi(const char* testo) { aggiungi(testo, std::strlen(testo)); }

void scrivi(char carattere) { aggiungi(&carattere, 1); }

void scrivi(int numero) { decimale(numero); }

void scrivi(unsigned numero) { decimale(numero); }

void fineRiga() { scrivi('\n'); }

void svuota() {
    if (uscitaChiusa) return;
    bool scritto = scriviSistema(canale.out, buffer.data(), buffer.size());
    buffer.clear();
    if (!scritto) {
        // Nobody reads what we write: stop as at the end of input.
        uscitaChiusa = true;
        fineInput();
    }
}

void svuotaPrimaDiAttendere(bool inputPronto) {
    if (!inputPronto && !buffer.empty()) svuota();
}

void azzeraUscita() {
    buffer.clear();
    buffer.reserve(BLOCCO);
    uscitaChiusa = false;
}
