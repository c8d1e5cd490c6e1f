// Any line of bytes, any field size: readString stores a valid name or asks
// again, and never touches memory outside its field.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "entrata.h"
#include "in_memoria.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dati, size_t quanti) {
    if (quanti == 0) return 0;
    unsigned dim = 2 + dati[0] % 98;  // 2..99
    // Whatever comes first, the last line "a" is valid for every size.
    std::string ingresso(reinterpret_cast<const char*>(dati + 1), quanti - 1);
    ingresso += "\na\n";
    char* campo = new char[dim];
    conIngresso(ingresso, [&] { readString("", campo, dim); });
    std::size_t lunghezza = std::strlen(campo);
    if (lunghezza == 0 || lunghezza >= dim) std::abort();
    for (std::size_t i = 0; i < lunghezza; ++i) {
        char c = campo[i];
        if (!((c >= 'a' && c <= 'z') || c == ' ' || c == '\'')) std::abort();
    }
    delete[] campo;
    return 0;
}
