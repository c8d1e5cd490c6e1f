// The two routines through which all data typed into the phone book comes in.
// Each insists until the entry is valid.
#pragma once

// Writes `messaggio` once, then reads lines until one has 1 to `dim` - 1
// characters, all letters, spaces or apostrophes; stores it lower-cased in
// `stringa` (a field of `dim` bytes, 2 <= dim <= 99).
void readString(const char* messaggio, char* stringa, unsigned dim);

// Writes `messaggio` once, then builds numbers key by key until one of at
// most 10 characters lies within -2147483647..2147483646, and returns it.
int readInt(const char* messaggio);
