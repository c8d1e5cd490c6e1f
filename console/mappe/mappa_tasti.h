// A keymap: from a key, or a sequence of keys (Ctrl-X Ctrl-U), to a
// command or to a macro, the text typed in its place. Looked up as
// readline looks a key up, with the modifiers no binding names let go: a
// key held with Shift is the key alone where Shift-key is not bound, Ctrl
// and Alt with an arrow are the arrow with Ctrl where that is bound, and
// Alt with a capital letter is Alt with the small one.
#pragma once

#include <cstddef>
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
            lega(r);
    }

    void lega(const Legame& r);
    // Binds `sequenza` (1 to TASTI_MASSIMI keys); false when it is empty or
    // too long. An empty action takes the binding away.
    bool lega(const std::vector<Chiave>& sequenza, const Azione& azione);

    enum class Esito { Nessuno, Prefisso, Trovato };
    // The keys `tasti[0..quanti)`: bound (the action in `azione`), the start
    // of longer sequences only, or neither.
    Esito cerca(const Chiave* tasti, std::size_t quanti, Azione& azione) const;
    // One key alone: its command, or Nessuno.
    Comando comando(Chiave c) const;

    struct Voce {
        std::vector<Chiave> sequenza;
        Azione azione;
    };
    // Every binding, in the order of their keys.
    const std::vector<Voce>& voci() const { return tutte; }

private:
    Esito esatta(const Chiave* tasti, std::size_t quanti, Azione& azione) const;
    std::vector<Voce> tutte;  // sorted by sequence
};
