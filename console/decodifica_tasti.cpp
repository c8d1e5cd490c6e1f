// Key presses from a terminal, as key codes.
//
// The rule: every press a terminal reports gives at least one code, so any
// press ends a wait for a key.
//   - A plain key gives its byte: letters, digits, controls; 127 and 8 are
//     Backspace (8), "\r" and "\n" are Enter (13); a lone ESC is Escape (27).
//   - A character of several bytes (UTF-8) is one press: its code is the lead
//     byte, and its bytes go whole to the line editor, however far apart
//     they arrive. Bytes that can never form a character (a stray
//     continuation byte, a lead byte followed by anything else, C0, C1,
//     F5..FF) are one NEUTRO press each, with no text.
//   - Arrows, editing and function keys give two codes, as the console's key
//     reader does: a lead code (E0 for editing keys and arrows, 00 for F1 to
//     F10) and the key's own code. Every spelling of a key folds into these
//     codes, and so does every modified form of it (Shift, Ctrl, Alt): the
//     modifier parameter of xterm (ESC [ 1 ; 5 A) and the endings of
//     rxvt-unicode (ESC [ 7 ^, ESC [ 7 $, ESC [ 7 @, ESC O a, ESC [ a). The
//     modifiers ride along in `modifica`, for the line editor alone.
//   - Alt with Backspace (ESC DEL, ESC BS) is Backspace with Alt.
//   - Anything else (a sequence with no key of ours, Alt with a key sent as
//     ESC and the key, a sequence left unfinished) gives one NEUTRO code;
//     Alt with a printable key carries that key in `conAlt`.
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
#include "decodifica_tasti.h"

namespace {

constexpr unsigned char ESC = 0x1b;
constexpr char ESTESO = static_cast<char>(0xE0);  // lead code of editing keys and arrows
constexpr char FUNZIONE = 0x00;                   // lead code of F1..F10

struct Tasto {
    char guida;
    char codice;
};
constexpr Tasto NESSUNO{1, 0};  // guida 1 marks "no key of ours"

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

bool controllo(unsigned char byte) { return byte < 0x20 || byte == 127; }

// The endings of the number forms: VT220's "~", and rxvt's modified ones.
bool finaleNumerica(unsigned char byte) {
    return byte == '~' || byte == '^' || byte == '$' || byte == '@';
}

}  // namespace

Pressione* DecodificaTasti::emetti(int quanti, char guida, char codice, int modifica) {
    if (quantePronte == 2) return nullptr;  // callers take the presses after every byte
    Pressione& p = pronte[quantePronte++];
    p = Pressione();
    p.quanti = quanti;
    p.codici[0] = guida;
    p.codici[1] = codice;
    p.modifica = modifica;
    return &p;
}

void DecodificaTasti::emettiNeutro() { emetti(1, NEUTRO); }

void DecodificaTasti::emettiCarattere(const unsigned char* byte, int quanti) {
    Pressione* p = emetti(1, static_cast<char>(byte[0]));
    if (p == nullptr) return;
    int n = quanti < 4 ? quanti : 4;
    for (int i = 0; i < n; ++i)
        p->testo[i] = static_cast<char>(byte[i]);
    p->byteTesto = n;
}

bool DecodificaTasti::prossima(Pressione& p) {
    if (quantePronte == 0) return false;
    p = pronte[0];
    pronte[0] = pronte[1];
    --quantePronte;
    return true;
}

void DecodificaTasti::libero(unsigned char byte) {
    stato = Stato::Libero;
    if (byte == ESC) {
        stato = Stato::Esc;
    } else if (byte >= 0xC2 && byte <= 0xF4) {
        // A character of several bytes is one key press.
        stato = Stato::Utf8;
        utf8[0] = byte;
        byteUtf8 = 1;
        seguitoUtf8 = byte >= 0xF0 ? 3 : byte >= 0xE0 ? 2 : 1;
        // No overlong forms, no surrogates, nothing above U+10FFFF.
        minimoSecondo = byte == 0xE0 ? 0xA0 : byte == 0xF0 ? 0x90 : 0x80;
        massimoSecondo = byte == 0xED ? 0x9F : byte == 0xF4 ? 0x8F : 0xBF;
    } else if (byte >= 0x80) {
        emettiNeutro();  // a byte that starts no character
    } else if (byte == 127) {
        emetti(1, 8);  // Backspace
    } else if (byte == '\n') {
        emetti(1, 13);  // Enter
    } else {
        emettiCarattere(&byte, 1);
    }
}

int DecodificaTasti::modificaDi(unsigned char finale) const {
    // rxvt: ESC O a is Ctrl+Up, ESC [ a Shift+Up; ^ $ @ end Ctrl, Shift, both.
    if (finale >= 'a' && finale <= 'd') return ss3 ? MODIFICA_CTRL : MODIFICA_SHIFT;
    if (finale == '^') return MODIFICA_CTRL;
    if (finale == '$') return MODIFICA_SHIFT;
    if (finale == '@') return MODIFICA_CTRL | MODIFICA_SHIFT;
    // xterm: 1 + Shift 1, Alt 2, Ctrl 4, Meta 8 (taken as Alt).
    if (quantiParametri < 2 || parametri[1] < 2) return 0;
    int bit = (parametri[1] - 1) & 15;
    return (bit & (MODIFICA_SHIFT | MODIFICA_ALT | MODIFICA_CTRL)) |
           ((bit & 8) != 0 ? MODIFICA_ALT : 0);
}

void DecodificaTasti::fineSequenza(unsigned char finale) {
    stato = Stato::Libero;
    Tasto t = NESSUNO;
    int modifica = 0;
    if (!daScartare && !ss3) t = perSt(finale, quantiParametri, parametri[0], modifica);
    if (!daScartare && t.guida == NESSUNO.guida) {
        t = finaleNumerica(finale) ? perNumero(parametri[0]) : perLettera(finale);
        modifica = modificaDi(finale);
    }
    if (t.guida == NESSUNO.guida) {
        emettiNeutro();
    } else {
        emetti(2, t.guida, t.codice, modifica);
    }
}

void DecodificaTasti::aggiungi(unsigned char byte) {
    switch (stato) {
        case Stato::Libero: libero(byte); return;
        case Stato::Esc:
            if (byte == '[' || byte == 'O') {
                stato = byte == '[' ? Stato::Csi : Stato::Ss3;
                ss3 = byte == 'O';
                parametri[0] = parametri[1] = 0;
                quantiParametri = 0;
                daScartare = false;
            } else if (byte == ESC) {
                emetti(1, 27);  // Escape, and a new sequence begins
            } else if (byte == 127 || byte == 8) {
                stato = Stato::Libero;
                emetti(1, 8, 0, MODIFICA_ALT);  // Alt with Backspace
            } else if (controllo(byte) || byte >= 0x80) {
                emetti(1, 27);  // Escape, then a key of its own
                libero(byte);
            } else {
                stato = Stato::Libero;
                Pressione* p = emetti(1, NEUTRO, 0, MODIFICA_ALT);  // Alt with a key
                if (p != nullptr) p->conAlt = static_cast<char>(byte);
            }
            return;
        case Stato::Csi:
        case Stato::Ss3:
            if (stato == Stato::Csi && byte == '[' && quantiParametri == 0 && !daScartare) {
                stato = Stato::CsiLinux;
            } else if (byte >= '0' && byte <= '9') {
                if (quantiParametri == 0) quantiParametri = 1;
                if (quantiParametri <= 2) {
                    int& valore = parametri[quantiParametri - 1];
                    if (valore < 10000) valore = valore * 10 + (byte - '0');
                }
            } else if (byte == ';') {
                if (quantiParametri == 0) quantiParametri = 1;
                if (quantiParametri < 3) ++quantiParametri;
            } else if ((byte >= 0x40 && byte <= 0x7e) || (byte == '$' && quantiParametri > 0)) {
                fineSequenza(byte);  // a final byte, or rxvt's Shift ending after a number
            } else if ((byte >= 0x3c && byte <= 0x3f) || (byte >= 0x20 && byte <= 0x2f)) {
                daScartare = true;  // private parameters or intermediates
            } else {
                // A broken sequence is a press of its own; the byte starts afresh.
                emettiNeutro();
                libero(byte);
            }
            return;
        case Stato::CsiLinux:
            stato = Stato::Libero;
            if (byte >= 'A' && byte <= 'E') {
                Tasto t = perNumero(11 + (byte - 'A'));
                emetti(2, t.guida, t.codice);
            } else if (controllo(byte) || byte >= 0x80) {
                emettiNeutro();
                libero(byte);
            } else {
                emettiNeutro();
            }
            return;
        case Stato::Utf8: {
            bool secondo = byteUtf8 == 1;
            unsigned char minimo = secondo ? minimoSecondo : 0x80;
            unsigned char massimo = secondo ? massimoSecondo : 0xBF;
            if (byte >= minimo && byte <= massimo) {
                utf8[byteUtf8++] = byte;
                if (--seguitoUtf8 == 0) {
                    stato = Stato::Libero;
                    emettiCarattere(utf8, byteUtf8);
                }
                return;
            }
            // Cut short: what came is no character, and this byte starts afresh.
            emettiNeutro();
            libero(byte);
            return;
        }
    }
}

void DecodificaTasti::scaduto() {
    if (stato == Stato::Utf8) return;  // a character's bytes may still come
    Stato era = stato;
    stato = Stato::Libero;
    switch (era) {
        case Stato::Libero: return;
        case Stato::Esc: emetti(1, 27); return;
        default: emettiNeutro(); return;
    }
}
