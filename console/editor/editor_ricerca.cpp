// Ctrl-R and Ctrl-S: readline's incremental search of the history. While it
// lasts, in the prompt's place, "(reverse-i-search)`what': the line found" (or
// "(i-search)" going forward, "(failed ...)" when nothing more matches),
// the cursor on the match; typing narrows the search, Ctrl-R and Ctrl-S go
// further back or forward, Backspace takes back a character, Enter takes
// the line found and ends it, Esc keeps it for editing, Ctrl-G gives back
// the line as it was, and any other key keeps the line found and then acts.
#include <algorithm>

#include "cerca_testo.h"
#include "editor_riga.h"
#include "grafemi.h"
#include "mappe.h"
#include "tasti_terminale.h"

void EditorRiga::iniziaRicerca(bool indietro) {
    linea.segnaPasso();
    InRicerca r;
    r.indietro = indietro;
    r.prima = testo();
    r.bytePrima = byteAlCursore();
    ricercaDaCapo(r);
    modo = std::move(r);
    mostraRicerca();
}

// From the line shown, as readline searches: where the user stands in the
// history, at the cursor.
void EditorRiga::ricercaDaCapo(InRicerca& r) {
    r.fallita = false;
    r.trovata = r.prima;
    r.voce = cammino.voce();
    r.posizione = r.bytePrima;
}

// `testo` after `etichetta` (in the prompt's place), the cursor at byte
// `byteCursore` of it. What the search shows is no step for undo: the step
// is the search itself, recorded as it starts.
void EditorRiga::mostraLinea(const std::string& testo, std::size_t byteCursore,
                             const std::string& etichetta) {
    int vecchiaFine = vista.fine(linea);
    linea.sostituisci(testo, byteCursore, Linea::Passo::Nessuno);
    vista.mostraPrompt(linea, etichetta, vecchiaFine);
}

// The next match from the line found (r.voce, at r.posizione) towards the
// older lines or the newer: in that line first, from `salto` bytes past the
// match (0 while typing narrows it, 1 for the next match), then in the
// lines beyond it. The line being typed (-1) is only where a search
// starts. Where nothing matches, the search stays where it was.
void EditorRiga::cercaDa(std::size_t salto, bool indietro) {
    InRicerca& r = *ricerca();
    r.indietro = indietro;
    int v = r.voce;
    std::size_t dove = std::string::npos;
    if (v >= 0) {
        const std::string& voce = cammino.entrata(v);
        if (indietro && r.posizione >= salto) {
            dove = trovaNellaRiga(voce, r.schema, r.posizione - salto, true);
        } else if (!indietro) {
            dove = trovaNellaRiga(voce, r.schema, r.posizione + salto, false);
        }
    }
    while (dove == std::string::npos) {
        v += indietro ? 1 : -1;
        if (v < 0 || v > cammino.piuVecchia()) break;
        dove = trovaNellaRiga(cammino.entrata(v), r.schema, indietro ? std::string::npos : 0,
                              indietro);
    }
    r.fallita = dove == std::string::npos;
    if (r.fallita) return;
    r.voce = v;
    r.trovata = cammino.entrata(v);
    r.posizione = dove;
}

void EditorRiga::mostraRicerca() {
    const InRicerca& r = *ricerca();
    std::string etichetta = r.fallita ? "(failed " : "(";
    etichetta += r.indietro ? "reverse-i-search)`" : "i-search)`";
    etichetta += r.schema + "': ";
    mostraLinea(r.trovata, r.posizione, etichetta);
}

// Back to editing, with the line found (`tieni`) or the line as it was.
void EditorRiga::esciDallaRicerca(bool tieni) {
    InRicerca r = std::move(*ricerca());
    modo = InModifica{};
    if (!r.schema.empty()) ultimoSchema = r.schema;
    if (tieni && r.voce != cammino.voce()) {
        // Up and Down go on from the line found; the line left keeps its
        // edits, as Up would keep them.
        cammino.conserva(r.prima);
        cammino.posa(r.voce);
    }
    if (tieni) {
        mostraLinea(r.trovata, r.posizione, promptRiga);
    } else {
        mostraLinea(r.prima, r.bytePrima, promptRiga);
    }
    linea.dimenticaSeUguale();  // a search that changed nothing is no step
}

bool EditorRiga::tastoInRicerca(const Pressione& p, Chiave k) {
    InRicerca& r = *ricerca();
    Comando comando = comandoNelModo(mappaRicerca(), p, k, tasti);
    if (comando == Comando::ReverseSearchHistory || comando == Comando::ForwardSearchHistory) {
        // Again: the next match. With nothing typed yet, as readline: the
        // last search made, from where this one started.
        bool indietro = comando == Comando::ReverseSearchHistory;
        if (!r.schema.empty()) {
            cercaDa(1, indietro);
        } else if (!ultimoSchema.empty()) {
            r.schema = ultimoSchema;
            cercaDa(0, indietro);
        }
        r.indietro = indietro;
    } else if (comando == Comando::Abort) {
        esciDallaRicerca(false);
        return true;
    } else if (comando == Comando::BackwardDeleteChar) {
        if (!r.schema.empty()) {
            // Back to the last whole character of what is searched.
            std::vector<std::string> pezzi = grafemi(r.schema);
            r.schema.resize(r.schema.size() - pezzi.back().size());
        }
        // As readline: the search starts again from where it began.
        ricercaDaCapo(r);
        if (!r.schema.empty()) cercaDa(0, r.indietro);
    } else if (comando == Comando::EndSearch) {
        esciDallaRicerca(true);
        return true;
    } else if (stampabile(p)) {
        r.schema.append(p.testo, static_cast<std::size_t>(p.byteTesto));
        if (!r.fallita) cercaDa(0, r.indietro);
    } else {
        // Enter, a move, any other key: the line found, then the key.
        esciDallaRicerca(true);
        return false;
    }
    mostraRicerca();
    return true;
}
