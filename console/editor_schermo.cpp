// Escape sequences sent (the rest is the line's own text, spaces, "\r" and
// "\b"):
//   ESC [ n A   cursor up n rows
//   ESC [ n B   cursor down n rows
//   ESC [ n C   cursor right n columns
//   ESC [ n D   cursor left n columns
// The tail of a line that got shorter is covered with spaces rather than
// erased, so that it keeps the current colours on every terminal.
//
// The line is a row of grapheme clusters, each written whole, so that a
// terminal draws a letter and its accents in one cell; a cluster that
// starts with a mark of its own (an accent typed first) is drawn on a
// no-break space, so that it takes a cell of its own and nothing is ever
// drawn over the prompt.
#include <algorithm>

#include "editor_riga.h"
#include "grafemi.h"
#include "larghezze.h"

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

void EditorRiga::misuraPrompt() {
    int dopoPrompt = cellaDopo(prompt, colonne);
    inizioRiga = dopoPrompt % colonne;
    // The prompt filled its last row: the terminal waits to wrap.
    promptAlMargine = dopoPrompt > 0 && inizioRiga == 0;
}

void EditorRiga::cursoreDopoIlPrompt() {
    pendente = promptAlMargine;
    cursRiga = pendente ? -1 : 0;
    cursColonna = pendente ? colonne - 1 : inizioRiga;
    righe = pendente ? 0 : 1;
}

void EditorRiga::nuovaFinestra(int larghezzaFinestra, int altezzaFinestra) {
    righeFinestra = altezzaFinestra;
    // Terminals differ on what a resize does to the rows already drawn
    // (xterm keeps them, tmux and VTE reflow them): the caller draws the
    // whole screen again, and the line with ridisegnaDopoIlPrompt.
    colonne = std::max(larghezzaFinestra, 2);
    misuraPrompt();
    disponi();
}

int EditorRiga::larghezzaTab(int colonna) const {
    return std::min(8 - colonna % 8, colonne - colonna);
}

void EditorRiga::disponi(std::size_t da) {
    // The characters before `da` have not changed, and neither has their place.
    if (da >= inizio.size()) da = 0;
    inizio.resize(linea.lunghezza() + 1);
    cella.resize(linea.lunghezza());
    int posizione = da == 0 ? inizioRiga : inizio[da];
    for (std::size_t i = da; i < linea.lunghezza(); ++i) {
        inizio[i] = posizione;
        if (linea[i].byte == "\t") {
            cella[i] = posizione;
            posizione += larghezzaTab(posizione % colonne);
            continue;
        }
        bool primo = true;
        for (int w : larghezzeDi(linea[i].byte)) {
            // A wide character that does not fit in the row goes to the next.
            if (w == 2 && posizione % colonne == colonne - 1) ++posizione;
            if (primo) cella[i] = posizione;
            primo = false;
            posizione += w;
        }
    }
    inizio[linea.lunghezza()] = posizione;
}

void EditorRiga::rendi(std::size_t i, Modo modo, std::string& testo) const {
    const Carattere& c = linea[i];
    if (modo == Modo::Tutto && cella[i] != inizio[i]) testo += ' ';
    if (c.byte == "\t") {
        int w = larghezzaTab(inizio[i] % colonne);
        if (modo == Modo::TabulazioneVera && inizio[i] % colonne + w < colonne) {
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
        if (posizione != cella[i] && w == 2 && posizione % colonne == colonne - 1) {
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

void EditorRiga::scriviTesto(const std::string& testo, int da, int a) {
    if (testo.empty()) return;
    if (eco) *fuori += testo;
    if (a > da) cursoreDopoLaScrittura(a);
}

void EditorRiga::cursoreDopoLaScrittura(int fine) {
    if (fine % colonne == 0) {
        pendente = true;
        cursRiga = fine / colonne - 1;
        cursColonna = colonne - 1;
    } else {
        pendente = false;
        cursRiga = fine / colonne;
        cursColonna = fine % colonne;
    }
    righe = std::max(righe, (fine - 1) / colonne + 1);
}

void EditorRiga::vaiA(int lineare) {
    // Rows above row 0 (a prompt that wraps) count down from -1.
    int r = lineare >= 0 ? lineare / colonne : -((colonne - 1 - lineare) / colonne);
    int c = lineare - r * colonne;
    std::string mossa;
    if (pendente) {
        if (lineare == (cursRiga + 1) * colonne) return;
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
    if (eco) *fuori += mossa;
}

void EditorRiga::vaiAlCarattere(std::size_t k, bool sulGlifo) {
    // On a wide character pushed to the next row, the cursor stands on it;
    // writing starts at the blank before it.
    int dove = sulGlifo && k < linea.lunghezza() ? cella[k] : inizio[k];
    if (k > 0 && dove % colonne == 0 && dove / colonne >= righe) {
        // That row is not on the screen yet: the cursor belongs after the
        // last character, which is written again to get there.
        if (pendente && dove == (cursRiga + 1) * colonne) return;
        vaiA(cella[k - 1]);
        std::string testo;
        rendi(k - 1, Modo::Glifo, testo);
        scriviTesto(testo, cella[k - 1], dove);
        return;
    }
    vaiA(dove);
}

void EditorRiga::scriviDa(std::size_t k, int vecchiaFine) {
    disponi(k);
    int fine = inizio[linea.lunghezza()];
    if (k < linea.lunghezza()) {
        vaiAlCarattere(k, false);
        std::string testo;
        // A tab typed at the end is echoed as a tab, as the terminal would;
        // not while the terminal waits to wrap, where a tab does not wrap.
        bool soloUltimo = k + 1 == linea.lunghezza() && vecchiaFine <= inizio[k] && !pendente;
        for (std::size_t i = k; i < linea.lunghezza(); ++i)
            rendi(i, soloUltimo ? Modo::TabulazioneVera : Modo::Tutto, testo);
        scriviTesto(testo, inizio[k], fine);
    }
    if (vecchiaFine > fine) {
        // What the line no longer covers is covered with spaces.
        vaiAlCarattere(linea.lunghezza());
        scriviTesto(std::string(static_cast<std::size_t>(vecchiaFine - fine), ' '), fine,
                    vecchiaFine);
    }
    vaiAlCarattere(linea.cursore());
}

void EditorRiga::vaiAllaFine(std::string& uscita) {
    fuori = &uscita;
    vaiAlCarattere(linea.lunghezza());
}

void EditorRiga::riprendi(const std::string& nuovoPrompt, std::string& uscita) {
    modo = InModifica{};  // the listing is written
    prompt = nuovoPrompt;
    promptRiga = nuovoPrompt;
    misuraPrompt();
    disponi();
    ridisegnaDopoIlPrompt(uscita);
}

void EditorRiga::ridisegnaDopoIlPrompt(std::string& uscita) {
    fuori = &uscita;
    if (prompt != promptRiga) {
        // A search shows its words in the prompt's place: the screen was
        // drawn again with the prompt, which they then replace.
        std::string mostrato = prompt;
        prompt = promptRiga;
        misuraPrompt();
        cursoreDopoIlPrompt();
        mostraPrompt(mostrato, inizioRiga);
        return;
    }
    cursoreDopoIlPrompt();
    scriviRiga();
    if (domanda() != nullptr) disegnaDomanda();
    if (scelta() != nullptr) disegnaScelta();
}

void EditorRiga::scriviRiga() {
    std::string testo;
    for (std::size_t i = 0; i < linea.lunghezza(); ++i)
        rendi(i, Modo::Tutto, testo);
    if (eco) *fuori += testo;
    if (linea.lunghezza() > 0) cursoreDopoLaScrittura(inizio[linea.lunghezza()]);
    vaiAlCarattere(linea.cursore());
}

// `nuovo` in the prompt's place, the line after it. From the prompt's first
// cell (column 0), what stood there up to `vecchiaFine` is covered with
// spaces first: a tab in a prompt moves without writing.
void EditorRiga::mostraPrompt(const std::string& nuovo, int vecchiaFine) {
    int primaCella = inizioRiga - cellaDopo(prompt, colonne);
    vaiA(primaCella);
    if (vecchiaFine > primaCella) {
        scriviTesto(std::string(static_cast<std::size_t>(vecchiaFine - primaCella), ' '),
                    primaCella, vecchiaFine);
        vaiA(primaCella);
    }
    prompt = nuovo;
    misuraPrompt();
    if (eco) *fuori += prompt;
    cursoreDopoIlPrompt();
    disponi();
    scriviRiga();
}

int EditorRiga::righeSotto() const {
    int fine = inizio[linea.lunghezza()];
    int ultima = fine > 0 ? (fine - 1) / colonne : 0;
    return std::max(ultima - cursRiga, 0);
}

std::size_t EditorRiga::daMisurare(std::size_t da) const {
    for (std::size_t i = da; i < linea.lunghezza(); ++i)
        if (::daMisurare(linea[i].byte)) return i;
    return NESSUNO;
}

bool EditorRiga::misurabile() const {
    // Only while the line is edited after its own prompt: a search or a
    // question has the cursor elsewhere.
    return std::holds_alternative<InModifica>(modo) && prompt == promptRiga && eco;
}

void EditorRiga::aInizioRiga(std::string& uscita) {
    uscita += '\r';
    pendente = false;
    cursColonna = 0;
}

void EditorRiga::ridisegnaColPrompt(std::string& uscita) {
    fuori = &uscita;
    // Every row the line has taken is covered whole: what a width guessed
    // wrong drew may reach past the line's end, never past those rows.
    mostraPrompt(prompt, std::max(righe, 1) * colonne);
}
