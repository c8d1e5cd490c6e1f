// The console's system calls on POSIX.
//
// Escape sequences sent to a terminal:
//   ESC [ H          cursor to the top-left corner
//   ESC [ 2 J        erase the whole window (in the current colours)
//   ESC [ 34 ; 107 m blue text on a bright white background
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

#include "canale.h"
#include "console.h"
#include "sistema.h"
#include "terminale.h"

namespace {
constexpr const char* PULISCI = "\x1b[H\x1b[2J";
constexpr const char* BLU_SU_BIANCO = "\x1b[34;107m";
constexpr int ATTESA_SEQUENZA_MS = 50;  // the rest of an escape sequence comes within this

DecodificaTasti decodifica;
}  // namespace

void apriSistema() {
    // A reader that went away shows up as a failed write, handled like the
    // end of input (terminal restored), not as a sudden death.
    signal(SIGPIPE, SIG_IGN);
    decodifica = DecodificaTasti();
}

bool eTerminale(int fd) { return isatty(fd) != 0; }

bool prontoSistema(int fd, int millisecondi) {
    pollfd attesa{fd, POLLIN, 0};
    int n;
    while ((n = poll(&attesa, 1, millisecondi)) < 0 && errno == EINTR) {
    }
    return n > 0;
}

std::size_t leggiSistema(int fd, void* dati, std::size_t quanti) {
    for (;;) {
        ssize_t n = ::read(fd, dati, quanti);
        if (n > 0) return static_cast<std::size_t>(n);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno == EAGAIN) {
            prontoSistema(fd, -1);
            continue;
        }
        return 0;  // the end; an error (EIO once a terminal hangs up) is one too
    }
}

bool scriviSistema(int fd, const char* dati, std::size_t quanti) {
    std::size_t scritti = 0;
    while (scritti < quanti) {
        ssize_t n = ::write(fd, dati + scritti, quanti - scritti);
        if (n > 0) {
            scritti += static_cast<std::size_t>(n);
        } else if (n < 0 && errno == EAGAIN) {
            pollfd attesa{fd, POLLOUT, 0};
            poll(&attesa, 1, -1);
        } else if (n < 0 && errno != EINTR) {
            return false;
        }
    }
    return true;
}

// Keys are read in key mode one byte at a time, so that whatever is typed
// for a later line stays with the terminal, and decoded into key codes.
Pressione pressioneDaTerminale() {
    Pressione p;
    entraModoTasti();
    while (!decodifica.prossima(p)) {
        if (decodifica.inAttesa() && bufferVuoto() &&
            !prontoSistema(canale.in, ATTESA_SEQUENZA_MS)) {
            decodifica.scaduto();
            continue;
        }
        if (!riempi(1)) fineInput();
        decodifica.aggiungi(prendi());
    }
    return p;
}

const char* sequenzaPulisci() { return PULISCI; }

void coloriTerminale() {
    // The erase paints the whole window in the new colours.
    scrivi(BLU_SU_BIANCO);
    scrivi(PULISCI);
}
