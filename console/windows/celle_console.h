// The cells of the Windows console behind ScrittoreCelle. What one write
// of the program draws is gathered in a copy of the window's cells, read
// once (ReadConsoleOutputW), and written back at once
// (WriteConsoleOutputW, the rows that changed) when the cursor is placed
// (SetConsoleCursorPosition), at the write's end: a few calls to the
// console per write, whatever it draws, as a terminal program writes a
// screen with one write. A line feed at the window's last row moves the
// window down the buffer (or, at the buffer's end, the buffer up).
#pragma once

#include <windows.h>

#include <vector>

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
    void vuota(int riga, int colonna) override;
    void scorri(std::uint16_t attributo) override;
    void pulisci(std::uint16_t attributo) override;
    void cursore(int riga, int colonna) override;
    void campanello() override;

private:
    COORD inBuffer(int riga, int colonna) const;
    CHAR_INFO& cella(int riga, int colonna);
    void carica();  // the window's cells, once per write
    void scriviCambiate();

    HANDLE h = INVALID_HANDLE_VALUE;
    SMALL_RECT vista{};
    COORD buffer{};
    int altezza = 0, larghezza = 0;
    int cursoreR = 0, cursoreC = 0;

    std::vector<CHAR_INFO> copia;  // the window's cells, row by row
    bool caricata = false;
    int primaCambiata = -1, ultimaCambiata = -1;  // rows changed in the copy
};
