#include "chiave.h"

Chiave chiaveDi(const Pressione& p) {
    auto modifica = static_cast<std::uint8_t>(p.modifica);
    if (p.quanti == 2) {
        auto guida = static_cast<unsigned char>(p.codici[0]);
        auto codice = static_cast<unsigned char>(p.codici[1]);
        return Chiave{static_cast<std::uint16_t>((guida == 0 ? Chiave::FUNCTION : Chiave::EDITING) +
                                                 codice),
                      modifica};
    }
    if (p.conAlt != 0) return Chiave{static_cast<unsigned char>(p.conAlt), MODIFICA_ALT};
    if (p.quanti != 1 || (p.codici[0] == NEUTRO && p.byteTesto == 0))
        return Chiave{Chiave::NEUTRAL, modifica};
    return Chiave{static_cast<unsigned char>(p.codici[0]), modifica};
}
