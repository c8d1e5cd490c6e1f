// The signals that must not leave the terminal in key mode or in our
// colours: those that end the program put the terminal back and end it by
// the same signal; stops put it back and stop; a resume and a resize wake
// the wait through the self-pipe, which draws the screen again.
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <initializer_list>

#include "lavori.h"
#include "segnali.h"
#include "stato_terminale.h"

namespace statoTerminale {
namespace {

// Signals that end the process: the terminal put back, then death by the
// same signal.
void allaFine(int segnale) {
    int salvato = errno;
    restituisciTerminale();
    signal(segnale, SIG_DFL);
    raise(segnale);  // delivered once this handler returns
    errno = salvato;
}

// SIGPIPE is ours when a write finds its reader gone: that write then fails
// and the program ends as at the end of input. Sent by another process, it
// ends the program as its default does.
void allaRotturaDelTubo(int segnale, siginfo_t* info, void*) {
    if (info != nullptr && info->si_code == SI_USER && info->si_pid == getpid()) return;
    allaFine(segnale);
}

// Stops from outside (kill -TSTP from another shell, a stop signal sent to
// the whole job) and from the terminal when it reads lines in its own mode:
// the terminal put back, then the stop. Where nothing could continue the
// program, nothing happens, as the kernel does for a stop from the terminal.
void allaSospensione(int segnale) {
    int salvato = errno;
    if (!puoFermarsi()) {
        errno = salvato;
        return;
    }
    sig_atomic_t ripreseAllInizio = riprese;
    restituisciTerminale();
    {
        AzionePredefinita ferma(segnale);
        sigset_t sospensione;
        sigemptyset(&sospensione);
        sigaddset(&sospensione, segnale);
        sigprocmask(SIG_UNBLOCK, &sospensione, nullptr);
        // Already resumed while putting the terminal back (the whole job was
        // stopped and continued meanwhile): stopping now would never end.
        if (riprese == ripreseAllInizio) raise(segnale);
    }
    errno = salvato;
}

// Resumed, after a stop of any kind. The terminal may have been changed
// meanwhile; the next wait puts it back in key mode, once the program owns
// the terminal again, and draws the screen again.
void allaRipresa(int) {
    int salvato = errno;
    riprese = riprese + 1;
    ripreso = 1;
    daRiapplicare = 1;
    sveglia();
    errno = salvato;
}

// The window changed size: the next wait draws the screen again.
void alRidimensionamento(int) {
    ridimensionato = 1;
    sveglia();
}

void installa(int segnale, void (*gestore)(int), int opzioni, bool bloccaTutti) {
    struct sigaction azione {};
    azione.sa_handler = gestore;
    if (bloccaTutti)
        sigfillset(&azione.sa_mask);  // one ending at a time
    else
        sigemptyset(&azione.sa_mask);
    azione.sa_flags = opzioni;
    sigaction(segnale, &azione, nullptr);
}

bool ignorato(int segnale) {
    struct sigaction prima {};
    if (sigaction(segnale, nullptr, &prima) != 0) return false;
    return prima.sa_handler == SIG_IGN;
}

// Every catchable signal whose default ends the process, real-time ones
// included, but those the program handles otherwise.
bool terminaPerDifetto(int segnale) {
    switch (segnale) {
        case SIGKILL:
        case SIGSTOP:  // cannot be caught
        case SIGCHLD:
        case SIGURG:
        case SIGWINCH:
        case SIGCONT:  // ignored or resumed by default
        case SIGTSTP:
        case SIGTTIN:
        case SIGTTOU:  // stops
        case SIGPIPE:  // ours or not, below
            return false;
        default: return true;
    }
}

}  // namespace

void installaGestori() {
    for (int segnale = 1; segnale < NSIG; ++segnale) {
        ignoratoAllInizio[segnale] = ignorato(segnale);
        if (ignoratoAllInizio[segnale] || !terminaPerDifetto(segnale)) continue;
        installa(segnale, allaFine, SA_RESTART, true);
    }
    {
        // Ignored by the program itself until now (apriSistema), whatever
        // it was at the start.
        struct sigaction azione {};
        azione.sa_sigaction = allaRotturaDelTubo;
        sigfillset(&azione.sa_mask);
        azione.sa_flags = SA_SIGINFO | SA_RESTART;
        sigaction(SIGPIPE, &azione, nullptr);
    }
    // A read in progress is interrupted by a stop and a resume, so that it
    // can draw the screen again; a resize wakes a wait through the
    // self-pipe, as a resume does.
    for (int segnale : {SIGTSTP, SIGTTIN, SIGTTOU})
        if (!ignoratoAllInizio[segnale]) installa(segnale, allaSospensione, 0, false);
    installa(SIGCONT, allaRipresa, 0, false);
    installa(SIGWINCH, alRidimensionamento, SA_RESTART, false);
}

}  // namespace statoTerminale
