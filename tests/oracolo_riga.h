// What a terminal must show for a prompt and a line, worked out cell by cell
// from the terminal's rules alone: the check for the line editor's output.
#pragma once

#include <string>
#include <vector>

struct Atteso {
    std::vector<std::string> celle;  // one string (UTF-8 or " ") per cell
    // From the prompt's row; at the end of a line that fills its last row,
    // that row's last cell (the terminal waits to wrap there).
    int rigaCursore = 0;
    int colonnaCursore = 0;
};

// `prompt` has no line ends; `byteCursore` is where the cursor stands in
// `riga`, in bytes. A mark of no width joins the character before it, in
// its cell, as terminals draw it; at the start of the line or after a tab,
// where it has no letter to join, it is drawn on a no-break space of its
// own.
Atteso attesoSulloSchermo(const std::string& prompt, const std::string& riga,
                          std::size_t byteCursore, int colonne);

// Cells a UTF-8 character takes, as the C library measures it (C.UTF-8).
int celleDi(const std::string& carattere);

// The characters of a UTF-8 text (a stray byte is one character).
std::vector<std::string> caratteriDi(const std::string& testo);
