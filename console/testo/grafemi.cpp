// Whole characters and their cells, from utf8proc.
#include "grafemi.h"

#include <utf8proc.h>

#include <cstdlib>

// Decodes UTF-8 one code point at a time and builds on that step the cluster splitting, the widths
// and the case changes. The loops advance by `quanti`, which is at least 1 even on bad input, so
// they always reach the end. A length of one with a value of 0x80 or more marks a stray byte,
// since valid one-byte characters lie below 0x80. The text passed to this function must hold at
// least one byte, because the fallback reads the first.
unsigned codiceIn(const char* testo, std::size_t lunghezza, int& quanti) {
    utf8proc_int32_t codice = 0;
    auto letti = utf8proc_iterate(reinterpret_cast<const utf8proc_uint8_t*>(testo),
                                  static_cast<utf8proc_ssize_t>(lunghezza), &codice);
    if (letti <= 0) {
        quanti = 1;
        return static_cast<unsigned char>(testo[0]);
    }
    quanti = static_cast<int>(letti);
    return static_cast<unsigned>(codice);
}

// A stray byte E9 and a valid é (C3 A9) both give 0xE9 here, so the result alone cannot tell them
// apart.
std::vector<unsigned> codiciDi(const std::string& testo) {
    std::vector<unsigned> codici;
    for (std::size_t i = 0; i < testo.size();) {
        int quanti = 1;
        codici.push_back(codiceIn(testo.data() + i, testo.size() - i, quanti));
        i += static_cast<std::size_t>(quanti);
    }
    return codici;
}

std::vector<std::string> grafemi(const std::string& testo) {
    std::vector<std::string> fuori;
    utf8proc_int32_t stato = 0;
    unsigned prima = 0;
    bool dopoSpaiato = false;
    for (std::size_t i = 0; i < testo.size();) {
        int quanti = 1;
        unsigned codice = codiceIn(testo.data() + i, testo.size() - i, quanti);
        // A stray byte is a cluster of its own, and so is what follows it.
        bool valido = quanti > 1 || codice < 0x80;
        // The order matters: the first character opens a cluster before `prima` is ever compared,
        // and after a stray byte `prima` is a raw byte, not a code point to ask utf8proc about.
        if (fuori.empty() || !valido || dopoSpaiato ||
            utf8proc_grapheme_break_stateful(static_cast<utf8proc_int32_t>(prima),
                                             static_cast<utf8proc_int32_t>(codice), &stato)) {
            fuori.emplace_back();
        }
        // The state spans several calls (it pairs up flag halves), so what was gathered before a
        // stray byte must not reach the text after it.
        if (!valido) stato = 0;
        dopoSpaiato = !valido;
        fuori.back().append(testo, i, static_cast<std::size_t>(quanti));
        prima = codice;
        i += static_cast<std::size_t>(quanti);
    }
    return fuori;
}

int larghezzaCodice(unsigned codice) {
    int w = utf8proc_charwidth(static_cast<utf8proc_int32_t>(codice));
    return w < 0 ? 1 : w;
}

bool letteraUnicode(unsigned codice) {
    switch (utf8proc_category(static_cast<utf8proc_int32_t>(codice))) {
        case UTF8PROC_CATEGORY_LU:
        case UTF8PROC_CATEGORY_LL:
        case UTF8PROC_CATEGORY_LT:
        case UTF8PROC_CATEGORY_LM:
        case UTF8PROC_CATEGORY_LO: return true;
        default: return false;
    }
}

namespace {
// `cambio` maps one code point to one, but the byte length can change: ı (two bytes) becomes I
// (one).
template <typename Cambio>
std::string conOgniCodice(const std::string& testo, Cambio cambio) {
    std::string fuori;
    for (std::size_t i = 0; i < testo.size();) {
        int quanti = 1;
        unsigned codice = codiceIn(testo.data() + i, testo.size() - i, quanti);
        utf8proc_uint8_t byte[4];
        // Zero sends a stray byte to the verbatim copy below; encoded, a lone E9 would turn into
        // C3 A9.
        auto scritti =
            quanti > 1 || codice < 0x80
                ? utf8proc_encode_char(cambio(static_cast<utf8proc_int32_t>(codice)), byte)
                : 0;
        if (scritti > 0) {
            fuori.append(reinterpret_cast<const char*>(byte), static_cast<std::size_t>(scritti));
        } else {
            fuori.append(testo, i, static_cast<std::size_t>(quanti));
        }
        i += static_cast<std::size_t>(quanti);
    }
    return fuori;
}
}  // namespace

std::string inMaiuscolo(const std::string& testo) { return conOgniCodice(testo, utf8proc_toupper); }

std::string inMinuscolo(const std::string& testo) { return conOgniCodice(testo, utf8proc_tolower); }

std::string composta(const std::string& testo) {
    utf8proc_uint8_t* nfc = utf8proc_NFC(reinterpret_cast<const utf8proc_uint8_t*>(testo.c_str()));
    if (nfc == nullptr) return testo;  // not UTF-8: as it is
    std::string risultato(reinterpret_cast<char*>(nfc));
    // utf8proc_NFC allocates its result with malloc and leaves it to the caller, hence the copy
    // first and then free.
    std::free(nfc);
    return risultato;
}
