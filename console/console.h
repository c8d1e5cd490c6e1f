// The console services every screen relies on: clear, colours, pause,
// key reader, line reader and buffered writing. All of them work on the
// two descriptors given to apriConsole, so the same code serves a real
// terminal, pipes and tests.
#pragma once

#include <cstddef>

// At start, before anything else is opened: each standard descriptor the
// program was started without (`rubrica <&-`) opened on the null device.
void apriDescrittoriStandard();

// Binds the console to an input and an output descriptor and resets its
// state. When `in` is a terminal its settings are saved, to be restored on
// exit and on fatal signals.
void apriConsole(int in, int out);

// Exit status when input ends (end of a pipe, a terminal hung up), and when
// the output cannot be written.
constexpr int USCITA_FINE_INPUT = 2;

// Output: text is collected and reaches the descriptor just before the
// program waits for input, when the collection grows large, or at exit.
void scrivi(const char* testo);
void scrivi(char carattere);
void scrivi(int numero);
void scrivi(unsigned numero);
void fineRiga();  // a line end; shown at the latest before the next wait
void svuota();    // writes out everything collected so far

void pulisciSchermo();
void impostaColori();
void pausa();

// One key code, without echo and without Enter. Keys reported as two codes
// (arrows, function keys) give their codes over two calls.
char leggiTasto();

// A number typed key by key, where the terminal reads whole lines itself
// (one without cursor addressing, with its echo on): true when its keys come
// from a line the terminal read and echoed, Enter included, so that the
// program echoes none of them. leggiTastoDiNumero gives those keys, and
// elsewhere is leggiTasto.
bool numeroInRiga();
char leggiTastoDiNumero();

// One line without its end. At most `capienza` - 1 bytes are kept in
// `riga`, NUL-terminated; the rest of a longer line is read and dropped.
// Returns the full length of the line in characters: a byte each from a
// pipe or a file, a character each (UTF-8) at a terminal.
std::size_t leggiRiga(char* riga, std::size_t capienza);

// The words that Tab completes a line with, where the program edits lines
// at a terminal, until the next call (none: Tab types a tab). Copied.
void completaCon(const char* const* parole, std::size_t quante);

// The kind of line read next: at a terminal each kind (surnames, given
// names) has a history of its own, which the line walks and joins.
enum class TipoRiga { Cognome, Nome };
void tipoDiRiga(TipoRiga tipo);
