// Whole characters as terminals draw them: grapheme clusters (UAX #29: a
// base and its combining marks, emoji with their modifiers and joiners,
// flags), the cells each code point takes, and which characters are
// letters. From utf8proc, the library tmux uses for the same questions.
#pragma once

#include <string>
#include <vector>

// The code point at the start of `testo` (UTF-8), and in `quanti` how many
// bytes it takes; a stray byte is taken as itself, one byte long.
unsigned codiceIn(const char* testo, std::size_t lunghezza, int& quanti);

// The code points of `testo`, in order (a stray byte as itself).
std::vector<unsigned> codiciDi(const std::string& testo);

// The grapheme clusters of `testo`, in order; together they are `testo`.
std::vector<std::string> grafemi(const std::string& testo);

// Cells a code point takes at a terminal: 0 for combining marks and format
// characters, 2 for wide characters and emoji, 1 for the rest.
int larghezzaCodice(unsigned codice);

// True for a letter of any script (Unicode categories L*).
bool letteraUnicode(unsigned codice);

// `testo` with every letter in upper case, or in lower case.
std::string inMaiuscolo(const std::string& testo);
std::string inMinuscolo(const std::string& testo);

// `testo` in its composed form (NFC): a letter and its accent as one code
// point where Unicode has one.
std::string composta(const std::string& testo);
