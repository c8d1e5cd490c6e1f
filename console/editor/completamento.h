// Completion of a word from a list, as readline completes: the candidates
// that start with what is typed (ignoring case, unless told not to), their longest common
// start, and the listing of several in columns.
#pragma once

#include <string>
#include <vector>

struct Completamento {
    std::vector<std::string> candidati;  // sorted, each once
    std::string comune;                  // their longest common start, in their case
};

Completamento completa(const std::string& inizio, const std::vector<std::string>& parole,
                       bool ignoraMaiuscole = true);

// The candidates in columns that fit `colonne`, sorted down each column, in
// at most `righeMassime` rows; where they do not fit, the last row says how
// many more there are. Each row ends with "\n".
std::string elencoInColonne(const std::vector<std::string>& candidati, int colonne,
                            int righeMassime);
