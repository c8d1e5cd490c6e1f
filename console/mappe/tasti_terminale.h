// The terminal's own editing characters (stty's erase, kill, werase and
// eof), bound on top of the keymap whichever they are, as readline binds
// them: the user set them for every program at this terminal.
#pragma once

#include "comandi.h"
#include "decodifica_tasti.h"
#include "terminale.h"

// The command of the terminal's character `p` is, or Nessuno. The
// end-of-file character ends the input on an empty line only; elsewhere it
// is the key it is.
Comando comandoDelTerminale(const Pressione& p, const TastiUtente& tasti, bool lineaVuota);
