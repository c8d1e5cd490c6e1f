// The line's display: its layout over the window's rows, the terminal's
// cursor, and what is written to keep the screen equal to the line.
//
// The tail of a line that got shorter is covered with spaces rather than
// erased, so that it keeps the current colours on every terminal. The line
// is a row of grapheme clusters, each written whole, so that a terminal
// draws a letter and its accents in one cell; a cluster that starts with a
// mark of its own (an accent typed first) is drawn on a no-break space, so
// that it takes a cell of its own and nothing is ever drawn over the
// prompt.
#include "vista_riga.h"

#include <algorithm>

#include "grafemi.h"
#include "larghezze.h"
#include "terminale.h"

namespace {

constexpr char SPAZIO_UNITO[] = "\xc2\xa0";  // U+00A0, the base of a lone mark

// The widths of the code points of a cluster, in order; a cluster that
// starts with a code point of no width gets a one-cell base first.
std::vector<int> larghezzeDi(const std::string& grafema) {
    std::vector<int> larghezze = larghezzeDelGrafema(grafema);
    if (!larghezze.empty() && larghezze[0] == 0) larghezze.insert(larghezze.begin(), 1);
    return larghezze;
}

bool senzaBase(const std::string& grafema) {
    int quanti = 1;
    return larghezzaCodice(codiceIn(grafema.data(), grafema.size(), quanti)) == 0;
}

void sequenza(std::string& fuori, int n, char finale) {
    fuori += "\x1b[";
    if (n != 1) fuori += std::to_string(n);
    fuori += finale;
}

}  // namespace

void VistaRiga::inizia(const std::string& prompt, int colonne, bool eco, const Linea& linea) {
    conEco = eco;
    larghezza = std::max(colonne, 2);
    nuovoPrompt(prompt, linea);
}

void VistaRiga::nuovoPrompt(const std::string& prompt, const Linea& linea) {
    promptMostrato = prompt;
    misuraPrompt();
    cursoreDopoIlPrompt();
    disponi(linea);
}

void VistaRiga::nuoveColonne(int colonne, const Linea& linea) {
    // Terminals differ on what a resize does to the rows already drawn
    // (xterm keeps them, tmux and VTE reflow them): the whole screen is
    // drawn again, and the line with ridisegnaDopoIlPrompt.
    larghezza = std::max(colonne, 2);
    misuraPrompt();
    disponi(linea);
}

void VistaRiga::misuraPrompt() {
    int dopoPrompt = cellaDopo(promptMostrato, larghezza);
    inizioRiga = dopoPrompt % larghezza;
    // The prompt filled its last row: the terminal waits to wrap.
    promptAlMargine = dopoPrompt > 0 && inizioRiga == 0;
}

void VistaRiga::cursoreDopoIlPrompt() {
    pendente = promptAlMargine;
    cursRiga = pendente ? -1 : 0;
    cursColonna = pendente ? larghezza - 1 : inizioRiga;
    righe = pendente ? 0 : 1;
}

int VistaRiga::larghezzaTab(int colonna) const {
    return std::min(8 - colonna % 8, larghezza - colonna);
}

void VistaRiga::disponi(const Linea& linea, std::size_t da) {
    // The characters before `da` have not changed, and neither has their place.
    if (da >= inizio.size()) da = 0;
    inizio.resize(linea.lunghezza() + 1);
    cella.resize(linea.lunghezza());
    int posizione = da == 0 ? inizioRiga : inizio[da];
    for (std::size_t i = da; i < linea.lunghezza(); ++i) {
        inizio[i] = posizione;
        if (linea[i].byte == "\t") {
            cella[i] = posizione;
            posizione += larghezzaTab(posizione % larghezza);
            continue;
        }
        bool primo = true;
        for (int w : larghezzeDi(linea[i].byte)) {
            // A wide character that does not fit in the row goes to the next.
            if (w == 2 && posizione % larghezza == larghezza - 1) ++posizione;
            if (primo) cella[i] = posizione;
            primo = false;
            posizione += w;
        }
    }
    inizio[linea.lunghezza()] = posizione;
}

void VistaRiga::rendi(const Linea& linea, std::size_t i, Modo modo, std::string& testo) const {
    const Carattere& c = linea[i];
    if (modo == Modo::Tutto && cella[i] != inizio[i]) testo += ' ';
    if (c.byte == "\t") {
        int w = larghezzaTab(inizio[i] % larghezza);
        if (modo == Modo::TabulazioneVera && inizio[i] % larghezza + w < larghezza) {
            testo += '\t';
        } else {
            testo.append(static_cast<std::size_t>(w), ' ');
        }
        return;
    }
    std::vector<int> larghezze = larghezzeDi(c.byte);
    std::size_t j = 0;  // into larghezze
    int posizione = cella[i];
    if (senzaBase(c.byte)) {
        testo += SPAZIO_UNITO;
        posizione += larghezze[j++];
    }
    for (std::size_t k = 0; k < c.byte.size(); ++j) {
        int w = larghezze[j];
        // A wide character inside the cluster that the terminal will push
        // to the next row: the cell it leaves is covered first.
        if (posizione != cella[i] && w == 2 && posizione % larghezza == larghezza - 1) {
            if (modo == Modo::Tutto) testo += ' ';
            ++posizione;
        }
        int quanti = 1;
        codiceIn(c.byte.data() + k, c.byte.size() - k, quanti);
        testo.append(c.byte, k, static_cast<std::size_t>(quanti));
        k += static_cast<std::size_t>(quanti);
        posizione += w;
    }
}

void VistaRiga::scriviTesto(const std::string& testo, int da, int a) {
    if (testo.empty()) return;
    if (conEco) *fuori += testo;
    if (a > da) cursoreDopoLaScrittura(a);
}

void VistaRiga::cursoreDopoLaScrittura(int fine) {
    if (fine % larghezza == 0) {
        pendente = true;
        cursRiga = fine / larghezza - 1;
        cursColonna = larghezza - 1;
    } else {
        pendente = false;
        cursRiga = fine / larghezza;
        cursColonna = fine % larghezza;
    }
    righe = std::max(righe, (fine - 1) / larghezza + 1);
}

void VistaRiga::vaiA(int lineare) {
    // Rows above row 0 (a prompt that wraps) count down from -1.
    int r = lineare >= 0 ? lineare / larghezza : -((larghezza - 1 - lineare) / larghezza);
    int c = lineare - r * larghezza;
    std::string mossa;
    if (pendente) {
        if (lineare == (cursRiga + 1) * larghezza) return;
        mossa += '\r';
        cursColonna = 0;
        pendente = false;
    }
    if (r < cursRiga) sequenza(mossa, cursRiga - r, 'A');
    if (r > cursRiga) sequenza(mossa, r - cursRiga, 'B');
    cursRiga = r;
    if (c != cursColonna) {
        if (c == 0) {
            mossa += '\r';
        } else if (c == cursColonna - 1) {
            mossa += '\b';
        } else if (c < cursColonna) {
            sequenza(mossa, cursColonna - c, 'D');
        } else {
            sequenza(mossa, c - cursColonna, 'C');
        }
        cursColonna = c;
    }
    if (conEco) *fuori += mossa;
}

void VistaRiga::vaiAlCarattere(const Linea& linea, std::size_t k, bool sulGlifo) {
    int dove = sulGlifo && k < linea.lunghezza() ? cella[k] : inizio[k];
    bool allaFine = k == linea.lunghezza();
    if (allaFine && k == 0 && promptAlMargine && dove == 0) {
        // An empty line after a prompt that fills its row: the cursor
        // waits to wrap after the prompt, as drawn from nothing.
        if (pendente && cursRiga == -1) return;
        std::vector<std::string> delPrompt = grafemi(promptMostrato);
        const std::string ultimo = delPrompt.empty() ? std::string() : delPrompt.back();
        std::vector<int> w = larghezzeDi(ultimo);
        if (w.size() == 1 && w[0] == 1 && static_cast<unsigned char>(ultimo[0]) >= 0x20) {
            vaiA(-1);
            scriviTesto(ultimo, -1, 0);
            return;
        }
    }
    if (k > 0 && dove % larghezza == 0 && (dove / larghezza >= righe || allaFine)) {
        // That row is not on the screen yet, or the line ends with the row
        // before it: the cursor belongs after the last character, waiting
        // to wrap as after a redraw, and that character is written again to
        // get there.
        if (pendente && dove == (cursRiga + 1) * larghezza) return;
        vaiA(cella[k - 1]);
        std::string testo;
        rendi(linea, k - 1, Modo::Glifo, testo);
        scriviTesto(testo, cella[k - 1], dove);
        return;
    }
    vaiA(dove);
}

void VistaRiga::scriviDa(const Linea& linea, std::size_t k, int vecchiaFine) {
    disponi(linea, k);
    int nuovaFine = fine(linea);
    if (k < linea.lunghezza()) {
        vaiAlCarattere(linea, k, false);
        std::string testo;
        // A tab typed at the end is echoed as a tab, as the terminal would;
        // not while the terminal waits to wrap, where a tab does not wrap.
        bool soloUltimo = k + 1 == linea.lunghezza() && vecchiaFine <= inizio[k] && !pendente;
        for (std::size_t i = k; i < linea.lunghezza(); ++i)
            rendi(linea, i, soloUltimo ? Modo::TabulazioneVera : Modo::Tutto, testo);
        scriviTesto(testo, inizio[k], nuovaFine);
    }
    if (vecchiaFine > nuovaFine) {
        // What the line no longer covers is covered with spaces.
        vaiAlCarattere(linea, linea.lunghezza());
        scriviTesto(std::string(static_cast<std::size_t>(vecchiaFine - nuovaFine), ' '), nuovaFine,
                    vecchiaFine);
    }
    vaiAlCarattere(linea, linea.cursore());
}

void VistaRiga::ridisegnaDopoIlPrompt(const Linea& linea) {
    cursoreDopoIlPrompt();
    scriviRiga(linea);
}

void VistaRiga::scriviRiga(const Linea& linea) {
    std::string testo;
    for (std::size_t i = 0; i < linea.lunghezza(); ++i)
        rendi(linea, i, Modo::Tutto, testo);
    if (conEco) *fuori += testo;
    if (linea.lunghezza() > 0) cursoreDopoLaScrittura(fine(linea));
    vaiAlCarattere(linea, linea.cursore());
}

// From the prompt's first cell (column 0), what stood there up to
// `vecchiaFine` is covered with spaces first: a tab in a prompt moves
// without writing.
void VistaRiga::mostraPrompt(const Linea& linea, const std::string& nuovo, int vecchiaFine) {
    int primaCella = inizioRiga - cellaDopo(promptMostrato, larghezza);
    vaiA(primaCella);
    if (vecchiaFine > primaCella) {
        scriviTesto(std::string(static_cast<std::size_t>(vecchiaFine - primaCella), ' '),
                    primaCella, vecchiaFine);
        vaiA(primaCella);
    }
    promptMostrato = nuovo;
    misuraPrompt();
    if (conEco) *fuori += promptMostrato;
    cursoreDopoIlPrompt();
    disponi(linea);
    scriviRiga(linea);
}

void VistaRiga::ridisegnaColPrompt(const Linea& linea) {
    // Every row the line has taken is covered whole: what a width guessed
    // wrong drew may reach past the line's end, never past those rows.
    mostraPrompt(linea, promptMostrato, std::max(righe, 1) * larghezza);
}

void VistaRiga::aInizioRiga() {
    *fuori += '\r';
    pendente = false;
    cursColonna = 0;
}

int VistaRiga::righeSotto(const Linea& linea) const {
    int ultima = fine(linea) > 0 ? (fine(linea) - 1) / larghezza : 0;
    return std::max(ultima - cursRiga, 0);
}

void VistaRiga::rigaSotto(const Linea& linea, const std::string& testo) {
    vaiAlCarattere(linea, linea.lunghezza());
    if (conEco) *fuori += "\r\n" + testo;
    ++cursRiga;
    pendente = false;
    cursColonna = static_cast<int>(testo.size());
    righe = std::max(righe, cursRiga + 1);
}

void VistaRiga::scriviSullaRiga(const std::string& carattere) {
    if (conEco) *fuori += carattere;
    ++cursColonna;
}

void VistaRiga::togliDallaRiga() {
    if (conEco) *fuori += "\b \b";
    --cursColonna;
}

void VistaRiga::pulisciRiga(int celle) {
    if (conEco) *fuori += "\r" + std::string(static_cast<std::size_t>(celle), ' ') + "\r";
    cursColonna = 0;
}

void VistaRiga::scriviSopra(const std::string& byte) {
    if (conEco) *fuori += byte;
}
