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

// Every spelling a terminal uses for a key folds into the two codes of that
// key:
//   Up      ESC [ A   ESC O A                         E0 48
//   Down    ESC [ B   ESC O B                         E0 50
//   Right   ESC [ C   ESC O C                         E0 4D
//   Left    ESC [ D   ESC O D                         E0 4B
//   Home    ESC [ H   ESC O H   ESC [ 1 ~   ESC [ 7 ~  E0 47
//   End     ESC [ F   ESC O F   ESC [ 4 ~   ESC [ 8 ~  E0 4F
//   Insert  ESC [ 2 ~                                 E0 52
//   Delete  ESC [ 3 ~                                 E0 53
//   PgUp    ESC [ 5 ~                                 E0 49
//   PgDn    ESC [ 6 ~                                 E0 51
//   F1..F4  ESC O P..S   ESC [ 11 ~..14 ~   ESC [ [ A..D   00 3B..3E
//   F5      ESC [ 15 ~   ESC [ [ E                    00 3F
//   F6..F10 ESC [ 17 ~..21 ~                          00 40..44
//   F11     ESC [ 23 ~                                E0 85
//   F12     ESC [ 24 ~                                E0 86
// A modifier parameter (ESC [ 1 ; 5 A, Ctrl-Up) gives the plain key.
Tasto perLettera(unsigned char finale) {
    switch (finale) {
        case 'A': return {ESTESO, 0x48};
        case 'B': return {ESTESO, 0x50};
        case 'C': return {ESTESO, 0x4D};
        case 'D': return {ESTESO, 0x4B};
        case 'H': return {ESTESO, 0x47};
        case 'F': return {ESTESO, 0x4F};
        case 'P': return {FUNZIONE, 0x3B};
        case 'Q': return {FUNZIONE, 0x3C};
        case 'R': return {FUNZIONE, 0x3D};
        case 'S': return {FUNZIONE, 0x3E};
        default: return NESSUNO;
    }
}

Tasto perNumero(int numero) {
    if (numero >= 11 && numero <= 15) return {FUNZIONE, static_cast<char>(0x3B + numero - 11)};
    if (numero >= 17 && numero <= 21) return {FUNZIONE, static_cast<char>(0x40 + numero - 17)};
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
        default: return NESSUNO;
    }
}

bool controllo(unsigned char byte) { return byte < 0x20 || byte == 127; }

}  // namespace

void DecodificaTasti::emetti(int quanti, char guida, char codice) {
    if (quantePronte == 2) return;  // callers take the presses after every byte
    Pressione& p = pronte[quantePronte++];
    p.quanti = quanti;
    p.codici[0] = guida;
    p.codici[1] = codice;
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
        inizioUtf8 = byte;
        seguitoUtf8 = byte >= 0xF0 ? 3 : byte >= 0xE0 ? 2 : 1;
    } else if (byte == 127) {
        emetti(1, 8);  // Backspace
    } else if (byte == '\n') {
        emetti(1, 13);  // Enter
    } else {
        emetti(1, static_cast<char>(byte));
    }
}

void DecodificaTasti::fineSequenza(unsigned char finale) {
    stato = Stato::Libero;
    Tasto t = NESSUNO;
    if (!daScartare) t = finale == '~' ? perNumero(parametri[0]) : perLettera(finale);
    if (t.guida == NESSUNO.guida) {
        emetti(0);
    } else {
        emetti(2, t.guida, t.codice);
    }
}

void DecodificaTasti::aggiungi(unsigned char byte) {
    switch (stato) {
        case Stato::Libero: libero(byte); return;
        case Stato::Esc:
            if (byte == '[' || byte == 'O') {
                stato = byte == '[' ? Stato::Csi : Stato::Ss3;
                parametri[0] = parametri[1] = 0;
                quantiParametri = 0;
                daScartare = false;
            } else if (byte == ESC) {
                emetti(1, 27);  // Escape, and a new sequence begins
            } else if (controllo(byte) || byte >= 0x80) {
                emetti(1, 27);  // Escape, then a key of its own
                libero(byte);
            } else {
                stato = Stato::Libero;
                emetti(0);  // Alt with a key: no key of ours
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
            } else if ((byte >= 0x3c && byte <= 0x3f) || (byte >= 0x20 && byte <= 0x2f)) {
                daScartare = true;  // private parameters or intermediates
            } else if (byte >= 0x40 && byte <= 0x7e) {
                fineSequenza(byte);
            } else {
                // A broken sequence is dropped; the byte starts afresh.
                libero(byte);
            }
            return;
        case Stato::CsiLinux:
            stato = Stato::Libero;
            if (byte >= 'A' && byte <= 'E') {
                Tasto t = perNumero(11 + (byte - 'A'));
                emetti(2, t.guida, t.codice);
            } else if (controllo(byte) || byte >= 0x80) {
                libero(byte);
            } else {
                emetti(0);
            }
            return;
        case Stato::Utf8:
            if (byte >= 0x80 && byte <= 0xBF) {
                if (--seguitoUtf8 == 0) {
                    stato = Stato::Libero;
                    emetti(1, static_cast<char>(inizioUtf8));
                }
                return;
            }
            // Cut short: the lead byte was a key of its own, and so is this one.
            emetti(1, static_cast<char>(inizioUtf8));
            libero(byte);
            return;
    }
}

void DecodificaTasti::scaduto() {
    Stato era = stato;
    stato = Stato::Libero;
    switch (era) {
        case Stato::Libero: return;
        case Stato::Esc: emetti(1, 27); return;
        case Stato::Utf8: emetti(1, static_cast<char>(inizioUtf8)); return;
        default: emetti(0); return;
    }
}
