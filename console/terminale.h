// The terminal's modes while the program reads from one.
//
// Line mode is the terminal exactly as the user had it (echo, line editing).
// Key mode is entered for each read from the terminal and left at exit and
// for a line read by the terminal's own line mode; both verbs may be called
// any number of times.
#pragma once

#include <string>

// `in` and `out` are the input and output descriptors that are terminals,
// -1 for one that is not. Saves the input terminal's settings and installs
// the signal handlers that put the terminal back, in whichever direction
// there is one.
void apriTerminale(int in, int out);
void entraModoTasti();
void esciModoTasti();
// A line read by the terminal's own line mode: the user's settings, but
// with output flow control off (Ctrl-S freezes nothing); the user's own
// come back on the way out, and key mode at the next key.
void entraModoRighe();

// True when the terminal echoes what is typed in line mode.
bool ecoInModoRighe();

// The user's own line-editing characters, as set in line mode; -1 where
// one is disabled.
struct TastiUtente {
    int cancella = -1;        // erase one character
    int cancellaRiga = -1;    // kill
    int cancellaParola = -1;  // word erase
    int fineFile = -1;        // end of file
};
TastiUtente tastiUtente();

// Our colours were sent to `fd`: every way out gives the terminal its own
// colours back there, and a resume sets ours again.
void ricordaColori(int fd);
// True once after the program was stopped and resumed.
bool consumaRipresa();
// True once after the window changed size.
bool consumaRidimensionamento();
// Waits, without touching the terminal, while another job owns its
// foreground (resumed with bg, until fg).
void attendiPrimoPiano();
// The terminal was hung up: the program ends as a hang-up ends it.
[[noreturn]] void riaggancio();
// True while a resume or a resize waits to be answered by drawing the
// screen again (nothing is consumed).
bool daRidisegnare();

// Where the cursor stands once the output is written: at the start of a row
// or not, and how many rows of the line being edited lie below it. Every
// way out leaves the cursor at the start of a row below everything drawn.
void cursoreAInizioRiga(bool inizio);
void righeSottoIlCursore(int righe);
// At exit: the terminal's own colours, and the cursor on a fresh row.
void congedoDalTerminale();
// While a mode draws over the screen (F7's list, a question on the row
// below, a search in the prompt's place): the bytes that draw the screen
// again without it, the prompt and the line as they stand, and leave the
// cursor after the line. Every way out and every stop writes them first,
// from a signal handler too; "" once no such mode is open.
void schermoSenzaModo(const std::string& byte);
// The output `fd` is a terminal without cursor addressing (TERM=dumb):
// every way out ends there on a fresh row, and sends nothing else.
void righeAllUscita(int fd);
