// How many cells a run of output moves a terminal's cursor on.
#pragma once

#include <string>

// The columns a run of output takes, as linear cells from the start of its
// first row, in a window `colonne` wide: tabs, escape sequences and UTF-8
// counted as a terminal counts them.
int cellaDopo(const std::string& testo, int colonne);
