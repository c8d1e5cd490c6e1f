// The screens and operations of the phone book.
#pragma once

#include "nodo.h"

void titolo();
char menu();

void aggiungi(nodo*& testa);
void visualizza(nodo* testa);
void cerca(nodo* testa);
void cancellaC(nodo*& testa);
