// The state of the terminal module, and the way the terminal is given back
// as the user had it: its colours, a fresh row below what was drawn, its
// settings. Safe in a signal handler.
//
// Escape sequences sent:
//   ESC [ 0 m    the terminal's own colours, on every way out and stop
//   ESC [ n B    down to the last row of a line being edited, on the way out
//   ESC [ J      erase from the cursor down, in the terminal's own colours
// (the first and the last as the terminal's terminfo entry gives them)
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>

#include "lavori.h"
#include "stato_terminale.h"

namespace statoTerminale {

// The terminal's own colours and the erase below the cursor, as its
// terminfo entry gives them; copied once, for the signal handlers.
char coloriUtente[24] = "\x1b[0m";
char cancellaSotto[24] = "\x1b[J";

// The terminal the program works with: its input's, or else its output's.
int fdTerminale = -1;
bool conModi = false;  // the input is that terminal: its modes are switched
termios comeUtente;    // line mode: the user's own settings
termios perTasti;      // key mode
termios perRighe;      // the terminal's own line mode, without flow control
// Key mode is wanted (entered and not left); `daRiapplicare` when the
// terminal may no longer be in it (given back for a stop, or changed by a
// shell while the program was stopped).
volatile sig_atomic_t modoTasti = 0;
volatile sig_atomic_t daRiapplicare = 0;
volatile sig_atomic_t fdColori = -1;  // where our colours were sent
int fdUscita = -1;                    // the output, where it is a terminal
volatile sig_atomic_t ripreso = 0;
volatile sig_atomic_t riprese = 0;  // resumes so far, for the stop handler
volatile sig_atomic_t ridimensionato = 0;
// Where the cursor stands, for the way out: at the start of a row, and how
// many rows of a line being edited are below it.
volatile sig_atomic_t aInizioRiga = 1;
volatile sig_atomic_t righeSotto = 0;
// Signals ignored from the start stay ignored (nohup, a shell without job
// control): their keys do nothing either.
bool ignoratoAllInizio[NSIG] = {};

// A decimal number into `fuori`, from a signal handler.
std::size_t cifre(int n, char* fuori) {
    char rovescio[12];
    std::size_t quante = 0;
    do {
        rovescio[quante++] = static_cast<char>('0' + n % 10);
        n /= 10;
    } while (n > 0 && quante < sizeof rovescio);
    for (std::size_t i = 0; i < quante; ++i)
        fuori[i] = rovescio[quante - 1 - i];
    return quante;
}

void applica(const termios& modo) {
    // TCSANOW: keys typed ahead stay queued; they are the user's input.
    while (tcsetattr(fdTerminale, TCSANOW, &modo) != 0 && errno == EINTR) {
    }
}

std::size_t copia(const char* testo, char* fuori) {
    std::size_t n = 0;
    for (; testo[n] != '\0'; ++n)
        fuori[n] = testo[n];
    return n;
}

// The screen without a mode drawn over it, as the main flow prepared it:
// two buffers, the one in use never written, so that a handler always
// finds a whole one.
char senzaModo[2][64 * 1024];
volatile sig_atomic_t lunghezzaSenzaModo[2] = {0, 0};
volatile sig_atomic_t senzaModoInUso = 0;

// Writes everything, or gives up where the terminal takes nothing for a
// while (nobody reads it). Safe in a signal handler.
bool scriviFinoInFondo(int fd, const char* testo, std::size_t n) {
    while (n > 0) {
        pollfd uscita{fd, POLLOUT, 0};
        if (poll(&uscita, 1, 200) != 1 || (uscita.revents & POLLOUT) == 0) return false;
        ssize_t scritti = write(fd, testo, n);
        if (scritti < 0 && errno == EINTR) continue;
        if (scritti <= 0) return false;
        testo += scritti;
        n -= static_cast<std::size_t>(scritti);
    }
    return true;
}

// The terminal's colours back, the cursor below the line being edited and
// at the start of a row, and the window below erased in those colours, so
// that what follows (the shell) starts on a clean row of its own; a mode
// drawn over the screen (F7's list, a question, a search) is taken off it
// first. Safe in a signal handler; it never blocks: output the user
// suspended (Ctrl-S in line mode) is resumed first, and a write that could
// not go at once is given up.
void congedo() {
    // Without our colours (a terminal that has none, or no cursor
    // addressing: Emacs' M-x shell) only the fresh row is owed.
    bool colori = fdColori >= 0;
    int fd = colori ? static_cast<int>(fdColori) : fdUscita;
    if (fd < 0) return;
    char testo[64];
    int quale = senzaModoInUso;
    auto sotto = static_cast<std::size_t>(lunghezzaSenzaModo[quale]);
    if (sotto > 0) tcflow(fd, TCOON);
    // The screen drawn again without the mode leaves the cursor after the
    // line: a fresh row is always owed then.
    bool ridisegnato = sotto > 0 && scriviFinoInFondo(fd, senzaModo[quale], sotto);
    std::size_t n = colori ? copia(coloriUtente, testo) : 0;
    if (ridisegnato) {
        testo[n++] = '\n';  // the terminal returns the carriage (OPOST)
    } else {
        if (righeSotto > 0) {
            testo[n++] = '\x1b';
            testo[n++] = '[';
            n += cifre(righeSotto, testo + n);
            testo[n++] = 'B';
        }
        if (!aInizioRiga) testo[n++] = '\n';
    }
    if (colori) n += copia(cancellaSotto, testo + n);
    if (n == 0) return;
    tcflow(fd, TCOON);
    pollfd uscita{fd, POLLOUT, 0};
    if (poll(&uscita, 1, 0) != 1 || (uscita.revents & POLLOUT) == 0) {
        // Output the terminal is not taking (nobody reads it now) is
        // dropped, so that the colours and the fresh row get there first.
        tcflush(fd, TCOFLUSH);
        if (poll(&uscita, 1, 0) != 1 || (uscita.revents & POLLOUT) == 0) return;
    }
    ssize_t scritti = write(fd, testo, n);
    (void)scritti;  // nothing more can be done about a failure here
}

// The terminal as the user had it: colours, a fresh row, settings. Only in
// the foreground: in the background the terminal is the shell's, and ours
// was given back on the way to the stop. Only write(), poll(), tcflow(),
// tcgetpgrp() and tcsetattr(): safe in a signal handler.
void restituisciTerminale() {
    if (fdTerminale < 0) return;
    SenzaSigttou senza;
    if (!inPrimoPiano(fdTerminale)) return;
    congedo();
    if (conModi && modoTasti) {
        tcsetattr(fdTerminale, TCSANOW, &comeUtente);
        daRiapplicare = 1;
    }
}

void preparaSenzaModo(const char* byte, std::size_t n) {
    if (n == 0 && lunghezzaSenzaModo[senzaModoInUso] == 0) return;  // none, as before
    int libero = 1 - senzaModoInUso;
    if (n > sizeof senzaModo[0]) n = 0;  // too much to prepare: the way out as without a mode
    for (std::size_t i = 0; i < n; ++i)
        senzaModo[libero][i] = byte[i];
    lunghezzaSenzaModo[libero] = static_cast<sig_atomic_t>(n);
    senzaModoInUso = libero;
}

}  // namespace statoTerminale
