// The line editor: the line being typed at a terminal, what each key does
// to it, and the bytes that keep the screen equal to it.
//
// Only what changed is written: a character typed at the end is echoed as
// it is, "\b \b" erases the last one, and an edit in the middle rewrites the
// line from there on. The editor knows where the prompt ends, so it follows
// the line over as many rows as it wraps to.
//
// The one class the program talks to. It holds the parts with a state of
// their own: the line with its cursor, its one edit and undo (linea.h), its
// display (vista_riga.h), the history's walk (cammino_cronologia.h) and the
// kill kept for Ctrl-Y (taglio.h). A key is looked up in the keymap of the
// mode open (mappe/) and runs the command bound to it. Its own files, by
// concern: the lookup (editor_riga.cpp); the changes every command makes
// through (editor_modifica.cpp); the commands of editing
// (editor_comandi.cpp); how each mode is drawn (editor_schermo.cpp); the
// history's walk (editor_cronologia.cpp) with its searches
// (editor_ricerca.cpp), and the questions of F2, F4 and F9
// (editor_domande.cpp); completion (editor_completamento.cpp); F7's list
// (editor_scelta.cpp, drawn by finestra_cronologia.h); vi mode's keys
// (editor_vi.cpp), changes (editor_vi_modifiche.cpp) and search
// (editor_vi_ricerca.cpp), over the motions of moti_vi.h.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "cammino_cronologia.h"
#include "decodifica_tasti.h"
#include "finestra_cronologia.h"
#include "impostazioni_tasti.h"
#include "linea.h"
#include "taglio.h"
#include "terminale.h"
#include "vista_riga.h"

class EditorRiga {
public:
    // The characters held and shown; more are counted, not kept.
    static constexpr std::size_t CAPIENZA = Linea::CAPIENZA;

    // Ridisegna: the screen is to be drawn again (Ctrl-L, F7's list
    // closed). Elenca: a second Tab found several candidates, to be listed
    // below the line (candidati) before the prompt and the line are drawn
    // again (riprendi). Presa: a line was taken from F7's list; the screen
    // is to be drawn again, and the line then entered as with Enter.
    enum class Esito { Continua, Invio, FineInput, Ridisegna, Elenca, Presa };

    // Starts a line after `prompt` (what stands on the screen's current
    // line) in a window `colonne` wide and `righe` high. With `eco` false
    // nothing is written. Up and Down walk `cronologia`, oldest first.
    // Alt-F7 empties `cronologia`.
    void inizia(const std::string& prompt, int colonne, bool eco, const TastiUtente& tasti,
                std::vector<std::string>* cronologia, int righe = 24);

    // The keymaps and settings of the user's init file, from the next
    // line on; they are to outlive the editor.
    void usa(const ImpostazioniTasti& i) { impostazioni = &i; }

    // The words Tab completes the line with (nullptr or empty: Tab types a
    // tab), until the next inizia.
    void completaCon(const std::vector<std::string>* parole);

    // One key press; what it writes is appended to `uscita`.
    Esito tasto(const Pressione& p, std::string& uscita);

    // The candidates of the last Elenca, while they are listed (empty
    // otherwise).
    const std::vector<std::string>& candidati() const;
    // Moves the cursor past the end of the line, for what is written below.
    void vaiAllaFine(std::string& uscita);
    // Starts again after `nuovoPrompt`, written below: the line drawn
    // again, the cursor where it was.
    void riprendi(const std::string& nuovoPrompt, std::string& uscita);

    // Draws the line again, cursor where it was, once the screen has been
    // drawn again up to the prompt and the cursor stands right after it;
    // then the mode open over it (a search's words in the prompt's place, a
    // question below, F7's list over the screen, which closes where no
    // frame fits the window).
    void ridisegnaDopoIlPrompt(std::string& uscita);

    // The window changed size; the screen is then drawn again.
    void nuovaFinestra(int colonne, int righe);

    // F7's list while it is open (nullptr otherwise).
    const FinestraCronologia* sceltaAperta() const;

    // Asking the terminal how wide it draws a character (larghezze.h): the
    // first character of the line, from `da` on, it is to be asked about,
    // or NESSUNO.
    static constexpr std::size_t NESSUNO = SIZE_MAX;
    std::size_t daMisurare(std::size_t da = 0) const;
    const std::string& carattere(std::size_t i) const { return linea[i].byte; }
    // True while the line is shown after its own prompt, with echo.
    bool misurabile() const;
    int colonneRiga() const { return vista.colonne(); }
    // "\r": the cursor to the first column of its row.
    void aInizioRiga(std::string& uscita);
    // The prompt and the line drawn again over the rows they took.
    void ridisegnaColPrompt(std::string& uscita);

    // Rows of the line below the cursor's.
    int righeSotto() const;

    // True while F2, F4 or F9 waits for its answer on the row below.
    bool chiedendo() const { return domanda() != nullptr; }
    // True while a mode draws over the screen: a search in the prompt's
    // place, a question below the line, F7's list.
    bool sovrapposto() const { return !std::holds_alternative<InModifica>(modo); }
    // The line's own prompt and the line as it stands, drawn from the start
    // of the prompt's first row with no mode over them, the cursor left
    // after the line's end: what a way out leaves on the screen.
    std::string senzaModo() const;
    // What stands before the line: the prompt, or a search's own words.
    const std::string& promptMostrato() const { return vista.prompt(); }

    std::string testo() const { return linea.testo(); }
    // Characters are grapheme clusters: what a user sees as one character
    // (a letter and its accents, an emoji with its modifiers, a flag).
    std::size_t caratteri() const { return linea.lunghezza() + linea.eccedenza(); }
    std::size_t cursore() const { return linea.cursore(); }
    // Where the cursor is, in bytes of testo().
    std::size_t byteAlCursore() const { return linea.byteAlCursore(); }

private:
    // editor_modifica.cpp: the changes every command makes through. The
    // display follows the line: to character `k`, and after a change from
    // `k` on where the line took up to cell `vecchiaFine`.
    void vaiAlCarattere(std::size_t k) { vista.vaiAlCarattere(linea, k); }
    void scriviDa(std::size_t k, int vecchiaFine) { vista.scriviDa(linea, k, vecchiaFine); }
    // The line's one change (Linea::cambia), and the screen after it.
    void cambia(std::size_t da, std::size_t quanti, const std::vector<Carattere>& nuovi,
                std::size_t nuovoCursore, Linea::Passo passo = Linea::Passo::Nuovo);
    void sostituisci(const std::string& testo);  // the whole line, the cursor at its end
    void taglia(std::size_t da, std::size_t a);  // deletes, and keeps it for Ctrl-Y
    void incolla();
    void digita(const Pressione& p);  // the character typed at the cursor
    void cancellaIndietro();          // the character before the cursor
    void vaiAllaVoce(int nuova, bool comeEntrata = false);
    void cronologiaVerso(int passo);

    // editor_riga.cpp: a key looked up in the keymap of the mode open, and
    // its command run.
    Esito tastoInModifica(const Pressione& p, Chiave k, std::string& uscita);
    Esito esegui(const Azione& azione, const Pressione& p, std::string& uscita);
    Esito macro(const std::string& testo, std::string& uscita);
    const MappaTasti& mappaAttiva() const;

    // editor_comandi.cpp: the commands of editing, one function each.
    Esito comando(Comando c, const Pressione& p);
    void annulla();
    void trasponi();
    void cambiaParola(char come);                // 'u' upper, 'l' lower, 'c' capitalized
    void dallaRigaPrecedente(std::size_t fino);  // copies up to character `fino`
    void cercaPerInizio();
    bool completamento(Esito& esito);  // editor_completamento.cpp

    // editor_vi*.cpp: vi's insert and command modes, with readline's keys.
    Esito tastoVi(const Pressione& p, Chiave k, std::string& uscita);
    Esito cercaNellaMappa(const MappaTasti& mappa, const Pressione& p, Chiave k,
                          std::string& uscita, bool& trovato);
    Esito comandoVi(Comando c, const Pressione& p);
    Esito carattereAttesoVi(const Pressione& p);
    bool motoVi(Comando c, char tasto, int volte, std::size_t fine, std::size_t& dove,
                bool& incluso);
    void applicaOperatore(std::size_t dove, bool incluso, char tastoMoto, int volte);
    void entraInserimento(bool sostituendo = false);
    void tornaAiComandi();
    void fermaSullaRiga();  // in command mode the cursor stands on a character
    void tagliaVi(std::size_t da, std::size_t a, bool tieni = true);
    bool mettiVi(bool prima, int volte);
    void sostituzioneIndietro();
    void ripetiVi(int volte, bool contato);
    void finisciComandoVi(bool modifica);
    bool cercaNellaCronologiaVi(const std::string& schema, bool indietro, int volte);
    void apriCercaVi(bool indietro);
    void tastoInCercaVi(const Pressione& p, Chiave k);

    // editor_domande.cpp: F2, F4 and F9 ask for a character or a number on
    // the row below the line.
    enum class Domanda { CopiaFino, CancellaFino, Numero };
    void apriDomanda(Domanda quale);
    void disegnaDomanda();
    void chiudiDomanda();
    void tastoInDomanda(const Pressione& p, Chiave k);
    std::size_t fino(const std::vector<std::string>& caratteri, const std::string& c) const;

    // editor_scelta.cpp: F7's list over the screen, to pick a line from.
    void apriScelta();
    Esito tastoInScelta(Chiave k, std::string& uscita);
    void disegnaScelta();
    void prendiVoce(std::size_t numero);  // entry `numero`, 0 the oldest

    // editor_ricerca.cpp: Ctrl-R and Ctrl-S.
    void iniziaRicerca(bool indietro);
    void cercaDa(std::size_t salto, bool indietro);
    void mostraRicerca();
    void esciDallaRicerca(bool tieni);
    void mostraLinea(const std::string& testo, std::size_t byteCursore,
                     const std::string& etichetta);
    bool tastoInRicerca(const Pressione& p, Chiave k);  // false: the key is to act too

    Linea linea;
    bool sovrascrivi = false;
    // Kept from one line to the next.
    Taglio tagliato;

    CamminoCronologia cammino;

    std::string promptRiga;  // the line's own prompt
    TastiUtente tasti;
    const ImpostazioniTasti* impostazioni = &impostazioniPredefinite();
    // The keys of a sequence under way (Ctrl-X, then a key).
    Chiave sequenza[MappaTasti::TASTI_MASSIMI];
    std::size_t inSequenza = 0;
    int profonditaMacro = 0;
    int righeFinestra = 24;
    VistaRiga vista;

    // Completion: the words.
    const std::vector<std::string>* parole = nullptr;

    // F8 in a row looks further back for lines that start as this did.
    std::string inizioCercato;

    // The modes, one at a time: a key goes to the one open, and leaving it
    // is one assignment of `modo`.
    struct InModifica {};
    // Incremental search: what is searched, the line found (an entry of the
    // history, 0 the newest, or -1 the line as it was) and where in it.
    struct InRicerca {
        std::string schema;
        bool indietro = true;
        bool fallita = false;
        std::string trovata;
        std::size_t posizione = 0;  // bytes into `trovata`
        int voce = -1;
        std::string prima;          // the line before the search
        std::size_t bytePrima = 0;  // the cursor before the search, in bytes
    };
    // The question of F2, F4 or F9, what is typed to it, and the cells of
    // its row that are written.
    struct InDomanda {
        Domanda quale = Domanda::Numero;
        std::string risposta;
        int celle = 0;
    };
    // What a second Tab in a row lists below the line, until riprendi.
    struct InElencoNomi {
        std::vector<std::string> candidati;
    };
    // F7's list, drawn over the screen.
    struct InScelta {
        FinestraCronologia finestra;
    };
    // vi's search of the history (/ and ?): what is typed, in the line's
    // place after "/" or "?"; the line as it was.
    struct InCercaVi {
        std::string schema;
        bool indietro = true;
        std::string prima;
        std::size_t bytePrima = 0;
    };
    std::variant<InModifica, InRicerca, InDomanda, InElencoNomi, InScelta, InCercaVi> modo;
    InCercaVi* cercaVi() { return std::get_if<InCercaVi>(&modo); }
    InRicerca* ricerca() { return std::get_if<InRicerca>(&modo); }
    InDomanda* domanda() { return std::get_if<InDomanda>(&modo); }
    const InDomanda* domanda() const { return std::get_if<InDomanda>(&modo); }
    InScelta* scelta() { return std::get_if<InScelta>(&modo); }
    void ricercaDaCapo(InRicerca& r);  // the search back where it started

    // For Ctrl-R with nothing typed: what was searched last, in this line or
    // a later one.
    std::string ultimoSchema;

    // vi mode: the mode and what a command waits for, afresh for each line;
    // what . repeats and what was searched, kept from one line to the next.
    struct StatoVi {
        bool comandi = false;                  // command mode (insert mode otherwise)
        int conto = 0;                         // the count typed, 0 for none
        Comando operatore = Comando::Nessuno;  // d, c or y waiting for a motion
        char tastoOperatore = 0;
        int contoOperatore = 1;
        char attende = 0;  // f F t T or r, waiting for its character
        int contoAttesa = 1;
        bool primoInserimento = true;    // the line's own typing, before the first Esc
        bool sostituendo = false;        // R: typing over
        std::vector<std::string> sotto;  // R: what each character typed covered ("" none)
        std::vector<Pressione> tasti;    // of the command under way, for .
        bool ripetendo = false;
    };
    StatoVi vi;
    struct RicordiVi {
        char ultimaRicerca = 0;  // f F t T, for ; and ,
        std::string cercato;
        std::vector<Pressione> ultimaModifica;
        int contoModifica = 0;
        bool modificaInserisce = false;  // i a I A: . types its text again `count` times
        std::string schema;              // what / or ? searched last
    };
    RicordiVi viRicordi;

    // What the last key leaves for the next one, readline's "last command":
    // a second Tab lists, kills in a row join, F8 looks further back.
    enum class Seguito { Niente, Tab, Taglio, CercaInizio };
    Seguito seguito = Seguito::Niente;  // what this key leaves
    Seguito ultimo = Seguito::Niente;   // what the key before it left
};
