// Every spelling of a key that terminals send, and the console's two codes
// it folds into (a lead code, E0 for editing keys and arrows, 00 for F1 to
// F10, then the key's own); modifiers ride along, for the line editor.
//
//   Up      ESC [ A   ESC O A   ESC [ a   ESC O a                  E0 48
//   Down    ESC [ B   ESC O B   ESC [ b   ESC O b                  E0 50
//   Right   ESC [ C   ESC O C   ESC [ c   ESC O c                  E0 4D
//   Left    ESC [ D   ESC O D   ESC [ d   ESC O d                  E0 4B
//   Home    ESC [ H   ESC O H   ESC [ 1 ~   ESC [ 7 ~              E0 47
//   End     ESC [ F   ESC O F   ESC [ 4 ~   ESC [ 8 ~              E0 4F
//   Insert  ESC [ 2 ~   ESC [ 4 h                                  E0 52
//   Delete  ESC [ 3 ~   ESC [ P                                    E0 53
//   PgUp    ESC [ 5 ~                                              E0 49
//   PgDn    ESC [ 6 ~                                              E0 51
//   F1..F4  ESC O P..S   ESC [ 11 ~..14 ~   ESC [ [ A..D           00 3B..3E
//   F5      ESC [ 15 ~   ESC [ [ E                                 00 3F
//   F6..F10 ESC [ 17 ~..21 ~                                       00 40..44
//   F3..F10 with Shift on rxvt: ESC [ 25 ~ 26 ~ 28 ~ 29 ~ 31 ~..34 ~
//   F11     ESC [ 23 ~                                             E0 85
//   F12     ESC [ 24 ~                                             E0 86
// The number forms also end in ^ (Ctrl), $ (Shift) or @ (Ctrl+Shift) on rxvt.
// st's modified editing keys, with no parameter but where shown:
//   Insert  ESC [ 4 l (Shift)   ESC [ L (Ctrl)
//   Delete  ESC [ 2 K (Shift)   ESC [ M (Ctrl)
//   Home    ESC [ 2 J (Shift)
//   End     ESC [ K (Shift)     ESC [ J (Ctrl)
// xterm, tmux, GNU screen, kitty, alacritty, zutty, mlterm, VTE, konsole and
// the Linux console send the spellings above, keypad-transmit mode or not.
#include "tabella_tasti.h"

#include "decodifica_tasti.h"

namespace tabellaTasti {
namespace {

constexpr char ESTESO = static_cast<char>(0xE0);  // lead code of editing keys and arrows
constexpr char FUNZIONE = 0x00;                   // lead code of F1..F10

}  // namespace

Tasto perLettera(unsigned char finale) {
    switch (finale) {
        case 'A':
        case 'a': return {ESTESO, 0x48};
        case 'B':
        case 'b': return {ESTESO, 0x50};
        case 'C':
        case 'c': return {ESTESO, 0x4D};
        case 'D':
        case 'd': return {ESTESO, 0x4B};
        case 'H': return {ESTESO, 0x47};
        case 'F': return {ESTESO, 0x4F};
        case 'P': return {FUNZIONE, 0x3B};
        case 'Q': return {FUNZIONE, 0x3C};
        case 'R': return {FUNZIONE, 0x3D};
        case 'S': return {FUNZIONE, 0x3E};
        default: return NESSUNO;
    }
}

Tasto funzione(int n) { return {FUNZIONE, static_cast<char>(0x3B + n - 1)}; }  // F1..F10

constexpr Tasto INSERT{ESTESO, 0x52};
constexpr Tasto DELETE{ESTESO, 0x53};

// st's editing keys, which borrow the forms of screen commands (ESC [ P is
// F1 only with parameters, as xterm sends a modified F1).
Tasto perSt(unsigned char finale, int quantiParametri, int primo, int& modifica) {
    bool nessuno = quantiParametri == 0;
    switch (finale) {
        case 'P':
            if (nessuno) return DELETE;
            break;
        case 'M':
            if (nessuno) return modifica = MODIFICA_CTRL, DELETE;
            break;
        case 'L':
            if (nessuno) return modifica = MODIFICA_CTRL, INSERT;
            break;
        case 'h':
            if (quantiParametri == 1 && primo == 4) return INSERT;
            break;
        case 'l':
            if (quantiParametri == 1 && primo == 4) return modifica = MODIFICA_SHIFT, INSERT;
            break;
        case 'J':
            if (nessuno) return modifica = MODIFICA_CTRL, Tasto{ESTESO, 0x4F};
            if (quantiParametri == 1 && primo == 2)
                return modifica = MODIFICA_SHIFT, Tasto{ESTESO, 0x47};
            break;
        case 'K':
            if (nessuno) return modifica = MODIFICA_SHIFT, Tasto{ESTESO, 0x4F};
            if (quantiParametri == 1 && primo == 2) return modifica = MODIFICA_SHIFT, DELETE;
            break;
        default: break;
    }
    return NESSUNO;
}

Tasto perNumero(int numero) {
    if (numero >= 11 && numero <= 15) return funzione(numero - 10);
    if (numero >= 17 && numero <= 21) return funzione(numero - 11);
    switch (numero) {
        case 1:
        case 7: return {ESTESO, 0x47};
        case 4:
        case 8: return {ESTESO, 0x4F};
        case 2: return {ESTESO, 0x52};
        case 3: return {ESTESO, 0x53};
        case 5: return {ESTESO, 0x49};
        case 6: return {ESTESO, 0x51};
        case 23: return {ESTESO, static_cast<char>(0x85)};
        case 24: return {ESTESO, static_cast<char>(0x86)};
        // rxvt-unicode's shifted F3..F10 (VT220's F13..F20).
        case 25: return funzione(3);
        case 26: return funzione(4);
        case 28: return funzione(5);
        case 29: return funzione(6);
        case 31: return funzione(7);
        case 32: return funzione(8);
        case 33: return funzione(9);
        case 34: return funzione(10);
        default: return NESSUNO;
    }
}

// The endings of the number forms: VT220's "~", and rxvt's modified ones.
bool finaleNumerica(unsigned char byte) {
    return byte == '~' || byte == '^' || byte == '$' || byte == '@';
}

}  // namespace tabellaTasti
