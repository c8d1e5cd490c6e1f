// What the user's readline init file sets for the line editor: the
// keymaps, the editing mode and the few variables the editor has.
#pragma once

#include "mappe.h"

struct ImpostazioniTasti {
    MappaTasti emacs = mappaEmacs();
    MappaTasti viInserimento = mappaViInserimento();
    MappaTasti viComandi = mappaViComandi();
    bool vi = false;              // editing-mode
    bool ignoraMaiuscole = true;  // completion-ignore-case
    bool elencaSubito = false;    // show-all-if-ambiguous: one Tab lists
    enum class Campanello { Nessuno, Udibile, Visibile };
    Campanello campanello = Campanello::Udibile;  // bell-style
};

// Without an init file: today's keys.
const ImpostazioniTasti& impostazioniPredefinite();
