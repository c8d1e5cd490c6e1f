// The default keymaps, one file each: editing a line (emacs mode, with the
// Windows console's own keys), a history search, F7's list, the question
// of F2, F4 or F9, and vi's insert and command modes.
#pragma once

#include "mappa_tasti.h"

const MappaTasti& mappaEmacs();
const MappaTasti& mappaRicerca();
const MappaTasti& mappaScelta();
const MappaTasti& mappaDomanda();
const MappaTasti& mappaViInserimento();
const MappaTasti& mappaViComandi();
// `mappa` with the console's own keys (those of two codes) bound as in
// emacs mode.
MappaTasti conTastiDellaConsole(MappaTasti mappa);
