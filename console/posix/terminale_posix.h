// What the POSIX key reader asks of the terminal module beyond the
// platform-neutral verbs: the job-control keys, read as keys in key mode.
#pragma once

// The signal that byte `byte`, read in key mode, stands for: SIGINT,
// SIGQUIT or SIGTSTP where it is the user's own intr, quit or susp
// character (and the user's settings make those characters signals);
// 0 otherwise.
int segnaleDelTasto(unsigned char byte);

// A job-control key, at a safe point, acting as its signal would; nothing
// where that signal was ignored from the start.
// - susp: where a shell can continue the program, the terminal is put back
//   first (colours, a fresh row, the user's settings) and then the whole
//   job stops, the parent with it (make, sh -c); the next wait after fg
//   draws the screen again. Where nothing could continue it, nothing
//   happens at all.
// - intr, quit: the terminal is put back, then the program ends by that
//   signal.
void tastoDiSegnale(int segnale);

// Answers to requests for the cursor's position that did not come in time:
// when they come, the key reader drops them.
void risposteTardive(int quante);
