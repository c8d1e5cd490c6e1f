// The commands of editing, by name (comandi.h): readline's, and the recall
// keys of the console the program was first written for (F1 to F9, Alt-F7,
// Esc; the questions of F2, F4 and F9 in editor_domande.cpp). Each changes
// the line through cambia (editor_modifica.cpp), so that the screen follows
// it; none knows which key called it.
#include <algorithm>

#include "cerca_testo.h"
#include "editor_riga.h"
#include "grafemi.h"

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

EditorRiga::Esito EditorRiga::comando(Comando c, const Pressione& p) {
    const std::size_t cur = linea.cursore();
    const std::size_t lunghezza = linea.lunghezza();
    switch (c) {
        case Comando::AcceptLine:
            vaiAlCarattere(lunghezza);
            vista.aCapo();
            return Esito::Invio;
        case Comando::EndOfFile: return linea.vuota() ? Esito::FineInput : Esito::Continua;
        case Comando::ClearScreen: return Esito::Ridisegna;
        case Comando::BackwardChar:
            if (cur > 0) vaiAlCarattere(linea.sposta(cur - 1));
            break;
        case Comando::ForwardChar:
            if (cur < lunghezza) vaiAlCarattere(linea.sposta(cur + 1));
            break;
        case Comando::BackwardWord: vaiAlCarattere(linea.sposta(linea.parolaPrima())); break;
        case Comando::ForwardWord: vaiAlCarattere(linea.sposta(linea.parolaDopo())); break;
        case Comando::ConsoleForwardWord:
            vaiAlCarattere(linea.sposta(linea.inizioParolaDopo()));
            break;
        case Comando::BeginningOfLine: vaiAlCarattere(linea.sposta(0)); break;
        case Comando::EndOfLine: vaiAlCarattere(linea.sposta(lunghezza)); break;
        case Comando::BackwardDeleteChar: cancellaIndietro(); break;
        case Comando::DeleteChar:
            if (cur < lunghezza) cambia(cur, 1, {}, cur);
            break;
        case Comando::BackwardKillWord: taglia(linea.parolaPrima(), cur); break;
        case Comando::KillWord: taglia(cur, linea.parolaDopo()); break;
        case Comando::KillLine:
            linea.azzeraOltre();
            taglia(cur, lunghezza);
            break;
        case Comando::BackwardKillLine: taglia(0, cur); break;
        case Comando::UnixLineDiscard:
            linea.azzeraOltre();
            taglia(0, cur);
            break;
        case Comando::UnixWordRubout: {
            // The terminal's own word erase: back over spaces, then to a space.
            std::size_t da = cur;
            while (da > 0 && linea[da - 1].byte[0] == ' ')
                --da;
            while (da > 0 && linea[da - 1].byte[0] != ' ')
                --da;
            taglia(da, cur);
            break;
        }
        case Comando::KillWholeLine:
            linea.azzeraOltre();
            taglia(0, lunghezza);
            break;
        case Comando::Yank: incolla(); break;
        case Comando::TransposeChars: trasponi(); break;
        case Comando::UpcaseWord: cambiaParola('u'); break;
        case Comando::DowncaseWord: cambiaParola('l'); break;
        case Comando::CapitalizeWord: cambiaParola('c'); break;
        case Comando::Undo: annulla(); break;
        case Comando::RevertLine: {
            int vecchiaFine = vista.fine(linea);
            bool tornata = false;
            while (linea.annulla())
                tornata = true;
            if (tornata) scriviDa(0, vecchiaFine);
            break;
        }
        case Comando::OverwriteMode: sovrascrivi = !sovrascrivi; break;
        case Comando::PreviousHistory: cronologiaVerso(1); break;
        case Comando::NextHistory: cronologiaVerso(-1); break;
        case Comando::BeginningOfHistory: vaiAllaVoce(cammino.piuVecchia()); break;
        case Comando::EndOfHistory: vaiAllaVoce(-1); break;
        case Comando::ReverseSearchHistory: iniziaRicerca(true); break;
        case Comando::ForwardSearchHistory: iniziaRicerca(false); break;
        case Comando::Complete: {
            Esito esito = Esito::Continua;
            if (completamento(esito)) return esito;
            // Nothing to complete: a tab is typed, as ever.
            if (p.byteTesto == 1 && p.testo[0] == '\t') digita(p);
            break;
        }
        case Comando::SelfInsert:
            if (p.byteTesto > 0) digita(p);
            break;
        case Comando::ConsoleClearLine:  // as the console does
            linea.azzeraOltre();
            cambia(0, lunghezza, {}, 0);
            break;
        case Comando::ConsoleCopyChar: dallaRigaPrecedente(cur + 1); break;
        case Comando::ConsoleCopyRest: dallaRigaPrecedente(lunghezza + CAPIENZA); break;
        case Comando::ConsoleCopyToChar:
            if (!cammino.vuota()) apriDomanda(Domanda::CopiaFino);
            break;
        case Comando::ConsoleDeleteToChar: apriDomanda(Domanda::CancellaFino); break;
        case Comando::ConsoleHistoryNumber:
            if (!cammino.vuota()) apriDomanda(Domanda::Numero);
            break;
        case Comando::ConsoleHistoryPrefix: cercaPerInizio(); break;
        case Comando::ConsoleHistoryList: apriScelta(); break;
        case Comando::ConsoleClearHistory: cammino.svuota(); break;
        default: break;  // a command of another mode: nothing here
    }
    return Esito::Continua;
}
