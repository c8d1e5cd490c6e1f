// vi mode's changes: d, c and y over a motion, p and P, the way into and
// out of insert mode, R's Backspace, and what . repeats.
#include <algorithm>
#include <cctype>

#include "editor_riga.h"
#include "grafemi.h"
#include "moti_vi.h"
#include "tasti_vi.h"

using namespace tastiVi;

// d, c or y over what lies between the cursor and `dove`; with no motion
// key (dd, cc, yy), the whole line.
void EditorRiga::applicaOperatore(std::size_t dove, bool incluso, char tastoMoto, int volte) {
    Comando operatore = vi.operatore;
    bool tutta = tastoMoto == 0;
    vi.operatore = Comando::Nessuno;
    std::size_t cur = linea.cursore();
    std::size_t lunghezza = linea.lunghezza();
    // cw and cW change to the end of the word they start in, as vi has it;
    // on a blank, that blank alone.
    if (operatore == Comando::ViChangeTo && (tastoMoto == 'w' || tastoMoto == 'W') &&
        cur < lunghezza) {
        bool grande = tastoMoto == 'W';
        motiVi::Classe c = motiVi::classe(linea, cur, grande);
        dove = cur;
        if (c != motiVi::Classe::Vuoto) {
            while (dove + 1 < lunghezza && motiVi::classe(linea, dove + 1, grande) == c)
                ++dove;
            dove = motiVi::fineParola(linea, dove, lunghezza, grande, volte - 1);
        }
        incluso = true;
    }
    std::size_t da = tutta ? 0 : std::min(cur, dove);
    std::size_t a =
        tutta ? lunghezza : std::min(std::max(cur, dove) + (incluso ? 1 : 0), lunghezza);
    if (operatore == Comando::ViYankTo) {
        // No change, but what . repeats, as in readline.
        if (a > da) tagliato.aggiungi(linea.pezzo(da, a), false, true);
        finisciComandoVi(true);
        return;
    }
    linea.apriGruppo();
    if (tutta) linea.azzeraOltre();
    if (a > da) tagliaVi(da, a);
    if (operatore == Comando::ViChangeTo) {
        entraInserimento();
        return;
    }
    fermaSullaRiga();
    finisciComandoVi(true);
}

void EditorRiga::tagliaVi(std::size_t da, std::size_t a, bool tieni) {
    if (tieni && a > da) tagliato.aggiungi(linea.pezzo(da, a), false, true);
    cambia(da, a - da, {}, da);
}

// p after the cursor, P before it, `volte` times; the cursor on the last
// character put. False where there was nothing to put.
bool EditorRiga::mettiVi(bool prima, int volte) {
    const std::vector<Carattere>& tenuto = tagliato.contenuto();
    if (tenuto.empty()) return false;
    std::size_t dove = linea.cursore();
    if (!prima && linea.lunghezza() > 0) ++dove;
    std::vector<Carattere> pezzo;
    for (int i = 0; i < volte && pezzo.size() + linea.lunghezza() < CAPIENZA; ++i)
        pezzo.insert(pezzo.end(), tenuto.begin(), tenuto.end());
    pezzo.resize(std::min(pezzo.size(), CAPIENZA - std::min(linea.lunghezza(), CAPIENZA)));
    if (pezzo.empty()) return false;
    cambia(dove, 0, pezzo, dove + pezzo.size() - 1);
    return true;
}

void EditorRiga::entraInserimento(bool sostituendo) {
    linea.apriGruppo();
    vi.comandi = false;
    vi.sostituendo = sostituendo;
    vi.sotto.clear();
}

// Esc in insert mode: back to command mode, on the character before.
// As readline has it, the line as it stands at the first Esc is where undo
// and U stop: the typing before it is no change to take back.
void EditorRiga::tornaAiComandi() {
    vi.comandi = true;
    vi.sostituendo = false;
    if (linea.cursore() > 0) vaiAlCarattere(linea.sposta(linea.cursore() - 1));
    finisciComandoVi(true);
    if (vi.primoInserimento) linea.dimenticaPassi();
    vi.primoInserimento = false;
}

void EditorRiga::fermaSullaRiga() {
    if (linea.lunghezza() > 0 && linea.cursore() >= linea.lunghezza())
        vaiAlCarattere(linea.sposta(linea.lunghezza() - 1));
}

// Backspace while R types over: the character covered comes back.
void EditorRiga::sostituzioneIndietro() {
    if (vi.sotto.empty()) return;
    std::string sotto = vi.sotto.back();
    vi.sotto.pop_back();
    std::size_t cur = linea.cursore();
    if (sotto.empty()) {
        cambia(cur - 1, 1, {}, cur - 1);
    } else {
        cambia(cur - 1, 1, {Carattere{sotto}}, cur - 1);
    }
}

// A command is over. Its keys are what . repeats where it changed the line;
// one that goes on to insert mode is over at Esc.
void EditorRiga::finisciComandoVi(bool modifica) {
    if (!vi.comandi) return;  // inserting: the change goes on to Esc
    linea.chiudiGruppo(true);
    if (modifica && !vi.ripetendo && !vi.tasti.empty()) {
        std::size_t cifre = 0;
        int conto = 0;
        while (cifre < vi.tasti.size()) {
            char c = carattereDi(vi.tasti[cifre]);
            if (c < '0' || c > '9' || (c == '0' && cifre == 0)) break;
            conto = std::min(conto * 10 + (c - '0'), CONTO_MASSIMO);
            ++cifre;
        }
        viRicordi.ultimaModifica.assign(vi.tasti.begin() + static_cast<std::ptrdiff_t>(cifre),
                                        vi.tasti.end());
        viRicordi.contoModifica = conto;
        char primo =
            viRicordi.ultimaModifica.empty() ? 0 : carattereDi(viRicordi.ultimaModifica[0]);
        viRicordi.modificaInserisce = primo == 'i' || primo == 'a' || primo == 'I' || primo == 'A';
    }
    vi.tasti.clear();
}

// . : the last change again, with the count given or its own; what i, a, I
// or A typed, typed `count` times.
void EditorRiga::ripetiVi(int volte, bool contato) {
    vi.tasti.clear();
    if (viRicordi.ultimaModifica.empty()) return;
    std::vector<Pressione> tasti = viRicordi.ultimaModifica;
    int conto = contato ? volte : viRicordi.contoModifica;
    vi.ripetendo = true;
    std::string scarto;
    auto premi = [&](const Pressione& p) { tastoVi(p, chiaveDi(p), scarto); };
    if (viRicordi.modificaInserisce && tasti.size() <= 2) {
        premi(tasti.front());  // nothing was typed: as readline, inserting again
    } else if (viRicordi.modificaInserisce) {
        premi(tasti.front());
        for (int i = 0; i < std::max(conto, 1); ++i) {
            for (std::size_t k = 1; k + 1 < tasti.size(); ++k)
                premi(tasti[k]);
        }
        premi(tasti.back());
    } else {
        if (conto > 0) {
            for (char c : std::to_string(conto))
                premi(premuto(c));
        }
        for (const Pressione& p : tasti)
            premi(p);
    }
    vi.ripetendo = false;
    vi.tasti.clear();
}
