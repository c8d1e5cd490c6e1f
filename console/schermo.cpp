// The screen: binding the console, clearing, colours. When the output is no
// terminal, a clear is a form feed and the colours are nothing: a transcript
// holds only text.
#include <cstdlib>
#include <string>

#include "canale.h"
#include "console.h"
#include "sistema.h"
#include "terminale.h"

Canale canale;

namespace {
bool chiusuraRegistrata = false;

// Every way out but a signal: what is left is written, the terminal gets
// its own colours back (last of all), and its settings. If that last write
// fails, the process ends here, without running the exit handlers again.
void chiudiConsole() {
    bool scritto = svuotaAllaFine();
    if (scritto) coloriAllaFine();
    esciModoTasti();
    if (!scritto) std::_Exit(USCITA_FINE_INPUT);
}
}  // namespace

void apriConsole(int in, int out) {
    canale.in = in;
    canale.out = out;
    canale.inTerminale = eTerminale(in);
    // A terminal that cannot move its cursor (TERM=dumb) is written to as a
    // file is: form feeds for clears, no colours, lines in its own line mode.
    canale.outTty = eTerminale(out);
    canale.outTerminale = canale.outTty && cursoreMobile(out);
    canale.editor = canale.inTerminale && canale.outTerminale && editorPossibile(out);
    azzeraUscita();
    azzeraIngresso();
    apriSistema();
    if (canale.inTerminale || canale.outTerminale)
        apriTerminale(canale.inTerminale ? in : -1, canale.outTerminale ? out : -1);
    // The user's own keys, once, at start-up, and the charset the terminal
    // speaks.
    if (canale.editor) {
        caricaTastiUtente();
        caratteriDelTerminale();
    }
    // A terminal written to as a file is: the way out still ends its row.
    if (canale.outTty && !canale.outTerminale) righeAllUscita(out);
    if (!chiusuraRegistrata) {
        chiusuraRegistrata = true;
        std::atexit(chiudiConsole);
    }
}

void pulisciSchermo() {
    if (!canale.outTerminale) {
        scrivi("\f");
        return;
    }
    scriviNonRicordato(sequenzaPulisci());
    nuovaSchermata();
}

void ridisegnaSchermo() {
    if (!canale.outTerminale) return;  // a file keeps what was written once
    std::string tutto = coloriDaRiprendere();
    tutto += sequenzaPulisci();
    tutto += schermataRicordata();
    scriviNonRicordato(tutto);
}

void impostaColori() {
    if (canale.outTerminale) coloriTerminale();
}
