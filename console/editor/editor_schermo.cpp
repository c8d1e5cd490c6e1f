// How the line editor's modes use the display (vista_riga.h): the line
// after its prompt, a search's words in the prompt's place, a question on
// the row below, F7's list over the screen; each drawn again from nothing
// after a resize, Ctrl-L or fg.
#include "editor_riga.h"
#include "larghezze.h"

void EditorRiga::nuovaFinestra(int larghezzaFinestra, int altezzaFinestra) {
    righeFinestra = altezzaFinestra;
    vista.nuoveColonne(larghezzaFinestra, linea);
}

void EditorRiga::vaiAllaFine(std::string& uscita) {
    vista.scriviIn(uscita);
    vaiAlCarattere(linea.lunghezza());
}

void EditorRiga::riprendi(const std::string& nuovoPrompt, std::string& uscita) {
    modo = InModifica{};  // the listing is written
    promptRiga = nuovoPrompt;
    vista.scriviIn(uscita);
    vista.nuovoPrompt(nuovoPrompt, linea);
    vista.ridisegnaDopoIlPrompt(linea);
}

void EditorRiga::ridisegnaDopoIlPrompt(std::string& uscita) {
    vista.scriviIn(uscita);
    if (vista.prompt() != promptRiga) {
        // A search shows its words in the prompt's place: the screen was
        // drawn again with the prompt, which they then replace.
        std::string mostrato = vista.prompt();
        vista.nuovoPrompt(promptRiga, linea);
        vista.mostraPrompt(linea, mostrato, vista.dopoIlPrompt());
        return;
    }
    vista.ridisegnaDopoIlPrompt(linea);
    if (domanda() != nullptr) disegnaDomanda();
    if (scelta() != nullptr) disegnaScelta();
}

std::string EditorRiga::senzaModo() const {
    // As ridisegnaDopoIlPrompt draws it without a mode, on a copy of the
    // display: the one on the screen goes on as it is.
    std::string uscita;
    VistaRiga copia = vista;
    copia.scriviIn(uscita);
    copia.nuovoPrompt(promptRiga, linea);
    copia.ridisegnaDopoIlPrompt(linea);
    copia.vaiAlCarattere(linea, linea.lunghezza());
    return uscita;
}

int EditorRiga::righeSotto() const { return vista.righeSotto(linea); }

std::size_t EditorRiga::daMisurare(std::size_t da) const {
    for (std::size_t i = da; i < linea.lunghezza(); ++i)
        if (::daMisurare(linea[i].byte)) return i;
    return NESSUNO;
}

bool EditorRiga::misurabile() const {
    // Only while the line is edited after its own prompt: a search or a
    // question has the cursor elsewhere.
    return std::holds_alternative<InModifica>(modo) && vista.prompt() == promptRiga && vista.eco();
}

void EditorRiga::aInizioRiga(std::string& uscita) {
    vista.scriviIn(uscita);
    vista.aInizioRiga();
}

void EditorRiga::ridisegnaColPrompt(std::string& uscita) {
    vista.scriviIn(uscita);
    vista.ridisegnaColPrompt(linea);
}
