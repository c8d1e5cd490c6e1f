// vi's motions over the line, as readline's vi mode moves: where each one
// lands from a character, without moving anything. Words are vi's: a run
// of letters, digits and underscores, or a run of other visible
// characters (an apostrophe is one of these); the big words of W, B and E
// are runs of anything but blanks. `fine` is how far a motion may go: the
// line's length, or one more when an operator (d, c, y) reaches the blank
// after the line's end.
#pragma once

#include <cstddef>
#include <string>

#include "linea.h"

namespace motiVi {

enum class Classe { Vuoto, Parola, Segno };
Classe classe(const Linea& l, std::size_t i, bool grande);

std::size_t parolaDopo(const Linea& l, std::size_t da, std::size_t fine, bool grande, int volte);
std::size_t fineParola(const Linea& l, std::size_t da, std::size_t fine, bool grande, int volte);
std::size_t parolaPrima(const Linea& l, std::size_t da, bool grande, int volte);
std::size_t primoVisibile(const Linea& l);

// f, F, t or T for `c`, `volte` times from `da`: where it lands, or false
// where the character is not found so many times.
bool cercaCarattere(const Linea& l, std::size_t da, char tipo, const std::string& c, int volte,
                    std::size_t& dove);

}  // namespace motiVi
