// Finding what a search typed in a line: smart case, whole characters.
#include "cerca_testo.h"

#include "grafemi.h"

namespace {

bool senzaMaiuscole(const std::string& schema) { return inMinuscolo(schema) == schema; }

// True when `schema` stands at byte `da` of `linea`, character by
// character, each compared in lower case when `ignora`.
bool coincideA(const std::string& linea, const std::string& schema, std::size_t da, bool ignora) {
    if (!ignora) return linea.compare(da, schema.size(), schema) == 0;
    std::size_t i = da;
    for (std::size_t j = 0; j < schema.size();) {
        if (i >= linea.size()) return false;
        int inLinea = 1;
        int inSchema = 1;
        codiceIn(linea.data() + i, linea.size() - i, inLinea);
        codiceIn(schema.data() + j, schema.size() - j, inSchema);
        std::string a = linea.substr(i, static_cast<std::size_t>(inLinea));
        std::string b = schema.substr(j, static_cast<std::size_t>(inSchema));
        if (a != b && inMinuscolo(a) != b) return false;
        i += static_cast<std::size_t>(inLinea);
        j += static_cast<std::size_t>(inSchema);
    }
    return true;
}

// A place where a character starts (not inside one's UTF-8 bytes).
bool inizioDiCarattere(const std::string& linea, std::size_t i) {
    return i >= linea.size() || (static_cast<unsigned char>(linea[i]) & 0xC0) != 0x80;
}

}  // namespace

std::size_t trovaNellaRiga(const std::string& linea, const std::string& schema, std::size_t da,
                           bool indietro) {
    bool ignora = senzaMaiuscole(schema);
    if (indietro) {
        for (std::size_t i = da < linea.size() ? da + 1 : linea.size() + 1; i-- > 0;) {
            if (inizioDiCarattere(linea, i) && coincideA(linea, schema, i, ignora)) return i;
        }
        return std::string::npos;
    }
    for (std::size_t i = da; i <= linea.size(); ++i) {
        if (inizioDiCarattere(linea, i) && coincideA(linea, schema, i, ignora)) return i;
    }
    return std::string::npos;
}

bool iniziaConSchema(const std::string& linea, const std::string& schema) {
    return coincideA(linea, schema, 0, senzaMaiuscole(schema));
}
