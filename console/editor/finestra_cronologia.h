// F7's list of the earlier lines: a frame over the screen, centred, each
// line with its number (0 the oldest), the chosen one in the terminal's
// reverse video. Up, Down, PgUp, PgDn, Home and End move the choice; Enter
// takes the line, Esc closes. The caller draws the screen underneath again.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "comandi.h"
#include "decodifica_tasti.h"

struct FinestraCronologia {
    std::vector<std::string> voci;  // oldest first
    std::size_t scelta = 0;         // the chosen entry
    std::size_t primo = 0;          // the first one shown
};

// The list opened on the newest entry.
FinestraCronologia apriFinestra(const std::vector<std::string>& voci);

// The rows of entries the list shows in a window `righe` high; 0 where no
// frame fits (then there is no list).
std::size_t altezzaFinestra(const FinestraCronologia& f, int righe, int colonne);

// The bytes that draw the list in a window righe x colonne, each row placed
// by its absolute position; the cursor is left on the chosen entry.
std::string disegnaFinestra(FinestraCronologia& f, int righe, int colonne);

enum class EsitoFinestra { Continua, Presa, Chiusa };
// One command of the list's keymap; the choice moves within `altezza` rows
// at a time.
EsitoFinestra comandoFinestra(FinestraCronologia& f, Comando c, std::size_t altezza);
// One key, looked up in the list's keymap.
EsitoFinestra tastoFinestra(FinestraCronologia& f, const Pressione& p, std::size_t altezza);
