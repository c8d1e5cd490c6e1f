// Key mode and line mode on a POSIX terminal, the job-control keys read as
// keys, and the signals that must not leave the terminal in key mode or in
// our colours.
//
// Escape sequences sent:
//   ESC [ 0 m    the terminal's own colours, on every way out and stop
//   ESC [ n B    down to the last row of a line being edited, on the way out
//   ESC [ J      erase from the cursor down, in the terminal's own colours
// (the first and the last as the terminal's terminfo entry gives them)
#include "terminale.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>

#include "canale.h"
#include "console.h"
#include "descrizione.h"
#include "lavori.h"
#include "terminale_posix.h"

namespace {

// The terminal's own colours and the erase below the cursor, as its
// terminfo entry gives them; copied once, for the signal handlers.
char coloriUtente[24] = "\x1b[0m";
char cancellaSotto[24] = "\x1b[J";
constexpr int ATTESA_PRIMO_PIANO_MS = 50;  // how often a job in the background looks again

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

// The terminal's colours back, the cursor below the line being edited and
// at the start of a row, and the window below erased in those colours, so
// that what follows (the shell) starts on a clean row of its own. Safe in a
// signal handler; it never blocks: output the user suspended (Ctrl-S in
// line mode) is resumed first, and a write that could not go at once is
// given up.
void congedo() {
    // Without our colours (a terminal that has none, or no cursor
    // addressing: Emacs' M-x shell) only the fresh row is owed.
    bool colori = fdColori >= 0;
    int fd = colori ? static_cast<int>(fdColori) : fdUscita;
    if (fd < 0) return;
    char testo[64];
    std::size_t n = colori ? copia(coloriUtente, testo) : 0;
    if (righeSotto > 0) {
        testo[n++] = '\x1b';
        testo[n++] = '[';
        n += cifre(righeSotto, testo + n);
        testo[n++] = 'B';
    }
    if (!aInizioRiga) testo[n++] = '\n';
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

int carattere(cc_t c) { return c == _POSIX_VDISABLE ? -1 : c; }

void copiaLimitata(const std::string& da, char* a, std::size_t capienza) {
    std::size_t n = da.size() < capienza ? da.size() : capienza - 1;
    std::memcpy(a, da.data(), n);
    a[n] = '\0';
}

void fuoriDaUnTerminaleAltrui() {
    const char avviso[] =
        "rubrica: standard input is a terminal of another session; it cannot be read from here\n";
    ssize_t scritti = write(2, avviso, sizeof avviso - 1);
    (void)scritti;
    std::exit(USCITA_FINE_INPUT);
}

}  // namespace

void apriTerminale(int in, int out) {
    fdTerminale = in >= 0 ? in : out;
    conModi = in >= 0;
    modoTasti = 0;
    daRiapplicare = 0;
    fdColori = -1;
    fdUscita = out;
    ripreso = 0;
    ridimensionato = 0;
    aInizioRiga = 1;
    righeSotto = 0;
    if (fdTerminale < 0) return;
    if (conModi && terminaleAltrui(in)) fuoriDaUnTerminaleAltrui();
    if (out >= 0) {
        const Descrizione& d = descrizioneTerminale(out);
        copiaLimitata(d.ripristina, coloriUtente, sizeof coloriUtente);
        copiaLimitata(d.cancellaSotto, cancellaSotto, sizeof cancellaSotto);
    }
    apriSveglia();
    if (conModi) {
        tcgetattr(in, &comeUtente);
        perTasti = comeUtente;
        perTasti.c_lflag &= ~ECHO;    // keys are not echoed; the program echoes what it accepts
        perTasti.c_lflag &= ~ICANON;  // each key arrives at once, without Enter
        perTasti.c_lflag &= ~ISIG;  // intr, quit and susp arrive as keys, acted on at a safe point
        perTasti.c_lflag &= ~IEXTEN;  // Ctrl-V and Ctrl-O arrive as keys too
        perTasti.c_iflag &= ~ICRNL;   // Enter arrives as 13, as the key reader reports it
        perTasti.c_iflag &= ~IXON;    // Ctrl-S and Ctrl-Q are keys, not a frozen display
        perTasti.c_iflag &= ~IXOFF;   // and the terminal is never asked to stop sending
        perTasti.c_cc[VMIN] = 1;      // a read waits for one byte...
        perTasti.c_cc[VTIME] = 0;     // ...for as long as it takes
        // OPOST stays on: a line feed still returns the carriage.
        perRighe = comeUtente;
        perRighe.c_iflag &= ~IXON;  // Ctrl-S in a name typed in line mode freezes nothing
    }
    installaGestori();
}

void entraModoTasti() {
    if (!conModi || (modoTasti && !daRiapplicare)) return;
    SenzaSigttou senza;
    if (!inPrimoPiano(fdTerminale)) return;  // the next wait tries again
    modoTasti = 1;                           // set first, so that a signal in between restores
    daRiapplicare = 0;
    applica(perTasti);
}

void entraModoRighe() {
    if (!conModi) return;
    SenzaSigttou senza;
    if (!inPrimoPiano(fdTerminale)) return;
    // Not the user's settings: every way out puts those back, and the next
    // key read applies key mode again.
    modoTasti = 1;
    daRiapplicare = 1;
    applica(perRighe);
}

void esciModoTasti() {
    if (!conModi || !modoTasti) return;
    SenzaSigttou senza;
    if (inPrimoPiano(fdTerminale)) applica(comeUtente);
    // Cleared only once restored, so a signal in between still restores.
    modoTasti = 0;
}

bool ecoInModoRighe() { return conModi && (comeUtente.c_lflag & ECHO) != 0; }

TastiUtente tastiUtente() {
    TastiUtente t;
    if (!conModi) return t;
    t.cancella = carattere(comeUtente.c_cc[VERASE]);
    t.cancellaRiga = carattere(comeUtente.c_cc[VKILL]);
    t.cancellaParola = carattere(comeUtente.c_cc[VWERASE]);
    t.fineFile = carattere(comeUtente.c_cc[VEOF]);
    return t;
}

int segnaleDelTasto(unsigned char byte) {
    if (!conModi || (comeUtente.c_lflag & ISIG) == 0) return 0;
    if (carattere(comeUtente.c_cc[VINTR]) == byte) return SIGINT;
    if (carattere(comeUtente.c_cc[VQUIT]) == byte) return SIGQUIT;
    if (carattere(comeUtente.c_cc[VSUSP]) == byte) return SIGTSTP;
    return 0;
}

namespace {
// Keys typed right behind the job-control key were taken by the terminal in
// key mode (Enter still a carriage return): once the user's settings are
// back, the line typed after it is typed again, so that the shell reads it
// as typed to it ("fg" and Enter, typed at once). What follows that line,
// and another job-control key with what follows it, stays with the
// program, read after fg as if the stop had not been. Where the system
// forbids typing again (TIOCSTI), everything stays with the program.
void ridigitaAnticipati() {
    if (!conModi || !inPrimoPiano(fdTerminale)) return;
    char anticipati[256];
    std::size_t quanti = 0;
    pollfd attesa{fdTerminale, POLLIN, 0};
    while (quanti < sizeof anticipati && poll(&attesa, 1, 0) == 1 &&
           (attesa.revents & POLLIN) != 0) {
        ssize_t n = read(fdTerminale, anticipati + quanti, sizeof anticipati - quanti);
        if (n <= 0) break;
        quanti += static_cast<std::size_t>(n);
    }
    std::size_t perLaShell = 0;
    while (perLaShell < quanti &&
           segnaleDelTasto(static_cast<unsigned char>(anticipati[perLaShell])) == 0) {
        char c = anticipati[perLaShell++];
        if (c == '\r' || c == '\n') break;
    }
    std::size_t ridigitati = 0;
#ifdef TIOCSTI
    while (ridigitati < perLaShell && ioctl(fdTerminale, TIOCSTI, anticipati + ridigitati) == 0)
        ++ridigitati;
#endif
    rimettiInIngresso(anticipati + ridigitati, quanti - ridigitati);
}

void sospendi() {
    if (!puoFermarsi()) return;
    svuotaAllaFine();
    restituisciTerminale();
    ridigitaAnticipati();
    // The whole job stops, as at a Ctrl-Z the terminal turns into a signal:
    // the parent too (make, sh -c), so the shell that takes the terminal
    // back finds it already as the user had it.
    AzionePredefinita ferma(SIGTSTP);
    kill(0, SIGTSTP);  // stopped here, until a SIGCONT
}

[[noreturn]] void terminaPerSegnale(int segnale) {
    svuotaAllaFine();
    restituisciTerminale();
    ridigitaAnticipati();
    signal(segnale, SIG_DFL);
    // To the whole job, as the terminal sends its interrupt: a script or a
    // loop that started the program ends with it, as with any program.
    kill(0, segnale);
    raise(segnale);
    std::_Exit(128 + segnale);  // not reached: the default ends the process
}
}  // namespace

void tastoDiSegnale(int segnale) {
    if (segnale <= 0 || segnale >= NSIG || ignoratoAllInizio[segnale]) return;
    if (segnale == SIGTSTP)
        sospendi();
    else
        terminaPerSegnale(segnale);
}

void attendiPrimoPiano() {
    if (fdTerminale < 0) return;
    while (!inPrimoPiano(fdTerminale)) {
        // The terminal is gone (its window closed while the program was in
        // the background or stopped): nothing will ever bring it back.
        if (terminaleChiuso(fdTerminale)) riaggancio();
        pollfd attesa{fdSveglia(), POLLIN, 0};
        poll(&attesa, fdSveglia() >= 0 ? 1 : 0, ATTESA_PRIMO_PIANO_MS);
        svuotaSveglia();
    }
}

void riaggancio() {
    // As a hang-up does: SIGHUP's default, or the end of input where the
    // program was started with SIGHUP ignored (nohup).
    if (!ignoratoAllInizio[SIGHUP]) {
        signal(SIGHUP, SIG_DFL);
        raise(SIGHUP);
    }
    fineInput();
}

void ricordaColori(int fd) { fdColori = fd; }

void righeAllUscita(int fd) { fdUscita = fd; }

void cursoreAInizioRiga(bool inizio) { aInizioRiga = inizio ? 1 : 0; }

void righeSottoIlCursore(int righe) { righeSotto = righe > 0 ? righe : 0; }

void congedoDalTerminale() {
    SenzaSigttou senza;
    if (fdTerminale < 0 || inPrimoPiano(fdTerminale)) congedo();
}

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
