// Input: keys and lines from one descriptor.
//
// From a terminal, keys come from the platform's key reader; lines come from
// the program's own line editor when the echo reaches the same terminal, and
// otherwise from the user's own line mode. From anything else keys and lines
// share one byte stream, read in large blocks: a key is one byte, a line runs
// to the next "\n".
#include <cstdlib>
#include <cstring>
#include <string>

#include "canale.h"
#include "console.h"
#include "sistema.h"
#include "terminale.h"

namespace {

unsigned char dati[32 * 1024];
std::size_t inizio = 0;
std::size_t fine = 0;
bool finito = false;  // the input has ended; the next read ends the program

bool secondoInAttesa = false;  // the second code of a two-code key
char secondo = 0;

// A number typed as a line in the terminal's own line mode (numeroInRiga),
// handed out a key at a time: its characters, then Enter.
char rigaDelNumero[4096];
std::size_t lunghezzaDelNumero = 0;
std::size_t presiDelNumero = 0;
bool numeroDaLeggere = true;

// A terminal that reads whole lines itself, echoes them and sends them as
// the user ends them (Emacs' M-x shell, a serial console: no cursor
// addressing, and so no line editor of ours).
bool righeDalTerminale() { return canale.inTerminale && canale.outTty && !canale.editor; }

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

namespace {
// Reads into the empty buffer: 1 when bytes came, 0 at the end, -1 when
// the read was interrupted for a redraw (only if `interrompibile`).
int carica(std::size_t massimo, bool interrompibile) {
    inizio = fine = 0;
    std::size_t n = leggiSistema(canale.in, dati, massimo < sizeof dati ? massimo : sizeof dati,
                                 interrompibile);
    if (n == INTERROTTA) return -1;
    fine = n;
    finito = fine == 0;
    return finito ? 0 : 1;
}
}  // namespace

bool riempi(std::size_t massimo) {
    if (inizio < fine) return true;
    if (finito) return false;
    for (;;) {
        svuotaPrimaDiAttendere(prontoSistema(canale.in, 0));
        // With the screen at a terminal, a resume or a resize during the
        // read draws it again, in our colours, once the program owns the
        // terminal again.
        int letto = carica(massimo, canale.outTerminale);
        if (letto >= 0) return letto > 0;
        attendiPrimoPiano();
        consumaRipresa();
        consumaRidimensionamento();
        ridisegnaSchermo();
    }
}

int riempiTasti() {
    if (inizio < fine) return 1;
    if (finito) return 0;
    return carica(1, true);
}

unsigned char prendi() { return dati[inizio++]; }

void rimettiInIngresso(const char* byte, std::size_t quanti) {
    std::size_t resto = fine - inizio;
    if (quanti == 0 || quanti + resto > sizeof dati) return;
    std::memmove(dati + quanti, dati + inizio, resto);
    std::memcpy(dati, byte, quanti);
    inizio = 0;
    fine = quanti + resto;
    finito = false;
}

void aggiungiInIngresso(const char* byte, std::size_t quanti) {
    if (quanti == 0) return;
    if (inizio == fine) inizio = fine = 0;
    if (fine + quanti > sizeof dati) {
        std::memmove(dati, dati + inizio, fine - inizio);
        fine -= inizio;
        inizio = 0;
    }
    if (fine + quanti > sizeof dati) return;  // far more than anyone types
    std::memcpy(dati + fine, byte, quanti);
    fine += quanti;
}

bool bufferVuoto() { return inizio == fine; }

namespace {

// A terminal that reads whole lines sends a key with the end of its line.
// That line end, already there with the key, belongs to it: "a" and Enter
// choose add, and the Enter is no empty name.
void prendiFineRigaUnita() {
    if (!righeDalTerminale()) return;
    if (bufferVuoto() && !prontoSistema(canale.in, 0)) return;
    if (riempiTasti() != 1) return;
    if (dati[inizio] == '\r' || dati[inizio] == '\n') ++inizio;
}

// A key press. A resume after a stop, or a resize, is none: the screen is
// drawn again as it was and the wait goes on.
Pressione tasto() {
    Pressione p = pressione();
    while (p.ripresa) {
        consumaRipresa();
        consumaRidimensionamento();
        ridisegnaSchermo();
        p = pressione();
    }
    return p;
}

// One key code; `conFineRiga`: a line end sent with the key goes with it.
char codiceDelTasto(bool conFineRiga) {
    if (secondoInAttesa) {
        secondoInAttesa = false;
        return secondo;
    }
    Pressione p = tasto();
    if (p.quanti == 2) {
        secondoInAttesa = true;
        secondo = p.codici[1];
    } else if (conFineRiga && p.codici[0] != 13) {
        prendiFineRigaUnita();
    }
    return p.codici[0];
}

}  // namespace

char leggiTasto() { return codiceDelTasto(true); }

// A terminal that reads lines reads the number as one too, whatever its
// echo: with the echo on it shows the line itself, with the echo off
// whoever turned it off does (Emacs shows what is typed in its buffer).
bool numeroInRiga() { return righeDalTerminale(); }

char leggiTastoDiNumero() {
    // Key by key, each Enter is the number's own.
    if (!numeroInRiga()) return codiceDelTasto(false);
    if (numeroDaLeggere) {
        std::size_t tutta = leggiRiga(rigaDelNumero, sizeof rigaDelNumero);
        lunghezzaDelNumero = tutta < sizeof rigaDelNumero ? tutta : sizeof rigaDelNumero - 1;
        presiDelNumero = 0;
        numeroDaLeggere = false;
    }
    if (presiDelNumero < lunghezzaDelNumero) return rigaDelNumero[presiDelNumero++];
    numeroDaLeggere = true;
    return 13;
}

void pausa() {
    scrivi("Premere un tasto per continuare . . . ");
    Pressione p = tasto();  // any press, whole, however many codes it has
    if (p.quanti == 1 && p.codici[0] != 13) prendiFineRigaUnita();
    fineRiga();
}

std::size_t leggiRiga(char* riga, std::size_t capienza) {
    if (canale.editor) return rigaDaEditor(riga, capienza);
    if (canale.inTerminale) entraModoRighe();
    std::size_t lunghezza = 0;
    bool anticipata = false;
    for (;;) {
        if (!riempi(sizeof dati)) {
            if (lunghezza == 0) fineInput();
            break;  // a last line without its end
        }
        unsigned char byte = prendi();
        if (byte == '\n') break;
        // Typed ahead while keys were being read, a line reaches us with Enter
        // still a carriage return, and without the terminal's echo.
        if (byte == '\r' && canale.inTerminale) {
            anticipata = true;
            break;
        }
        if (lunghezza + 1 < capienza) riga[lunghezza] = static_cast<char>(byte);
        ++lunghezza;
    }
    riga[lunghezza + 1 < capienza ? lunghezza : capienza - 1] = '\0';
    // The terminal echoed the line and its end: the cursor starts a row.
    if (!anticipata && ecoInModoRighe()) rigaFinitaDalTerminale();
    if (anticipata && ecoInModoRighe()) {
        // The echo the terminal would have given, on the terminal: when the
        // output goes to a file, the file gets no typed names.
        if (canale.outTerminale) {
            scrivi(riga);
            fineRiga();
        } else {
            std::string eco = std::string(riga) + "\r\n";
            scriviSistema(canale.in, eco.data(), eco.size());  // where it cannot, no echo
        }
    }
    return lunghezza;
}

void azzeraIngresso() {
    inizio = fine = 0;
    finito = false;
    secondoInAttesa = false;
    numeroDaLeggere = true;
}

// What is left is written out and the terminal restored at exit.
void fineInput() { std::exit(USCITA_FINE_INPUT); }
