// Clearing the window in the current colours, on every terminal.
#pragma once

// The bytes that clear the window of terminal `fd` and leave every cell in
// the current colours, cursor top left.
const char* pulisciEPittura(int fd);

// True for a terminal that erases in its default colours rather than in the
// current ones: GNU screen, unless its "bce" setting is on (TERM says so:
// screen-bce...). tmux, which also names itself screen at times, fills.
bool cancellaSenzaColori(const char* term, bool dentroTmux);
