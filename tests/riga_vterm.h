// A row of a libvterm screen as UTF-8 text: a space for an empty cell, one
// character for a wide one, a character with its combining marks.
#pragma once

#include <vterm.h>

#include <cstdint>
#include <string>

inline void aggiungiUtf8(std::string& s, uint32_t c) {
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

inline std::string rigaVterm(VTermScreen* vs, int r, int colonne) {
    std::string testo;
    for (int c = 0; c < colonne; ++c) {
        VTermScreenCell cella{};
        vterm_screen_get_cell(vs, VTermPos{r, c}, &cella);
        uint32_t ch = cella.chars[0];
        if (ch == 0 || ch == static_cast<uint32_t>(-1)) {
            testo += ' ';
        } else {
            for (int k = 0; k < VTERM_MAX_CHARS_PER_CELL && cella.chars[k] != 0; ++k)
                aggiungiUtf8(testo, cella.chars[k]);
            if (cella.width == 2) ++c;
        }
    }
    return testo;
}
