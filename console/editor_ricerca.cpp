// Ctrl-R and Ctrl-S: readline's incremental search of the history. While it
// lasts, in the prompt's place, "(reverse-i-search)`what': the line found" (or
// "(i-search)" going forward, "(failed ...)" when nothing more matches),
// the cursor on the match; typing narrows the search, Ctrl-R and Ctrl-S go
// further back or forward, Backspace takes back a character, Enter takes
// the line found and ends it, Esc keeps it for editing, Ctrl-G gives back
// the line as it was, and any other key keeps the line found and then acts.
#include <algorithm>

#include "editor_riga.h"
#include "grafemi.h"

namespace {
constexpr char INVIO = 13;
constexpr char INDIETRO = 8;
constexpr char ESCAPE = 27;
constexpr char CTRL_G = 7;
constexpr char CTRL_R = 18;
constexpr char CTRL_S = 19;

std::size_t grafemiIn(const std::string& testo) { return grafemi(testo).size(); }
}  // namespace

void EditorRiga::iniziaRicerca(bool indietro) {
    ricordaPerAnnullare();
    inRicerca = true;
    ricercaIndietro = indietro;
    ricercaFallita = false;
    schema.clear();
    primaDellaRicerca = testo();
    bytePrima = byteAlCursore();
    trovata = primaDellaRicerca;
    voceTrovata = -1;
    posizioneTrovata = bytePrima;
    mostraRicerca();
}

// `linea` after `etichetta` (in the prompt's place), the cursor at byte
// `byteCursore` of it. What the search shows is no step for undo: the step
// is the search itself, recorded as it starts.
void EditorRiga::mostraLinea(const std::string& linea, std::size_t byteCursore,
                             const std::string& etichetta) {
    int vecchiaFine = inizio[riga.size()];
    riga = inCaratteri(linea, CAPIENZA);
    eccedenza = 0;
    cur = std::min(riga.size(), grafemiIn(linea.substr(0, byteCursore)));
    mostraPrompt(etichetta, vecchiaFine);
}

// From entry `da` on (0 the newest), towards the older ones or the newer.
void EditorRiga::cercaDa(int da, bool indietro) {
    ricercaIndietro = indietro;
    ricercaFallita = true;
    for (int v = da; v >= 0 && v <= vocePiuVecchia(); v += indietro ? 1 : -1) {
        const std::string& linea = lineaDellaVoce(v);
        std::size_t dove = linea.find(schema);
        if (dove == std::string::npos) continue;
        ricercaFallita = false;
        voceTrovata = v;
        trovata = linea;
        posizioneTrovata = dove;
        return;
    }
}

void EditorRiga::mostraRicerca() {
    std::string etichetta = ricercaFallita ? "(failed " : "(";
    etichetta += ricercaIndietro ? "reverse-i-search)`" : "i-search)`";
    etichetta += schema + "': ";
    mostraLinea(trovata, posizioneTrovata, etichetta);
}

void EditorRiga::esciDallaRicerca(bool tieni) {
    inRicerca = false;
    if (tieni) {
        mostraLinea(trovata, posizioneTrovata, promptRiga);
    } else {
        mostraLinea(primaDellaRicerca, bytePrima, promptRiga);
    }
    if (tieni && voceTrovata >= 0) {
        // Up and Down go on from the line found.
        if (voce == -1) bozza = primaDellaRicerca;
        voce = voceTrovata;
    }
}

bool EditorRiga::tastoInRicerca(const Pressione& p) {
    char codice = p.quanti == 1 ? p.codici[0] : 0;
    bool semplice = p.quanti == 1 && p.conAlt == 0;
    if (semplice && codice == CTRL_R) {
        cercaDa(voceTrovata + 1, true);
    } else if (semplice && codice == CTRL_S) {
        cercaDa(voceTrovata - 1, false);
    } else if (semplice && codice == CTRL_G) {
        esciDallaRicerca(false);
        return true;
    } else if (semplice &&
               (codice == INDIETRO ||
                (p.byteTesto == 1 && static_cast<unsigned char>(codice) == tasti.cancella))) {
        if (!schema.empty()) {
            // Back to the last whole character of what is searched.
            std::vector<std::string> pezzi = grafemi(schema);
            schema.resize(schema.size() - pezzi.back().size());
        }
        if (schema.empty()) {
            ricercaFallita = false;
            trovata = primaDellaRicerca;
            voceTrovata = -1;
            posizioneTrovata = 0;
        } else {
            cercaDa(0, ricercaIndietro);
        }
    } else if (semplice && codice == ESCAPE) {
        esciDallaRicerca(true);
        return true;
    } else if (semplice && codice != INVIO && p.byteTesto > 0 &&
               static_cast<unsigned char>(p.testo[0]) >= 0x20) {
        schema.append(p.testo, static_cast<std::size_t>(p.byteTesto));
        cercaDa(voceTrovata < 0 ? 0 : voceTrovata, ricercaIndietro);
    } else {
        // Enter, a move, any other key: the line found, then the key.
        esciDallaRicerca(true);
        return false;
    }
    mostraRicerca();
    return true;
}
