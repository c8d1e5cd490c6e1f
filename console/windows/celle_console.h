// The cells of the Windows console behind ScrittoreCelle: the window's
// cells written with WriteConsoleOutputCharacterW and
// WriteConsoleOutputAttribute, the cursor placed with
// SetConsoleCursorPosition, a line feed at the window's last row moving the
// window down the buffer (or, at the buffer's end, the buffer up).
#pragma once

#include <windows.h>

#include "scrittore_celle.h"

class CelleConsole : public ConsoleCelle {
public:
    // The window as the console has it now; false when `h` is no console.
    bool leggi(HANDLE h);
    int righe() const { return altezza; }
    int colonne() const { return larghezza; }
    int rigaCursore() const { return cursoreR; }
    int colonnaCursore() const { return cursoreC; }

    void celle(int riga, int colonna, const std::u16string& testo,
               std::uint16_t attributo) override;
    void spazi(int riga, int colonna, int quante, std::uint16_t attributo) override;
    void scorri(std::uint16_t attributo) override;
    void pulisci(std::uint16_t attributo) override;
    void cursore(int riga, int colonna) override;
    void campanello() override;

private:
    COORD inBuffer(int riga, int colonna) const;

    HANDLE h = INVALID_HANDLE_VALUE;
    SMALL_RECT vista{};
    COORD buffer{};
    int altezza = 0, larghezza = 0;
    int cursoreR = 0, cursoreC = 0;
};
