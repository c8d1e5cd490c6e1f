// The history's walk for one line: entries by number, the edits kept.
#include "cammino_cronologia.h"

// The vector is pointed to, not copied, so it must outlive the walk.
void CamminoCronologia::inizia(std::vector<std::string>* nuove) {
    voci = nuove;
    attuale = -1;
    bozza.clear();
    modificate.clear();
}

// The size is cast before the subtraction, so an empty history gives -1, just as no history does.
int CamminoCronologia::piuVecchia() const {
    return voci == nullptr ? -1 : static_cast<int>(voci->size()) - 1;
}

const std::vector<std::string>& CamminoCronologia::elenco() const {
    static const std::vector<std::string> nessuna;
    return voci != nullptr ? *voci : nessuna;
}

const std::string& CamminoCronologia::entrata(int numero) const {
    // Numbers count from the newest, the vector from the oldest: of 3 entries, number 0 is index
    // 2. The caller keeps `numero` within 0 and piuVecchia().
    return (*voci)[voci->size() - 1 - static_cast<std::size_t>(numero)];
}

int CamminoCronologia::voceDellaLista(std::size_t numero) const {
    int voci = piuVecchia() + 1;
    return numero < static_cast<std::size_t>(voci) ? voci - 1 - static_cast<int>(numero) : NESSUNA;
}

const std::string& CamminoCronologia::mostrata(int numero) const {
    if (numero == -1) return bozza;
    auto modificata = modificate.find(numero);
    return modificata != modificate.end() ? modificata->second : entrata(numero);
}

void CamminoCronologia::conserva(const std::string& ora) {
    if (attuale == -1) {
        bozza = ora;
    } else if (ora != entrata(attuale)) {
        modificate[attuale] = ora;
    } else {
        // Back to the text as entered: with no edit kept, mostrata falls through to entrata.
        modificate.erase(attuale);
    }
}

void CamminoCronologia::svuota() {
    if (voci != nullptr) voci->clear();
    attuale = -1;
    modificate.clear();
}
