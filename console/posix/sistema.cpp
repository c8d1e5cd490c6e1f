// The console's system calls on POSIX.
//
// Escape sequences sent to a terminal (those its terminfo entry gives, where
// they are not these; none at all to a terminal that cannot move the
// cursor):
//   ESC [ H          cursor to the top-left corner
//   ESC [ 2 J        erase the whole window (in the current colours)
//   ESC [ 34 ; 107 m blue text on a bright white background
//   ESC [ 0 m        the terminal's own colours again (on the way out, from
//                    terminale.cpp)
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

#include "canale.h"
#include "caratteri_locali.h"
#include "console.h"
#include "descrizione.h"
#include "lavori.h"
#include "pittura.h"
#include "sistema.h"
#include "terminale.h"
#include "terminale_posix.h"

namespace {
// The rest of an escape sequence comes within this, over a slow link too
// (split by up to 150 ms); a lone Esc acts once it has passed.
constexpr int ATTESA_SEQUENZA_MS = 200;

DecodificaTasti decodifica;
bool coloriNostri = false;

// Waits for input at the terminal. False when a resume or a resize
// interrupted the wait (its handler wakes the poll through the self-pipe,
// whenever it came): the screen is to be drawn again.
bool attendiTerminale(int fd) {
    pollfd attesa[2] = {{fd, POLLIN, 0}, {fdSveglia(), POLLIN, 0}};
    nfds_t quanti = fdSveglia() >= 0 ? 2 : 1;
    for (;;) {
        if (daRidisegnare()) return false;
        int n = poll(attesa, quanti, -1);
        if (n < 0 && errno != EINTR) return true;
        if (quanti == 2 && attesa[1].revents != 0) svuotaSveglia();
        if (n > 0 && attesa[0].revents != 0 && !daRidisegnare()) return true;
    }
}

// Before the terminal is touched: the program owns it (after bg, not until
// fg), in key mode.
void presaDelTerminale() {
    attendiPrimoPiano();
    entraModoTasti();
}

Pressione ripresa() {
    presaDelTerminale();
    Pressione p;
    p.ripresa = true;
    return p;
}
}  // namespace

void apriSistema() {
    // A reader that went away shows up as a failed write, handled like the
    // end of input (terminal restored), not as a sudden death.
    signal(SIGPIPE, SIG_IGN);
    decodifica = DecodificaTasti();
    coloriNostri = false;
}

bool eTerminale(int fd) { return isatty(fd) != 0; }

bool prontoSistema(int fd, int millisecondi) {
    pollfd attesa{fd, POLLIN, 0};
    int n;
    while ((n = poll(&attesa, 1, millisecondi)) < 0 && errno == EINTR) {
    }
    return n > 0;
}

namespace {
// The terminal went away (its window closed, a modem line dropped): as a
// hang-up always ends the program, by SIGHUP, unless that is ignored.
bool riagganciato(int fd, ssize_t n) {
    if (!canale.inTerminale || fd != canale.in) return false;
    if (n < 0) return errno == EIO;
    pollfd attesa{fd, POLLIN, 0};
    return poll(&attesa, 1, 0) > 0 && (attesa.revents & POLLHUP) != 0;
}
}  // namespace

std::size_t leggiSistema(int fd, void* dati, std::size_t quanti, bool interrompibile) {
    for (;;) {
        ssize_t n = ::read(fd, dati, quanti);
        if (n > 0) return static_cast<std::size_t>(n);
        if (n < 0 && errno == EINTR) {
            if (interrompibile && daRidisegnare()) return INTERROTTA;
            continue;
        }
        if (n < 0 && errno == EAGAIN) {
            prontoSistema(fd, -1);
            continue;
        }
        if (riagganciato(fd, n)) raise(SIGHUP);
        return 0;  // the end; an error is one too
    }
}

int scriviSistema(int fd, const char* dati, std::size_t quanti) {
    // At a terminal of another charset, the editor's UTF-8 in that one.
    std::string convertiti;
    if (caratteriLocali::attivi() && fd == canale.out) {
        caratteriLocali::dalUtf8(dati, quanti, convertiti);
        dati = convertiti.data();
        quanti = convertiti.size();
    }
    std::size_t scritti = 0;
    while (scritti < quanti) {
        ssize_t n = ::write(fd, dati + scritti, quanti - scritti);
        if (n > 0) {
            scritti += static_cast<std::size_t>(n);
        } else if (n < 0 && errno == EAGAIN) {
            pollfd attesa{fd, POLLOUT, 0};
            poll(&attesa, 1, -1);
        } else if (n == 0) {
            return EIO;
        } else if (errno != EINTR) {
            return errno;
        }
    }
    return 0;
}

bool lettoreAndato(int errore) { return errore == EPIPE; }

// Keys are decoded into key codes, read one byte at a time: whatever is
// typed beyond what the program takes stays with the terminal, for a line
// read in its own line mode or for the shell once the program has ended.
//
// The user's intr, quit and susp characters arrive as keys (key mode turns
// the terminal's signals off) and act here, between two keys.
Pressione pressioneDaTerminale() {
    Pressione p;
    presaDelTerminale();
    if (daRidisegnare()) return ripresa();
    while (!decodifica.prossima(p)) {
        if (bufferVuoto()) {
            if (decodifica.inAttesa() && !prontoSistema(canale.in, ATTESA_SEQUENZA_MS)) {
                decodifica.scaduto();
                continue;
            }
            svuotaPrimaDiAttendere(prontoSistema(canale.in, 0));
            if (!attendiTerminale(canale.in)) return ripresa();
        }
        // The input can still be gone by now (a shell in the foreground
        // read it while we were in the background): the read then waits,
        // and a resume or a resize ends that wait too.
        int letto = riempiTasti();
        if (letto < 0) return ripresa();
        if (letto == 0) fineInput();
        unsigned char byte = prendi();
        if (int segnale = segnaleDelTasto(byte)) {
            tastoDiSegnale(segnale);
            if (daRidisegnare()) return ripresa();
            continue;
        }
        if (caratteriLocali::attivi()) {
            std::string utf8;
            caratteriLocali::versoUtf8(byte, utf8);
            for (unsigned char b : utf8)
                decodifica.aggiungi(b);
        } else {
            decodifica.aggiungi(byte);
        }
    }
    return p;
}

void caratteriDelTerminale() {
    const Descrizione& d = descrizioneTerminale(canale.out);
    caratteriLocali::apri(d.linee, d.entraLinee, d.esciLinee);
}

void risposteTardive(int quante) { decodifica.risposteInRitardo(quante); }

int colonneFinestra(int fd) {
    winsize dimensione{};
    if (ioctl(fd, TIOCGWINSZ, &dimensione) != 0 || dimensione.ws_col == 0) return 80;
    return dimensione.ws_col;
}

int righeFinestra(int fd) {
    winsize dimensione{};
    if (ioctl(fd, TIOCGWINSZ, &dimensione) != 0 || dimensione.ws_row == 0) return 24;
    return dimensione.ws_row;
}

const char* sequenzaPulisci() { return pulisciEPittura(canale.out); }

void coloriTerminale() {
    // The erase paints the whole window in the new colours (where it does
    // not, the clear of the first screen, right after, paints it).
    const Descrizione& d = descrizioneTerminale(canale.out);
    if (d.colori.empty()) return;  // a terminal without colours
    scrivi(d.colori);
    scrivi(d.pulisci);
    coloriNostri = true;
    ricordaColori(canale.out);
}

void coloriAllaFine() {
    // With our colours: theirs back; without, at least a fresh row.
    if (uscitaAperta()) congedoDalTerminale();
}

const char* coloriDaRiprendere() {
    return coloriNostri ? descrizioneTerminale(canale.out).colori.c_str() : "";
}

bool cursoreMobile(int fd) { return descrizioneTerminale(fd).cursore; }

bool editorPossibile(int fd) { return descrizioneTerminale(fd).editor; }
