// Job control on POSIX: who owns the terminal's foreground, whether a stop
// can ever be continued, and the pipe through which the resume and resize
// handlers wake a wait.
#pragma once

// True when the program's process group owns the foreground of terminal
// `fd` (or `fd` is no controlling terminal of ours, so nobody else can own
// it). Safe in a signal handler.
bool inPrimoPiano(int fd);
// True when the terminal `fd` was hung up (its window closed): it answers
// EIO. Async-signal-safe.
bool terminaleChiuso(int fd);

// True when a stop can be continued: the program does not lead its session
// and its process group is not orphaned, so a job-control shell above it
// can take the terminal back and give it again with fg. Safe in a signal
// handler.
bool puoFermarsi();

// True when terminal `fd` is the controlling terminal of another session
// (`setsid`): a shell there reads it too, and the program must not. A
// session leader without a terminal of its own takes `fd` as its own when
// nobody has it.
bool terminaleAltrui(int fd);

// The self-pipe: apriSveglia once, then sveglia() from a handler makes
// fdSveglia() readable until svuotaSveglia().
void apriSveglia();
int fdSveglia();
void sveglia();
void svuotaSveglia();
