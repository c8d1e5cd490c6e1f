// Any keys: readInt returns a number within its range, and echoes only
// digits, "-", the Backspace erase, its message and line ends.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "entrata.h"
#include "in_memoria.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dati, size_t quanti) {
    std::string tasti(reinterpret_cast<const char*>(dati), quanti);
    // Enter ends whatever was typed; if that is refused, "1" is accepted.
    tasti += "\n1\n";
    int numero = 0;
    std::string uscita = conIngresso(tasti, [&] { numero = readInt(""); });
    if (numero < -2147483647 || numero > 2147483646) std::abort();
    const std::string messaggio = "\n\a Numero non consentito. Ripeti!!";
    for (auto p = uscita.find(messaggio); p != std::string::npos; p = uscita.find(messaggio)) {
        uscita.erase(p, messaggio.size());
    }
    for (char c : uscita) {
        if (!((c >= '0' && c <= '9') || c == '-' || c == '\b' || c == ' ' || c == '\n'))
            std::abort();
    }
    return 0;
}
