// The terminal's modes while the program reads from one.
//
// Line mode is the terminal exactly as the user had it (echo, line editing).
// Key mode is entered for each read from the terminal and left at exit and
// for a line read by the terminal's own line mode; both verbs may be called
// any number of times.
#pragma once

// Saves the settings of terminal `fd` and installs the signal handlers that
// put them back.
void apriTerminale(int fd);
void entraModoTasti();
void esciModoTasti();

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
