#include "schermo_vterm.h"

SchermoVterm::SchermoVterm(int righe, int colonne_) : colonne(colonne_) {
    vt = vterm_new(righe, colonne);
    vterm_set_utf8(vt, 1);
    vs = vterm_obtain_screen(vt);
    vterm_screen_reset(vs, 1);
}

SchermoVterm::~SchermoVterm() { vterm_free(vt); }

void SchermoVterm::scrivi(const std::string& byte) {
    std::string tradotti;
    for (char c : byte) {
        if (c == '\n') tradotti += '\r';
        tradotti += c;
    }
    vterm_input_write(vt, tradotti.data(), tradotti.size());
}

namespace {
void utf8(std::string& s, uint32_t c) {
    if (c < 0x80) {
        s += static_cast<char>(c);
    } else if (c < 0x800) {
        s += static_cast<char>(0xC0 | (c >> 6));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        s += static_cast<char>(0xE0 | (c >> 12));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        s += static_cast<char>(0xF0 | (c >> 18));
        s += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    }
}
}  // namespace

std::string SchermoVterm::riga(int r) {
    std::string testo;
    for (int c = 0; c < colonne; ++c) {
        VTermScreenCell cella{};
        vterm_screen_get_cell(vs, VTermPos{r, c}, &cella);
        uint32_t ch = cella.chars[0];
        if (ch == 0 || ch == static_cast<uint32_t>(-1)) {
            testo += ' ';
        } else {
            for (int k = 0; k < VTERM_MAX_CHARS_PER_CELL && cella.chars[k] != 0; ++k)
                utf8(testo, cella.chars[k]);  // with its combining marks
            if (cella.width == 2) ++c;
        }
    }
    return testo;
}

void SchermoVterm::ridimensiona(int righe, int colonne_) {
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
