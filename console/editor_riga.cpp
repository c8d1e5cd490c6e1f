// The line being typed: its characters (grapheme clusters), the cursor, the
// kill kept for Ctrl-Y, undo, and what each key does to them. Every change
// goes through cambia, which has the screen follow (editor_schermo.cpp).
#include "editor_riga.h"

#include <algorithm>

#include "grafemi.h"

namespace {

constexpr char INVIO = 13;
constexpr char INDIETRO = 8;
constexpr char ESCAPE = 27;
constexpr char ESTESO = static_cast<char>(0xE0);
constexpr char CTRL_L = 12;
constexpr char CTRL_Y = 25;

bool controllo(unsigned char c) { return c < 0x20; }

}  // namespace

void EditorRiga::inizia(const std::string& promptAttuale, int larghezzaFinestra, bool conEco,
                        const TastiUtente& tastiUtente, std::vector<std::string>* righePrecedenti) {
    riga.clear();
    cur = 0;
    eccedenza = 0;
    sovrascrivi = false;
    parole = nullptr;
    modo = InModifica{};
    seguito = ultimo = Seguito::Niente;
    passi.azzera();
    cammino.inizia(righePrecedenti);
    prompt = promptAttuale;
    promptRiga = promptAttuale;
    tasti = tastiUtente;
    eco = conEco;
    colonne = std::max(larghezzaFinestra, 2);
    misuraPrompt();
    cursoreDopoIlPrompt();
    disponi();
}

void EditorRiga::cambia(std::size_t da, std::size_t quanti, const std::vector<Carattere>& nuovi,
                        std::size_t nuovoCursore, bool digitato) {
    bool nuovoPasso = !annullando && passi.primaDi(riga, cur, digitato);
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
    std::vector<Carattere> ritagliati = inCaratteri(coda);
    riga.insert(riga.end(), ritagliati.begin(), ritagliati.end());
    // The cursor after the cluster its byte falls in.
    std::size_t byte = 0;
    cur = 0;
    while (cur < riga.size() && byte < byteCursore)
        byte += riga[cur++].byte.size();
    if (riga.empty()) eccedenza = 0;
    bool primaUguale = da > 0 && riga.size() >= da && riga[da - 1].byte == prima;
    scriviDa(primaUguale || da == 0 ? da : da0, vecchiaFine);
    if (!annullando) passi.dopo(riga, cur, nuovoPasso, digitato);
}

std::vector<Carattere> EditorRiga::inCaratteri(const std::string& testo, std::size_t massimo) {
    std::vector<Carattere> caratteri;
    for (std::string& g : grafemi(testo)) {
        if (caratteri.size() == massimo) break;
        caratteri.push_back(Carattere{std::move(g)});
    }
    return caratteri;
}

void EditorRiga::sostituisci(const std::string& testo) {
    std::vector<Carattere> nuovi = inCaratteri(testo, CAPIENZA);
    eccedenza = 0;
    cambia(0, riga.size(), nuovi, nuovi.size());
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
        tagliato.aggiungi({riga.begin() + static_cast<std::ptrdiff_t>(da),
                           riga.begin() + static_cast<std::ptrdiff_t>(a)},
                          ultimo == Seguito::Taglio, da == cur);
    }
    seguito = Seguito::Taglio;
    cambia(da, a - da, {}, da);
}

void EditorRiga::incolla() {
    const std::vector<Carattere>& tenuto = tagliato.contenuto();
    std::size_t posto = CAPIENZA - std::min(riga.size(), CAPIENZA);
    std::size_t entrano = std::min(posto, tenuto.size());
    eccedenza += tenuto.size() - entrano;  // counted, as typing them would be
    if (entrano == 0) return;
    std::vector<Carattere> pezzo(tenuto.begin(),
                                 tenuto.begin() + static_cast<std::ptrdiff_t>(entrano));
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

EditorRiga::Esito EditorRiga::tasto(const Pressione& p, std::string& uscita) {
    fuori = &uscita;
    ultimo = seguito;
    seguito = Seguito::Niente;
    // The key goes to the mode that is open.
    if (domanda() != nullptr) {
        tastoInDomanda(p);
        return Esito::Continua;
    }
    if (ricerca() != nullptr) {
        // Ctrl-L draws the search again as it stands.
        if (p.quanti == 1 && p.conAlt == 0 && p.codici[0] == CTRL_L) return Esito::Ridisegna;
        if (tastoInRicerca(p)) return Esito::Continua;
    }
    if (p.quanti == 2) {
        Esito esito = Esito::Continua;
        if (tastoEsteso(p, esito)) return esito;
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
    if (ultimo == Seguito::CtrlX && p.byteTesto == 1 && codice == 21) {  // Ctrl-X Ctrl-U: undo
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
        Esito esito = Esito::Continua;
        if (completamento(esito)) return esito;
    }
    if (riga.size() >= CAPIENZA && !(sovrascrivi && cur < riga.size())) {
        ++eccedenza;  // counted for the length, neither kept nor shown
        return Esito::Continua;
    }
    Carattere c{std::string(p.testo, static_cast<std::size_t>(p.byteTesto))};
    // What joins the character before it (an accent, a skin tone, a joiner
    // and what it joins, a flag's second half) completes that character
    // instead of typing over the next one.
    bool unisce = cur > 0 && grafemi(riga[cur - 1].byte + c.byte).size() == 1;
    cambia(cur, sovrascrivi && cur < riga.size() && !unisce ? 1 : 0, {c}, cur + 1, true);
    return Esito::Continua;
}
