// vi mode, as readline's vi mode has it: insert mode types, Esc goes to
// command mode, where keys move (h l w b e 0 ^ $ | f F t T ; ,), edit (x X
// r R s S ~, d c y with a motion, dd cc yy D C Y, p P), undo (u U), repeat
// (.), go back to inserting (i a I A) and walk the history (j k + -, and
// / ? n N to search it), each with a count. Enter takes the line in either
// mode. Esc, however soon another key follows it, is Esc and then that
// key: an ESC before a key gives it no Alt here.
#include <algorithm>
#include <cctype>

#include "editor_riga.h"
#include "grafemi.h"
#include "moti_vi.h"
#include "tasti_terminale.h"
#include "tasti_vi.h"

using namespace tastiVi;

namespace {

// The key as it comes after the ESC that an Alt stands for.
Pressione senzaAlt(const Pressione& p) {
    if (p.conAlt != 0) return premuto(p.conAlt);
    Pressione q = p;
    q.modifica &= ~MODIFICA_ALT;
    return q;
}

bool unMoto(Comando c) {
    switch (c) {
        case Comando::BackwardChar:
        case Comando::ForwardChar:
        case Comando::BeginningOfLine:
        case Comando::EndOfLine:
        case Comando::ViNextWord:
        case Comando::ViPrevWord:
        case Comando::ViEndWord:
        case Comando::ViFirstPrint:
        case Comando::ViColumn:
        case Comando::ViCharSearch: return true;
        default: return false;
    }
}

bool maiuscola(char c) { return c >= 'A' && c <= 'Z'; }

// A letter in the other case; anything else as it is.
std::string casoOpposto(const std::string& c) {
    std::string su = inMaiuscolo(c);
    return su != c ? su : inMinuscolo(c);
}

}  // namespace

EditorRiga::Esito EditorRiga::tastoVi(const Pressione& p, Chiave k, std::string& uscita) {
    // Alt with a key is ESC and the key, typed quickly: here they are two.
    if ((k.modifica & MODIFICA_ALT) != 0) {
        Pressione esc = premuto(27);
        Esito esito = tastoVi(esc, chiaveDi(esc), uscita);
        if (esito != Esito::Continua) return esito;
        Pressione dopo = senzaAlt(p);
        return tastoVi(dopo, chiaveDi(dopo), uscita);
    }
    if (!vi.ripetendo) vi.tasti.push_back(p);
    if (vi.comandi && vi.attende != 0) return carattereAttesoVi(p);
    if (inSequenza == 0) {
        Comando delTerminale = comandoDelTerminale(p, tasti, linea.vuota());
        if (delTerminale == Comando::EndOfFile || (!vi.comandi && delTerminale != Comando::Nessuno))
            return comandoVi(delTerminale, p);
    }
    bool trovato = false;
    Esito esito = cercaNellaMappa(mappaAttiva(), p, k, uscita, trovato);
    if (trovato) return esito;
    if (vi.comandi) {
        // A key that is no command: what was under way is dropped.
        vi.conto = 0;
        vi.operatore = Comando::Nessuno;
        finisciComandoVi(false);
        return Esito::Continua;
    }
    if (stampabile(p) || carattereDi(p) == '\t') return comandoVi(Comando::SelfInsert, p);
    return Esito::Continua;
}

// A command of either mode; in command mode with its count, as the
// motion of an operator waiting for one, and what . will repeat.
EditorRiga::Esito EditorRiga::comandoVi(Comando c, const Pressione& p) {
    if (!vi.comandi) {
        switch (c) {
            case Comando::ViMovementMode: tornaAiComandi(); return Esito::Continua;
            case Comando::ViUndo: annulla(); return Esito::Continua;
            case Comando::SelfInsert:
                if (vi.sostituendo) {
                    std::size_t cur = linea.cursore();
                    vi.sotto.push_back(cur < linea.lunghezza() ? linea[cur].byte : "");
                    sovrascrivi = true;
                    digita(p);
                    sovrascrivi = false;
                    return Esito::Continua;
                }
                break;
            case Comando::BackwardDeleteChar:
                if (vi.sostituendo) {
                    sostituzioneIndietro();
                    return Esito::Continua;
                }
                break;
            default: break;
        }
        return comando(c, p);
    }
    const char tasto = carattereDi(p);
    if (c == Comando::ViArgDigit) {
        if (tasto != '0' || vi.conto > 0) {
            vi.conto = std::min(vi.conto * 10 + (tasto - '0'), CONTO_MASSIMO);
            return Esito::Continua;
        }
        c = Comando::BeginningOfLine;  // 0 with no count before it
    }
    const bool contato = vi.conto > 0;
    const int volte = std::max(vi.conto, 1);
    vi.conto = 0;
    const std::size_t cur = linea.cursore();
    const std::size_t lunghezza = linea.lunghezza();

    if (vi.operatore != Comando::Nessuno) {
        const int tutte = volte * vi.contoOperatore;
        if (c == vi.operatore &&
            std::tolower(static_cast<unsigned char>(tasto)) == vi.tastoOperatore) {
            applicaOperatore(0, false, 0, 0);  // dd, cc, yy: the whole line
        } else if (c == Comando::ViCharSearch && tasto != ';' && tasto != ',') {
            vi.attende = tasto;
            vi.contoAttesa = tutte;
            return Esito::Continua;
        } else if (unMoto(c)) {
            std::size_t dove = cur;
            bool incluso = false;
            if (motoVi(c, tasto, tutte, lunghezza + 1, dove, incluso)) {
                applicaOperatore(dove, incluso, tasto, tutte);
            } else if (vi.operatore == Comando::ViChangeTo) {
                applicaOperatore(cur, false, tasto, tutte);  // c goes on to insert all the same
            } else {
                vi.operatore = Comando::Nessuno;
                finisciComandoVi(false);
            }
        } else {
            vi.operatore = Comando::Nessuno;
            finisciComandoVi(false);
        }
        return Esito::Continua;
    }

    if (c == Comando::ViCharSearch && tasto != ';' && tasto != ',') {
        vi.attende = tasto;
        vi.contoAttesa = volte;
        return Esito::Continua;
    }
    if (unMoto(c)) {
        std::size_t dove = cur;
        bool incluso = false;
        if (motoVi(c, tasto, volte, lunghezza, dove, incluso)) vaiAlCarattere(linea.sposta(dove));
        fermaSullaRiga();
        finisciComandoVi(false);
        return Esito::Continua;
    }

    // What the command did: a change is what . repeats.
    bool modifica = false;
    switch (c) {
        case Comando::ViInsertionMode: entraInserimento(); break;
        case Comando::ViAppendMode:
            if (lunghezza > 0) vaiAlCarattere(linea.sposta(cur + 1));
            entraInserimento();
            break;
        case Comando::ViInsertBeg:
            vaiAlCarattere(linea.sposta(0));
            entraInserimento();
            break;
        case Comando::ViAppendEol:
            vaiAlCarattere(linea.sposta(lunghezza));
            entraInserimento();
            break;
        case Comando::ViDelete:
            if (lunghezza == 0) break;
            linea.apriGruppo();
            tagliaVi(cur, std::min(cur + static_cast<std::size_t>(volte), lunghezza));
            modifica = true;
            break;
        case Comando::ViRubout:
            if (cur == 0) break;
            linea.apriGruppo();
            tagliaVi(cur - std::min(cur, static_cast<std::size_t>(volte)), cur);
            modifica = true;
            break;
        case Comando::ViChangeChar:
            vi.attende = 'r';
            vi.contoAttesa = volte;
            break;
        case Comando::ViReplace: entraInserimento(true); break;
        case Comando::ViSubst:
            linea.apriGruppo();
            if (maiuscola(tasto)) {
                linea.azzeraOltre();
                tagliaVi(0, lunghezza);
            } else if (lunghezza > 0) {
                tagliaVi(cur, std::min(cur + static_cast<std::size_t>(volte), lunghezza));
            }
            entraInserimento();
            break;
        case Comando::ViChangeCase: {
            if (lunghezza == 0) break;
            std::size_t fine = std::min(cur + static_cast<std::size_t>(volte), lunghezza);
            std::vector<Carattere> nuovi;
            for (std::size_t i = cur; i < fine; ++i)
                nuovi.push_back(Carattere{casoOpposto(linea[i].byte)});
            linea.apriGruppo();
            // As readline, what ~ changes is kept for p, as a deletion.
            tagliato.aggiungi(linea.pezzo(cur, fine), false, true);
            cambia(cur, fine - cur, nuovi, fine);
            modifica = true;
            break;
        }
        case Comando::ViDeleteTo:
        case Comando::ViChangeTo:
        case Comando::ViYankTo:
            vi.operatore = c;
            vi.tastoOperatore = static_cast<char>(std::tolower(static_cast<unsigned char>(tasto)));
            vi.contoOperatore = volte;
            // D, C and Y: to the end of the line.
            if (maiuscola(tasto)) applicaOperatore(lunghezza, false, '$', 1);
            return Esito::Continua;
        case Comando::ViPut:
            linea.apriGruppo();
            modifica = mettiVi(tasto == 'P', volte);
            break;
        case Comando::ViUndo: annulla(); break;
        case Comando::RevertLine: {
            bool qualcosa = linea.annullabile();
            comando(c, p);
            if (qualcosa) vaiAlCarattere(linea.sposta(0));  // where something came back
            break;
        }
        case Comando::ViRedo: ripetiVi(volte, contato); return Esito::Continua;
        case Comando::ViSearch:
            finisciComandoVi(false);
            apriCercaVi(tasto != '?');
            return Esito::Continua;
        case Comando::ViSearchAgain:
            if (!viRicordi.schema.empty())
                cercaNellaCronologiaVi(viRicordi.schema, tasto != 'N', volte);
            break;
        case Comando::PreviousHistory:
        case Comando::NextHistory: {
            // On an earlier line, at its start; back on the line being
            // typed, at its end.
            int prima = cammino.voce();
            for (int i = 0; i < volte; ++i)
                comando(c, p);
            if (cammino.voce() != prima) {
                vaiAlCarattere(linea.sposta(cammino.voce() < 0 ? linea.lunghezza() : 0));
                linea.dimenticaPassi();  // each line its own undo, as in readline
            }
            break;
        }
        default: {
            finisciComandoVi(false);
            Esito esito = comando(c, p);
            fermaSullaRiga();
            return esito;
        }
    }
    if (vi.comandi && vi.attende == 0 && vi.operatore == Comando::Nessuno) {
        fermaSullaRiga();
        finisciComandoVi(modifica);
    }
    return Esito::Continua;
}

// Where motion `c` (the key `tasto`, `volte` times) lands from the cursor,
// going at most to `fine`; false where it cannot move. `incluso`: an
// operator takes the character it lands on too.
bool EditorRiga::motoVi(Comando c, char tasto, int volte, std::size_t fine, std::size_t& dove,
                        bool& incluso) {
    const std::size_t cur = linea.cursore();
    const auto n = static_cast<std::size_t>(volte);
    const bool grande = maiuscola(tasto);
    incluso = false;
    switch (c) {
        case Comando::BackwardChar: dove = cur - std::min(cur, n); break;
        case Comando::ForwardChar: dove = std::min(cur + n, fine > 0 ? fine - 1 : 0); break;
        case Comando::BeginningOfLine: dove = 0; break;
        case Comando::EndOfLine:
            dove = linea.lunghezza();
            incluso = true;
            break;
        case Comando::ViFirstPrint: dove = motiVi::primoVisibile(linea); break;
        case Comando::ViColumn: dove = std::min(n - 1, linea.lunghezza()); break;
        case Comando::ViNextWord: dove = motiVi::parolaDopo(linea, cur, fine, grande, volte); break;
        case Comando::ViPrevWord: dove = motiVi::parolaPrima(linea, cur, grande, volte); break;
        case Comando::ViEndWord:
            dove = motiVi::fineParola(linea, cur, fine, grande, volte);
            incluso = true;
            break;
        case Comando::ViCharSearch: {
            char tipo = tasto;
            if (tasto == ';' || tasto == ',') {
                if (viRicordi.ultimaRicerca == 0) return false;
                tipo = viRicordi.ultimaRicerca;
                if (tasto == ',') {
                    tipo = tipo == 'f' ? 'F' : tipo == 'F' ? 'f' : tipo == 't' ? 'T' : 't';
                }
            } else {
                viRicordi.ultimaRicerca = tasto;
            }
            if (!motiVi::cercaCarattere(linea, cur, tipo, viRicordi.cercato, volte, dove))
                return false;
            incluso = tipo == 'f' || tipo == 't';
            break;
        }
        default: return false;
    }
    return dove != cur;
}

// The character after f, F, t, T or r.
EditorRiga::Esito EditorRiga::carattereAttesoVi(const Pressione& p) {
    char tipo = vi.attende;
    vi.attende = 0;
    if (!stampabile(p)) {
        vi.operatore = Comando::Nessuno;
        finisciComandoVi(false);
        return Esito::Continua;
    }
    std::string c(p.testo, static_cast<std::size_t>(p.byteTesto));
    const std::size_t cur = linea.cursore();
    const std::size_t lunghezza = linea.lunghezza();
    if (tipo == 'r') {
        // As readline: as many characters as there are, up to the count.
        std::size_t fine = std::min(cur + static_cast<std::size_t>(vi.contoAttesa), lunghezza);
        // A step for undo even where nothing was there to replace, as in readline.
        linea.apriGruppo();
        if (fine > cur) {
            tagliato.aggiungi(linea.pezzo(cur, fine), false, true);  // as ~ keeps it
            cambia(cur, fine - cur, std::vector<Carattere>(fine - cur, Carattere{c}), fine - 1);
        }
        finisciComandoVi(fine > cur);
        return Esito::Continua;
    }
    viRicordi.cercato = c;
    Pressione cerca = premuto(tipo);
    std::size_t dove = cur;
    bool incluso = false;
    bool mosso = motoVi(Comando::ViCharSearch, cerca.testo[0], vi.contoAttesa,
                        lunghezza + (vi.operatore != Comando::Nessuno ? 1 : 0), dove, incluso);
    if (vi.operatore != Comando::Nessuno) {
        if (mosso) {
            applicaOperatore(dove, incluso, tipo, vi.contoAttesa);
        } else {
            vi.operatore = Comando::Nessuno;
            finisciComandoVi(false);
        }
        return Esito::Continua;
    }
    if (mosso) vaiAlCarattere(linea.sposta(dove));
    finisciComandoVi(false);
    return Esito::Continua;
}
