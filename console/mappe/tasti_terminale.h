// The terminal's own editing characters (stty's erase, kill, werase and
// eof), bound on top of the keymap whichever they are, as readline binds
// them: the user set them for every program at this terminal.
#pragma once

#include "comandi.h"
#include "decodifica_tasti.h"
#include "mappa_tasti.h"
#include "terminale.h"

// The command of the terminal's character `p` is, or Nessuno. The
// end-of-file character ends the input on an empty line only; elsewhere it
// is the key it is.
inline Comando comandoDelTerminale(const Pressione& p, const TastiUtente& tasti, bool lineaVuota) {
    // A character typed alone: not Alt with it, not a key that only
    // decodes to its code (127 comes as Backspace, "\n" as Enter).
    if (p.quanti != 1 || p.conAlt != 0 || p.byteTesto != 1) return Comando::Nessuno;
    int c = static_cast<unsigned char>(p.codici[0]);
    if (c == tasti.fineFile && lineaVuota) return Comando::EndOfFile;
    if (c == tasti.cancella) return Comando::BackwardDeleteChar;
    if (c == tasti.cancellaRiga) return Comando::UnixLineDiscard;
    if (c == tasti.cancellaParola) return Comando::UnixWordRubout;
    return Comando::Nessuno;
}

// A key in a mode drawn over the line (a search, a question): the
// terminal's erase character is Backspace there too; any other key is what
// the mode's keymap binds it to.
inline Comando comandoNelModo(const MappaTasti& mappa, const Pressione& p, Chiave k,
                              const TastiUtente& tasti) {
    if (comandoDelTerminale(p, tasti, false) == Comando::BackwardDeleteChar)
        return Comando::BackwardDeleteChar;
    return mappa.comando(k);
}
