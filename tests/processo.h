// Runs rubrica with pipes for standard input and output.
#pragma once

#include <sys/types.h>

#include <initializer_list>
#include <string>

#include "programma.h"

struct Esito {
    std::string uscita;  // every byte written on standard output
    int stato = -1;      // wait status; -1 if it did not end in time
};

// Feeds `ingresso` and then closes the pipe, unless `tieniAperto`: then the
// pipe stays open and the program is ended by SIGKILL once its output holds
// `finoA` (or after `ms`, a bound that only ends a hang).
Esito esegui(const std::string& ingresso, int ms = 60000, bool tieniAperto = false,
             const std::string& finoA = "");

// Starts rubrica with `in` and `out` as its standard input and output; in
// the child, every descriptor in `daChiudere` is closed after that.
pid_t avvia(int in, int out, std::initializer_list<int> daChiudere);

// Waits up to `ms` for it to end. Returns its wait status, or -1 when it was
// still running (it is then killed).
int attendi(pid_t figlio, int ms);
