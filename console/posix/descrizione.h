// What a terminal can do, as its terminfo entry describes it: the bytes
// that clear it, set and reset our colours and erase below the cursor,
// whether a clear paints the window in the current colours, and whether
// the cursor can be moved at all.
#pragma once

#include <string>

struct Descrizione {
    // Clear and cursor motion: screens can be cleared and drawn again.
    // Without them (TERM=dumb, unset, a printing terminal) the terminal is
    // written to as a file is: form feeds, no colours, no escape sequence.
    bool cursore = true;
    // The line editor's cursor moves (ESC [ n A/B/C/D) are this terminal's.
    bool editor = true;
    // A clear paints the window in the current colours (back-colour erase).
    bool dipinge = true;
    std::string pulisci = "\x1b[H\x1b[2J";
    std::string colori = "\x1b[34;107m";  // blue on bright white; "" without colours
    std::string ripristina = "\x1b[0m";   // the terminal's own colours
    std::string cancellaSotto = "\x1b[J";
    // The line-drawing set: VT100's characters and this terminal's for
    // them, and the bytes that enter and leave it ("" where there is none).
    std::string linee = "``aaffggjjkkllmmnnooppqqrrssttuuvvwwxxyyzz{{||}}~~";
    std::string entraLinee = "\x1b(0";
    std::string esciLinee = "\x1b(B";
};

// The description of terminal `term` (nullptr: TERM unset) reached through
// `fd`. An entry that terminfo does not know gives today's VT100-like
// terminal; `dentroScreen` (STY set) then tells GNU screen, which does not
// paint, and `dentroTmux` (TMUX set) tmux, which always paints.
Descrizione descriviTerminale(const char* term, int fd, bool dentroScreen, bool dentroTmux);

// The description of the terminal at `fd` from the environment, worked out
// once for the whole run.
const Descrizione& descrizioneTerminale(int fd);
