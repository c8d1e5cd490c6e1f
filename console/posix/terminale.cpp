// Key mode and line mode on a POSIX terminal, and the signals that must not
// leave the terminal in key mode or in our colours.
//
// Escape sequences sent:
//   ESC [ 0 m    the terminal's own colours, on every way out
//   ESC [ n B    down to the last row of a line being edited, on the way out
#include "terminale.h"

#include <termios.h>
#include <unistd.h>
#include <cerrno>
#include <csignal>
#include <initializer_list>

namespace {

constexpr char COLORI_UTENTE[] = "\x1b[0m";

int fdTerminale = -1;
termios comeUtente;  // line mode: the user's own settings
termios perTasti;    // key mode
volatile sig_atomic_t inModoTasti = 0;
volatile sig_atomic_t fdColori = -1;  // where our colours were sent
volatile sig_atomic_t ripreso = 0;
volatile sig_atomic_t riprese = 0;  // resumes so far, for the stop handler
volatile sig_atomic_t ridimensionato = 0;
// Where the cursor stands, for the way out: at the start of a row, and how
// many rows of a line being edited are below it.
volatile sig_atomic_t aInizioRiga = 1;
volatile sig_atomic_t righeSotto = 0;

// SIGTTOU held back while the terminal is changed from a stop or resume
// handler: under a parent that stopped first (make, sh -c) the shell has
// already taken the terminal back, and a background job that changes it
// would be stopped by SIGTTOU halfway through the handler.
class SenzaSigttou {
public:
    SenzaSigttou() {
        sigset_t ttou;
        sigemptyset(&ttou);
        sigaddset(&ttou, SIGTTOU);
        sigprocmask(SIG_BLOCK, &ttou, &prima);
    }
    ~SenzaSigttou() { sigprocmask(SIG_SETMASK, &prima, nullptr); }
    SenzaSigttou(const SenzaSigttou&) = delete;
    SenzaSigttou& operator=(const SenzaSigttou&) = delete;

private:
    sigset_t prima{};
};

bool inPrimoPiano() { return tcgetpgrp(fdTerminale) == getpgrp(); }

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

// The terminal's colours back, and the cursor below the line being edited
// and at the start of a row, so that what follows (the shell's prompt)
// starts on a row of its own. Safe in a signal handler: one write().
void congedo() {
    if (fdColori < 0) return;
    char testo[32];
    std::size_t n = 0;
    for (char c : COLORI_UTENTE)
        if (c != '\0') testo[n++] = c;
    if (righeSotto > 0) {
        testo[n++] = '\x1b';
        testo[n++] = '[';
        n += cifre(righeSotto, testo + n);
        testo[n++] = 'B';
    }
    if (!aInizioRiga) testo[n++] = '\n';
    ssize_t scritti = write(fdColori, testo, n);
    (void)scritti;  // nothing more can be done about a failure here
}

// From a signal handler: only write(), sigprocmask() and tcsetattr().
void restituisciTerminale() {
    SenzaSigttou senza;
    congedo();
    if (inModoTasti) tcsetattr(fdTerminale, TCSANOW, &comeUtente);
}

// Fatal signals: restore the user's settings, then die by the same signal.
void allaFine(int segnale) {
    int salvato = errno;
    restituisciTerminale();
    signal(segnale, SIG_DFL);
    raise(segnale);
    errno = salvato;
}

// Ctrl-Z: give the shell its terminal back, stop, and on resuming re-enter
// the mode of the read in progress.
void allaSospensione(int) {
    int salvato = errno;
    sig_atomic_t ripreseAllInizio = riprese;
    restituisciTerminale();
    signal(SIGTSTP, SIG_DFL);
    sigset_t sospensione;
    sigemptyset(&sospensione);
    sigaddset(&sospensione, SIGTSTP);
    sigprocmask(SIG_UNBLOCK, &sospensione, nullptr);
    // Already resumed while putting the terminal back (the whole job was
    // stopped and continued meanwhile): stopping now would never end.
    if (riprese == ripreseAllInizio) raise(SIGTSTP);
    // Running again: key mode, in case the resume came before the terminal
    // was put back above.
    signal(SIGTSTP, allaSospensione);
    {
        SenzaSigttou senza;
        if (inModoTasti && inPrimoPiano()) tcsetattr(fdTerminale, TCSANOW, &perTasti);
    }
    errno = salvato;
}

// Resumed, after Ctrl-Z or a stop by other means (SIGSTOP). In the
// foreground the terminal goes back to the mode of the read in progress and
// that read is told to draw the screen again; resumed in the background
// (bg), the terminal stays the shell's until a later fg.
void allaRipresa(int) {
    int salvato = errno;
    riprese = riprese + 1;
    SenzaSigttou senza;
    if (fdTerminale >= 0 && inPrimoPiano()) {
        if (inModoTasti) tcsetattr(fdTerminale, TCSANOW, &perTasti);
        ripreso = 1;
    }
    errno = salvato;
}

// The window changed size: the line being edited follows the new width.
void alRidimensionamento(int) { ridimensionato = 1; }

void installa(int segnale, void (*gestore)(int), int opzioni) {
    struct sigaction azione {};
    azione.sa_handler = gestore;
    sigemptyset(&azione.sa_mask);
    azione.sa_flags = opzioni;
    sigaction(segnale, &azione, nullptr);
}

int carattere(cc_t c) { return c == _POSIX_VDISABLE ? -1 : c; }

}  // namespace

void apriTerminale(int fd) {
    fdTerminale = fd;
    inModoTasti = 0;
    fdColori = -1;
    ripreso = 0;
    ridimensionato = 0;
    aInizioRiga = 1;
    righeSotto = 0;
    tcgetattr(fd, &comeUtente);
    perTasti = comeUtente;
    perTasti.c_lflag &= ~ECHO;    // keys are not echoed; the program echoes what it accepts
    perTasti.c_lflag &= ~ICANON;  // each key arrives at once, without Enter
    perTasti.c_iflag &= ~ICRNL;   // Enter arrives as 13, as the key reader reports it
    perTasti.c_cc[VMIN] = 1;      // a read waits for one byte...
    perTasti.c_cc[VTIME] = 0;     // ...for as long as it takes
    // OPOST stays on (a line feed still returns the carriage) and ISIG too
    // (Ctrl-C and Ctrl-Z keep working).

    for (int segnale :
         {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) {
        // A signal ignored from the start stays ignored (nohup, a job started
        // in the background by a shell without job control).
        struct sigaction prima {};
        sigaction(segnale, nullptr, &prima);
        if (prima.sa_handler == SIG_IGN) continue;
        installa(segnale, allaFine, SA_RESTART);
    }
    installa(SIGTSTP, allaSospensione, SA_RESTART);
    // A wait for input in progress is interrupted, so that it can redraw.
    installa(SIGCONT, allaRipresa, 0);
    installa(SIGWINCH, alRidimensionamento, SA_RESTART);
}

void entraModoTasti() {
    if (fdTerminale < 0 || inModoTasti) return;
    inModoTasti = 1;
    applica(perTasti);
}

void esciModoTasti() {
    if (fdTerminale < 0 || !inModoTasti) return;
    applica(comeUtente);
    // Cleared only once restored, so a signal in between still restores.
    inModoTasti = 0;
}

bool ecoInModoRighe() { return fdTerminale >= 0 && (comeUtente.c_lflag & ECHO) != 0; }

TastiUtente tastiUtente() {
    TastiUtente t;
    if (fdTerminale < 0) return t;
    t.cancella = carattere(comeUtente.c_cc[VERASE]);
    t.cancellaRiga = carattere(comeUtente.c_cc[VKILL]);
    t.cancellaParola = carattere(comeUtente.c_cc[VWERASE]);
    t.fineFile = carattere(comeUtente.c_cc[VEOF]);
    return t;
}

void ricordaColori(int fd) { fdColori = fd; }

void cursoreAInizioRiga(bool inizio) { aInizioRiga = inizio ? 1 : 0; }

void righeSottoIlCursore(int righe) { righeSotto = righe > 0 ? righe : 0; }

void congedoDalTerminale() { congedo(); }

bool daRidisegnare() { return ripreso || ridimensionato; }

bool consumaRidimensionamento() {
    if (!ridimensionato) return false;
    ridimensionato = 0;
    return true;
}

bool consumaRipresa() {
    if (!ripreso) return false;
    ripreso = 0;
    return true;
}
