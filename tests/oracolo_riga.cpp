#include "oracolo_riga.h"

#include <algorithm>

std::vector<std::string> caratteriDi(const std::string& testo) {
    std::vector<std::string> caratteri;
    for (std::size_t i = 0; i < testo.size();) {
        auto b = static_cast<unsigned char>(testo[i]);
        std::size_t n = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC2 ? 2 : 1;
        n = std::min(n, testo.size() - i);
        caratteri.push_back(testo.substr(i, n));
        i += n;
    }
    return caratteri;
}

namespace {
// Wide: the CJK block the tests use. Everything else here is one cell.
bool largo(const std::string& c) {
    return c.size() == 3 && static_cast<unsigned char>(c[0]) >= 0xE4 &&
           static_cast<unsigned char>(c[0]) <= 0xE9;
}
}  // namespace

Atteso attesoSulloSchermo(const std::string& prompt, const std::string& riga, std::size_t cursore,
                          int colonne) {
    Atteso a;
    auto posa = [&](const std::string& cella) { a.celle.push_back(cella); };
    for (char c : prompt) {
        if (c == '\t') {
            do {
                posa(" ");
            } while (a.celle.size() % 8 != 0);
        } else {
            posa(std::string(1, c));
        }
    }
    std::vector<std::string> caratteri = caratteriDi(riga);
    for (std::size_t i = 0; i <= caratteri.size(); ++i) {
        if (i == cursore) {
            a.rigaCursore = static_cast<int>(a.celle.size()) / colonne;
            a.colonnaCursore = static_cast<int>(a.celle.size()) % colonne;
        }
        if (i == caratteri.size()) break;
        const std::string& c = caratteri[i];
        int colonna = static_cast<int>(a.celle.size()) % colonne;
        if (c == "\t") {
            int w = std::min(8 - colonna % 8, colonne - colonna);
            for (int k = 0; k < w; ++k)
                posa(" ");
        } else if (c.size() == 1 && static_cast<unsigned char>(c[0]) < 0x20) {
            posa("^");
            posa(std::string(1, static_cast<char>(c[0] + 64)));
        } else if (largo(c)) {
            if (colonna == colonne - 1) posa(" ");
            posa(c);
            posa("");  // the second half of the wide character
        } else {
            posa(c);
        }
    }
    return a;
}
