// What the console needs of the operating system: console/posix and
// console/windows each give one implementation, chosen when building.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "decodifica_tasti.h"

// Set once for the whole run (a reader that goes away must not kill us).
void apriSistema();

// True when `fd` is a terminal (or a console) rather than a pipe or a file.
bool eTerminale(int fd);

// Reads up to `quanti` bytes. Returns how many; 0 at the end of input or on
// an error that ends it (a hung-up terminal). With `interrompibile`, a read
// that a resume or a resize interrupts returns INTERROTTA instead of waiting
// on: the screen is to be drawn again first.
constexpr std::size_t INTERROTTA = static_cast<std::size_t>(-1);
std::size_t leggiSistema(int fd, void* dati, std::size_t quanti, bool interrompibile = false);

// True when a read would not wait: input is there, or its end.
bool prontoSistema(int fd, int millisecondi);

// Writes everything. Returns 0, or the error (errno) that stopped it.
int scriviSistema(int fd, const char* dati, std::size_t quanti);
// True when the error means that nobody reads the output any more.
bool lettoreAndato(int errore);

// One key press at the terminal; or, when the program has just been resumed
// after a stop or the window changed size, a press marked `ripresa` with no
// codes: the screen is to be drawn again.
Pressione pressioneDaTerminale();

// Where the terminal's cursor stands (row and column, from 1) before and
// after `testo` is written there: asked with ESC [ 6 n, the answers awaited
// for a short while, keys typed meanwhile kept in order. False when they
// did not come in time. The Windows console is not asked: it says where
// its cursor stands.
struct PosizioneCursore {
    int riga = 0;
    int colonna = 0;
};
bool posizioniIntorno(const std::string& testo, PosizioneCursore& prima, PosizioneCursore& dopo);

// True when the terminal at `fd` can clear its screen and move its cursor;
// otherwise it is written to as a file is (TERM=dumb).
bool cursoreMobile(int fd);
// True when the program's line editor can draw its line on the terminal at
// `fd`.
bool editorPossibile(int fd);

// The width of the terminal's window in columns (80 if it cannot be known).
int colonneFinestra(int fd);
// Its height in rows (24 if it cannot be known).
int righeFinestra(int fd);

// What clears a terminal's screen when it is written out.
const char* sequenzaPulisci();

// Blue on bright white from now on; the screen clear that follows spreads it.
void coloriTerminale();
// At exit: gives the terminal its own colours back, where ours were set,
// and leaves the cursor at the start of a row.
void coloriAllaFine();
// Our colours, to be sent again before the screen is drawn again (a shell
// may have changed them while the program was stopped); "" where none.
const char* coloriDaRiprendere();

// The readline init files to try, in order: the first that can be read is
// the user's (file_inizio_*.cpp).
std::vector<std::string> fileInizioDaProvare();
// The user's home folder, for ~ in the init file.
std::string cartellaCasa();

// The user's locale's charset at a terminal that is not UTF-8: from here
// on, what is typed there is read as UTF-8 and what is written there goes
// in that charset (nothing on Windows, whose console speaks UTF-16).
void caratteriDelTerminale();
