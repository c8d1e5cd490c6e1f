// The two descriptors the console works on, shared by its modules.
#pragma once

#include <cstddef>
#include <string>

struct Canale {
    int in = 0;
    int out = 1;
    bool inTerminale = false;   // keys are decoded and modes switched
    bool outTerminale = false;  // clear and colours reach a screen
    bool outTty = false;        // the output is a terminal, whatever it can do
    // Lines are edited by the program itself (keys in, echo out, both at a
    // terminal); otherwise the terminal's own line mode reads them.
    bool editor = false;
};

extern Canale canale;

// Ends the program because input (or output) is over: what was collected is
// written out, the terminal restored, and the process exits.
[[noreturn]] void fineInput();

// Output side, for the input side: writes out what was collected unless the
// next read will not have to wait.
void svuotaPrimaDiAttendere(bool inputPronto);
void scrivi(const std::string& testo);
// At exit: writes out what is left; false if that failed.
bool svuotaAllaFine();
bool uscitaAperta();
// The text written since the last line end: the prompt of a line read.
const std::string& rigaSulloSchermo();
// Output that is not part of the screen's text (cursor moves, a redraw):
// written, not kept.
void scriviNonRicordato(const std::string& testo);
// Text that stands on the screen by other means (a line drawn by the line
// editor): kept as if written, not written.
void ricordaSoltanto(const std::string& testo);
// The terminal itself ended a row (the echo of a line it read).
void rigaFinitaDalTerminale();
// The screen was just cleared: what is kept starts again.
void nuovaSchermata();
// What was written since the last clear, for drawing the screen again.
const std::string& schermataRicordata();
// Draws the whole screen again as it was: colours, clear, kept text.
void ridisegnaSchermo();
void azzeraUscita();
void azzeraIngresso();

// The input buffer, for the platform's key reader: makes sure a byte is
// there (reading at most `massimo`), false at the end; then takes it.
bool riempi(std::size_t massimo);
// The same for the key reader at a terminal, one byte at a time: 1 when a
// byte is there, 0 at the end, -1 when a resume or a resize came first.
int riempiTasti();
unsigned char prendi();
// Bytes already read from the input, to be taken again before anything
// read after them.
void rimettiInIngresso(const char* byte, std::size_t quanti);
// Bytes read from the input out of turn (around an answer of the terminal),
// to be taken after everything read before them.
void aggiungiInIngresso(const char* byte, std::size_t quanti);
bool bufferVuoto();

// The user's readline init file, read once, before the first line typed
// through the line editor.
void caricaTastiUtente();
// One line typed at a terminal through the program's line editor, as
// leggiRiga gives it: the characters typed, for the length rules.
std::size_t rigaDaEditor(char* riga, std::size_t capienza);
