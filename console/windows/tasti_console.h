// Key events of the Windows console (ReadConsoleInputW's KEY_EVENT_RECORD)
// as the key presses the program works with: the same codes and the same
// text a terminal's bytes give on POSIX (decodifica_tasti.h). The event is
// copied into a plain record of our own, so the translation needs no
// console and is tested anywhere.
#pragma once

#include <cstdint>
#include <deque>

#include "decodifica_tasti.h"

struct EventoTasto {
    bool giu = true;              // bKeyDown
    int ripetizioni = 1;          // wRepeatCount
    std::uint16_t virtuale = 0;   // wVirtualKeyCode
    char16_t carattere = 0;       // uChar.UnicodeChar
    std::uint32_t controllo = 0;  // dwControlKeyState
};

// The console's modifier bits (dwControlKeyState).
namespace statoTasti {
constexpr std::uint32_t ALT_DESTRO = 0x01;
constexpr std::uint32_t ALT_SINISTRO = 0x02;
constexpr std::uint32_t CTRL_DESTRO = 0x04;
constexpr std::uint32_t CTRL_SINISTRO = 0x08;
constexpr std::uint32_t SHIFT = 0x10;
}  // namespace statoTasti

class TastiConsole {
public:
    // Takes one event; the presses it gives (none for a key-up, a modifier
    // alone or the first half of a surrogate pair; `ripetizioni` for a
    // held key) are then taken with prossima().
    void aggiungi(const EventoTasto& evento);
    bool prossima(Pressione& p);
    bool vuota() const { return pronte.empty(); }

private:
    void carattere(char32_t codice, std::uint32_t controllo, int volte);
    void metti(const Pressione& p, int volte);

    char16_t altaInAttesa = 0;  // a high surrogate, waiting for its low half
    // Keypad digits pressed since Alt went down; -1 once another key was.
    int cifreConAlt = 0;
    bool altTenuto = false;
    std::deque<Pressione> pronte;
};
