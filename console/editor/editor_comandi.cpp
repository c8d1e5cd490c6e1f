// The line editor's further keys: those readline's users reach for (Ctrl-P
// and Ctrl-N, Alt-< and Alt->, Ctrl-T, Alt-U, Alt-L and Alt-C, Ctrl-Delete,
// undo with Ctrl-_ or Ctrl-X Ctrl-U) and the recall keys of the console the
// program was first written for (F1 to F5, F7 to F9, PgUp, PgDn, Alt-F7,
// Ctrl-Home, Ctrl-End; F2, F4 and F9 in editor_domande.cpp). Each changes
// the line through cambia, so that the screen follows it as for any other
// key.
#include <algorithm>

#include "cerca_testo.h"
#include "editor_riga.h"
#include "grafemi.h"

namespace {
constexpr char ESTESO = static_cast<char>(0xE0);
constexpr char FUNZIONE = 0x00;
}  // namespace

void EditorRiga::annulla() {
    int vecchiaFine = vista.fine(linea);
    if (linea.annulla()) scriviDa(0, vecchiaFine);
}

void EditorRiga::trasponi() {
    // As readline: the characters either side of the cursor change places,
    // and the cursor moves on; at the end, the last two.
    if (linea.lunghezza() < 2 || linea.cursore() == 0) return;
    std::size_t a =
        linea.cursore() == linea.lunghezza() ? linea.cursore() - 2 : linea.cursore() - 1;
    std::vector<Carattere> scambiati = {linea[a + 1], linea[a]};
    cambia(a, 2, scambiati, a + 2);
}

void EditorRiga::cambiaParola(char come) {
    std::size_t fine = linea.parolaDopo();
    if (fine == linea.cursore()) return;
    std::vector<Carattere> nuovi;
    bool prima = true;
    for (std::size_t i = linea.cursore(); i < fine; ++i) {
        const std::string& c = linea[i].byte;
        bool maiuscola = come == 'u' || (come == 'c' && prima && linea.diParola(i));
        if (linea.diParola(i)) prima = false;
        nuovi.push_back(Carattere{maiuscola ? inMaiuscolo(c) : inMinuscolo(c)});
    }
    cambia(linea.cursore(), fine - linea.cursore(), nuovi, fine);
}

void EditorRiga::dallaRigaPrecedente(std::size_t fino) {
    if (cammino.vuota()) return;
    std::vector<std::string> modello = grafemi(cammino.entrata(0));
    fino = std::min(fino, modello.size());
    if (linea.cursore() >= fino) return;
    std::vector<Carattere> nuovi;
    for (std::size_t i = linea.cursore(); i < fino; ++i)
        nuovi.push_back(Carattere{modello[i]});
    // Over what is typed there, as the console copies from its template.
    std::size_t sotto = std::min(linea.lunghezza() - linea.cursore(), nuovi.size());
    if (linea.lunghezza() - sotto + nuovi.size() > CAPIENZA) return;
    cambia(linea.cursore(), sotto, nuovi, fino);
}

void EditorRiga::cercaPerInizio() {
    if (cammino.vuota()) return;
    if (ultimo != Seguito::CercaInizio) inizioCercato = linea.primaDelCursore();
    std::size_t lunghezza = linea.cursore();
    int quante = cammino.piuVecchia() + 1;
    // The older lines that start so, one after another, round again past
    // the oldest.
    for (int passo = 1; passo <= quante; ++passo) {
        int prova = (cammino.voce() + passo) % quante;
        if (!iniziaConSchema(cammino.entrata(prova), inizioCercato)) continue;
        vaiAllaVoce(prova, true);  // the line as it was entered
        vaiAlCarattere(linea.sposta(lunghezza));
        break;
    }
    seguito = Seguito::CercaInizio;
}

bool EditorRiga::tastoEsteso(const Pressione& p) {
    bool ctrl = (p.modifica & MODIFICA_CTRL) != 0;
    bool alt = (p.modifica & MODIFICA_ALT) != 0;
    if (p.codici[0] == ESTESO) {
        switch (p.codici[1]) {
            case 0x47:  // Ctrl-Home: deletes to the start
                if (!ctrl) return false;
                taglia(0, linea.cursore());
                return true;
            case 0x4F:  // Ctrl-End: deletes to the end
                if (!ctrl) return false;
                taglia(linea.cursore(), linea.lunghezza());
                return true;
            case 0x53:  // Ctrl-Delete: deletes to the end of the word
                if (!ctrl) return false;
                taglia(linea.cursore(), linea.parolaDopo());
                return true;
            case 0x49: vaiAllaVoce(cammino.piuVecchia()); return true;  // PgUp: the oldest line
            case 0x51: vaiAllaVoce(-1); return true;  // PgDn: the newest, the line being typed
            default: return false;
        }
    }
    if (p.codici[0] != FUNZIONE) return false;
    switch (p.codici[1]) {
        case 0x3B: dallaRigaPrecedente(linea.cursore() + 1); return true;  // F1: one character
        case 0x3D: dallaRigaPrecedente(linea.lunghezza() + CAPIENZA); return true;  // F3: the rest
        case 0x3C:  // F2: copies the line before up to a character
            if (!cammino.vuota()) apriDomanda(Domanda::CopiaFino);
            return true;
        case 0x3E: apriDomanda(Domanda::CancellaFino); return true;  // F4: deletes up to one
        case 0x43:  // F9: an earlier line by its number
            if (!cammino.vuota()) apriDomanda(Domanda::Numero);
            return true;
        case 0x3F: cronologiaVerso(1); return true;  // F5: the line before
        case 0x42: cercaPerInizio(); return true;    // F8: lines that start so
        case 0x41:
            if (alt) {  // Alt-F7: the history emptied
                cammino.svuota();
            } else {  // F7: the list to pick from
                apriScelta();
            }
            return true;
        default: return false;
    }
}

bool EditorRiga::tastoAlt(const Pressione& p) {
    switch (p.conAlt) {
        case 'u':
        case 'U': cambiaParola('u'); return true;
        case 'l':
        case 'L': cambiaParola('l'); return true;
        case 'c':
        case 'C': cambiaParola('c'); return true;
        case '<': vaiAllaVoce(cammino.piuVecchia()); return true;
        case '>': vaiAllaVoce(-1); return true;
        default: return false;
    }
}

bool EditorRiga::tastoCtrl(const Pressione& p) {
    if (p.quanti != 1 || p.byteTesto != 1) return false;
    switch (p.codici[0]) {
        case 16: cronologiaVerso(1); return true;        // Ctrl-P
        case 14: cronologiaVerso(-1); return true;       // Ctrl-N
        case 20: trasponi(); return true;                // Ctrl-T
        case 31: annulla(); return true;                 // Ctrl-_
        case 24: seguito = Seguito::CtrlX; return true;  // Ctrl-X, then a key
        case 18: iniziaRicerca(true); return true;       // Ctrl-R
        case 19: iniziaRicerca(false); return true;      // Ctrl-S
        default: return false;
    }
}
