// How a contact is shown when listed or found by a search.
#pragma once

#include "nodo.h"

void mostraContatto(const nodo& contatto);
