// The Windows console's cells, for the cell writer.
#include "celle_console.h"

#include <algorithm>

bool CelleConsole::leggi(HANDLE console) {
    CONSOLE_SCREEN_BUFFER_INFO info;
    if (!GetConsoleScreenBufferInfo(console, &info)) return false;
    h = console;
    vista = info.srWindow;
    buffer = info.dwSize;
    altezza = vista.Bottom - vista.Top + 1;
    larghezza = vista.Right - vista.Left + 1;
    cursoreR = info.dwCursorPosition.Y - vista.Top;
    cursoreC = info.dwCursorPosition.X - vista.Left;
    caricata = false;
    return true;
}

COORD CelleConsole::inBuffer(int riga, int colonna) const {
    return COORD{static_cast<SHORT>(vista.Left + colonna), static_cast<SHORT>(vista.Top + riga)};
}

void CelleConsole::carica() {
    if (caricata) return;
    copia.assign(static_cast<std::size_t>(altezza) * static_cast<std::size_t>(larghezza),
                 CHAR_INFO{});
    SMALL_RECT zona = vista;
    ReadConsoleOutputW(h, copia.data(),
                       COORD{static_cast<SHORT>(larghezza), static_cast<SHORT>(altezza)},
                       COORD{0, 0}, &zona);
    caricata = true;
    primaCambiata = ultimaCambiata = -1;
}

CHAR_INFO& CelleConsole::cella(int riga, int colonna) {
    if (primaCambiata < 0 || riga < primaCambiata) primaCambiata = riga;
    ultimaCambiata = std::max(ultimaCambiata, riga);
    return copia[static_cast<std::size_t>(riga) * static_cast<std::size_t>(larghezza) +
                 static_cast<std::size_t>(colonna)];
}

void CelleConsole::scriviCambiate() {
    if (!caricata || primaCambiata < 0) return;
    SMALL_RECT zona{vista.Left, static_cast<SHORT>(vista.Top + primaCambiata), vista.Right,
                    static_cast<SHORT>(vista.Top + ultimaCambiata)};
    WriteConsoleOutputW(h, copia.data(),
                        COORD{static_cast<SHORT>(larghezza), static_cast<SHORT>(altezza)},
                        COORD{0, static_cast<SHORT>(primaCambiata)}, &zona);
    primaCambiata = ultimaCambiata = -1;
}

void CelleConsole::celle(int riga, int colonna, const std::u16string& testo,
                         std::uint16_t attributo) {
    if (riga < 0 || riga >= altezza) return;
    carica();
    for (std::size_t i = 0; i < testo.size() && colonna + static_cast<int>(i) < larghezza; ++i) {
        CHAR_INFO& c = cella(riga, colonna + static_cast<int>(i));
        c.Char.UnicodeChar = static_cast<WCHAR>(testo[i]);
        c.Attributes = attributo;
    }
}

void CelleConsole::spazi(int riga, int colonna, int quante, std::uint16_t attributo) {
    if (quante <= 0) return;
    carica();
    // Row by row: the window may be narrower than the buffer.
    while (quante > 0 && riga < altezza) {
        int qui = std::min(quante, larghezza - colonna);
        for (int k = 0; k < qui; ++k) {
            CHAR_INFO& c = cella(riga, colonna + k);
            c.Char.UnicodeChar = L' ';
            c.Attributes = attributo;
        }
        quante -= qui;
        ++riga;
        colonna = 0;
    }
}

void CelleConsole::vuota(int riga, int colonna) {
    if (riga < 0 || riga >= altezza || colonna < 0 || colonna >= larghezza) return;
    carica();
    cella(riga, colonna).Char.UnicodeChar = L' ';
}

void CelleConsole::scorri(std::uint16_t attributo) {
    scriviCambiate();
    caricata = false;  // the rows move under the copy
    if (vista.Bottom + 1 < buffer.Y) {
        // Rows below the window: the window moves down over them, and the
        // row it shows last starts blank.
        SMALL_RECT giu{0, 1, 0, 1};
        if (SetConsoleWindowInfo(h, FALSE, &giu)) {
            ++vista.Top;
            ++vista.Bottom;
            spazi(altezza - 1, 0, larghezza, attributo);
            return;
        }
    }
    // The buffer's rows below the first moved up onto it (not the whole
    // buffer to a row above the top: not every console takes that), and
    // the last row blanked.
    SMALL_RECT sotto{0, 1, static_cast<SHORT>(buffer.X - 1), static_cast<SHORT>(buffer.Y - 1)};
    CHAR_INFO vuota;
    vuota.Char.UnicodeChar = L' ';
    vuota.Attributes = attributo;
    ScrollConsoleScreenBufferW(h, &sotto, nullptr, COORD{0, 0}, &vuota);
    DWORD fatte = 0;
    COORD ultima{0, static_cast<SHORT>(buffer.Y - 1)};
    FillConsoleOutputCharacterW(h, L' ', static_cast<DWORD>(buffer.X), ultima, &fatte);
    FillConsoleOutputAttribute(h, attributo, static_cast<DWORD>(buffer.X), ultima, &fatte);
}

void CelleConsole::pulisci(std::uint16_t attributo) {
    caricata = false;  // what was drawn before the clear is gone with it
    DWORD celle = static_cast<DWORD>(buffer.X) * static_cast<DWORD>(buffer.Y);
    DWORD fatte = 0;
    COORD origine{0, 0};
    FillConsoleOutputCharacterW(h, L' ', celle, origine, &fatte);
    FillConsoleOutputAttribute(h, attributo, celle, origine, &fatte);
    // The window back to the top of the buffer, as a clear leaves it.
    SMALL_RECT cima{0, 0, static_cast<SHORT>(larghezza - 1), static_cast<SHORT>(altezza - 1)};
    if (SetConsoleWindowInfo(h, TRUE, &cima)) vista = cima;
    SetConsoleCursorPosition(h, inBuffer(0, 0));
}

void CelleConsole::cursore(int riga, int colonna) {
    scriviCambiate();
    SetConsoleCursorPosition(h, inBuffer(riga, colonna));
    cursoreR = riga;
    cursoreC = colonna;
}

void CelleConsole::campanello() {
    DWORD fatti = 0;
    WriteConsoleW(h, L"\a", 1, &fatti, nullptr);
}
