// One character of a line as the editor holds it, and what the last kill
// deleted (Ctrl-K, Ctrl-U, Ctrl-W, Alt-D, Alt-Backspace), for Ctrl-Y.
#pragma once

#include <string>
#include <utility>
#include <vector>

struct Carattere {
    std::string byte;  // one grapheme cluster
    bool operator==(const Carattere& altro) const { return byte == altro.byte; }
};

class Taglio {
public:
    // `pezzo` was deleted by a kill. Right after another kill (`unito`), as
    // readline joins them, it goes after what that one kept when it was
    // deleted going forward (`avanti`), before it going back; otherwise it
    // is all that is kept.
    void aggiungi(std::vector<Carattere> pezzo, bool unito, bool avanti) {
        if (!unito) {
            tenuto = std::move(pezzo);
        } else if (avanti) {
            tenuto.insert(tenuto.end(), pezzo.begin(), pezzo.end());
        } else {
            tenuto.insert(tenuto.begin(), pezzo.begin(), pezzo.end());
        }
    }
    const std::vector<Carattere>& contenuto() const { return tenuto; }

private:
    std::vector<Carattere> tenuto;
};
