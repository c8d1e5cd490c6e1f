// The steps of undo.
#include "passi_annulla.h"

#include <utility>

namespace {
constexpr std::size_t PASSI_MASSIMI = 1000;  // steps kept
}  // namespace

bool PassiAnnulla::primaDi(const std::vector<Carattere>& riga, std::size_t cursore, bool digitato) {
    // Typing "ab" leaves `fine` at 2; a character typed with the cursor at 0 does not match it and
    // opens a new step.
    if (digitato && !passi.empty() && passi.back().digitato && passi.back().fine == cursore)
        return false;
    // When full, the oldest step goes, and undo then stops short of the line's start.
    if (passi.size() == PASSI_MASSIMI) passi.erase(passi.begin());
    passi.push_back({riga, cursore, digitato, cursore});
    return true;
}

void PassiAnnulla::dopo(const std::vector<Carattere>& riga, std::size_t cursore, bool nuovo,
                        bool digitato) {
    if (nuovo) dimenticaSeUguale(riga);
    if (digitato && !passi.empty()) passi.back().fine = cursore;
}

void PassiAnnulla::dimenticaSeUguale(const std::vector<Carattere>& riga) {
    // Compares the text alone: a step where only the cursor moved is dropped too.
    if (!passi.empty() && passi.back().riga == riga) passi.pop_back();
}

bool PassiAnnulla::indietro(std::vector<Carattere>& riga, std::size_t& cursore) {
    if (passi.empty()) return false;
    riga = std::move(passi.back().riga);
    cursore = passi.back().cursore;
    passi.pop_back();
    return true;
}
