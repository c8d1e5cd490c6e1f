// In the tests' binaries, a wait whose condition held before its keys were
// sent fails the test: it waited for nothing the keys made, and whatever
// came next was read from the screen before their answer.
#include <gtest/gtest.h>

#include <string>

#include "pty.h"

void attesaVuota(const char* file, int riga, const std::string& cosa) {
    ADD_FAILURE_AT(file, riga) << "this wait held before its keys were sent, with nothing read "
                                  "since: it waits for nothing they make (\""
                               << cosa << "\")";
}
