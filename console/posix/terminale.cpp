// Key mode and line mode on a POSIX terminal, and the job-control keys read
// as keys: the verbs the console calls. The state they share with the
// signal handlers is in stato_terminale.h; the handlers in segnali.cpp.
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
#include "caratteri_locali.h"
#include "console.h"
#include "descrizione.h"
#include "lavori.h"
#include "segnali.h"
#include "stato_terminale.h"
#include "terminale_posix.h"

using namespace statoTerminale;

namespace {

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

// Before a stop or an end by a job-control key: what is left written, the
// terminal as the user had it, the keys typed behind given back.
void lasciaIlTerminale() {
    svuotaAllaFine();
    restituisciTerminale();
    ridigitaAnticipati();
}

void sospendi() {
    if (!puoFermarsi()) return;
    lasciaIlTerminale();
    // The whole job stops, as at a Ctrl-Z the terminal turns into a signal:
    // the parent too (make, sh -c), so the shell that takes the terminal
    // back finds it already as the user had it.
    AzionePredefinita ferma(SIGTSTP);
    kill(0, SIGTSTP);  // stopped here, until a SIGCONT
}

[[noreturn]] void terminaPerSegnale(int segnale) {
    lasciaIlTerminale();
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

void schermoSenzaModo(const std::string& byte) {
    if (!caratteriLocali::attivi()) {
        preparaSenzaModo(byte.data(), byte.size());
        return;
    }
    std::string convertiti;  // written as the way out finds it, from a signal handler
    caratteriLocali::dalUtf8(byte.data(), byte.size(), convertiti, true);
    preparaSenzaModo(convertiti.data(), convertiti.size());
}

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
