// How a contact is shown when listed or found by a search.
#pragma once

#include "nodo.h"

void mostraContatto(const nodo& contatto);

// Searching and deleting start alike: on an empty list they only say so and
// wait for a key (true); otherwise the surname typed is in `ricerca`.
bool cognomeCercato(const nodo* testa, const char* domanda, char (&ricerca)[30]);
