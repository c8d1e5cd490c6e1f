// The history as the editor walks it: entries by number, Up and Down, the
// oldest and the newest, and the line taken from F7's list. The searches
// are in editor_ricerca.cpp (Ctrl-R, Ctrl-S) and editor_comandi.cpp (F8).
#include "editor_riga.h"

// History entries by number: -1 is the line being typed; 0 the newest line
// entered, and so on.
const std::string& EditorRiga::lineaDellaVoce(int numero) const {
    return (*cronologia)[cronologia->size() - 1 - static_cast<std::size_t>(numero)];
}

int EditorRiga::vocePiuVecchia() const {
    return cronologia == nullptr ? -1 : static_cast<int>(cronologia->size()) - 1;
}

const std::string& EditorRiga::lineaMostrata(int numero) const {
    if (numero == -1) return bozza;
    auto modificata = modificate.find(numero);
    return modificata != modificate.end() ? modificata->second : lineaDellaVoce(numero);
}

// As readline: an entry edited and left keeps its edits until Enter; the
// history itself keeps the lines as they were entered.
void EditorRiga::conservaModifiche(const std::string& ora) {
    if (voce == -1) {
        bozza = ora;
    } else if (ora != lineaDellaVoce(voce)) {
        modificate[voce] = ora;
    } else {
        modificate.erase(voce);
    }
}

void EditorRiga::vaiAllaVoce(int nuova, bool comeEntrata) {
    if (cronologia == nullptr || cronologia->empty() || nuova == voce) return;
    conservaModifiche(testo());
    voce = nuova;
    sostituisci(comeEntrata && voce >= 0 ? lineaDellaVoce(voce) : lineaMostrata(voce));
}

void EditorRiga::cronologiaVerso(int passo) {
    int ultima = vocePiuVecchia();
    int prossima = voce + passo;
    if (prossima < -1 || prossima > ultima) return;
    vaiAllaVoce(prossima);
}

void EditorRiga::prendiVoce(std::size_t numero, std::string& uscita) {
    fuori = &uscita;
    if (cronologia != nullptr && numero < cronologia->size())
        vaiAllaVoce(static_cast<int>(cronologia->size() - 1 - numero), true);
}
