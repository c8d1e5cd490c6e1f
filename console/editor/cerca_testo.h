// Where a searched text stands in a line, as the history's searches look
// for it: "smart case", as fish and less have it: what is typed with no
// capital letter matches letters of either case; with one, case counts.
#pragma once

#include <cstddef>
#include <string>

// The first place at or after byte `da` (avanti), or the last at or before
// it (indietro), where `schema` starts in `linea`; npos where none.
std::size_t trovaNellaRiga(const std::string& linea, const std::string& schema, std::size_t da,
                           bool indietro);

// True when `linea` starts with `schema`.
bool iniziaConSchema(const std::string& linea, const std::string& schema);
