// Runs rubrica with pipes for standard input and output.
#pragma once

#include <string>

struct Esito {
    std::string uscita;  // every byte written on standard output
    int stato = -1;      // wait status; -1 if it did not end in time
};

// Feeds `ingresso` and then closes the pipe, unless `tieniAperto`: then the
// pipe stays open and the program is ended after `ms` by SIGKILL.
Esito esegui(const std::string& ingresso, int ms = 10000, bool tieniAperto = false);
