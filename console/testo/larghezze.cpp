// The characters terminals disagree on, and the widths this terminal gave.
#include "larghezze.h"

#include <algorithm>
#include <map>
#include <numeric>

#include "grafemi.h"

namespace {

constexpr unsigned UNITORE = 0x200D;    // zero-width joiner
constexpr unsigned SELETTORE = 0xFE0F;  // emoji presentation
bool tono(unsigned c) { return c >= 0x1F3FB && c <= 0x1F3FF; }
bool indicatoreRegionale(unsigned c) { return c >= 0x1F1E6 && c <= 0x1F1FF; }

// The cells the terminal gave each cluster it was asked about; an
// ambiguous letter's answer holds for all of them, under this key.
const std::string AMBIGUE;
std::map<std::string, int> misure;
bool attive = true;

const std::string& chiaveDi(const std::string& grafema, Contesa contesa) {
    return contesa == Contesa::Ambigua ? AMBIGUE : grafema;
}

}  // namespace

namespace {
// The cluster's class, from its code points.
Contesa contesaDi(const std::string& grafema, const std::vector<unsigned>& codici) {
    if (grafema.size() == 1) return Contesa::Nessuna;  // ASCII, or a stray byte
    // A joiner at the end waits for what it joins: typed a code point at a
    // time, the cluster is not whole yet.
    if (codici.empty() || codici.back() == UNITORE) return Contesa::Nessuna;
    if (indicatoreRegionale(codici[0])) return Contesa::Bandiera;
    bool unione = false, conTono = false, selettore = false;
    for (std::size_t i = 1; i < codici.size(); ++i) {
        unione = unione || codici[i] == UNITORE;
        conTono = conTono || tono(codici[i]);
        selettore = selettore || codici[i] == SELETTORE;
    }
    if (unione) return Contesa::Unione;
    if (conTono) return Contesa::Tono;
    if (selettore) return Contesa::Presentazione;
    return larghezzaAmbigua(codici[0]) ? Contesa::Ambigua : Contesa::Nessuna;
}
}  // namespace

Contesa contesaDi(const std::string& grafema) {
    return grafema.size() == 1 ? Contesa::Nessuna : contesaDi(grafema, codiciDi(grafema));
}

std::vector<int> larghezzeDelGrafema(const std::string& grafema) {
    std::vector<unsigned> codici = codiciDi(grafema);
    std::vector<int> larghezze;
    larghezze.reserve(codici.size());
    for (unsigned c : codici)
        larghezze.push_back(larghezzaCodice(c));
    if (misure.empty()) return larghezze;  // nothing asked yet: utf8proc's
    Contesa contesa = contesaDi(grafema, codici);
    if (contesa == Contesa::Nessuna) return larghezze;
    auto trovata = misure.find(chiaveDi(grafema, contesa));
    if (trovata == misure.end()) return larghezze;
    if (contesa == Contesa::Ambigua) {
        larghezze[0] = trovata->second;
        return larghezze;
    }
    // Where the terminal agrees with the sum, each code point keeps its own
    // cells (a wide one inside the cluster can still wrap by itself).
    if (std::accumulate(larghezze.begin(), larghezze.end(), 0) != trovata->second) {
        larghezze.assign(larghezze.size(), 0);
        larghezze[0] = trovata->second;
    }
    return larghezze;
}

bool daMisurare(const std::string& grafema) {
    Contesa contesa = contesaDi(grafema);
    return attive && contesa != Contesa::Nessuna && misure.count(chiaveDi(grafema, contesa)) == 0;
}

void misurata(const std::string& grafema, int celle) {
    std::vector<unsigned> codici = codiciDi(grafema);
    Contesa contesa = contesaDi(grafema, codici);
    if (contesa == Contesa::Nessuna) return;
    if (contesa == Contesa::Ambigua) {
        // What follows the letter (its marks) takes no cell of its own.
        for (std::size_t i = 1; i < codici.size(); ++i)
            celle -= larghezzaCodice(codici[i]);
    }
    if (celle > 0) misure[chiaveDi(grafema, contesa)] = celle;
}

void senzaMisure() { attive = false; }

bool misureAttive() { return attive; }

void azzeraMisure() {
    misure.clear();
    attive = true;
}
