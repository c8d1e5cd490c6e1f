// The charset of the user's locale at a terminal that is not UTF-8 (a
// Latin-1 or an EUC-JP terminal): what is typed is turned into UTF-8 before
// the key decoder, and what the line editor writes back into the locale's
// charset, with the C library's iconv. A byte that forms no character there
// is typed as U+FFFD, which a name refuses as a character not allowed; a
// character the charset cannot show is shown as '?', as many as the columns
// it takes, and the box-drawing characters of F7's frame are drawn with the
// terminal's line-drawing set (terminfo's acsc, smacs, rmacs) or as + - |.
// UTF-8 locales, C and POSIX convert nothing.
#pragma once

#include <cstddef>
#include <string>

namespace caratteriLocali {

// Reads the locale's charset (LC_CTYPE from the environment, then the C
// locale back, so that the rest of the program keeps the default locale's
// letters); true when there is something to convert. `acsc`, `smacs` and
// `rmacs` are the terminal's line-drawing capabilities ("" without).
bool apri(const std::string& acsc, const std::string& smacs, const std::string& rmacs);
bool attivi();

// One byte typed: the UTF-8 bytes it completes, appended to `fuori`
// (none while a character of several bytes is still open).
void versoUtf8(unsigned char byte, std::string& fuori);

// UTF-8 written to the terminal, in the locale's charset; a character cut
// at the end waits for the next call, unless the bytes are `aParte` (whole
// in themselves, written apart from the rest).
void dalUtf8(const char* dati, std::size_t quanti, std::string& fuori, bool aParte = false);

// The charset's name as the C library gives it ("" before apri).
const std::string& nome();

}  // namespace caratteriLocali
