// Tab's completion: the names that start as the line does, and their listing
// in columns that fit the window.
#include "completamento.h"

#include <algorithm>
#include <cctype>

namespace {

bool uguali(char a, char b, bool ignoraMaiuscole) {
    if (!ignoraMaiuscole) return a == b;
    // The casts matter: std::tolower is undefined for a negative char other than EOF.
    return std::tolower(static_cast<unsigned char>(a)) ==
           std::tolower(static_cast<unsigned char>(b));
}

// An empty `inizio` matches every word.
bool iniziaCon(const std::string& parola, const std::string& inizio, bool ignoraMaiuscole) {
    if (parola.size() < inizio.size()) return false;
    for (std::size_t i = 0; i < inizio.size(); ++i)
        if (!uguali(parola[i], inizio[i], ignoraMaiuscole)) return false;
    return true;
}

}  // namespace

Completamento completa(const std::string& inizio, const std::vector<std::string>& parole,
                       bool ignoraMaiuscole) {
    Completamento c;
    for (const std::string& p : parole)
        if (iniziaCon(p, inizio, ignoraMaiuscole)) c.candidati.push_back(p);
    // std::unique drops only adjacent duplicates, so the sort must come first.
    std::sort(c.candidati.begin(), c.candidati.end());
    c.candidati.erase(std::unique(c.candidati.begin(), c.candidati.end()), c.candidati.end());
    if (c.candidati.empty()) return c;
    // The common start begins as the whole first candidate and is cut by each one: "Rosa" then
    // "Rossi" leaves "Ros". Where case is ignored, the first candidate's letters are the ones
    // kept.
    c.comune = c.candidati.front();
    for (const std::string& p : c.candidati) {
        std::size_t n = 0;
        while (n < c.comune.size() && n < p.size() && uguali(c.comune[n], p[n], ignoraMaiuscole))
            ++n;
        c.comune.resize(n);
    }
    return c;
}

std::string elencoInColonne(const std::vector<std::string>& candidati, int colonne,
                            int righeMassime) {
    std::size_t larga = 0;
    for (const std::string& p : candidati)
        larga = std::max(larga, p.size());
    std::size_t passo = larga + 2;
    // The last column needs no gap after it, hence the + 2: names of 8 in a window of 78 give 80 /
    // 10 = 8 columns. At least one column is kept, however wide the names.
    std::size_t perRiga =
        std::max<std::size_t>(1, (static_cast<std::size_t>(std::max(colonne, 1)) + 2) / passo);
    std::size_t righe = (candidati.size() + perRiga - 1) / perRiga;
    // A name wider than the window takes as many of its rows as it wraps to.
    std::size_t larghezza = static_cast<std::size_t>(std::max(colonne, 1));
    std::size_t alta =
        perRiga == 1 ? std::max<std::size_t>(1, (larga + larghezza - 1) / larghezza) : 1;
    std::size_t massime = static_cast<std::size_t>(std::max(righeMassime, 2));
    std::size_t mostrati = candidati.size();
    // With 28 names in 3 columns, 10 rows are needed; a limit of 5 leaves 4 rows, 12 names shown
    // and 16 counted in the last line.
    if (righe * alta > massime) {
        // One row is kept to say how many are left out.
        righe = (massime - 1) / alta;
        mostrati = righe * perRiga;
    }
    std::string testo;
    for (std::size_t r = 0; r < righe; ++r) {
        std::string riga;
        for (std::size_t c = 0; c < perRiga; ++c) {
            // Names run down the columns: 5 names in 2 columns make 3 rows, and the first row
            // holds names 0 and 3.
            std::size_t i = c * righe + r;
            // The last columns may be short, and later ones in this row would lie further past the
            // end.
            if (i >= mostrati) break;
            if (c > 0) riga.resize(c * passo, ' ');  // where column c starts
            riga += candidati[i];
        }
        testo += riga + "\n";
    }
    if (mostrati < candidati.size())
        testo += "... altri " + std::to_string(candidati.size() - mostrati) + "\n";
    return testo;
}
