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
#include "editor_riga.h"

#include <algorithm>

#include "completamento.h"
#include "grafemi.h"

namespace {

constexpr char INVIO = 13;
constexpr char INDIETRO = 8;
constexpr char ESCAPE = 27;
constexpr char ESTESO = static_cast<char>(0xE0);
constexpr char CTRL_L = 12;
constexpr char CTRL_Y = 25;

constexpr char SPAZIO_UNITO[] = "\xc2\xa0";  // U+00A0, the base of a lone mark

// The widths of the code points of a cluster, in order; a cluster that
// starts with a code point of no width gets a one-cell base first.
std::vector<int> larghezzeDi(const std::string& grafema) {
    std::vector<int> larghezze;
    for (std::size_t i = 0; i < grafema.size();) {
        int quanti = 1;
        unsigned codice = codiceIn(grafema.data() + i, grafema.size() - i, quanti);
        int w = larghezzaCodice(codice);
        if (larghezze.empty() && w == 0) larghezze.push_back(1);
        larghezze.push_back(w);
        i += static_cast<std::size_t>(quanti);
    }
    return larghezze;
}

bool senzaBase(const std::string& grafema) {
    int quanti = 1;
    return larghezzaCodice(codiceIn(grafema.data(), grafema.size(), quanti)) == 0;
}

bool controllo(unsigned char c) { return c < 0x20; }

void sequenza(std::string& fuori, int n, char finale) {
    fuori += "\x1b[";
    if (n != 1) fuori += std::to_string(n);
    fuori += finale;
}

}  // namespace

int cellaDopo(const std::string& testo, int colonne) {
    int cella = 0;
    for (std::size_t i = 0; i < testo.size(); ++i) {
        auto c = static_cast<unsigned char>(testo[i]);
        int colonna = cella % colonne;
        // After a character in the last column the terminal waits to wrap:
        // controls act on that last column.
        bool inAttesa = cella > 0 && colonna == 0;
        if (inAttesa && (c == '\r' || c == '\b' || c == '\t')) {
            --cella;
            colonna = colonne - 1;
        }
        if (c == '\r') {
            cella -= colonna;
        } else if (c == '\b') {
            if (colonna > 0) --cella;
        } else if (c == '\t') {
            int prossima = std::min((colonna / 8 + 1) * 8, colonne - 1);
            cella += std::max(prossima - colonna, 0);
        } else if (c == 0x1b) {
            // An escape sequence moves nothing that a prompt uses.
            if (i + 1 < testo.size() && testo[i + 1] == '[') {
                i += 2;
                while (i < testo.size() && !(testo[i] >= 0x40 && testo[i] <= 0x7e))
                    ++i;
            }
        } else if (c >= 0x20 && c < 0x80) {
            cella += 1;
        } else if (c >= 0xC0) {
            // A character as wide as the terminal draws it: a wide one that
            // does not fit in the row goes to the next.
            int quanti = 1;
            int w = larghezzaCodice(codiceIn(testo.data() + i, testo.size() - i, quanti));
            if (w == 2 && colonna == colonne - 1) ++cella;
            cella += w;
            i += static_cast<std::size_t>(quanti) - 1;
        }
    }
    return cella;
}

void EditorRiga::inizia(const std::string& promptAttuale, int larghezzaFinestra, bool conEco,
                        const TastiUtente& tastiUtente, std::vector<std::string>* righePrecedenti) {
    riga.clear();
    cur = 0;
    eccedenza = 0;
    sovrascrivi = false;
    parole = nullptr;
    tabSenzaEsito = false;
    domanda = Domanda::Nessuna;
    passati.clear();
    inRicerca = false;
    ctrlX = false;
    taglioOra = false;
    cercandoInizio = false;
    cronologia = righePrecedenti;
    voce = -1;
    bozza.clear();
    prompt = promptAttuale;
    promptRiga = promptAttuale;
    tasti = tastiUtente;
    eco = conEco;
    colonne = std::max(larghezzaFinestra, 2);
    misuraPrompt();
    cursoreDopoIlPrompt();
    disponi();
}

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

void EditorRiga::nuoveColonne(int larghezzaFinestra) {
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
    inizio.resize(riga.size() + 1);
    cella.resize(riga.size());
    int posizione = da == 0 ? inizioRiga : inizio[da];
    for (std::size_t i = da; i < riga.size(); ++i) {
        inizio[i] = posizione;
        if (riga[i].byte == "\t") {
            cella[i] = posizione;
            posizione += larghezzaTab(posizione % colonne);
            continue;
        }
        bool primo = true;
        for (int w : larghezzeDi(riga[i].byte)) {
            // A wide character that does not fit in the row goes to the next.
            if (w == 2 && posizione % colonne == colonne - 1) ++posizione;
            if (primo) cella[i] = posizione;
            primo = false;
            posizione += w;
        }
    }
    inizio[riga.size()] = posizione;
}

void EditorRiga::rendi(std::size_t i, Modo modo, std::string& testo) const {
    const Carattere& c = riga[i];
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
    int dove = sulGlifo && k < riga.size() ? cella[k] : inizio[k];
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
    int fine = inizio[riga.size()];
    if (k < riga.size()) {
        vaiAlCarattere(k, false);
        std::string testo;
        // A tab typed at the end is echoed as a tab, as the terminal would;
        // not while the terminal waits to wrap, where a tab does not wrap.
        bool soloUltimo = k + 1 == riga.size() && vecchiaFine <= inizio[k] && !pendente;
        for (std::size_t i = k; i < riga.size(); ++i)
            rendi(i, soloUltimo ? Modo::TabulazioneVera : Modo::Tutto, testo);
        scriviTesto(testo, inizio[k], fine);
    }
    if (vecchiaFine > fine) {
        // What the line no longer covers is covered with spaces.
        vaiAlCarattere(riga.size());
        scriviTesto(std::string(static_cast<std::size_t>(vecchiaFine - fine), ' '), fine,
                    vecchiaFine);
    }
    vaiAlCarattere(cur);
}

void EditorRiga::cambia(std::size_t da, std::size_t quanti, const std::vector<Carattere>& nuovi,
                        std::size_t nuovoCursore) {
    ricordaPerAnnullare();
    int vecchiaFine = inizio[riga.size()];
    std::string prima = da > 0 ? riga[da - 1].byte : std::string();
    riga.erase(riga.begin() + static_cast<std::ptrdiff_t>(da),
               riga.begin() + static_cast<std::ptrdiff_t>(da + quanti));
    riga.insert(riga.begin() + static_cast<std::ptrdiff_t>(da), nuovi.begin(), nuovi.end());
    // What meets at the change may now be one character (an accent typed
    // after its letter, a letter typed before a lone accent) or two: the
    // rest of the line is cut into clusters again, from the one before.
    std::size_t byteCursore = 0;
    for (std::size_t i = 0; i < nuovoCursore && i < riga.size(); ++i)
        byteCursore += riga[i].byte.size();
    std::size_t da0 = da > 0 ? da - 1 : 0;
    std::string coda;
    for (std::size_t i = da0; i < riga.size(); ++i)
        coda += riga[i].byte;
    riga.resize(da0);
    for (std::string& g : grafemi(coda))
        riga.push_back(Carattere{std::move(g)});
    // The cursor after the cluster its byte falls in.
    std::size_t byte = 0;
    cur = 0;
    while (cur < riga.size() && byte < byteCursore)
        byte += riga[cur++].byte.size();
    if (riga.empty()) eccedenza = 0;
    bool primaUguale = da > 0 && riga.size() >= da && riga[da - 1].byte == prima;
    scriviDa(primaUguale || da == 0 ? da : da0, vecchiaFine);
}

void EditorRiga::sostituisci(const std::string& testo) {
    std::vector<Carattere> nuovi;
    for (std::string& g : grafemi(testo)) {
        if (nuovi.size() == CAPIENZA) break;
        nuovi.push_back(Carattere{std::move(g)});
    }
    eccedenza = 0;
    cambia(0, riga.size(), nuovi, nuovi.size());
}

// History entries by number: -1 is the line being typed; 0 the newest line
// entered, and so on.
const std::string& EditorRiga::lineaDellaVoce(int numero) const {
    return (*cronologia)[cronologia->size() - 1 - static_cast<std::size_t>(numero)];
}

int EditorRiga::vocePiuVecchia() const {
    return cronologia == nullptr ? -1 : static_cast<int>(cronologia->size()) - 1;
}

void EditorRiga::vaiAllaVoce(int nuova) {
    if (cronologia == nullptr || cronologia->empty() || nuova == voce) return;
    if (voce == -1) bozza = testo();
    voce = nuova;
    sostituisci(voce == -1 ? bozza : lineaDellaVoce(voce));
}

void EditorRiga::cronologiaVerso(int passo) {
    int ultima = vocePiuVecchia();
    int prossima = voce + passo;
    if (prossima < -1 || prossima > ultima) return;
    vaiAllaVoce(prossima);
}

// A word is a run of letters of any script (with their accents) and
// apostrophes; digits, signs, symbols and emoji are not letters.
bool EditorRiga::diParola(std::size_t i) const {
    const std::string& c = riga[i].byte;
    int quanti = 1;
    return c == "'" || letteraUnicode(codiceIn(c.data(), c.size(), quanti));
}

std::size_t EditorRiga::parolaPrima() const {
    std::size_t k = cur;
    while (k > 0 && !diParola(k - 1))
        --k;
    while (k > 0 && diParola(k - 1))
        --k;
    return k;
}

std::size_t EditorRiga::parolaDopo() const {
    std::size_t k = cur;
    while (k < riga.size() && !diParola(k))
        ++k;
    while (k < riga.size() && diParola(k))
        ++k;
    return k;
}

// Deletes, and keeps it for Ctrl-Y; right after another kill, what it
// deletes joins what that one kept (after it going forward, before it going
// back), as readline joins them.
void EditorRiga::taglia(std::size_t da, std::size_t a) {
    if (a > da) {
        std::vector<Carattere> pezzo(riga.begin() + static_cast<std::ptrdiff_t>(da),
                                     riga.begin() + static_cast<std::ptrdiff_t>(a));
        if (!taglioPrima) {
            tagliato = std::move(pezzo);
        } else if (da == cur) {
            tagliato.insert(tagliato.end(), pezzo.begin(), pezzo.end());
        } else {
            tagliato.insert(tagliato.begin(), pezzo.begin(), pezzo.end());
        }
    }
    taglioOra = true;
    cambia(da, a - da, {}, da);
}

void EditorRiga::incolla() {
    std::size_t posto = CAPIENZA - std::min(riga.size(), CAPIENZA);
    std::size_t entrano = std::min(posto, tagliato.size());
    eccedenza += tagliato.size() - entrano;  // counted, as typing them would be
    if (entrano == 0) return;
    std::vector<Carattere> pezzo(tagliato.begin(),
                                 tagliato.begin() + static_cast<std::ptrdiff_t>(entrano));
    cambia(cur, 0, pezzo, cur + entrano);
}

std::string EditorRiga::testo() const {
    std::string t;
    for (const Carattere& c : riga)
        t += c.byte;
    return t;
}

std::string EditorRiga::primaDelCursore() const { return testo().substr(0, byteAlCursore()); }

std::size_t EditorRiga::byteAlCursore() const {
    std::size_t n = 0;
    for (std::size_t i = 0; i < cur; ++i)
        n += riga[i].byte.size();
    return n;
}

void EditorRiga::completaCon(const std::vector<std::string>* elenco) { parole = elenco; }

// Tab with words to complete from: what stands before the cursor is
// completed, as readline does. False when nothing starts so: the Tab is
// typed, as ever.
bool EditorRiga::completamento(Esito& esito) {
    bool secondo = tabSenzaEsito;
    tabSenzaEsito = false;
    if (parole == nullptr || parole->empty()) return false;
    tabSenzaEsito = true;
    std::string inizio = primaDelCursore();
    Completamento c = completa(inizio, *parole);
    if (c.candidati.empty()) return false;
    std::string scelto = c.candidati.size() == 1 ? c.candidati.front() : c.comune;
    if (scelto != inizio) {
        std::vector<Carattere> nuovi;
        for (std::string& g : grafemi(scelto))
            nuovi.push_back(Carattere{std::move(g)});
        if (riga.size() - cur + nuovi.size() <= CAPIENZA) cambia(0, cur, nuovi, nuovi.size());
        return true;
    }
    // Several, and nothing more in common: a second Tab in a row lists them.
    if (secondo && c.candidati.size() > 1) {
        daElencare = c.candidati;
        esito = Esito::Elenca;
    }
    return true;
}

void EditorRiga::vaiAllaFine(std::string& uscita) {
    fuori = &uscita;
    vaiAlCarattere(riga.size());
}

void EditorRiga::riprendi(const std::string& nuovoPrompt, std::string& uscita) {
    prompt = nuovoPrompt;
    promptRiga = nuovoPrompt;
    misuraPrompt();
    disponi();
    ridisegnaDopoIlPrompt(uscita);
}

EditorRiga::Esito EditorRiga::tasto(const Pressione& p, std::string& uscita) {
    fuori = &uscita;
    bool dopoTab = tabSenzaEsito;
    tabSenzaEsito = false;
    taglioPrima = taglioOra;
    taglioOra = false;
    cercavoInizio = cercandoInizio;
    cercandoInizio = false;
    bool dopoCtrlX = ctrlX;
    ctrlX = false;
    if (domanda != Domanda::Nessuna) {
        tastoInDomanda(p);
        return Esito::Continua;
    }
    // Ctrl-L draws the search again as it stands.
    if (inRicerca && p.quanti == 1 && p.conAlt == 0 && p.codici[0] == CTRL_L)
        return Esito::Ridisegna;
    if (inRicerca && tastoInRicerca(p)) return Esito::Continua;
    if (p.quanti == 2) {
        if (tastoEsteso(p)) {
            bool elenco = chiedeElenco;
            chiedeElenco = false;
            return elenco ? Esito::Scegli : Esito::Continua;
        }
        if (p.codici[0] != ESTESO) return Esito::Continua;  // other function keys: nothing
        // Ctrl or Alt with an arrow moves a word, as the console does.
        bool parola = (p.modifica & (MODIFICA_CTRL | MODIFICA_ALT)) != 0;
        switch (p.codici[1]) {
            case 0x4B:  // Left
                if (parola) {
                    vaiAlCarattere(cur = parolaPrima());
                } else if (cur > 0) {
                    vaiAlCarattere(--cur);
                }
                break;
            case 0x4D:  // Right
                if (parola) {
                    vaiAlCarattere(cur = parolaDopo());
                } else if (cur < riga.size()) {
                    vaiAlCarattere(++cur);
                }
                break;
            case 0x47: vaiAlCarattere(cur = 0); break;            // Home
            case 0x4F: vaiAlCarattere(cur = riga.size()); break;  // End
            case 0x53:                                            // Delete
                if (cur < riga.size()) cambia(cur, 1, {}, cur);
                break;
            case 0x52: sovrascrivi = !sovrascrivi; break;  // Insert
            case 0x48: cronologiaVerso(1); break;          // Up: older
            case 0x50: cronologiaVerso(-1); break;         // Down: newer
            default: break;
        }
        return Esito::Continua;
    }
    if (p.quanti != 1) return Esito::Continua;
    auto codice = static_cast<unsigned char>(p.codici[0]);
    bool vuota = riga.empty() && eccedenza == 0;
    if (p.codici[0] == INVIO) {
        vaiAlCarattere(riga.size());
        if (eco) uscita += '\n';
        return Esito::Invio;
    }
    if (tastoAlt(p)) return Esito::Continua;
    if (dopoCtrlX && p.byteTesto == 1 && codice == 21) {  // Ctrl-X Ctrl-U: undo
        annulla();
        return Esito::Continua;
    }
    // Alt with a letter: the word keys of readline.
    switch (p.conAlt) {
        case 'b':
        case 'B': vaiAlCarattere(cur = parolaPrima()); return Esito::Continua;
        case 'f':
        case 'F': vaiAlCarattere(cur = parolaDopo()); return Esito::Continua;
        case 'd':
        case 'D': taglia(cur, parolaDopo()); return Esito::Continua;
        default: break;
    }
    if (p.codici[0] == INDIETRO && (p.modifica & MODIFICA_ALT) != 0) {
        taglia(parolaPrima(), cur);
        return Esito::Continua;
    }
    // The user's own characters first: where one of them is also a key of
    // ours, the terminal's binding wins.
    if (p.byteTesto == 1 && codice == tasti.fineFile) {
        if (vuota) return Esito::FineInput;
        if (codice == 4 && cur < riga.size()) cambia(cur, 1, {}, cur);
        return Esito::Continua;
    }
    if (p.codici[0] == INDIETRO || (p.byteTesto == 1 && codice == tasti.cancella)) {
        if (eccedenza > 0) {
            --eccedenza;
        } else if (cur > 0) {
            cambia(cur - 1, 1, {}, cur - 1);
        }
        return Esito::Continua;
    }
    if (p.byteTesto == 1 && codice == tasti.cancellaRiga) {
        eccedenza = 0;
        taglia(0, cur);
        return Esito::Continua;
    }
    if (p.byteTesto == 1 && codice == tasti.cancellaParola) {
        // The terminal's own word erase: back over spaces, then to a space.
        std::size_t da = cur;
        while (da > 0 && riga[da - 1].byte[0] == ' ')
            --da;
        while (da > 0 && riga[da - 1].byte[0] != ' ')
            --da;
        taglia(da, cur);
        return Esito::Continua;
    }
    if (tastoCtrl(p)) return Esito::Continua;
    switch (p.codici[0]) {
        case 1: vaiAlCarattere(cur = 0); return Esito::Continua;            // Ctrl-A
        case 5: vaiAlCarattere(cur = riga.size()); return Esito::Continua;  // Ctrl-E
        case 2:                                                             // Ctrl-B
            if (cur > 0) vaiAlCarattere(--cur);
            return Esito::Continua;
        case 6:  // Ctrl-F
            if (cur < riga.size()) vaiAlCarattere(++cur);
            return Esito::Continua;
        case 4:  // Ctrl-D on a line that is not empty
            if (cur < riga.size()) cambia(cur, 1, {}, cur);
            return Esito::Continua;
        case 11:  // Ctrl-K
            eccedenza = 0;
            taglia(cur, riga.size());
            return Esito::Continua;
        case CTRL_Y: incolla(); return Esito::Continua;
        case CTRL_L: return Esito::Ridisegna;
        case ESCAPE:  // clears the line, as the console does
            eccedenza = 0;
            cambia(0, riga.size(), {}, 0);
            return Esito::Continua;
        default: break;
    }
    // A neutral press, and a control character with no meaning here: the
    // line and the screen stay as they are. A tab is typed, as the
    // terminal's own line mode takes it.
    if (p.byteTesto == 0 || (p.byteTesto == 1 && controllo(codice) && codice != '\t')) {
        return Esito::Continua;
    }
    if (p.byteTesto == 1 && codice == '\t') {
        tabSenzaEsito = dopoTab;
        Esito esito = Esito::Continua;
        if (completamento(esito)) return esito;
    }
    if (riga.size() >= CAPIENZA && !(sovrascrivi && cur < riga.size())) {
        ++eccedenza;  // counted for the length, neither kept nor shown
        return Esito::Continua;
    }
    Carattere c{std::string(p.testo, static_cast<std::size_t>(p.byteTesto))};
    // An accent typed over a character joins the one before it instead.
    int quanti = 1;
    bool unisce = larghezzaCodice(codiceIn(c.byte.data(), c.byte.size(), quanti)) == 0;
    cambia(cur, sovrascrivi && cur < riga.size() && !unisce ? 1 : 0, {c}, cur + 1);
    return Esito::Continua;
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
    if (domanda != Domanda::Nessuna) disegnaDomanda();
}

void EditorRiga::prendiVoce(std::size_t numero, std::string& uscita) {
    fuori = &uscita;
    if (cronologia != nullptr && numero < cronologia->size())
        vaiAllaVoce(static_cast<int>(cronologia->size() - 1 - numero));
}

void EditorRiga::scriviRiga() {
    std::string testo;
    for (std::size_t i = 0; i < riga.size(); ++i)
        rendi(i, Modo::Tutto, testo);
    if (eco) *fuori += testo;
    if (!riga.empty()) cursoreDopoLaScrittura(inizio[riga.size()]);
    vaiAlCarattere(cur);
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
    int fine = inizio[riga.size()];
    int ultima = fine > 0 ? (fine - 1) / colonne : 0;
    return std::max(ultima - cursRiga, 0);
}
