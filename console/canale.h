// The two descriptors the console works on, shared by its modules.
#pragma once

#include <cstddef>

struct Canale {
    int in = 0;
    int out = 1;
    bool inTerminale = false;   // keys are decoded and modes switched
    bool outTerminale = false;  // clear and colours reach a screen
};

extern Canale canale;

// Ends the program because input (or output) is over: what was collected is
// written out, the terminal restored, and the process exits.
[[noreturn]] void fineInput();

// Output side, for the input side: writes out what was collected unless the
// next read will not have to wait.
void svuotaPrimaDiAttendere(bool inputPronto);
void azzeraUscita();
void azzeraIngresso();

// The input buffer, for the platform's key reader: makes sure a byte is
// there (reading at most `massimo`), false at the end; then takes it.
bool riempi(std::size_t massimo);
unsigned char prendi();
bool bufferVuoto();
