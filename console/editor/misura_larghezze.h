// The widths of the characters terminals disagree on, asked of the terminal
// the line editor draws on, the first time a line holds one.
#pragma once

#include "editor_riga.h"

// If the line holds characters the terminal was not asked about, each is
// drawn at the start of the cursor's row and the terminal asked where that
// left its cursor; then the prompt and the line are drawn again, laid out
// with the answers, over whatever the asking and any width guessed wrong
// left on the screen. Nothing is asked while more keys are waiting (a
// paste), nor once the terminal has failed to answer.
void misuraLarghezze(EditorRiga& editor);
