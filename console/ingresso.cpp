// Input: keys and lines from one descriptor.
//
// From a terminal, keys are read in key mode one byte at a time and decoded
// (escape sequences, Backspace 127, Enter), so that whatever is typed for a
// later line stays with the terminal; lines are read in the user's own line
// mode. From anything else keys and lines share one byte stream, read in
// large blocks: a key is one byte, a line runs to the next "\n".
#include <poll.h>
#include <unistd.h>
#include <cerrno>
#include <cstdlib>

#include "canale.h"
#include "console.h"
#include "decodifica_tasti.h"
#include "terminale.h"

namespace {

constexpr int ATTESA_SEQUENZA_MS = 50;  // the rest of an escape sequence comes within this

unsigned char dati[32 * 1024];
std::size_t inizio = 0;
std::size_t fine = 0;
bool finito = false;  // the input has ended; the next read ends the program

DecodificaTasti decodifica;
bool secondoInAttesa = false;  // the second code of a two-code key
char secondo = 0;

bool pronto(int millisecondi) {
    pollfd attesa{canale.in, POLLIN, 0};
    int n;
    while ((n = poll(&attesa, 1, millisecondi)) < 0 && errno == EINTR) {
    }
    return n > 0;
}

// Makes sure at least one byte is buffered, reading at most `massimo` bytes.
// Returns false at end of input.
bool riempi(std::size_t massimo) {
    if (inizio < fine) return true;
    if (finito) return false;
    inizio = fine = 0;
    svuotaPrimaDiAttendere(pronto(0));
    for (;;) {
        ssize_t n = ::read(canale.in, dati, massimo < sizeof dati ? massimo : sizeof dati);
        if (n > 0) {
            fine = static_cast<std::size_t>(n);
            return true;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno == EAGAIN) {
            pronto(-1);
            continue;
        }
        // 0 is the end; an error (EIO once a terminal hangs up) is too.
        finito = true;
        return false;
    }
}

unsigned char prendi() { return dati[inizio++]; }

// One key press from the terminal; a dropped sequence is a press with no code.
Pressione pressioneDaTerminale() {
    Pressione p;
    entraModoTasti();
    while (!decodifica.prossima(p)) {
        if (decodifica.inAttesa() && inizio == fine && !pronto(ATTESA_SEQUENZA_MS)) {
            decodifica.scaduto();
            continue;
        }
        if (!riempi(1)) fineInput();
        decodifica.aggiungi(prendi());
    }
    return p;
}

// One key press from a byte stream: one byte, "\n" as Enter, 127 as Backspace.
Pressione pressioneDaFlusso() {
    if (!riempi(sizeof dati)) fineInput();
    unsigned char byte = prendi();
    Pressione p;
    p.quanti = 1;
    p.codici[0] = static_cast<char>(byte == '\n' ? 13 : byte == 127 ? 8 : byte);
    return p;
}

Pressione pressione() { return canale.inTerminale ? pressioneDaTerminale() : pressioneDaFlusso(); }

}  // namespace

char leggiTasto() {
    if (secondoInAttesa) {
        secondoInAttesa = false;
        return secondo;
    }
    Pressione p;
    do {
        p = pressione();
    } while (p.quanti == 0);
    if (p.quanti == 2) {
        secondoInAttesa = true;
        secondo = p.codici[1];
    }
    return p.codici[0];
}

void pausa() {
    scrivi("Premere un tasto per continuare . . . ");
    pressione();  // any press, whole, however many codes it has
    fineRiga();
}

std::size_t leggiRiga(char* riga, std::size_t capienza) {
    if (canale.inTerminale) esciModoTasti();
    std::size_t lunghezza = 0;
    for (;;) {
        if (!riempi(sizeof dati)) {
            if (lunghezza == 0) fineInput();
            break;  // a last line without its end
        }
        unsigned char byte = prendi();
        if (byte == '\n') break;
        if (lunghezza + 1 < capienza) riga[lunghezza] = static_cast<char>(byte);
        ++lunghezza;
    }
    riga[lunghezza + 1 < capienza ? lunghezza : capienza - 1] = '\0';
    return lunghezza;
}

void azzeraIngresso() {
    inizio = fine = 0;
    finito = false;
    decodifica = DecodificaTasti();
    secondoInAttesa = false;
}

void fineInput() {
    svuota();
    esciModoTasti();
    std::exit(USCITA_FINE_INPUT);
}
