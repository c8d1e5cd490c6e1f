// How many cells a character takes at this terminal. utf8proc answers for
// most of them; for the characters terminals disagree on (emoji joined by
// ZWJ, emoji with a skin tone, flags, the emoji variation selector, East
// Asian ambiguous letters) the terminal is asked once, as it draws one
// (misura_larghezze.cpp), and its answer is kept for the rest of the run.
#pragma once

#include <string>
#include <vector>

// Why terminals disagree on a character's width, if they do.
enum class Contesa {
    Nessuna,
    Unione,         // emoji joined by a zero-width joiner
    Tono,           // an emoji with a skin tone
    Bandiera,       // regional indicators
    Presentazione,  // the emoji variation selector
    Ambigua,        // East Asian ambiguous: one cell, or two in CJK settings
};
Contesa contesaDi(const std::string& grafema);

// True for a character of ambiguous East Asian width (ambigue.cpp).
bool larghezzaAmbigua(unsigned codice);

// The cells of each code point of a grapheme cluster, in order, as this
// terminal draws them: utf8proc's, unless the terminal said otherwise for
// the cluster, whose first code point then takes all its cells.
std::vector<int> larghezzeDelGrafema(const std::string& grafema);

// True when the terminal has not been asked yet about this cluster (or, for
// an ambiguous letter, about any of them).
bool daMisurare(const std::string& grafema);
// The terminal drew the cluster `celle` cells wide.
void misurata(const std::string& grafema, int celle);
// The terminal does not answer: nothing more is asked in this run.
void senzaMisure();
bool misureAttive();
// Forgets every answer (a new terminal, a test).
void azzeraMisure();
