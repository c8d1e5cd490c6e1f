/*
 * Keeps a keymap as a vector sorted by key sequence, with a table beside it that answers a lone
 * key without a search. inserisci keeps the order; indicizza must run after it, because the table
 * holds positions in the vector and an insertion or removal shifts those behind it. A lookup tries
 * the keys as they came, then lets go modifiers of the last one, and finally turns Alt with a
 * capital into Alt with the small letter.
 */
#include "mappa_tasti.h"

#include <algorithm>

namespace {

// Orders sequences as the keymap keeps them, and finds those that start
// with a given one.
int confronta(const std::vector<Chiave>& a, const Chiave* b, std::size_t quanti) {
    std::size_t n = std::min(a.size(), quanti);
    for (std::size_t i = 0; i < n; ++i) {
        if (a[i] < b[i]) return -1;
        if (b[i] < a[i]) return 1;
    }
    // When one sequence starts the other, the shorter comes first: Ctrl-X sorts before Ctrl-X
    // Ctrl-U. indicizza and esatta both depend on this.
    if (a.size() == quanti) return 0;
    return a.size() < quanti ? -1 : 1;
}

// The same key with fewer modifiers, in the order tried: the modifiers
// held, without Shift, then without Alt, then without Ctrl, then none.
int varianti(std::uint8_t modifica, std::uint8_t (&modi)[5]) {
    int n = 0;
    auto metti = [&](int m) {
        auto v = static_cast<std::uint8_t>(m);
        for (int i = 0; i < n; ++i) {
            if (modi[i] == v) return;
        }
        modi[n++] = v;
    };
    // Repeated results are dropped, so Ctrl-Shift gives three entries: Ctrl-Shift, Ctrl, none. The
    // array's five places cover the case of no repeats.
    metti(modifica);
    int senzaShift = modifica & ~MODIFICA_SHIFT;
    metti(senzaShift);
    metti(senzaShift & ~MODIFICA_ALT);
    metti(senzaShift & ~MODIFICA_CTRL);
    metti(0);
    return n;
}

}  // namespace

void MappaTasti::inserisci(const Legame& r) {
    std::vector<Chiave> sequenza{r.primo};
    if (r.poi.codice != Chiave::NEUTRAL) sequenza.push_back(r.poi);
    inserisci(sequenza, Azione{r.comando, ""});
}

bool MappaTasti::lega(const std::vector<Chiave>& sequenza, const Azione& azione) {
    if (sequenza.empty() || sequenza.size() > TASTI_MASSIMI) return false;
    inserisci(sequenza, azione);
    indicizza();
    return true;
}

void MappaTasti::inserisci(const std::vector<Chiave>& sequenza, const Azione& azione) {
    auto dove = std::lower_bound(tutte.begin(), tutte.end(), sequenza,
                                 [](const Voce& v, const std::vector<Chiave>& s) {
                                     return confronta(v.sequenza, s.data(), s.size()) < 0;
                                 });
    bool presente = dove != tutte.end() && dove->sequenza == sequenza;
    // Binding the same keys again replaces their action, so a later row of a default table wins;
    // an empty action for unbound keys changes nothing.
    if (azione.vuota()) {
        if (presente) tutte.erase(dove);
    } else if (presente) {
        dove->azione = azione;
    } else {
        tutte.insert(dove, Voce{sequenza, azione});
    }
}

void MappaTasti::indicizza() {
    diretta.assign((Chiave::NEUTRAL + 1) * MODI, NESSUNA);
    for (std::size_t i = 0; i < tutte.size(); ++i) {
        Chiave c = tutte[i].sequenza[0];
        if (c.codice > Chiave::NEUTRAL || c.modifica >= MODI) continue;
        std::int16_t& posto = diretta[c.codice * MODI + c.modifica];
        // A lone binding sorts before the longer sequences it starts, so it already holds the
        // place when they come, and PREFISSO does not overwrite it.
        if (tutte[i].sequenza.size() == 1) {
            posto = static_cast<std::int16_t>(i);
        } else if (posto == NESSUNA) {
            posto = PREFISSO;
        }
    }
}

MappaTasti::Esito MappaTasti::esatta(const Chiave* tasti, std::size_t quanti,
                                     const Azione*& azione) const {
    if (quanti == 1) return diUno(tasti[0], azione);
    auto dove = std::lower_bound(
        tutte.begin(), tutte.end(), quanti,
        [tasti](const Voce& v, std::size_t n) { return confronta(v.sequenza, tasti, n) < 0; });
    if (dove == tutte.end()) return Esito::Nessuno;
    if (confronta(dove->sequenza, tasti, quanti) == 0) {
        azione = &dove->azione;
        return Esito::Trovato;
    }
    // The first sequence after this one starts with it, if any does.
    if (dove->sequenza.size() > quanti &&
        std::equal(tasti, tasti + quanti, dove->sequenza.begin())) {
        return Esito::Prefisso;
    }
    return Esito::Nessuno;
}

MappaTasti::Esito MappaTasti::cercaConModificatori(const Chiave* tasti, std::size_t quanti,
                                                   const Azione*& azione) const {
    if (quanti == 0 || quanti > TASTI_MASSIMI) return Esito::Nessuno;
    // A prefix counts only as the keys came: with fewer modifiers, only a
    // whole binding does.
    Esito primo = esatta(tasti, quanti, azione);
    if (primo != Esito::Nessuno) return primo;
    const Chiave tenuto = tasti[quanti - 1];
    bool maiuscolaConAlt =
        (tenuto.modifica & MODIFICA_ALT) != 0 && tenuto.codice >= 'A' && tenuto.codice <= 'Z';
    if (tenuto.modifica == 0 && !maiuscolaConAlt)
        return Esito::Nessuno;  // most keys: no more to try
    Chiave provati[TASTI_MASSIMI];
    std::copy(tasti, tasti + quanti, provati);
    Chiave& ultimo = provati[quanti - 1];
    std::uint8_t modi[5];
    int n = varianti(tenuto.modifica, modi);
    // Entry 0 is the modifiers held, tried above. Only the last key loosens: in Ctrl-X Ctrl-U the
    // second may lose its Ctrl, but Ctrl-X must match as it came.
    for (int i = 1; i < n; ++i) {
        ultimo.modifica = modi[i];
        if (esatta(provati, quanti, azione) == Esito::Trovato) return Esito::Trovato;
    }
    // Alt with a capital letter, unbound: Alt with the small one.
    if (maiuscolaConAlt) {
        ultimo = Chiave{static_cast<std::uint16_t>(tenuto.codice - 'A' + 'a'), tenuto.modifica};
        // A new search, so the small letter may be a prefix too and has its own round of fewer
        // modifiers. It is no capital, so this happens once; a binding of the bare capital has
        // already won.
        return cerca(provati, quanti, azione);
    }
    return Esito::Nessuno;
}

Comando MappaTasti::comando(Chiave c) const {
    const Azione* a = nullptr;
    // A prefix, an unbound key and a macro all give Nessuno here; cerca tells them apart.
    return cerca(&c, 1, a) == Esito::Trovato ? a->comando : Comando::Nessuno;
}
