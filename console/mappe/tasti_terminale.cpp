#include "tasti_terminale.h"

Comando comandoDelTerminale(const Pressione& p, const TastiUtente& tasti, bool lineaVuota) {
    // A character typed alone: not Alt with it, not a key that only
    // decodes to its code (127 comes as Backspace, "\n" as Enter).
    if (p.quanti != 1 || p.conAlt != 0 || p.byteTesto != 1) return Comando::Nessuno;
    int c = static_cast<unsigned char>(p.codici[0]);
    if (c == tasti.fineFile && lineaVuota) return Comando::EndOfFile;
    if (c == tasti.cancella) return Comando::BackwardDeleteChar;
    if (c == tasti.cancellaRiga) return Comando::UnixLineDiscard;
    if (c == tasti.cancellaParola) return Comando::UnixWordRubout;
    return Comando::Nessuno;
}
