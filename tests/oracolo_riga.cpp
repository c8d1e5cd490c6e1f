#include "oracolo_riga.h"

#include <wchar.h>
#include <algorithm>
#include <clocale>
#include <cwchar>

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

int celleDi(const std::string& c) {
    // The C library's own measure, independent of the program's table.
    static const bool pronto = std::setlocale(LC_CTYPE, "C.UTF-8") != nullptr;
    if (!pronto) return 1;
    wchar_t w = 0;
    std::mbstate_t stato{};
    if (std::mbrtowc(&w, c.data(), c.size(), &stato) != c.size()) return 1;
    return ::wcwidth(w);
}

namespace {
constexpr std::size_t PUNTI_PER_CELLA = 6;
}  // namespace

Atteso attesoSulloSchermo(const std::string& prompt, const std::string& riga,
                          std::size_t byteCursore, int colonne) {
    Atteso a;
    auto posa = [&](const std::string& cella) { a.celle.push_back(cella); };
    // The prompt (or a search's words, any character typed included), as
    // the terminal lays it out.
    for (const std::string& c : caratteriDi(prompt)) {
        int colonna = static_cast<int>(a.celle.size()) % colonne;
        if (c == "\t") {
            do {
                posa(" ");
            } while (a.celle.size() % 8 != 0);
        } else if (celleDi(c) == 2) {
            if (colonna == colonne - 1) posa(" ");
            posa(c);
            posa("");
        } else if (celleDi(c) == 0 && !a.celle.empty()) {
            std::size_t k = a.celle.size() - 1;
            if (a.celle[k].empty() && k > 0) --k;
            if (caratteriDi(a.celle[k]).size() < PUNTI_PER_CELLA) a.celle[k] += c;
        } else {
            posa(c);
        }
    }
    std::vector<std::string> caratteri = caratteriDi(riga);
    std::size_t byte = 0;
    bool senzaLettera = true;  // at the line's start, or after a tab
    for (std::size_t i = 0; i <= caratteri.size(); ++i) {
        // A wide character that does not fit in the row goes to the next,
        // and the cursor on it stands there.
        bool spinto = i < caratteri.size() && celleDi(caratteri[i]) == 2 &&
                      static_cast<int>(a.celle.size()) % colonne == colonne - 1;
        if (spinto) posa(" ");
        bool legato = i < caratteri.size() && celleDi(caratteri[i]) == 0 && !senzaLettera;
        if (byte == byteCursore && !legato) {
            int cella = static_cast<int>(a.celle.size());
            // At the end of a line that fills its last row the terminal
            // waits to wrap: the cursor stays on that row's last cell.
            // (libvterm shows it on the first half of a wide character there).
            bool inAttesa = i == caratteri.size() && cella > 0 && cella % colonne == 0;
            // (The last character that takes cells: marks and joiners after
            // it take none.)
            bool largo = false;
            for (std::size_t k = caratteri.size(); inAttesa && k > 0; --k) {
                int celle = celleDi(caratteri[k - 1]);
                if (celle == 0) continue;
                largo = celle == 2;
                break;
            }
            a.rigaCursore = inAttesa ? cella / colonne - 1 : cella / colonne;
            a.colonnaCursore = inAttesa ? colonne - (largo ? 2 : 1) : cella % colonne;
        }
        if (i == caratteri.size()) break;
        const std::string& c = caratteri[i];
        byte += c.size();
        int colonna = static_cast<int>(a.celle.size()) % colonne;
        if (c == "\t") {
            int w = std::min(8 - colonna % 8, colonne - colonna);
            for (int k = 0; k < w; ++k)
                posa(" ");
            senzaLettera = true;
            continue;
        }
        if (celleDi(c) == 0 && senzaLettera) {
            posa("\xc2\xa0" + c);
        } else if (celleDi(c) == 2) {
            posa(c);
            posa("");  // the second half of the wide character
        } else if (celleDi(c) == 0) {
            // A combining mark joins the character before it, in its cell.
            std::size_t k = a.celle.size() - 1;
            if (a.celle[k].empty() && k > 0) --k;
            // The emulator keeps a few code points a cell (libvterm: 6); more
            // marks on one letter are dropped there.
            if (caratteriDi(a.celle[k]).size() < PUNTI_PER_CELLA) a.celle[k] += c;
        } else {
            posa(c);
        }
        senzaLettera = false;
    }
    return a;
}
