// The screen: binding the console, clearing, colours. When the output is no
// terminal, a clear is a form feed and the colours are nothing: a transcript
// holds only text.
#include <cstdlib>

#include "canale.h"
#include "console.h"
#include "sistema.h"
#include "terminale.h"

Canale canale;

namespace {
bool svuotaRegistrato = false;
}  // namespace

void apriConsole(int in, int out) {
    canale.in = in;
    canale.out = out;
    canale.inTerminale = eTerminale(in);
    canale.outTerminale = eTerminale(out);
    azzeraUscita();
    azzeraIngresso();
    apriSistema();
    if (canale.inTerminale) apriTerminale(in);
    if (!svuotaRegistrato) {
        svuotaRegistrato = true;
        std::atexit(svuota);  // what is still collected reaches the screen at exit
    }
}

void pulisciSchermo() { scrivi(canale.outTerminale ? sequenzaPulisci() : "\f"); }

void impostaColori() {
    if (canale.outTerminale) coloriTerminale();
}
