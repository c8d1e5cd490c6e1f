// The program's signal handlers, installed once the terminal is known.
#pragma once

namespace statoTerminale {

// Every signal whose default ends the program, the stops, SIGCONT and
// SIGWINCH get the program's handlers; those ignored from the start stay
// ignored (and are remembered in ignoratoAllInizio).
void installaGestori();

}  // namespace statoTerminale
