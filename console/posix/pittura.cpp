// Most terminals erase in the current background colour (xterm, rxvt, mlterm,
// tmux, the Linux console): their terminfo entries say so ("bce"), and the
// clear alone paints the window. GNU screen by default does not: there the
// window is painted with spaces after the clear, one row after another, and
// the cursor sent home.
//
// Escape sequences sent:
//   ESC [ H ESC [ 2 J   home and erase the window (or the entry's clear)
//   ESC [ H             home again, after the painting
#include "pittura.h"

#include "descrizione.h"

#include <sys/ioctl.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace {
std::string conPittura;
}  // namespace

bool cancellaSenzaColori(const char* term, bool dentroScreen) {
    if (term == nullptr || !dentroScreen) return false;
    return std::strncmp(term, "screen", 6) == 0 && std::strstr(term, "bce") == nullptr;
}

const char* pulisciEPittura(int fd) {
    const Descrizione& d = descrizioneTerminale(fd);
    if (d.dipinge || d.colori.empty()) return d.pulisci.c_str();  // nothing to paint with
    winsize dimensione{};
    if (ioctl(fd, TIOCGWINSZ, &dimensione) != 0 || dimensione.ws_row == 0 ||
        dimensione.ws_col == 0) {
        return d.pulisci.c_str();
    }
    // A space in every cell; after the last one the terminal waits to wrap,
    // so nothing scrolls before the cursor is sent home.
    conPittura = d.pulisci;
    conPittura.append(std::size_t{dimensione.ws_row} * dimensione.ws_col, ' ');
    conPittura += "\x1b[H";
    return conPittura.c_str();
}
