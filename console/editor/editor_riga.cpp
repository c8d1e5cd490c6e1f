// What each key does to the line being typed (linea.h) and to the kill kept
// for Ctrl-Y. Every change goes through cambia, which has the screen follow
// (editor_schermo.cpp).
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
                        const TastiUtente& tastiUtente, std::vector<std::string>* righePrecedenti,
                        int altezzaFinestra) {
    linea.azzera();
    sovrascrivi = false;
    parole = nullptr;
    modo = InModifica{};
    seguito = ultimo = Seguito::Niente;
    cammino.inizia(righePrecedenti);
    promptRiga = promptAttuale;
    tasti = tastiUtente;
    righeFinestra = altezzaFinestra;
    vista.inizia(promptAttuale, larghezzaFinestra, conEco, linea);
}

void EditorRiga::cambia(std::size_t da, std::size_t quanti, const std::vector<Carattere>& nuovi,
                        std::size_t nuovoCursore, Linea::Passo passo) {
    int vecchiaFine = vista.fine(linea);
    scriviDa(linea.cambia(da, quanti, nuovi, nuovoCursore, passo), vecchiaFine);
}

void EditorRiga::sostituisci(const std::string& testo) {
    int vecchiaFine = vista.fine(linea);
    linea.sostituisci(testo, testo.size(), Linea::Passo::Nuovo);
    scriviDa(0, vecchiaFine);
}

// Deletes, and keeps it for Ctrl-Y; right after another kill, what it
// deletes joins what that one kept (after it going forward, before it going
// back), as readline joins them.
void EditorRiga::taglia(std::size_t da, std::size_t a) {
    if (a > da) {
        tagliato.aggiungi(linea.pezzo(da, a), ultimo == Seguito::Taglio, da == linea.cursore());
    }
    seguito = Seguito::Taglio;
    cambia(da, a - da, {}, da);
}

void EditorRiga::incolla() {
    const std::vector<Carattere>& tenuto = tagliato.contenuto();
    std::size_t posto = CAPIENZA - std::min(linea.lunghezza(), CAPIENZA);
    std::size_t entrano = std::min(posto, tenuto.size());
    linea.contaOltre(tenuto.size() - entrano);  // counted, as typing them would be
    if (entrano == 0) return;
    std::vector<Carattere> pezzo(tenuto.begin(),
                                 tenuto.begin() + static_cast<std::ptrdiff_t>(entrano));
    cambia(linea.cursore(), 0, pezzo, linea.cursore() + entrano);
}

EditorRiga::Esito EditorRiga::tasto(const Pressione& p, std::string& uscita) {
    vista.scriviIn(uscita);
    ultimo = seguito;
    seguito = Seguito::Niente;
    // The key goes to the mode that is open. A listing of candidates is
    // over once it is written.
    if (std::holds_alternative<InElencoNomi>(modo)) modo = InModifica{};
    if (scelta() != nullptr) return tastoInScelta(p, uscita);
    if (domanda() != nullptr) {
        tastoInDomanda(p);
        return Esito::Continua;
    }
    if (ricerca() != nullptr) {
        // Ctrl-L draws the search again as it stands.
        if (p.quanti == 1 && p.conAlt == 0 && p.codici[0] == CTRL_L) return Esito::Ridisegna;
        if (tastoInRicerca(p)) return Esito::Continua;
    }
    // Each key below acts once, on the line as it stands now.
    const std::size_t cur = linea.cursore();
    const std::size_t lunghezza = linea.lunghezza();
    if (p.quanti == 2) {
        // The further keys; other function keys do nothing.
        if (tastoEsteso(p) || p.codici[0] != ESTESO) return Esito::Continua;
        // Ctrl or Alt with an arrow moves a word as the console does: Right
        // to the start of the next one (readline's Alt-F goes to the end).
        bool parola = (p.modifica & (MODIFICA_CTRL | MODIFICA_ALT)) != 0;
        switch (p.codici[1]) {
            case 0x4B:  // Left
                if (parola) {
                    vaiAlCarattere(linea.sposta(linea.parolaPrima()));
                } else if (cur > 0) {
                    vaiAlCarattere(linea.sposta(cur - 1));
                }
                break;
            case 0x4D:  // Right
                if (parola) {
                    vaiAlCarattere(linea.sposta(linea.inizioParolaDopo()));
                } else if (cur < lunghezza) {
                    vaiAlCarattere(linea.sposta(cur + 1));
                }
                break;
            case 0x47: vaiAlCarattere(linea.sposta(0)); break;          // Home
            case 0x4F: vaiAlCarattere(linea.sposta(lunghezza)); break;  // End
            case 0x53:                                                  // Delete
                if (cur < lunghezza) cambia(cur, 1, {}, cur);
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
    bool vuota = linea.vuota();
    if (p.codici[0] == INVIO) {
        vaiAlCarattere(lunghezza);
        if (vista.eco()) uscita += '\n';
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
        case 'B': vaiAlCarattere(linea.sposta(linea.parolaPrima())); return Esito::Continua;
        case 'f':
        case 'F': vaiAlCarattere(linea.sposta(linea.parolaDopo())); return Esito::Continua;
        case 'd':
        case 'D': taglia(cur, linea.parolaDopo()); return Esito::Continua;
        default: break;
    }
    if (p.codici[0] == INDIETRO && (p.modifica & MODIFICA_ALT) != 0) {
        taglia(linea.parolaPrima(), cur);
        return Esito::Continua;
    }
    // The user's own characters first: where one of them is also a key of
    // ours, the terminal's binding wins.
    if (p.byteTesto == 1 && codice == tasti.fineFile) {
        if (vuota) return Esito::FineInput;
        if (codice == 4 && cur < lunghezza) cambia(cur, 1, {}, cur);
        return Esito::Continua;
    }
    if (p.codici[0] == INDIETRO || (p.byteTesto == 1 && codice == tasti.cancella)) {
        if (linea.eccedenza() > 0) {
            linea.togliOltre();
        } else if (cur > 0) {
            cambia(cur - 1, 1, {}, cur - 1);
        }
        return Esito::Continua;
    }
    if (p.byteTesto == 1 && codice == tasti.cancellaRiga) {
        linea.azzeraOltre();
        taglia(0, cur);
        return Esito::Continua;
    }
    if (p.byteTesto == 1 && codice == tasti.cancellaParola) {
        // The terminal's own word erase: back over spaces, then to a space.
        std::size_t da = cur;
        while (da > 0 && linea[da - 1].byte[0] == ' ')
            --da;
        while (da > 0 && linea[da - 1].byte[0] != ' ')
            --da;
        taglia(da, cur);
        return Esito::Continua;
    }
    if (tastoCtrl(p)) return Esito::Continua;
    switch (p.codici[0]) {
        case 1: vaiAlCarattere(linea.sposta(0)); return Esito::Continua;          // Ctrl-A
        case 5: vaiAlCarattere(linea.sposta(lunghezza)); return Esito::Continua;  // Ctrl-E
        case 2:                                                                   // Ctrl-B
            if (cur > 0) vaiAlCarattere(linea.sposta(cur - 1));
            return Esito::Continua;
        case 6:  // Ctrl-F
            if (cur < lunghezza) vaiAlCarattere(linea.sposta(cur + 1));
            return Esito::Continua;
        case 4:  // Ctrl-D on a line that is not empty
            if (cur < lunghezza) cambia(cur, 1, {}, cur);
            return Esito::Continua;
        case 11:  // Ctrl-K
            linea.azzeraOltre();
            taglia(cur, lunghezza);
            return Esito::Continua;
        case CTRL_Y: incolla(); return Esito::Continua;
        case CTRL_L: return Esito::Ridisegna;
        case ESCAPE:  // clears the line, as the console does
            linea.azzeraOltre();
            cambia(0, lunghezza, {}, 0);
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
    if (lunghezza >= CAPIENZA && !(sovrascrivi && cur < lunghezza)) {
        linea.contaOltre(1);  // counted for the length, neither kept nor shown
        return Esito::Continua;
    }
    Carattere c{std::string(p.testo, static_cast<std::size_t>(p.byteTesto))};
    // What joins the character before it (an accent, a skin tone, a joiner
    // and what it joins, a flag's second half) completes that character
    // instead of typing over the next one.
    bool unisce = cur > 0 && grafemi(linea[cur - 1].byte + c.byte).size() == 1;
    cambia(cur, sovrascrivi && cur < lunghezza && !unisce ? 1 : 0, {c}, cur + 1,
           Linea::Passo::Digitato);
    return Esito::Continua;
}
