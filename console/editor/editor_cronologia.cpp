// The history as the editor walks it (cammino_cronologia.h): Up and Down,
// the oldest and the newest, and the line taken from F7's list. The searches
// are in editor_ricerca.cpp (Ctrl-R, Ctrl-S) and editor_comandi.cpp (F8).
#include "editor_riga.h"

void EditorRiga::vaiAllaVoce(int nuova, bool comeEntrata) {
    // The entry shown again as entered (F8 coming round to it, F7 choosing
    // it) replaces what was made of it; walking to it keeps that.
    if (cammino.vuota() || (nuova == cammino.voce() && !(comeEntrata && nuova >= 0))) return;
    cammino.conserva(testo());
    cammino.posa(nuova);
    sostituisci(comeEntrata && nuova >= 0 ? cammino.entrata(nuova) : cammino.mostrata(nuova));
}

void EditorRiga::cronologiaVerso(int passo) {
    int ultima = cammino.piuVecchia();
    int prossima = cammino.voce() + passo;
    if (prossima < -1 || prossima > ultima) return;
    vaiAllaVoce(prossima);
}
