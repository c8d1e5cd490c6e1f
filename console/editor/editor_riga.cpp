// A key, looked up in the keymap of the mode open, runs its command: the
// modes that draw over the line (F7's list, a question, a search) first,
// then the line's own keymap, with the terminal's editing characters on
// top of it. A key bound to nothing types its character, if it has one.
#include "editor_riga.h"

#include "tasti_terminale.h"
#include "tasti_vi.h"

namespace {

constexpr int PROFONDITA_MACRO = 16;  // a macro that types itself ends here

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
    // vi: each line starts in insert mode, its typing a change that .
    // repeats as after i; what was searched and changed last stays.
    vi = StatoVi{};
    vi.tasti.assign(1, tastiVi::premuto('i'));
    cammino.inizia(righePrecedenti);
    promptRiga = promptAttuale;
    tasti = tastiUtente;
    righeFinestra = altezzaFinestra;
    vista.inizia(promptAttuale, larghezzaFinestra, conEco, linea);
}

const MappaTasti& EditorRiga::mappaAttiva() const {
    if (!impostazioni->vi) return impostazioni->emacs;
    return vi.comandi ? impostazioni->viComandi : impostazioni->viInserimento;
}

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
    if (cercaVi() != nullptr) {
        tastoInCercaVi(p, k);
        return Esito::Continua;
    }
    if (ricerca() != nullptr) {
        // Ctrl-L draws the search again as it stands.
        if (mappaRicerca().comando(k) == Comando::ClearScreen) return Esito::Ridisegna;
        if (tastoInRicerca(p, k)) return Esito::Continua;
    }
    return tastoInModifica(p, k, uscita);
}

// The key in `mappa`, as a sequence goes on or starts; `trovato` false
// when it is bound to nothing there.
EditorRiga::Esito EditorRiga::cercaNellaMappa(const MappaTasti& mappa, const Pressione& p, Chiave k,
                                              std::string& uscita, bool& trovato) {
    trovato = true;
    const Azione* azione = nullptr;
    // A sequence under way: the key goes on with it; where it leads
    // nowhere, the key acts alone.
    if (inSequenza > 0) {
        sequenza[inSequenza++] = k;
        MappaTasti::Esito esito = mappa.cerca(sequenza, inSequenza, azione);
        if (esito == MappaTasti::Esito::Prefisso && inSequenza < MappaTasti::TASTI_MASSIMI)
            return Esito::Continua;
        inSequenza = 0;
        if (esito == MappaTasti::Esito::Trovato) return esegui(*azione, p, uscita);
    }
    switch (mappa.cerca(&k, 1, azione)) {
        case MappaTasti::Esito::Trovato: return esegui(*azione, p, uscita);
        case MappaTasti::Esito::Prefisso:
            sequenza[0] = k;
            inSequenza = 1;
            return Esito::Continua;
        case MappaTasti::Esito::Nessuno: break;
    }
    trovato = false;
    return Esito::Continua;
}

EditorRiga::Esito EditorRiga::tastoInModifica(const Pressione& p, Chiave k, std::string& uscita) {
    if (impostazioni->vi) return tastoVi(p, k, uscita);
    if (inSequenza == 0) {
        Comando delTerminale = comandoDelTerminale(p, tasti, linea.vuota());
        if (delTerminale != Comando::Nessuno) return comando(delTerminale, p);
    }
    bool trovato = false;
    Esito esito = cercaNellaMappa(impostazioni->emacs, p, k, uscita, trovato);
    if (trovato) return esito;
    // Bound to nothing: a character is typed, a tab too (as the terminal's
    // own line mode takes it); any other key does nothing.
    if (stampabile(p) || carattereDi(p) == '\t') digita(p);
    return Esito::Continua;
}

EditorRiga::Esito EditorRiga::esegui(const Azione& azione, const Pressione& p,
                                     std::string& uscita) {
    if (azione.comando == Comando::Nessuno) return macro(azione.macro, uscita);
    if (impostazioni->vi) return comandoVi(azione.comando, p);
    return comando(azione.comando, p);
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
