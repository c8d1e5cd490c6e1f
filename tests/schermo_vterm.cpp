/*
 * Feeds a program's output to an in-memory libvterm terminal, whose rows, cursor and reverse video
 * can then be read back.
 */
#include "schermo_vterm.h"

#include "riga_vterm.h"

SchermoVterm::SchermoVterm(int righe, int colonne_) : colonne(colonne_) {
    vt = vterm_new(righe, colonne);
    vterm_set_utf8(vt, 1);
    vs = vterm_obtain_screen(vt);
    vterm_screen_reset(vs, 1);
}

// Frees the screen too: vs belongs to vt.
SchermoVterm::~SchermoVterm() { vterm_free(vt); }

void SchermoVterm::scrivi(const std::string& byte) {
    std::string tradotti;
    for (char c : byte) {
        // No tty driver sits in between to add the carriage return; without it "a\nb" would draw b
        // in column 1, not 0.
        if (c == '\n') tradotti += '\r';
        tradotti += c;
    }
    vterm_input_write(vt, tradotti.data(), tradotti.size());
}

std::string SchermoVterm::riga(int r) { return rigaVterm(vs, r, colonne); }

void SchermoVterm::ridimensiona(int righe, int colonne_) {
    // Kept equal to the emulator's width, since riga() reads this many cells.
    colonne = colonne_;
    vterm_set_size(vt, righe, colonne);
}

int SchermoVterm::rigaCursore() {
    VTermPos p;
    vterm_state_get_cursorpos(vterm_obtain_state(vt), &p);
    return p.row;
}

int SchermoVterm::colonnaCursore() {
    VTermPos p;
    vterm_state_get_cursorpos(vterm_obtain_state(vt), &p);
    return p.col;
}

bool SchermoVterm::rovescio(int r, int c) {
    VTermScreenCell cella{};
    vterm_screen_get_cell(vs, VTermPos{r, c}, &cella);
    return cella.attrs.reverse != 0;
}
