// The spellings of the keys that terminals send, folded into the two codes
// of the console's key reader; the whole table is in tabella_tasti.cpp.
#pragma once

namespace tabellaTasti {

struct Tasto {
    char guida;
    char codice;
};
constexpr Tasto NESSUNO{1, 0};  // guida 1 marks "no key of ours"

// The key of ESC [ or ESC O with the final `finale` (arrows, Home, End, F1
// to F4); of st's forms of screen commands; of the number forms
// (ESC [ n ~); NESSUNO where it is none of ours.
Tasto perLettera(unsigned char finale);
Tasto perSt(unsigned char finale, int quantiParametri, int primo, int& modifica);
Tasto perNumero(int numero);

// True for the endings of the number forms: VT220's "~", and rxvt's modified ones.
bool finaleNumerica(unsigned char byte);

}  // namespace tabellaTasti
