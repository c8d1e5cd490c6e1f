// The display of a line after its prompt at a terminal, apart from what the
// keys do: where each character's cells are as the line wraps over the
// window's rows, where the terminal's cursor stands, and the bytes that
// bring the screen to the line. An edit writes what changed, from its
// first changed character on; the whole line can be drawn again from
// nothing after its prompt.
//
// Escape sequences sent (the rest is the line's own text, spaces, "\r" and
// "\b"):
//   ESC [ n A   cursor up n rows
//   ESC [ n B   cursor down n rows
//   ESC [ n C   cursor right n columns
//   ESC [ n D   cursor left n columns
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "celle.h"
#include "linea.h"

class VistaRiga {
public:
    // A line after `prompt` (what stands on the screen's current row) in a
    // window `colonne` wide; with `eco` false nothing is ever written. The
    // terminal's cursor stands right after the prompt.
    void inizia(const std::string& prompt, int colonne, bool eco, const Linea& linea);
    // `prompt` now stands before the line (a listing written below, the
    // screen drawn again up to a prompt); the cursor right after it.
    void nuovoPrompt(const std::string& prompt, const Linea& linea);
    // The window is now `colonne` wide: the line laid out again, to be
    // drawn after the prompt (ridisegnaDopoIlPrompt).
    void nuoveColonne(int colonne, const Linea& linea);
    // Where what is written goes, until the next call.
    void scriviIn(std::string& uscita) { fuori = &uscita; }
    // The line end after Enter: written, and the display done with.
    void aCapo() {
        if (conEco && fuori != nullptr) *fuori += '\n';
    }

    int colonne() const { return larghezza; }
    bool eco() const { return conEco; }
    const std::string& prompt() const { return promptMostrato; }
    // The cell right after the prompt, and the one after the line's last,
    // counted from the start of the line's first row.
    int dopoIlPrompt() const { return inizioRiga; }
    int fine(const Linea& linea) const { return inizio[linea.lunghezza()]; }

    // The line changed from character `k` on; it took up to cell
    // `vecchiaFine` before. What changed is written, what the line no
    // longer covers is covered with spaces, and the cursor goes to the
    // line's.
    void scriviDa(const Linea& linea, std::size_t k, int vecchiaFine);
    // The terminal's cursor to character `k` (on the glyph of a wide
    // character pushed to the next row, or at the blank before it).
    void vaiAlCarattere(const Linea& linea, std::size_t k, bool sulGlifo = true);

    // The terminal's cursor is right after the prompt again, the screen
    // drawn again up to it: the line written, the cursor at the line's.
    void ridisegnaDopoIlPrompt(const Linea& linea);
    // `nuovo` in the prompt's place (a search's words), the line after it;
    // what stood up to cell `vecchiaFine` is covered first.
    void mostraPrompt(const Linea& linea, const std::string& nuovo, int vecchiaFine);
    // The prompt and the line drawn again over every row they took, from
    // the start of the cursor's row (aInizioRiga).
    void ridisegnaColPrompt(const Linea& linea);
    void aInizioRiga();  // "\r"

    // Rows of the line below the cursor's.
    int righeSotto(const Linea& linea) const;

    // A row of its own below the line's last (a question): `testo` written
    // there, the cursor after it; then characters of one cell each written
    // or taken back on it, and at last the row covered with spaces up to
    // `celle`, the cursor at its start.
    void rigaSotto(const Linea& linea, const std::string& testo);
    void scriviSullaRiga(const std::string& carattere);
    void togliDallaRiga();
    void pulisciRiga(int celle);
    int colonnaCursore() const { return cursColonna; }

    // Bytes drawn over the screen by another part (F7's list), as they are;
    // the screen is drawn again whole before the line is written again.
    void scriviSopra(const std::string& byte);

private:
    enum class Modo { Tutto, Glifo, TabulazioneVera };

    void misuraPrompt();
    void cursoreDopoIlPrompt();
    void disponi(const Linea& linea, std::size_t da = 0);
    int larghezzaTab(int colonna) const;
    void rendi(const Linea& linea, std::size_t i, Modo modo, std::string& testo) const;
    void scriviRiga(const Linea& linea);
    void scriviTesto(const std::string& testo, int da, int a);
    void cursoreDopoLaScrittura(int fine);
    void vaiA(int lineare);

    std::string promptMostrato;  // what stands before the line now
    int larghezza = 80;
    bool conEco = true;
    int inizioRiga = 0;  // the column where the line starts, on row 0
    bool promptAlMargine = false;

    // Layout: where each character's cells start (inizio, with a blank that
    // pushes a wide character to the next row) and its glyph (cella); linear
    // cells from the start of row 0.
    std::vector<int> inizio = {0};
    std::vector<int> cella;

    // The terminal's cursor, as rows from row 0 and a column; `pendente` when
    // a character was just written in the last column and the terminal waits
    // to wrap. `righe` counts the rows that exist below row 0, included.
    int cursRiga = 0;
    int cursColonna = 0;
    bool pendente = false;
    int righe = 1;

    std::string* fuori = nullptr;
};
