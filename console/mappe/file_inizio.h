// The user's readline init file (~/.inputrc), read as readline reads it:
// comments, `set` for the few variables the editor has (editing-mode,
// keymap, completion-ignore-case, show-all-if-ambiguous, bell-style; others
// are ignored), bindings of key names and of key sequences to commands or
// to macros, and $if, $else, $endif and $include. The keys of a binding go
// through the same decoder as the keys typed, so that "\e[1;5D" binds
// Ctrl-Left wherever a terminal or the Windows console gives it. A line
// that cannot be read, or that names a command the editor has not, is
// ignored and the rest applies. Nothing in the file runs anything.
#pragma once

#include <string>

#include "impostazioni_tasti.h"

struct AmbienteInizio {
    std::string terminale;                 // TERM, for $if term=
    std::string casa;                      // for ~ in $include
    std::string applicazione = "rubrica";  // for $if rubrica
};

// The lines of an init file, on top of what `impostazioni` holds.
void leggiRigheInizio(const std::string& testo, ImpostazioniTasti& impostazioni,
                      const AmbienteInizio& ambiente);

// The file at `percorso`; false, and nothing changed, where it cannot be
// read.
bool leggiFileInizio(const std::string& percorso, ImpostazioniTasti& impostazioni,
                     const AmbienteInizio& ambiente);

// A key sequence as an init file writes it ("\C-x\C-u", "\e[1;5D",
// "\M-d"), without its quotes, as the bytes it stands for.
std::string traduciSequenza(const std::string& scritta);
