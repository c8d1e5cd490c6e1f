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
//     modifier parameter of xterm (ESC [ 1 ; 5 A, and ESC [ 5 A of the
//     older ones) and the endings of
//     rxvt-unicode (ESC [ 7 ^, ESC [ 7 $, ESC [ 7 @, ESC O a, ESC [ a). The
//     modifiers ride along in `modifica`, for the line editor alone.
//   - Alt with Backspace (ESC DEL, ESC BS) is Backspace with Alt, and an
//     ESC before the sequence of a key gives that key Alt (ESC ESC [ C is
//     Alt-Right, as rxvt-unicode sends it).
//   - Anything else (a sequence with no key of ours, Alt with a key sent as
//     ESC and the key, a sequence left unfinished) gives one NEUTRO code;
//     Alt with a printable key carries that key in `conAlt`.
//   - The terminal's answer to a request for the cursor's position that
//     came too late (risposteInRitardo) is no press at all.
//
// The spellings of each key are in tabella_tasti.cpp.
#include "decodifica_tasti.h"

#include "tabella_tasti.h"

using namespace tabellaTasti;

namespace {

constexpr unsigned char ESC = 0x1b;

bool controllo(unsigned char byte) { return byte < 0x20 || byte == 127; }

}  // namespace

Pressione* DecodificaTasti::emetti(int quanti, char guida, char codice, int modifica) {
    if (quantePronte == PRONTE_MASSIME)
        return nullptr;  // callers take the presses after every byte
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
    pronte[1] = pronte[2];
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
    // xterm: 1 + Shift 1, Alt 2, Ctrl 4, Meta 8 (taken as Alt), after a 1
    // (ESC [ 1 ; 5 C) or, in older xterms, alone before a letter (ESC [ 5 C).
    int valore = quantiParametri >= 2 ? parametri[1] : 0;
    if (quantiParametri == 1 && finale >= 'A' && finale <= 'Z') valore = parametri[0];
    if (valore < 2) return 0;
    int bit = (valore - 1) & 15;
    return (bit & (MODIFICA_SHIFT | MODIFICA_ALT | MODIFICA_CTRL)) |
           ((bit & 8) != 0 ? MODIFICA_ALT : 0);
}

void DecodificaTasti::fineSequenza(unsigned char finale) {
    stato = Stato::Libero;
    if (finale == 'R' && quantiParametri == 2 && !daScartare && !ss3 && risposteAttese > 0) {
        --risposteAttese;  // a late answer about the cursor, no key
        return;
    }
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
        emetti(2, t.guida, t.codice, modifica | (conAltEsc ? MODIFICA_ALT : 0));
    }
}

// After an ESC.
void DecodificaTasti::esc(unsigned char byte) {
    if (byte == '[' || byte == 'O') {
        stato = byte == '[' ? Stato::Csi : Stato::Ss3;
        ss3 = byte == 'O';
        parametri[0] = parametri[1] = 0;
        quantiParametri = 0;
        daScartare = false;
        conAltEsc = false;
    } else if (byte == ESC) {
        stato = Stato::EscEsc;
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
}

void DecodificaTasti::aggiungi(unsigned char byte) {
    switch (stato) {
        case Stato::Libero: libero(byte); return;
        case Stato::Esc: esc(byte); return;
        case Stato::EscEsc:
            if (byte == '[' || byte == 'O') {
                esc(byte);
                conAltEsc = true;
            } else {
                emetti(1, 27);  // the first was Escape; the second goes on
                stato = Stato::Esc;
                esc(byte);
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
                emetti(2, t.guida, t.codice, conAltEsc ? MODIFICA_ALT : 0);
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
        case Stato::EscEsc:
            emetti(1, 27);
            emetti(1, 27);
            return;
        default: emettiNeutro(); return;
    }
}
