// What the console needs of the operating system: console/posix and
// console/windows each give one implementation, chosen when building.
#pragma once

#include <cstddef>

#include "decodifica_tasti.h"

// Set once for the whole run (a reader that goes away must not kill us).
void apriSistema();

// True when `fd` is a terminal (or a console) rather than a pipe or a file.
bool eTerminale(int fd);

// Reads up to `quanti` bytes. Returns how many; 0 at the end of input or on
// an error that ends it (a hung-up terminal).
std::size_t leggiSistema(int fd, void* dati, std::size_t quanti);

// True when a read would not wait: input is there, or its end.
bool prontoSistema(int fd, int millisecondi);

// Writes everything. False when nobody reads the output any more.
bool scriviSistema(int fd, const char* dati, std::size_t quanti);

// One key press at the terminal (a press may have no codes).
Pressione pressioneDaTerminale();

// What clears a terminal's screen when it is written out.
const char* sequenzaPulisci();

// Blue on bright white from now on; the screen clear that follows spreads it.
void coloriTerminale();
