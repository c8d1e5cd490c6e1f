// Most terminals erase in the current background colour (xterm, rxvt, mlterm,
// tmux, the Linux console), so the clear alone paints the window. GNU screen
// by default does not: there the window is painted with spaces after the
// clear, one row after another, and the cursor sent home.
//
// Escape sequences sent:
//   ESC [ H ESC [ 2 J   home and erase the window
//   ESC [ H             home again, after the painting
#include "pittura.h"

#include <sys/ioctl.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace {
constexpr const char* PULISCI = "\x1b[H\x1b[2J";
std::string conPittura;
}  // namespace

bool cancellaSenzaColori(const char* term, bool dentroScreen) {
    if (term == nullptr || !dentroScreen) return false;
    return std::strncmp(term, "screen", 6) == 0 && std::strstr(term, "bce") == nullptr;
}

const char* pulisciEPittura(int fd) {
    static const bool senzaColori =
        cancellaSenzaColori(std::getenv("TERM"), std::getenv("STY") != nullptr);
    if (!senzaColori) return PULISCI;
    winsize dimensione{};
    if (ioctl(fd, TIOCGWINSZ, &dimensione) != 0 || dimensione.ws_row == 0 ||
        dimensione.ws_col == 0) {
        return PULISCI;
    }
    // A space in every cell; after the last one the terminal waits to wrap,
    // so nothing scrolls before the cursor is sent home.
    conPittura = PULISCI;
    conPittura.append(std::size_t{dimensione.ws_row} * dimensione.ws_col, ' ');
    conPittura += "\x1b[H";
    return conPittura.c_str();
}
