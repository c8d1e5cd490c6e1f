// Character rules of the default locale, independent of the one in force:
// only A-Z change case, every other code (above 127 too) stays as it is.
#pragma once

inline char minuscola(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}
