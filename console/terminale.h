// The terminal's modes while the program reads from one.
//
// Line mode is the terminal exactly as the user had it (echo, line editing).
// Key mode is entered for each key read and left for each line read and at
// exit; both verbs may be called any number of times.
#pragma once

// Saves the settings of terminal `fd` and installs the signal handlers that
// put them back.
void apriTerminale(int fd);
void entraModoTasti();
void esciModoTasti();

// True when the terminal echoes what is typed in line mode.
bool ecoInModoRighe();
