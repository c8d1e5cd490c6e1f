// Random keys and resizes into the line editor at random window widths, its output fed
// to a real emulator: after every key the cursor is within the line and the
// screen shows exactly the prompt (or a search's words) and the line, and
// drawing it all again from nothing changes no cell. F7 opens the list of
// earlier lines, driven by the bytes that follow with resizes from 1x1 up;
// a second Tab lists the names it completes in a window of any height.
// The line is also drawn again as after asking the terminal for a width.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "completamento.h"
#include "decodifica_tasti.h"
#include "editor_riga.h"
#include "finestra_cronologia.h"
#include "larghezze.h"
#include "oracolo_riga.h"
#include "schermo_vterm.h"

namespace {
const std::string PROMPT = "\tcognome : ";
// Keys, each typed with a pause after it: a character split over two
// entries ("\xf0\x9f", "\x9a\x80") arrives with a delay in the middle.
// "/" opens vi's search of the earlier lines (after Esc, in command mode).
// clang-format off
const char* const TASTI[] = {
    "a", "b", "c", " ", "'", "\xc3\xa8", "\xe4\xb8\xad", "\t", "\x07", "\x7f", "\x01", "\x02",
    "\x05", "\x06", "\x0b", "\x15", "\x17", "\x04", "\x19", "\x14", "\x1b[D", "\x1b[C", "\x1b[H",
    "\x10", "\x0e", "\x1f", "\x18\x15", "\x1bu", "\x1bl", "\x1b" "c", "\x1b<", "\x1b>",
    "\x1b[3;5~", "\x1b[1;5H", "\x1b[1;5F", "\x1bOP", "\x1bOR", "\x1b[15~", "\x1b[19~",
    "\x1b[5~", "\x1b[6~", "\x12", "\x13", "\x07",
    "\x1b[F", "\x1b[3~", "\x1b[2~", "\x1b[A", "\x1b[B", "\x1b", "/", "\x1bx", "xyzxyz",
    "\x0c", "\x1b[1;5D", "\x1b[1;5C", "\x1b" "b", "\x1b" "f", "\x1b" "d", "\x1b\x7f", "\x1b[P",
    "\x1b[4h", "\xf0\x9f\x9a\x80", "\xe2\x9c\x85", "\xea\xb0\x80", "\xf0\x9f", "\x9a\x80",
    "\x80", "\xc3z",
    // Whole characters: an accent of its own, a joiner, half a flag, a skin
    // tone, a no-break space.
    "\xcc\x81", "\xe2\x80\x8d", "\xf0\x9f\x87\xae", "\xf0\x9f\x8f\xbd", "\xc2\xa0",
    // The console's questions (F2, F4, F9) and list (F7), and their answers.
    "\x1bOQ", "\x1bOS", "\x1b[20~", "\x1b[18~", "0", "1"};
// clang-format on
constexpr std::size_t QUANTI = sizeof TASTI / sizeof TASTI[0];

// The whole screen again, as the program draws it: cleared, the prompt, the line.
void ridisegna(SchermoVterm& schermo, EditorRiga& editor) {
    schermo.scrivi("\x1b[H\x1b[2J" + PROMPT);
    std::string uscita;
    editor.ridisegnaDopoIlPrompt(uscita);
    schermo.scrivi(uscita);
}

Pressione pressione(const std::string& byte) {
    DecodificaTasti d;
    for (char b : byte)
        d.aggiungi(static_cast<unsigned char>(b));
    d.scaduto();
    Pressione p;
    d.prossima(p);
    return p;
}

// F7's list open in the editor: the bytes that follow are its keys and
// resizes of the window to anything from 1x1 to 100x300, each drawn again
// from nothing with the list over it, until the list is closed (by Esc, or
// where no frame fits) or a line is taken. After each, the list holds
// whole entries only, the chosen one among them, and the cursor stands
// inside the window. Returns where the input goes on, and in `presa`
// whether a line was taken.
size_t nellaFinestra(const uint8_t* dati, size_t quanti, size_t i, EditorRiga& editor, int colonne,
                     bool& presa) {
    static const char* const TASTI_LISTA[] = {"\x1b[A",  "\x1b[B", "\x1b[5~",
                                              "\x1b[6~", "\x1b[H", "\x1b[F"};
    int righe = 40;
    presa = false;
    for (; i < quanti; ++i) {
        SchermoVterm schermo(righe, colonne);
        if (colonne < 2) {
            // libvterm cannot take a wide character in one column; no list
            // fits there anyway, and drawing it all again closes it.
            std::string uscita;
            editor.ridisegnaDopoIlPrompt(uscita);
            if (editor.sceltaAperta() != nullptr) std::abort();
            return i;
        }
        ridisegna(schermo, editor);
        const FinestraCronologia* f = editor.sceltaAperta();
        if (f == nullptr) return i;  // no frame fits: the list closed
        std::size_t altezza = altezzaFinestra(*f, righe, colonne);
        if (altezza == 0) std::abort();
        if (f->primo + altezza > f->voci.size()) std::abort();
        if (f->scelta < f->primo || f->scelta >= f->primo + altezza) std::abort();
        if (schermo.rigaCursore() >= righe || schermo.colonnaCursore() >= colonne) std::abort();
        int operazione = dati[i] % 9;
        std::string uscita;
        if (operazione < 6) {
            if (editor.tasto(pressione(TASTI_LISTA[operazione]), uscita) !=
                EditorRiga::Esito::Continua) {
                std::abort();
            }
        } else if (operazione == 6 && i + 2 < quanti) {
            righe = 1 + dati[i + 1] % 100;
            colonne = 1 + dati[i + 2] % 200 + dati[i + 1] / 100;
            editor.nuovaFinestra(colonne, righe);
            i += 2;
        } else if (operazione == 7) {
            presa = editor.tasto(pressione("\r"), uscita) == EditorRiga::Esito::Presa;
            if (!presa || editor.sceltaAperta() != nullptr) std::abort();
            return i + 1;
        } else {
            if (editor.tasto(pressione("\x1b"), uscita) != EditorRiga::Esito::Ridisegna ||
                editor.sceltaAperta() != nullptr) {
                std::abort();
            }
            return i + 1;
        }
    }
    return i;
}
// Tab's listing in `righe` rows at most (two at least): every candidate is
// shown or counted in "... altri N", and no more rows are taken.
void controllaElenco(const std::vector<std::string>& candidati, int colonne, int righe) {
    std::string elenco = elencoInColonne(candidati, colonne, righe);
    std::size_t mostrati = 0, altri = 0;
    int usate = 0;
    std::size_t inizio = 0;
    for (std::size_t fine; (fine = elenco.find('\n', inizio)) != std::string::npos;
         inizio = fine + 1) {
        std::string riga = elenco.substr(inizio, fine - inizio);
        usate += std::max<int>(1, (static_cast<int>(riga.size()) + colonne - 1) / colonne);
        if (riga.rfind("... altri ", 0) == 0) {
            altri = std::stoul(riga.substr(10));
            continue;
        }
        for (std::size_t k = 0; k < riga.size();) {
            std::size_t spazio = riga.find(' ', k);
            if (spazio != k) ++mostrati;
            k = spazio == std::string::npos ? riga.size() : riga.find_first_not_of(' ', spazio);
            if (k == std::string::npos) break;
        }
    }
    if (mostrati + altri != candidati.size()) std::abort();
    if (usate > std::max(righe, 2)) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dati, size_t quanti) {
    if (quanti < 1) return 0;
    int colonne = 12 + dati[0] % 40;
    // Half the runs as after the terminal was asked about an ambiguous
    // letter, with the cells libvterm gives it: the line is laid out from
    // the answers kept.
    azzeraMisure();
    if (dati[0] >= 128) misurata("\xc3\xa8", 1);
    SchermoVterm schermo(40, colonne);
    schermo.scrivi(PROMPT);
    TastiUtente tasti;
    tasti.cancella = 127;
    tasti.cancellaRiga = 21;
    tasti.cancellaParola = 23;
    tasti.fineFile = 4;
    std::vector<std::string> cronologia = {"abc",    "\xe4\xb8\xad\xe4\xb8\xad a",
                                           "uno",    "due",
                                           "tre",    "quattro",
                                           "cinque", "sei",
                                           "sette",  "otto",
                                           "nove",   "dieci",
                                           "undici", "dodici"};
    // Names to complete with Tab: many that share their start, one longer
    // than the narrowest window.
    std::vector<std::string> parole;
    for (int n = 0; n < 40; ++n)
        parole.push_back("pa" + std::string(1 + n % 7, static_cast<char>('a' + n % 26)) +
                         std::to_string(n));
    parole.push_back("pabbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb");
    parole.push_back("uno");
    EditorRiga editor;
    // A quarter of the runs in vi mode: its command mode and its keys over
    // the same resizes and redraws.
    static const ImpostazioniTasti VI = [] {
        ImpostazioniTasti i;
        i.vi = true;
        return i;
    }();
    if ((dati[0] & 0x41) == 0x41) editor.usa(VI);
    editor.inizia(PROMPT, colonne, true, tasti, &cronologia, 40);
    editor.completaCon(&parole);
    DecodificaTasti decodifica;
    for (size_t i = 1; i < quanti; ++i) {
        if (dati[i] % (QUANTI + 1) == QUANTI) {
            // The window takes a new width, and the screen is drawn again.
            int nuove = 12 + (dati[i] / (QUANTI + 1)) % 40;
            if (nuove == colonne) continue;  // no resize, and no key either
            colonne = nuove;
            schermo.ridimensiona(40, colonne);
            editor.nuovaFinestra(colonne, 40);
            ridisegna(schermo, editor);
        }
        for (char b : std::string(TASTI[dati[i] % (QUANTI + 1) % QUANTI]))
            decodifica.aggiungi(static_cast<unsigned char>(b));
        decodifica.scaduto();
        Pressione p;
        while (decodifica.prossima(p)) {
            std::string uscita;
            EditorRiga::Esito esito = editor.tasto(p, uscita);
            schermo.scrivi(uscita);
            // F7's list takes the bytes that follow; the screen is drawn
            // again once it is closed.
            if (editor.sceltaAperta() != nullptr) {
                bool presa = false;
                i = nellaFinestra(dati, quanti, i + 1, editor, colonne, presa) - 1;
                // The line taken is entered at once; a list still open has
                // had the last of the input.
                if (presa || editor.sceltaAperta() != nullptr) return 0;
                editor.nuovaFinestra(colonne, 40);
                ridisegna(schermo, editor);
                break;  // what else was typed went to the list
            } else if (esito == EditorRiga::Esito::Elenca) {
                // Listed in a window of any height from 1 row up.
                int righe = 1 + (i + 1 < quanti ? dati[i + 1] % 40 : 0);
                controllaElenco(editor.candidati(), colonne, righe);
                std::string dopoLElenco;
                editor.riprendi(PROMPT, dopoLElenco);
                ridisegna(schermo, editor);
            } else if (esito == EditorRiga::Esito::Ridisegna) {
                ridisegna(schermo, editor);
            } else if (esito != EditorRiga::Esito::Continua) {
                return 0;
            }
        }
        if (editor.cursore() > editor.caratteri()) std::abort();
        if (editor.caratteri() > 30) return 0;  // long enough: the window is 40 rows
        // A question stands below the line until it is answered; then its
        // row must be blank again.
        if (editor.chiedendo()) continue;
        Atteso a = attesoSulloSchermo(editor.promptMostrato(), editor.testo(),
                                      editor.byteAlCursore(), colonne);
        std::string visto;
        std::string voluto;
        int righe = static_cast<int>(a.celle.size()) / colonne + 2;
        for (int r = 0; r < righe; ++r)
            visto += schermo.riga(r);
        for (std::size_t c = 0; c < static_cast<std::size_t>(righe * colonne); ++c)
            voluto += c < a.celle.size() ? a.celle[c] : " ";
        if (visto != voluto) std::abort();
        int riga = schermo.rigaCursore();
        int colonna = schermo.colonnaCursore();
        // One cell for one state: at the end of a line that fills its last
        // row, that row's last cell, as a redraw leaves it.
        if (!(riga == a.rigaCursore && colonna == a.colonnaCursore)) std::abort();
        // Drawn again from nothing (Ctrl-L, fg, a resize), or from the
        // start of the cursor's row with the prompt (after the terminal was
        // asked about a width): no cell changes.
        bool ridisegnata = false;
        if (dati[i] % 4 == 0) {
            ridisegna(schermo, editor);
            ridisegnata = true;
        } else if (dati[i] % 4 == 1 && editor.misurabile()) {
            std::string uscita;
            editor.aInizioRiga(uscita);
            editor.ridisegnaColPrompt(uscita);
            schermo.scrivi(uscita);
            ridisegnata = true;
        }
        if (ridisegnata) {
            std::string ridisegnato;
            for (int r = 0; r < righe; ++r)
                ridisegnato += schermo.riga(r);
            if (ridisegnato != visto) std::abort();
            // ... and the cursor stays in its cell.
            if (schermo.rigaCursore() != riga || schermo.colonnaCursore() != colonna) std::abort();
        }
    }
    return 0;
}
