// Output: one buffer, written with one write() when the program is about to
// wait for input, when it grows past a block, and at exit.
//
// At a terminal the output also keeps what it wrote since the last clear,
// so that the screen can be drawn again as it was: after a stop, a resize
// or Ctrl-L.
#include <charconv>
#include <cstring>
#include <string>

#include "canale.h"
#include "console.h"
#include "sistema.h"
#include "terminale.h"

namespace {

constexpr std::size_t BLOCCO = std::size_t{32} * 1024;
constexpr std::size_t RIGA_MASSIMA = 1024;
std::string buffer;
bool uscitaChiusa = false;  // the output failed or its reader has gone
// What stands on the screen's current line after the last line end: the
// prompt, when a line is about to be read.
std::string rigaCorrente;
// The text of the screen since the last clear, without its bells.
std::string schermata;
constexpr std::size_t SCHERMATA_MASSIMA = std::size_t{256} * 1024;
// The last byte collected ended a row: the cursor will be at a row's start.
bool aCapo = true;

void ricordaRiga(const char* dati, std::size_t quanti) {
    const char* ultimo = nullptr;
    for (const char* p = dati + quanti; p != dati; --p) {
        if (p[-1] == '\n') {  // a clear starts it again too (nuovaSchermata)
            ultimo = p;
            break;
        }
    }
    if (ultimo != nullptr) {
        rigaCorrente.assign(ultimo, static_cast<std::size_t>(dati + quanti - ultimo));
    } else if (rigaCorrente.size() < RIGA_MASSIMA) {
        rigaCorrente.append(dati, quanti);
    }
}

void ricordaSchermata(const char* dati, std::size_t quanti) {
    for (std::size_t i = 0; i < quanti; ++i)
        if (dati[i] != '\a') schermata += dati[i];
    if (schermata.size() > SCHERMATA_MASSIMA) {
        // Far more than a window holds: the oldest rows have scrolled away.
        std::size_t taglio = schermata.find('\n', schermata.size() / 2);
        schermata.erase(0, taglio == std::string::npos ? schermata.size() / 2 : taglio + 1);
    }
}

void ricorda(const char* dati, std::size_t quanti) {
    ricordaRiga(dati, quanti);
    if (canale.outTerminale) ricordaSchermata(dati, quanti);
}

void accoda(const char* dati, std::size_t quanti) {
    if (uscitaChiusa || quanti == 0) return;
    buffer.append(dati, quanti);
    aCapo = dati[quanti - 1] == '\n';
    if (buffer.size() >= BLOCCO) svuota();
}

void aggiungi(const char* dati, std::size_t quanti) {
    if (uscitaChiusa) return;
    ricorda(dati, quanti);
    accoda(dati, quanti);
}

// Plain decimal: "-" for negatives, no leading zeros or spaces.
template <typename Intero>
void decimale(Intero numero) {
    char cifre[16];
    auto fine = std::to_chars(cifre, cifre + sizeof cifre, numero).ptr;
    aggiungi(cifre, static_cast<std::size_t>(fine - cifre));
}

// Writes what was collected. On a failure other than a reader that went
// away, one line on standard error says what failed.
bool scriviBuffer() {
    if (uscitaChiusa) return false;
    int errore = scriviSistema(canale.out, buffer.data(), buffer.size());
    buffer.clear();
    if (errore == 0) {
        cursoreAInizioRiga(aCapo);
        return true;
    }
    uscitaChiusa = true;
    if (!lettoreAndato(errore)) {
        std::string avviso = "rubrica: cannot write to standard output: ";
        avviso += std::strerror(errore);
        avviso += '\n';
        scriviSistema(2, avviso.data(), avviso.size());
    }
    return false;
}

}  // namespace

void scrivi(const char* testo) { aggiungi(testo, std::strlen(testo)); }

void scrivi(const std::string& testo) { aggiungi(testo.data(), testo.size()); }

void scrivi(char carattere) { aggiungi(&carattere, 1); }

void scrivi(int numero) { decimale(numero); }

void scrivi(unsigned numero) { decimale(numero); }

void fineRiga() { scrivi('\n'); }

void svuota() {
    if (uscitaChiusa) return;
    // Nobody reads what we write, or nothing can be written: stop as at the
    // end of input.
    if (!scriviBuffer()) fineInput();
}

bool svuotaAllaFine() { return uscitaChiusa || scriviBuffer(); }

bool uscitaAperta() { return !uscitaChiusa; }

void svuotaPrimaDiAttendere(bool inputPronto) {
    if (!inputPronto && !buffer.empty()) svuota();
}

const std::string& rigaSulloSchermo() { return rigaCorrente; }

void scriviNonRicordato(const std::string& testo) { accoda(testo.data(), testo.size()); }

void ricordaSoltanto(const std::string& testo) { ricorda(testo.data(), testo.size()); }

void rigaFinitaDalTerminale() {
    if (!buffer.empty()) return;  // what is still to be written decides
    aCapo = true;
    cursoreAInizioRiga(true);
}

void nuovaSchermata() {
    schermata.clear();
    rigaCorrente.clear();
    aCapo = true;  // a clear sends the cursor home
}

const std::string& schermataRicordata() { return schermata; }

void azzeraUscita() {
    buffer.clear();
    buffer.reserve(BLOCCO);
    rigaCorrente.clear();
    schermata.clear();
    aCapo = true;
    uscitaChiusa = false;
}
