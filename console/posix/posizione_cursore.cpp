// Asking the terminal where its cursor stands: ESC [ 6 n, answered with
// ESC [ row ; column R among whatever keys are typed at the same time.
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <string>

#include "canale.h"
#include "console.h"
#include "sistema.h"
#include "terminale_posix.h"

namespace {

// An answer comes at once from a terminal on this machine, and within this
// over a slow link; a terminal that never answers costs this once.
constexpr int ATTESA_RISPOSTA_MS = 100;

// Picks answers out of the bytes read, keeping every other byte in order.
class Risposte {
public:
    void aggiungi(char byte) {
        bool atteso =
            (sospeso.empty() && byte == '\x1b') || (sospeso.size() == 1 && byte == '[') ||
            (sospeso.size() >= 2 && ((byte >= '0' && byte <= '9') || byte == ';' || byte == 'R'));
        if (!atteso) {
            tenuti += sospeso;
            sospeso.clear();
            if (byte == '\x1b') {
                sospeso = byte;
            } else {
                tenuti += byte;
            }
            return;
        }
        sospeso += byte;
        if (byte == 'R') chiudi();
    }
    // What was no answer, with a sequence left open at the end.
    std::string restanti() const { return tenuti + sospeso; }
    int quante = 0;
    PosizioneCursore lette[2];

private:
    void chiudi() {
        int riga = 0, colonna = 0;
        std::size_t i = 2;
        while (i < sospeso.size() && sospeso[i] >= '0' && sospeso[i] <= '9')
            riga = riga * 10 + (sospeso[i++] - '0');
        bool intera = i > 2 && i < sospeso.size() && sospeso[i] == ';';
        std::size_t inizioColonna = ++i;
        while (i < sospeso.size() && sospeso[i] >= '0' && sospeso[i] <= '9')
            colonna = colonna * 10 + (sospeso[i++] - '0');
        intera = intera && i > inizioColonna && i + 1 == sospeso.size() && riga < 100000 &&
                 colonna < 100000;
        if (intera && quante < 2) {
            lette[quante++] = {riga, colonna};
        } else {
            tenuti += sospeso;  // a key of the same shape (Shift-F3)
        }
        sospeso.clear();
    }
    std::string sospeso;
    std::string tenuti;
};

}  // namespace

bool posizioniIntorno(const std::string& testo, PosizioneCursore& prima, PosizioneCursore& dopo) {
    scriviNonRicordato("\x1b[6n" + testo + "\x1b[6n");
    svuota();
    using Orologio = std::chrono::steady_clock;
    auto scadenza = Orologio::now() + std::chrono::milliseconds(ATTESA_RISPOSTA_MS);
    Risposte risposte;
    // A byte at a time: what is typed after the answers stays with the
    // terminal, as every key beyond what the program takes does.
    while (risposte.quante < 2) {
        auto resto =
            std::chrono::duration_cast<std::chrono::milliseconds>(scadenza - Orologio::now());
        if (resto.count() <= 0) break;
        pollfd attesa{canale.in, POLLIN, 0};
        int n = poll(&attesa, 1, static_cast<int>(resto.count()));
        if (n <= 0) continue;  // interrupted (a resize), or time is up
        char byte = 0;
        ssize_t letti = ::read(canale.in, &byte, 1);
        if (letti < 0 && errno == EINTR) continue;
        if (letti <= 0) break;  // the end of input comes with the next key
        risposte.aggiungi(byte);
    }
    std::string tenuti = risposte.restanti();
    aggiungiInIngresso(tenuti.data(), tenuti.size());
    if (risposte.quante < 2) {
        risposteTardive(2 - risposte.quante);
        return false;
    }
    prima = risposte.lette[0];
    dopo = risposte.lette[1];
    return true;
}
