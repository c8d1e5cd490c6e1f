// Undo as readline users expect it: the line and the cursor before each
// change, back to the start of the line. A run of typed characters is one
// step; a change that left the line as it was is none.
#pragma once

#include <cstddef>
#include <vector>

#include "taglio.h"

class PassiAnnulla {
public:
    void azzera() { passi.clear(); }

    // Before a change of `riga`, the cursor at `cursore`; `digitato` for a
    // typed character. False when the change joins the last step: a run of
    // typing that goes on from where it stopped.
    bool primaDi(const std::vector<Carattere>& riga, std::size_t cursore, bool digitato);
    // After it: a new step that changed nothing goes; a run of typing now
    // stops at `cursore`.
    void dopo(const std::vector<Carattere>& riga, std::size_t cursore, bool nuovo, bool digitato);
    // A step that left the line as `riga` is goes (a search given up).
    void dimenticaSeUguale(const std::vector<Carattere>& riga);
    // Takes the last step back: the line and the cursor it recorded. False
    // when there is none.
    bool indietro(std::vector<Carattere>& riga, std::size_t& cursore);
    bool qualcuno() const { return !passi.empty(); }

private:
    struct Passo {
        std::vector<Carattere> riga;
        std::size_t cursore;
        bool digitato = false;
        std::size_t fine = 0;  // where the run of typing stopped
    };
    std::vector<Passo> passi;
};
