// What vi mode's files share: a key of one character made up, the
// character of a key, the largest count.
#pragma once

#include "decodifica_tasti.h"

namespace tastiVi {

constexpr int CONTO_MASSIMO = 9999;

inline Pressione premuto(char c) {
    Pressione p;
    p.quanti = 1;
    p.codici[0] = p.testo[0] = c;
    p.byteTesto = 1;
    return p;
}

// The character of a key of one code, or 0.
inline char carattereDi(const Pressione& p) {
    return p.quanti == 1 && p.conAlt == 0 && p.byteTesto == 1 ? p.testo[0] : 0;
}

}  // namespace tastiVi
