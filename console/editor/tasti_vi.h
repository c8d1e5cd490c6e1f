// What vi mode's files share: a key of one character made up, the largest
// count.
#pragma once

#include "chiave.h"

namespace tastiVi {

constexpr int CONTO_MASSIMO = 9999;

inline Pressione premuto(char c) {
    Pressione p;
    p.quanti = 1;
    p.codici[0] = p.testo[0] = c;
    p.byteTesto = 1;
    return p;
}

}  // namespace tastiVi
