// Clearing the window in the current colours, on every terminal.
#pragma once

// The bytes that clear the window of terminal `fd` and leave every cell in
// the current colours, cursor top left.
const char* pulisciEPittura(int fd);

// For a terminal unknown to terminfo: true when it erases in its default
// colours rather than in the current ones, as GNU screen does (it names
// itself in TERM and sets STY for the programs it runs), unless its "bce"
// setting is on, which TERM then says (screen-bce). tmux, which may also
// call itself screen, sets no STY of its own and fills.
bool cancellaSenzaColori(const char* term, bool dentroScreen);
