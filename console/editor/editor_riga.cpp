// A key, looked up in the keymap of the mode open, runs its command: the
// modes that draw over the line (F7's list, a question, a search) first,
// then the line's own keymap, with the terminal's editing characters on
// top of it. A key bound to nothing types its character, if it has one.
#include "editor_riga.h"

#include "tasti_terminale.h"

namespace {

constexpr int PROFONDITA_MACRO = 16;  // a macro that types itself ends here

bool stampabile(const Pressione& p) {
    if (p.quanti != 1 || p.conAlt != 0 || p.byteTesto == 0) return false;
    auto c = static_cast<unsigned char>(p.testo[0]);
    return c >= 0x20 && c != 0x7f;
}

}  // namespace

void EditorRiga::inizia(const std::string& promptAttuale, int larghezzaFinestra, bool conEco,
                        const TastiUtente& tastiUtente, std::vector<std::string>* righePrecedenti,
                        int altezzaFinestra) {
    linea.azzera();
    sovrascrivi = false;
    parole = nullptr;
    modo = InModifica{};
    seguito = ultimo = Seguito::Niente;
    inSequenza = 0;
    cammino.inizia(righePrecedenti);
    promptRiga = promptAttuale;
    tasti = tastiUtente;
    righeFinestra = altezzaFinestra;
    vista.inizia(promptAttuale, larghezzaFinestra, conEco, linea);
}

const MappaTasti& EditorRiga::mappaAttiva() const { return impostazioni->emacs; }

EditorRiga::Esito EditorRiga::tasto(const Pressione& p, std::string& uscita) {
    vista.scriviIn(uscita);
    ultimo = seguito;
    seguito = Seguito::Niente;
    // The key goes to the mode that is open. A listing of candidates is
    // over once it is written.
    if (std::holds_alternative<InElencoNomi>(modo)) modo = InModifica{};
    Chiave k = chiaveDi(p);
    if (scelta() != nullptr) return tastoInScelta(k, uscita);
    if (domanda() != nullptr) {
        tastoInDomanda(p, k);
        return Esito::Continua;
    }
    if (ricerca() != nullptr) {
        // Ctrl-L draws the search again as it stands.
        if (mappaRicerca().comando(k) == Comando::ClearScreen) return Esito::Ridisegna;
        if (tastoInRicerca(p, k)) return Esito::Continua;
    }
    return tastoInModifica(p, k, uscita);
}

EditorRiga::Esito EditorRiga::tastoInModifica(const Pressione& p, Chiave k,
                                              std::string& uscita) {
    const MappaTasti& mappa = mappaAttiva();
    Azione azione;
    // A sequence under way: the key goes on with it; where it leads
    // nowhere, the key acts alone.
    if (inSequenza > 0) {
        sequenza[inSequenza++] = k;
        MappaTasti::Esito trovato = mappa.cerca(sequenza, inSequenza, azione);
        if (trovato == MappaTasti::Esito::Prefisso && inSequenza < MappaTasti::TASTI_MASSIMI)
            return Esito::Continua;
        inSequenza = 0;
        if (trovato == MappaTasti::Esito::Trovato) return esegui(azione, p, uscita);
    }
    Comando delTerminale = comandoDelTerminale(p, tasti, linea.vuota());
    if (delTerminale != Comando::Nessuno) return comando(delTerminale, p);
    switch (mappa.cerca(&k, 1, azione)) {
        case MappaTasti::Esito::Trovato: return esegui(azione, p, uscita);
        case MappaTasti::Esito::Prefisso:
            sequenza[0] = k;
            inSequenza = 1;
            return Esito::Continua;
        case MappaTasti::Esito::Nessuno: break;
    }
    // Bound to nothing: a character is typed, a tab too (as the terminal's
    // own line mode takes it); any other key does nothing.
    if (stampabile(p) || (p.quanti == 1 && p.conAlt == 0 && p.byteTesto == 1 && p.testo[0] == '\t'))
        return comando(Comando::SelfInsert, p);
    return Esito::Continua;
}

EditorRiga::Esito EditorRiga::esegui(const Azione& azione, const Pressione& p,
                                     std::string& uscita) {
    if (azione.comando != Comando::Nessuno) return comando(azione.comando, p);
    return macro(azione.macro, uscita);
}

// A macro is typed: its keys decoded as the terminal's are, each looked up
// as if typed, until one ends the line or asks the caller for more.
EditorRiga::Esito EditorRiga::macro(const std::string& testo, std::string& uscita) {
    if (profonditaMacro >= PROFONDITA_MACRO) return Esito::Continua;
    ++profonditaMacro;
    DecodificaTasti decodifica;
    Esito esito = Esito::Continua;
    auto premi = [&]() {
        Pressione q;
        while (esito == Esito::Continua && decodifica.prossima(q))
            esito = tasto(q, uscita);
    };
    for (char c : testo) {
        decodifica.aggiungi(static_cast<unsigned char>(c));
        premi();
        if (esito != Esito::Continua) break;
    }
    if (esito == Esito::Continua) {
        decodifica.scaduto();
        premi();
    }
    --profonditaMacro;
    return esito;
}
