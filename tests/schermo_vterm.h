// A terminal emulator in this process (libvterm), for checking what the line
// editor writes against what a terminal shows.
#pragma once

#include <vterm.h>

#include <string>

class SchermoVterm {
public:
    SchermoVterm(int righe, int colonne);
    ~SchermoVterm();
    SchermoVterm(const SchermoVterm&) = delete;
    SchermoVterm& operator=(const SchermoVterm&) = delete;

    // Bytes as the program writes them: "\n" reaches the screen as "\r\n".
    void scrivi(const std::string& byte);

    // Row r as UTF-8, a space for an empty cell, one character for a wide one,
    // a character with its combining marks.
    std::string riga(int r);
    // The window takes a new size, its rows kept as they were (no reflow).
    void ridimensiona(int righe, int colonne);
    int rigaCursore();
    int colonnaCursore();
    bool rovescio(int r, int c);  // the cell in reverse video

private:
    VTerm* vt;
    VTermScreen* vs;
    int colonne;
};
