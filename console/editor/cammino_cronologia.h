// The history as one line walks it, as readline walks it: entries by
// number (-1 the line being typed, 0 the newest line entered, and so on),
// where the walk stands, and the edits made to the entries shown. Those
// edits are kept while the line is typed and forgotten at the next; the
// history keeps the lines as they were entered.
#pragma once

#include <map>
#include <string>
#include <vector>

class CamminoCronologia {
public:
    // A new line, at the line being typed; `voci` oldest first (nullptr:
    // no history).
    void inizia(std::vector<std::string>* voci);

    int voce() const { return attuale; }
    int piuVecchia() const;  // -1 without a history
    bool vuota() const { return piuVecchia() < 0; }
    // Every entry as entered, oldest first.
    const std::vector<std::string>& elenco() const;
    // The entry as it was entered.
    const std::string& entrata(int numero) const;
    // The entry listed as `numero` by F7 and F9 (0 the oldest), or
    // NESSUNA.
    static constexpr int NESSUNA = -2;
    int voceDellaLista(std::size_t numero) const;
    // The entry as the user left it, or as entered; -1: the line typed.
    const std::string& mostrata(int numero) const;

    // `ora` is the line shown, as it stands: kept for the entry shown.
    void conserva(const std::string& ora);
    // The walk stands on `numero` from now on (a search took it there).
    void posa(int numero) { attuale = numero; }
    // Alt-F7: the history itself emptied.
    void svuota();

private:
    std::vector<std::string>* voci = nullptr;
    int attuale = -1;
    std::string bozza;
    std::map<int, std::string> modificate;
};
