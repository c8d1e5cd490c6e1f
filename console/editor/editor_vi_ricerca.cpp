// vi mode's search of the history: / and ? with what is typed after them,
// n and N again.
#include "editor_riga.h"
#include "grafemi.h"
#include "mappe.h"
#include "tasti_terminale.h"

// Older lines (indietro) or newer ones from where the history walk stands
// that hold `schema` (that start so, after a ^), `volte` times; false, and
// nothing moved, where none does.
bool EditorRiga::cercaNellaCronologiaVi(const std::string& schema, bool indietro, int volte) {
    if (cammino.vuota()) return false;
    bool inizio = schema[0] == '^';
    std::string cercato = inizio ? schema.substr(1) : schema;
    int v = cammino.voce();
    for (int volta = 0; volta < volte; ++volta) {
        int prova = v;
        for (;;) {
            prova += indietro ? 1 : -1;
            if (prova < 0 || prova > cammino.piuVecchia()) return false;
            const std::string& riga = cammino.entrata(prova);
            if (inizio ? riga.compare(0, cercato.size(), cercato) == 0
                       : riga.find(cercato) != std::string::npos)
                break;
        }
        v = prova;
    }
    vaiAllaVoce(v);
    vaiAlCarattere(linea.sposta(0));
    return true;
}

void EditorRiga::apriCercaVi(bool indietro) {
    InCercaVi c;
    c.indietro = indietro;
    c.prima = testo();
    c.bytePrima = byteAlCursore();
    modo = std::move(c);
    mostraLinea("", 0, indietro ? "/" : "?");
}

// What is typed after / or ?: Enter searches (what was searched last,
// where nothing is typed); Backspace on nothing, Esc or Ctrl-G give the
// line back as it was.
void EditorRiga::tastoInCercaVi(const Pressione& p, Chiave k) {
    InCercaVi& c = *cercaVi();
    Comando comando = comandoNelModo(mappaRicerca(), p, k, tasti);
    bool invio = k.codice == chiavi::INVIO;
    if (!invio && comando != Comando::BackwardDeleteChar && stampabile(p)) {
        c.schema.append(p.testo, static_cast<std::size_t>(p.byteTesto));
        mostraLinea(c.schema, c.schema.size(), c.indietro ? "/" : "?");
        return;
    }
    if (comando == Comando::BackwardDeleteChar && !c.schema.empty()) {
        std::vector<std::string> pezzi = grafemi(c.schema);
        c.schema.resize(c.schema.size() - pezzi.back().size());
        mostraLinea(c.schema, c.schema.size(), c.indietro ? "/" : "?");
        return;
    }
    InCercaVi chiusa = std::move(c);
    modo = InModifica{};
    mostraLinea(chiusa.prima, chiusa.bytePrima, promptRiga);
    if (invio) {
        if (!chiusa.schema.empty()) viRicordi.schema = chiusa.schema;
        if (!viRicordi.schema.empty()) cercaNellaCronologiaVi(viRicordi.schema, chiusa.indietro, 1);
    }
    fermaSullaRiga();
}
