// A keymap: from a key, or a sequence of keys (Ctrl-X Ctrl-U), to a
// command or to a macro, the text typed in its place. Looked up as
// readline looks a key up, with the modifiers no binding names let go: a
// key held with Shift is the key alone where Shift-key is not bound, Ctrl
// and Alt with an arrow are the arrow with Ctrl where that is bound, and
// Alt with a capital letter is Alt with the small one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "chiave.h"
#include "comandi.h"

struct Azione {
    Comando comando = Comando::Nessuno;
    std::string macro;  // typed in the key's place, where comando is Nessuno
    bool vuota() const { return comando == Comando::Nessuno && macro.empty(); }
};

// One row of a default keymap.
struct Legame {
    Chiave primo;
    Comando comando;
    Chiave poi = Chiave{Chiave::NEUTRAL, 0};  // the second key of a sequence, if any
};

class MappaTasti {
public:
    static constexpr std::size_t TASTI_MASSIMI = 8;  // keys in one sequence

    MappaTasti() = default;
    template <std::size_t N>
    explicit MappaTasti(const Legame (&righe)[N]) {
        for (const Legame& r : righe)
            inserisci(r);
        indicizza();
    }

    // Binds `sequenza` (1 to TASTI_MASSIMI keys); false when it is empty or
    // too long. An empty action takes the binding away.
    bool lega(const std::vector<Chiave>& sequenza, const Azione& azione);

    enum class Esito { Nessuno, Prefisso, Trovato };
    // The keys `tasti[0..quanti)`: bound (its action in `azione`, valid
    // while the keymap is not changed), the start of longer sequences
    // only, or neither.
    Esito cerca(const Chiave* tasti, std::size_t quanti, const Azione*& azione) const {
        // One plain key, as most keys come: looked up at once (no modifier
        // to let go).
        if (quanti == 1 && tasti[0].modifica == 0) return diUno(tasti[0], azione);
        return cercaConModificatori(tasti, quanti, azione);
    }
    // One key alone: its command, or Nessuno.
    Comando comando(Chiave c) const;

    struct Voce {
        std::vector<Chiave> sequenza;
        Azione azione;
    };
    // Every binding, in the order of their keys.
    const std::vector<Voce>& voci() const { return tutte; }

private:
    Esito cercaConModificatori(const Chiave* tasti, std::size_t quanti,
                               const Azione*& azione) const;
    Esito esatta(const Chiave* tasti, std::size_t quanti, const Azione*& azione) const;
    Esito diUno(Chiave c, const Azione*& azione) const {
        if (c.codice > Chiave::NEUTRAL || c.modifica >= MODI || diretta.empty())
            return Esito::Nessuno;
        std::int16_t posto = diretta[c.codice * MODI + c.modifica];
        if (posto == NESSUNA) return Esito::Nessuno;
        if (posto == PREFISSO) return Esito::Prefisso;
        azione = &tutte[static_cast<std::size_t>(posto)].azione;
        return Esito::Trovato;
    }
    void inserisci(const Legame& r);
    void inserisci(const std::vector<Chiave>& sequenza, const Azione& azione);
    void indicizza();
    std::vector<Voce> tutte;  // sorted by sequence
    // One key alone, looked up at once (a key costs no search): for each
    // code and modifiers, the binding's place in `tutte`, PREFISSO where the
    // key only starts longer sequences, or NESSUNA.
    static constexpr std::int16_t NESSUNA = -1, PREFISSO = -2;
    static constexpr std::size_t MODI = 8;
    std::vector<std::int16_t> diretta;
};
