// F7's list as one of the line editor's modes: the earlier lines in a frame
// over the screen (finestra_cronologia.h draws it and moves the choice),
// drawn again at the window's size after a resize, Ctrl-L or fg, and closed
// where no frame fits. Enter takes the line chosen and ends the line with
// it, as the console does; Esc closes. Either way the caller draws the
// screen underneath again.
#include "editor_riga.h"
#include "mappe.h"

const FinestraCronologia* EditorRiga::sceltaAperta() const {
    const auto* s = std::get_if<InScelta>(&modo);
    return s != nullptr ? &s->finestra : nullptr;
}

void EditorRiga::apriScelta() {
    if (cammino.vuota() || !vista.eco()) return;
    FinestraCronologia finestra = apriFinestra(cammino.elenco());
    if (altezzaFinestra(finestra, righeFinestra, vista.colonne()) == 0) return;  // no frame fits
    modo = InScelta{std::move(finestra)};
    disegnaScelta();
}

void EditorRiga::disegnaScelta() {
    FinestraCronologia& finestra = scelta()->finestra;
    if (altezzaFinestra(finestra, righeFinestra, vista.colonne()) == 0) {
        modo = InModifica{};  // the window shrank below any frame
        return;
    }
    vista.scriviSopra(disegnaFinestra(finestra, righeFinestra, vista.colonne()));
}

EditorRiga::Esito EditorRiga::tastoInScelta(Chiave k, std::string& uscita) {
    FinestraCronologia& finestra = scelta()->finestra;
    std::size_t altezza = altezzaFinestra(finestra, righeFinestra, vista.colonne());
    EsitoFinestra esito = comandoFinestra(finestra, mappaScelta().comando(k), altezza);
    if (esito == EsitoFinestra::Continua) {
        disegnaScelta();
        return Esito::Continua;
    }
    std::size_t numero = finestra.scelta;
    modo = InModifica{};
    if (esito == EsitoFinestra::Chiusa) return Esito::Ridisegna;
    // The line taken in place of the one typed; what that writes goes, as
    // the screen is drawn again whole.
    std::string superato;
    vista.scriviIn(superato);
    prendiVoce(numero);
    vista.scriviIn(uscita);
    return Esito::Presa;
}

void EditorRiga::prendiVoce(std::size_t numero) {
    int voce = cammino.voceDellaLista(numero);
    if (voce != CamminoCronologia::NESSUNA) vaiAllaVoce(voce, true);
}
