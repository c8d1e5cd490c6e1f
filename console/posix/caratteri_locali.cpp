#include "caratteri_locali.h"

#include <iconv.h>
#include <langinfo.h>

#include <cerrno>
#include <clocale>

#include "grafemi.h"

namespace caratteriLocali {

namespace {

iconv_t entrata = nullptr;  // the locale's charset to UTF-8
iconv_t uscita = nullptr;   // UTF-8 to it
bool attiva = false;

// iconv_open's answer where it cannot convert.
bool fallito(iconv_t c) {
    return c == reinterpret_cast<iconv_t>(-1);  // NOLINT(performance-no-int-to-ptr): its own value
}
std::string codifica;
std::string aperti;                        // bytes typed of a character not yet whole
std::string sospesi;                       // UTF-8 bytes of a character cut at the end of a write
std::string linee, entraLinee, esciLinee;  // acsc, smacs, rmacs

const char* const SOSTITUTO = "\xef\xbf\xbd";  // U+FFFD

// The box-drawing characters of F7's frame, by the VT100 line-drawing
// character that stands for each, and what stands for it in plain ASCII.
struct Linea {
    unsigned codice;
    char vt100;
    char ascii;
};
constexpr Linea LINEE[] = {{0x250C, 'l', '+'}, {0x2510, 'k', '+'}, {0x2514, 'm', '+'},
                           {0x2518, 'j', '+'}, {0x2500, 'q', '-'}, {0x2502, 'x', '|'}};

// A character the charset has not: a line of the frame in the terminal's
// line-drawing set, or in ASCII; anything else as '?', once per column.
void senzaUguale(unsigned codice, std::string& fuori) {
    for (const Linea& l : LINEE) {
        if (l.codice != codice) continue;
        // acsc is pairs: a VT100 character, then this terminal's for it.
        std::size_t dove = std::string::npos;
        for (std::size_t i = 0; i + 1 < linee.size() && dove == std::string::npos; i += 2) {
            if (linee[i] == l.vt100) dove = i;
        }
        if (dove != std::string::npos && !entraLinee.empty() && !esciLinee.empty()) {
            fuori += entraLinee;
            fuori += linee[dove + 1];
            fuori += esciLinee;
        } else {
            fuori += l.ascii;
        }
        return;
    }
    int colonne = larghezzaCodice(codice);
    fuori.append(static_cast<std::size_t>(colonne > 0 ? colonne : 0), '?');
}

}  // namespace

bool apri(const std::string& acsc, const std::string& smacs, const std::string& rmacs) {
    linee = acsc;
    entraLinee = smacs;
    esciLinee = rmacs;
    if (std::setlocale(LC_CTYPE, "") != nullptr) codifica = nl_langinfo(CODESET);
    std::setlocale(LC_CTYPE, "C");
    if (codifica.empty() || codifica == "UTF-8" || codifica == "utf8" ||
        codifica == "ANSI_X3.4-1968")
        return false;
    entrata = iconv_open("UTF-8", codifica.c_str());
    uscita = iconv_open(codifica.c_str(), "UTF-8");
    attiva = !fallito(entrata) && !fallito(uscita);
    return attiva;
}

bool attivi() { return attiva; }

const std::string& nome() { return codifica; }

void versoUtf8(unsigned char byte, std::string& fuori) {
    aperti += static_cast<char>(byte);
    while (!aperti.empty()) {
        char convertiti[16];
        char* in = &aperti[0];
        std::size_t restano = aperti.size();
        char* out = convertiti;
        std::size_t spazio = sizeof convertiti;
        std::size_t esito = iconv(entrata, &in, &restano, &out, &spazio);
        std::string uno(convertiti, static_cast<std::size_t>(out - convertiti));
        // C1 controls (Latin-1's 0x80 to 0x9F) are no characters to type either.
        if (uno.size() == 2 && static_cast<unsigned char>(uno[0]) == 0xC2 &&
            static_cast<unsigned char>(uno[1]) < 0xA0)
            uno = SOSTITUTO;
        fuori += uno;
        if (esito != static_cast<std::size_t>(-1)) {
            aperti.clear();
            return;
        }
        if (errno == EINVAL) {  // a character not yet whole: its next byte
            aperti.erase(0, aperti.size() - restano);
            return;
        }
        // No character of the charset: U+FFFD for its first byte, which a
        // name refuses; the bytes after it start afresh.
        aperti.erase(0, aperti.size() - restano);
        if (!aperti.empty()) aperti.erase(0, 1);
        fuori += SOSTITUTO;
        iconv(entrata, nullptr, nullptr, nullptr, nullptr);
    }
}

void dalUtf8(const char* dati, std::size_t quanti, std::string& fuori, bool aParte) {
    // Bytes written apart from the stream (a way out prepared ahead) keep
    // out of what a write left cut.
    std::string tenuti;
    if (aParte) tenuti.swap(sospesi);
    std::string testo = sospesi + std::string(dati, quanti);
    sospesi.clear();
    std::size_t i = 0;
    while (i < testo.size()) {
        char convertiti[256];
        char* in = &testo[i];
        std::size_t restano = testo.size() - i;
        char* out = convertiti;
        std::size_t spazio = sizeof convertiti;
        std::size_t esito = iconv(uscita, &in, &restano, &out, &spazio);
        fuori.append(convertiti, static_cast<std::size_t>(out - convertiti));
        i = testo.size() - restano;
        if (esito != static_cast<std::size_t>(-1) || errno == E2BIG) continue;
        if (errno == EINVAL && !aParte) {  // cut at the end: the rest comes with the next write
            sospesi = testo.substr(i);
            return;
        }
        // A character the charset cannot show (or bytes that are no UTF-8).
        int letti = 1;
        unsigned codice = codiceIn(testo.data() + i, testo.size() - i, letti);
        senzaUguale(codice, fuori);
        i += static_cast<std::size_t>(letti > 0 ? letti : 1);
        iconv(uscita, nullptr, nullptr, nullptr, nullptr);
    }
    if (aParte) sospesi.swap(tenuti);
}

}  // namespace caratteriLocali
