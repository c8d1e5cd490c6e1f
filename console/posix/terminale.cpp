// Key mode and line mode on a POSIX terminal, and the signals that must not
// leave the terminal in key mode.
#include "terminale.h"

#include <termios.h>
#include <unistd.h>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <initializer_list>

namespace {

int fdTerminale = -1;
termios comeUtente;  // line mode: the user's own settings
termios perTasti;    // key mode
volatile sig_atomic_t inModoTasti = 0;
bool restauroRegistrato = false;

void applica(const termios& modo) {
    // TCSANOW: keys typed ahead stay queued; they are the user's input.
    while (tcsetattr(fdTerminale, TCSANOW, &modo) != 0 && errno == EINTR) {
    }
}

// Fatal signals: restore the user's settings, then die by the same signal.
void allaFine(int segnale) {
    int salvato = errno;
    if (inModoTasti) tcsetattr(fdTerminale, TCSANOW, &comeUtente);
    signal(segnale, SIG_DFL);
    raise(segnale);
    errno = salvato;
}

// Ctrl-Z: give the shell its terminal back, stop, and on resuming re-enter
// the mode of the read in progress.
void allaSospensione(int) {
    int salvato = errno;
    if (inModoTasti) tcsetattr(fdTerminale, TCSANOW, &comeUtente);
    signal(SIGTSTP, SIG_DFL);
    sigset_t sospensione;
    sigemptyset(&sospensione);
    sigaddset(&sospensione, SIGTSTP);
    sigprocmask(SIG_UNBLOCK, &sospensione, nullptr);
    raise(SIGTSTP);
    // Running again.
    signal(SIGTSTP, allaSospensione);
    if (inModoTasti) tcsetattr(fdTerminale, TCSANOW, &perTasti);
    errno = salvato;
}

// Stopped by other means (SIGSTOP): the shell may have reset the terminal.
void allaRipresa(int) {
    int salvato = errno;
    if (inModoTasti) tcsetattr(fdTerminale, TCSANOW, &perTasti);
    errno = salvato;
}

void installa(int segnale, void (*gestore)(int)) {
    struct sigaction azione {};
    azione.sa_handler = gestore;
    sigemptyset(&azione.sa_mask);
    azione.sa_flags = SA_RESTART;
    sigaction(segnale, &azione, nullptr);
}

}  // namespace

void apriTerminale(int fd) {
    fdTerminale = fd;
    inModoTasti = 0;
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
        installa(segnale, allaFine);
    }
    installa(SIGTSTP, allaSospensione);
    installa(SIGCONT, allaRipresa);
}

void entraModoTasti() {
    if (fdTerminale < 0 || inModoTasti) return;
    if (!restauroRegistrato) {
        restauroRegistrato = true;
        std::atexit(esciModoTasti);
    }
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
