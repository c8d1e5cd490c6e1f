// The program the tests drive: the one built beside them, or the one that
// RUBRICA_IN_PROVA names (the sanitizers' build, driven by the same tests
// built once).
#pragma once

#include <cstdlib>

inline const char* programmaInProva() {
    const char* altro = std::getenv("RUBRICA_IN_PROVA");
    return altro != nullptr && *altro != '\0' ? altro : RUBRICA_BIN_COSTRUITO;
}

#define RUBRICA_BIN programmaInProva()
