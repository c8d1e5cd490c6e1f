// Tab at the prompts that look a contact up: the words the caller hands
// over complete what stands before the cursor.
#include "completamento.h"
#include "editor_riga.h"

void EditorRiga::completaCon(const std::vector<std::string>* elenco) { parole = elenco; }

const std::vector<std::string>& EditorRiga::candidati() const {
    static const std::vector<std::string> nessuno;
    const auto* elenco = std::get_if<InElencoNomi>(&modo);
    return elenco != nullptr ? elenco->candidati : nessuno;
}

// Tab with words to complete from: what stands before the cursor is
// completed, as readline does. False when nothing starts so: the Tab is
// typed, as ever.
bool EditorRiga::completamento(Esito& esito) {
    // With show-all-if-ambiguous, one Tab does what two do.
    bool secondo = ultimo == Seguito::Tab || impostazioni->elencaSubito;
    if (parole == nullptr || parole->empty()) return false;
    seguito = Seguito::Tab;
    std::string inizio = linea.primaDelCursore();
    Completamento c = completa(inizio, *parole, impostazioni->ignoraMaiuscole);
    if (c.candidati.empty()) return false;
    std::string scelto = c.candidati.size() == 1 ? c.candidati.front() : c.comune;
    if (scelto != inizio) {
        std::vector<Carattere> nuovi = Linea::inCaratteri(scelto);
        if (linea.lunghezza() - linea.cursore() + nuovi.size() <= CAPIENZA)
            cambia(0, linea.cursore(), nuovi, nuovi.size());
        if (!impostazioni->elencaSubito) return true;
    }
    // Several, and nothing more in common: a second Tab in a row lists them
    // (the first already, with show-all-if-ambiguous, after what they share).
    if (secondo && c.candidati.size() > 1) {
        modo = InElencoNomi{c.candidati};
        esito = Esito::Elenca;
    }
    return true;
}
