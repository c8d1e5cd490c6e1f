// The terminal module's own state and the steps its verbs and its signal
// handlers share: putting the terminal back as the user had it, from the
// main flow or from a handler. Internal to console/posix.
#pragma once

#include <termios.h>

#include <csignal>
#include <cstddef>

namespace statoTerminale {

// The terminal's own colours and the erase below the cursor, as its
// terminfo entry gives them; copied once, for the signal handlers.
extern char coloriUtente[24];
extern char cancellaSotto[24];
constexpr int ATTESA_PRIMO_PIANO_MS = 50;  // how often a job in the background looks again

// The terminal the program works with: its input's, or else its output's.
extern int fdTerminale;
extern bool conModi;        // the input is that terminal: its modes are switched
extern termios comeUtente;  // line mode: the user's own settings
extern termios perTasti;    // key mode
extern termios perRighe;    // the terminal's own line mode, without flow control
// Key mode is wanted (entered and not left); `daRiapplicare` when the
// terminal may no longer be in it (given back for a stop, or changed by a
// shell while the program was stopped).
extern volatile sig_atomic_t modoTasti;
extern volatile sig_atomic_t daRiapplicare;
extern volatile sig_atomic_t fdColori;  // where our colours were sent
extern int fdUscita;                    // the output, where it is a terminal
extern volatile sig_atomic_t ripreso;
extern volatile sig_atomic_t riprese;  // resumes so far, for the stop handler
extern volatile sig_atomic_t ridimensionato;
// Where the cursor stands, for the way out: at the start of a row, and how
// many rows of a line being edited are below it.
extern volatile sig_atomic_t aInizioRiga;
extern volatile sig_atomic_t righeSotto;
// Signals ignored from the start stay ignored (nohup, a shell without job
// control): their keys do nothing either.
extern bool ignoratoAllInizio[NSIG];

// SIGTTOU held back while the terminal is changed: a background job that
// changes it would be stopped halfway.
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

// The default action of `segnale` while it lives (to stop by it), the
// program's own handler back afterwards. Safe in a signal handler.
class AzionePredefinita {
public:
    explicit AzionePredefinita(int s) : segnale(s) {
        struct sigaction predefinita {};
        predefinita.sa_handler = SIG_DFL;
        sigemptyset(&predefinita.sa_mask);
        sigaction(segnale, &predefinita, &mia);
    }
    ~AzionePredefinita() { sigaction(segnale, &mia, nullptr); }
    AzionePredefinita(const AzionePredefinita&) = delete;
    AzionePredefinita& operator=(const AzionePredefinita&) = delete;

private:
    int segnale;
    struct sigaction mia {};
};

// Applies `modo` at once (TCSANOW: keys typed ahead are the user's input).
void applica(const termios& modo);
// A decimal number into `fuori`, and a C string copied into it, from a
// signal handler: the bytes written.
std::size_t cifre(int n, char* fuori);
std::size_t copia(const char* testo, char* fuori);
// The colours, a fresh row and the erase below; then, in the foreground,
// the user's settings. Both async-signal-safe.
void congedo();
// The screen without a mode drawn over it, for congedo (n 0: none open).
void preparaSenzaModo(const char* byte, std::size_t n);
void restituisciTerminale();

}  // namespace statoTerminale
