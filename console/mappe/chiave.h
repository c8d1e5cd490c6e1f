// A key as the keymaps know it: the same key from a terminal's bytes and
// from the Windows console's key events, with the modifiers held.
#pragma once

#include <cstdint>

#include "decodifica_tasti.h"

struct Chiave {
    // 0 to 255: a key of one code (a letter, a digit, a control; Alt with
    // a printable key is that key with MODIFICA_ALT). The keys of two codes
    // are EDITING + their code (arrows, Home, Delete...) and FUNCTION +
    // their code (F1 to F10). NEUTRAL is a press with no key of ours.
    std::uint16_t codice = 0;
    std::uint8_t modifica = 0;  // MODIFICA_*

    static constexpr std::uint16_t EDITING = 0x100;
    static constexpr std::uint16_t FUNCTION = 0x200;
    static constexpr std::uint16_t NEUTRAL = 0x300;

    friend bool operator==(Chiave a, Chiave b) {
        return a.codice == b.codice && a.modifica == b.modifica;
    }
    friend bool operator!=(Chiave a, Chiave b) { return !(a == b); }
    friend bool operator<(Chiave a, Chiave b) {
        return a.codice != b.codice ? a.codice < b.codice : a.modifica < b.modifica;
    }
};

constexpr Chiave tasto(std::uint16_t codice, int modifica = 0) {
    return Chiave{codice, static_cast<std::uint8_t>(modifica)};
}
constexpr Chiave ctrl(char lettera) { return tasto(static_cast<std::uint16_t>(lettera & 0x1f)); }
constexpr Chiave alt(char c) { return tasto(static_cast<std::uint8_t>(c), MODIFICA_ALT); }

// The keys of two codes, by the code the console's key reader gives them.
namespace chiavi {
constexpr std::uint16_t editing(int codice) {
    return static_cast<std::uint16_t>(Chiave::EDITING + codice);
}
constexpr std::uint16_t funzione(int n) {  // F1 to F10
    return static_cast<std::uint16_t>(Chiave::FUNCTION + 0x3A + n);
}
constexpr std::uint16_t SU = editing(0x48), GIU = editing(0x50), SINISTRA = editing(0x4B),
                        DESTRA = editing(0x4D), INIZIO = editing(0x47), FINE = editing(0x4F),
                        PAGINA_SU = editing(0x49), PAGINA_GIU = editing(0x51),
                        INSERISCI = editing(0x52), CANCELLA = editing(0x53);
constexpr std::uint16_t INVIO = 13, INDIETRO = 8, ESC = 27, TAB = 9;
}  // namespace chiavi

// The character of a key of one byte typed alone (no Alt), or 0.
inline char carattereDi(const Pressione& p) {
    return p.quanti == 1 && p.conAlt == 0 && p.byteTesto == 1 ? p.testo[0] : 0;
}

// A printable character typed alone: no Alt with it, no control.
inline bool stampabile(const Pressione& p) {
    if (p.quanti != 1 || p.conAlt != 0 || p.byteTesto == 0) return false;
    auto c = static_cast<unsigned char>(p.testo[0]);
    return c >= 0x20 && c != 0x7f;
}

// The key of a press.
inline Chiave chiaveDi(const Pressione& p) {
    auto modifica = static_cast<std::uint8_t>(p.modifica);
    if (p.quanti == 2) {
        auto guida = static_cast<unsigned char>(p.codici[0]);
        auto codice = static_cast<unsigned char>(p.codici[1]);
        return Chiave{
            static_cast<std::uint16_t>((guida == 0 ? Chiave::FUNCTION : Chiave::EDITING) + codice),
            modifica};
    }
    if (p.conAlt != 0) return Chiave{static_cast<unsigned char>(p.conAlt), MODIFICA_ALT};
    if (p.quanti != 1 || (p.codici[0] == NEUTRO && p.byteTesto == 0))
        return Chiave{Chiave::NEUTRAL, modifica};
    return Chiave{static_cast<unsigned char>(p.codici[0]), modifica};
}
