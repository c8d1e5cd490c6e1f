// Any bytes from a terminal, with pauses anywhere: every press has at most
// two codes and at least one, a two-code press starts with one of the two lead codes, and no
// press is lost or made up beyond one per byte.
#include <cstdint>
#include <cstdlib>

#include "decodifica_tasti.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dati, size_t quanti) {
    // The first half are the bytes; each byte of the second half says
    // whether typing paused after the matching byte.
    size_t byte = (quanti + 1) / 2;
    DecodificaTasti d;
    Pressione p;
    size_t pressioni = 0;
    auto raccogli = [&] {
        while (d.prossima(p)) {
            ++pressioni;
            if (p.quanti < 1 || p.quanti > 2 || p.ripresa) std::abort();
            if (p.quanti == 2 && p.codici[0] != 0 && p.codici[0] != static_cast<char>(0xE0)) {
                std::abort();
            }
        }
    };
    for (size_t i = 0; i < byte; ++i) {
        d.aggiungi(dati[i]);
        raccogli();
        if (byte + i < quanti && (dati[byte + i] & 1)) d.scaduto();
        raccogli();
    }
    d.scaduto();
    raccogli();
    if (d.inAttesa() || pressioni > byte) std::abort();
    return 0;
}
