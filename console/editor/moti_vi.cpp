/*
 * Works out where a vi motion lands and hands back an index, keeping no state between calls. The
 * word motions walk over runs of characters that `classe` puts together, `volte` times, and stop
 * early where the line or the range ends. The character search compares whole clusters instead,
 * and fails altogether if one of its repeats finds nothing.
 */
#include "moti_vi.h"

#include "grafemi.h"

namespace motiVi {

Classe classe(const Linea& l, std::size_t i, bool grande) {
    if (i >= l.lunghezza()) return Classe::Vuoto;  // the blank after the end
    const std::string& c = l[i].byte;
    if (c == " " || c == "\t") return Classe::Vuoto;
    if (grande) return Classe::Parola;
    int quanti = 1;
    unsigned codice = codiceIn(c.data(), c.size(), quanti);
    bool cifra = codice >= '0' && codice <= '9';
    return cifra || codice == '_' || letteraUnicode(codice) ? Classe::Parola : Classe::Segno;
}

// Leaves the run it stands on, then the blanks after it: "foo.bar" from 0 gives 3, and 4 with
// `volte` 2. The result can be `fine` itself, when the last run reaches it.
std::size_t parolaDopo(const Linea& l, std::size_t da, std::size_t fine, bool grande, int volte) {
    std::size_t p = da;
    for (; volte > 0 && p + 1 < fine; --volte) {
        Classe c = classe(l, p, grande);
        if (c != Classe::Vuoto) {
            while (p < fine && classe(l, p, grande) == c)
                ++p;
        }
        while (p < fine && classe(l, p, grande) == Classe::Vuoto)
            ++p;
    }
    return p;
}

std::size_t fineParola(const Linea& l, std::size_t da, std::size_t fine, bool grande, int volte) {
    std::size_t p = da;
    for (; volte > 0 && p + 1 < fine; --volte) {
        // One step first, so that a motion starting on a word's end goes on to the next: "foo bar"
        // from 2 gives 6.
        ++p;
        while (p + 1 < fine && classe(l, p, grande) == Classe::Vuoto)
            ++p;
        Classe c = classe(l, p, grande);
        while (p + 1 < fine && classe(l, p + 1, grande) == c)
            ++p;
    }
    return p;
}

std::size_t parolaPrima(const Linea& l, std::size_t da, bool grande, int volte) {
    std::size_t p = da;
    for (; volte > 0 && p > 0; --volte) {
        --p;
        while (p > 0 && classe(l, p, grande) == Classe::Vuoto)
            --p;
        // Looks one character ahead of `p`, so it stops on the run's first character and not
        // before it.
        Classe c = classe(l, p, grande);
        while (p > 0 && classe(l, p - 1, grande) == c)
            --p;
    }
    return p;
}

std::size_t primoVisibile(const Linea& l) {
    std::size_t p = 0;
    while (p < l.lunghezza() && classe(l, p, true) == Classe::Vuoto)
        ++p;
    return p;
}

// `dove` is written only on success. In "a.b.c" from 0, the second "." is at 3: f lands there, t
// on 2.
bool cercaCarattere(const Linea& l, std::size_t da, char tipo, const std::string& c, int volte,
                    std::size_t& dove) {
    bool avanti = tipo == 'f' || tipo == 't';
    std::size_t p = da;
    for (; volte > 0; --volte) {
        bool trovato = false;
        if (avanti) {
            for (std::size_t i = p + 1; i < l.lunghezza(); ++i) {
                if (l[i].byte == c) {
                    p = i;
                    trovato = true;
                    break;
                }
            }
        } else {
            // `i` stays one above the character looked at, since an unsigned index cannot go below
            // 0 to end the loop.
            for (std::size_t i = p; i > 0; --i) {
                if (l[i - 1].byte == c) {
                    p = i - 1;
                    trovato = true;
                    break;
                }
            }
        }
        if (!trovato) return false;
    }
    // t and T land next to the character, on this side of it.
    if (tipo == 't') --p;
    if (tipo == 'T') ++p;
    dove = p;
    return true;
}

}  // namespace motiVi
