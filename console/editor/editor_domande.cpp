// F2, F4 and F9, as the console the program was first written for has them:
// each asks on the row below the line, F2 and F4 for a character (copy the
// previous line, or delete the line, up to it), F9 for the number of an
// earlier line (0 the oldest, as F7 numbers them). Esc, or a key that is no
// answer, closes the question and does nothing.
#include <algorithm>

#include "editor_riga.h"
#include "grafemi.h"
#include "tasti_terminale.h"

namespace {
constexpr std::size_t CIFRE_MASSIME = 4;  // more lines are never kept

template <typename Domanda>
const char* testoDi(Domanda quale) {
    switch (quale) {
        case Domanda::CopiaFino: return "Copia fino al carattere: ";
        case Domanda::CancellaFino: return "Cancella fino al carattere: ";
        default: return "Numero della riga: ";
    }
}
}  // namespace

void EditorRiga::apriDomanda(Domanda quale) {
    modo = InDomanda{quale, "", 0};
    disegnaDomanda();
}

// The question on the row below the line's end; the cursor after it.
void EditorRiga::disegnaDomanda() {
    InDomanda& d = *domanda();
    // Within one row with room for the number, so that the cursor stays on it.
    std::string testo = testoDi(d.quale);
    int posto = std::max(vista.colonne() - 1 - static_cast<int>(CIFRE_MASSIME), 0);
    testo.resize(std::min(testo.size(), static_cast<std::size_t>(posto)));
    testo += d.risposta;
    vista.rigaSotto(linea, testo);
    d.celle = vista.colonnaCursore();
}

// The question's row covered with spaces, the cursor back on the line.
void EditorRiga::chiudiDomanda() {
    int celle = domanda()->celle;
    modo = InModifica{};
    vista.pulisciRiga(celle);
    vaiAlCarattere(linea.cursore());
}

// Where the first `c` after the cursor stands in `caratteri`, or the
// cursor's own place when there is none.
std::size_t EditorRiga::fino(const std::vector<std::string>& caratteri,
                             const std::string& c) const {
    for (std::size_t i = linea.cursore() + 1; i < caratteri.size(); ++i) {
        if (caratteri[i] == c) return i;
    }
    return linea.cursore();
}

void EditorRiga::tastoInDomanda(const Pressione& p, Chiave k) {
    InDomanda& d = *domanda();
    Domanda quale = d.quale;
    Comando comando = comandoNelModo(mappaDomanda(), p, k, tasti);
    std::string c =
        stampabile(p) ? std::string(p.testo, static_cast<std::size_t>(p.byteTesto)) : "";
    if (quale == Domanda::Numero) {
        if (c.size() == 1 && c[0] >= '0' && c[0] <= '9') {
            if (d.risposta.size() < CIFRE_MASSIME && vista.colonnaCursore() < vista.colonne() - 1) {
                d.risposta += c;
                vista.scriviSullaRiga(c);
                d.celle = std::max(d.celle, vista.colonnaCursore());
            }
            return;
        }
        if (comando == Comando::BackwardDeleteChar) {
            if (!d.risposta.empty()) {
                d.risposta.pop_back();
                vista.togliDallaRiga();
            }
            return;
        }
    }
    std::string risposta = d.risposta;
    chiudiDomanda();  // `d` is gone from here on
    if (quale == Domanda::Numero && comando == Comando::AcceptLine && !risposta.empty()) {
        std::size_t numero = std::stoul(risposta);
        int voce = cammino.voceDellaLista(numero);
        if (voce != CamminoCronologia::NESSUNA) vaiAllaVoce(voce, true);  // as F7 lists it
        return;
    }
    if (c.empty()) return;
    if (quale == Domanda::CopiaFino && !cammino.vuota()) {
        dallaRigaPrecedente(fino(grafemi(cammino.entrata(0)), c));
    } else if (quale == Domanda::CancellaFino) {
        std::vector<std::string> caratteri;
        for (std::size_t i = 0; i < linea.lunghezza(); ++i)
            caratteri.push_back(linea[i].byte);
        std::size_t dove = fino(caratteri, c);
        if (dove > linea.cursore())
            cambia(linea.cursore(), dove - linea.cursore(), {}, linea.cursore());
    }
}
