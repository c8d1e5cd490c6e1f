// The screen: binding the console, clearing, colours.
//
// Escape sequences sent to a terminal:
//   ESC [ H        cursor to the top-left corner
//   ESC [ 2 J      erase the whole window (in the current colours)
//   ESC [ 34;107 m blue text on a bright white background
// When the output is no terminal, a clear is a form feed and the colours are
// nothing: a transcript holds only text.
#include <unistd.h>
#include <csignal>
#include <cstdlib>

#include "canale.h"
#include "console.h"
#include "terminale.h"

Canale canale;

namespace {
constexpr const char* PULISCI = "\x1b[H\x1b[2J";
constexpr const char* BLU_SU_BIANCO = "\x1b[34;107m";
bool svuotaRegistrato = false;
}  // namespace

void apriConsole(int in, int out) {
    canale.in = in;
    canale.out = out;
    canale.inTerminale = isatty(in) != 0;
    canale.outTerminale = isatty(out) != 0;
    azzeraUscita();
    azzeraIngresso();
    // A reader that went away shows up as a failed write, handled like the
    // end of input (terminal restored), not as a sudden death.
    signal(SIGPIPE, SIG_IGN);
    if (canale.inTerminale) apriTerminale(in);
    if (!svuotaRegistrato) {
        svuotaRegistrato = true;
        std::atexit(svuota);  // what is still collected reaches the screen at exit
    }
}

void pulisciSchermo() { scrivi(canale.outTerminale ? PULISCI : "\f"); }

void impostaColori() {
    if (!canale.outTerminale) return;
    // The erase paints the whole window in the new colours.
    scrivi(BLU_SU_BIANCO);
    scrivi(PULISCI);
}
