// How many cells a run of output moves the cursor on, as a terminal counts
// them: the prompt the line editor follows, and what a listing leaves below.
#include <algorithm>

#include "celle.h"
#include "grafemi.h"
#include "larghezze.h"

int cellaDopo(const std::string& testo, int colonne) {
    int cella = 0;
    for (std::size_t i = 0; i < testo.size(); ++i) {
        auto c = static_cast<unsigned char>(testo[i]);
        int colonna = cella % colonne;
        // After a character in the last column the terminal waits to wrap:
        // controls act on that last column.
        bool inAttesa = cella > 0 && colonna == 0;
        if (inAttesa && (c == '\r' || c == '\b' || c == '\t')) {
            --cella;
            colonna = colonne - 1;
        }
        if (c == '\r') {
            cella -= colonna;
        } else if (c == '\b') {
            if (colonna > 0) --cella;
        } else if (c == '\t') {
            int prossima = std::min((colonna / 8 + 1) * 8, colonne - 1);
            cella += std::max(prossima - colonna, 0);
        } else if (c == 0x1b) {
            // An escape sequence moves nothing that a prompt uses.
            if (i + 1 < testo.size() && testo[i + 1] == '[') {
                i += 2;
                while (i < testo.size() && !(testo[i] >= 0x40 && testo[i] <= 0x7e))
                    ++i;
            }
        } else if (c >= 0x20 && c < 0x80) {
            cella += 1;
        } else if (c >= 0xC0) {
            // A character as wide as the terminal draws it: a wide one that
            // does not fit in the row goes to the next.
            std::size_t fine = i + 1;
            while (fine < testo.size() && static_cast<unsigned char>(testo[fine]) >= 0x80)
                ++fine;
            std::string grafema = grafemi(testo.substr(i, fine - i)).front();
            for (int w : larghezzeDelGrafema(grafema)) {
                if (w == 2 && cella % colonne == colonne - 1) ++cella;
                cella += w;
            }
            i += grafema.size() - 1;
        }
    }
    return cella;
}
