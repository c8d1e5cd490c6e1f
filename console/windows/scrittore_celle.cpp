// The program's output read as a terminal reads it, drawn as cells.
#include "scrittore_celle.h"

#include <algorithm>
#include <vector>

#include "grafemi.h"
#include "larghezze.h"

namespace {

// Turns a terminal's byte stream into cell writes. scrivi sorts the bytes into text, control bytes
// and escape sequences; carattere gathers text in tratto, a run of cells on one row that
// svuotaTratto hands to the console in one call. controllo and sequenza move r and c or act on the
// console directly, so the run is written out before them. meta mirrors which cells hold halves of
// wide characters. finestra and cursoreDallaConsole bring size and cursor up to date, and belong
// before scrivi.
constexpr char ESC = 0x1b;

// A code point as UTF-16: one unit, or a surrogate pair (two cells, as a
// wide character takes).
void inUtf16(unsigned codice, std::u16string& fuori) {
    if (codice < 0x10000) {
        fuori += static_cast<char16_t>(codice);
        return;
    }
    codice -= 0x10000;
    // U+1F600 less 0x10000 is 0xF600: its top ten bits, 0x3D, give 0xD83D and its low ten, 0x200,
    // give 0xDE00.
    fuori += static_cast<char16_t>(0xD800 + (codice >> 10));
    fuori += static_cast<char16_t>(0xDC00 + (codice & 0x3FF));
}

// The first parameter of a sequence, `difetto` where there is none or 0.
int primo(const std::string& parametri, int difetto) {
    int n = 0;
    bool cifre = false;
    for (char ch : parametri) {
        if (ch == ';') break;
        if (ch >= '0' && ch <= '9') {
            cifre = true;
            // The bound stops the number at five digits, so a long run of digits cannot overflow
            // the int, nor can adding n to the row or column later.
            if (n < 10000) n = n * 10 + (ch - '0');
        }
    }
    return cifre && n > 0 ? n : difetto;
}

// Every parameter in order, an empty one as 0: "34;107" gives 34 and 107, ";5" gives 0 and 5. The
// list starts with one 0, so it is never empty: ESC [ m acts as ESC [ 0 m, and v[0] can be read
// without a check.
std::vector<int> tutti(const std::string& parametri) {
    std::vector<int> valori(1, 0);
    for (char ch : parametri) {
        if (ch == ';') {
            valori.push_back(0);
        } else if (ch >= '0' && ch <= '9' && valori.back() < 10000) {
            valori.back() = valori.back() * 10 + (ch - '0');
        }
    }
    return valori;
}

// The bytes of a UTF-8 character that starts with `lead`.
int lunghezzaUtf8(unsigned char lead) {
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

}  // namespace

void ScrittoreCelle::finestra(int nuoveRighe, int nuoveColonne) {
    // At least one row and one column: the clamps of r and c need a range that is not empty, and
    // sequenza divides by colonne.
    nuoveRighe = std::max(nuoveRighe, 1);
    nuoveColonne = std::max(nuoveColonne, 1);
    // A window of another size is drawn again whole: what stood in its
    // cells is forgotten.
    if (nuoveRighe != righe || nuoveColonne != colonne)
        meta.assign(static_cast<std::size_t>(nuoveRighe) * static_cast<std::size_t>(nuoveColonne),
                    SOLA);
    righe = nuoveRighe;
    colonne = nuoveColonne;
    r = std::min(r, righe - 1);
    c = std::min(c, colonne - 1);
}

void ScrittoreCelle::cursoreDallaConsole(int riga, int colonna) {
    // The cursor stands where the last write left it, so attesa is kept: the console's position
    // alone cannot tell a cursor in the last column from one waiting there to wrap.
    if (riga == rConsole && colonna == cConsole) return;
    attesa = false;
    r = std::clamp(riga, 0, righe - 1);
    c = std::clamp(colonna, 0, colonne - 1);
    rConsole = riga;
    cConsole = colonna;
}

void ScrittoreCelle::colori(std::uint16_t loro, std::uint16_t nostriColori) {
    propri = loro;
    nostri = nostriColori;
}

std::uint16_t ScrittoreCelle::celleAttributo() const {
    if (!rovescio) return attuale;
    // The two colour nibbles change places and the high byte stays: 0xF1 becomes 0x1F. attuale
    // itself is not touched, so reversing can be switched off again.
    return static_cast<std::uint16_t>((attuale & 0xFF00) | ((attuale & 0x0F) << 4) |
                                      ((attuale & 0xF0) >> 4));
}

// Marks cells by their index in the whole window, so a count longer than the row runs on into the
// rows below, as an erase does. Negative values count as 0 and the end of meta stops the loop.
void ScrittoreCelle::metaDi(int riga, int da, int quante, std::uint8_t cosa) {
    std::size_t celle = static_cast<std::size_t>(righe) * static_cast<std::size_t>(colonne);
    // meta starts empty, and finestra fills it only when the size changes; a window of the initial
    // 25 by 80 gets its marks here.
    if (meta.size() != celle) meta.assign(celle, SOLA);
    std::size_t inizio = static_cast<std::size_t>(riga) * static_cast<std::size_t>(colonne) +
                         static_cast<std::size_t>(std::max(da, 0));
    for (std::size_t k = inizio;
         k < inizio + static_cast<std::size_t>(std::max(quante, 0)) && k < celle; ++k)
        meta[k] = cosa;
}

void ScrittoreCelle::nonDimezzare(int riga, int da, int a, ConsoleCelle& console) {
    std::size_t celle = static_cast<std::size_t>(righe) * static_cast<std::size_t>(colonne);
    if (meta.size() != celle) meta.assign(celle, SOLA);
    auto cella = [&](int k) {
        return meta[static_cast<std::size_t>(riga) * static_cast<std::size_t>(colonne) +
                    static_cast<std::size_t>(k)];
    };
    // With a wide character in columns 4 and 5, a letter written at 5 finds SECONDA there and
    // blanks 4; a letter written at 4 finds PRIMA there and blanks 5.
    bool sinistra = da > 0 && cella(da) == SECONDA;
    bool destra = a < colonne && a > 0 && cella(a - 1) == PRIMA;
    if (!sinistra && !destra) return;
    svuotaTratto(console);
    if (sinistra) {
        console.vuota(riga, da - 1);
        metaDi(riga, da - 1, 1, SOLA);
    }
    if (destra) {
        console.vuota(riga, a);
        metaDi(riga, a, 1, SOLA);
    }
}

void ScrittoreCelle::svuotaTratto(ConsoleCelle& console) {
    if (tratto.empty()) return;
    // The attribute is taken now, not when the characters were added, so the run has to be written
    // out before a colour change.
    console.celle(trattoR, trattoC, tratto, celleAttributo());
    tratto.clear();
}

// Moves down one row and leaves the column to the caller. On the last row r stays and the contents
// scroll instead; the pending run goes out first, because its row number is only right before the
// scroll.
void ScrittoreCelle::scendi(ConsoleCelle& console) {
    if (r < righe - 1) {
        ++r;
        return;
    }
    svuotaTratto(console);
    console.scorri(attuale);
    // The rows' halves go up with them.
    std::size_t celle = static_cast<std::size_t>(righe) * static_cast<std::size_t>(colonne);
    if (meta.size() != celle) meta.assign(celle, SOLA);
    meta.erase(meta.begin(), meta.begin() + colonne);
    meta.insert(meta.end(), static_cast<std::size_t>(colonne), SOLA);
}

void ScrittoreCelle::carattere(const std::string& grafema, ConsoleCelle& console) {
    std::vector<unsigned> codici = codiciDi(grafema);
    std::vector<int> larghezze = larghezzeDelGrafema(grafema);
    // A letter and its marks in one cell: composed where Unicode has one
    // code point for them, otherwise the letter alone.
    std::vector<unsigned> composti = codiciDi(composta(grafema));
    if (composti.size() == 1 && !codici.empty()) {
        int celle = 0;
        for (int w : larghezze)
            celle += w;
        // The single code point takes the width of the whole cluster: a letter of width 1 and a
        // mark of width 0 become one character of width 1.
        codici.assign(1, composti[0]);
        larghezze.assign(1, celle);
    }
    for (std::size_t i = 0; i < codici.size() && i < larghezze.size(); ++i) {
        int w = larghezze[i];
        if (w <= 0) continue;  // a mark drawn with the character before it
        // In 80 columns, a wide character at column 79 would need column 80, so it wraps even when
        // attesa is false.
        if (attesa || c + w > colonne) {
            // The wait to wrap ends with the next character; a wide one
            // that does not fit goes to the next row, as xterm draws it.
            svuotaTratto(console);
            c = 0;
            scendi(console);
            attesa = false;
        }
        // A run holds adjoining cells of one row, one UTF-16 unit each; a character that does not
        // start right at its end begins a new run.
        if (!tratto.empty() && (trattoR != r || trattoC + static_cast<int>(tratto.size()) != c))
            svuotaTratto(console);
        // The old marks are read before metaDi replaces them. This may also write out the run,
        // which is why its start is set only afterwards.
        nonDimezzare(r, c, c + w, console);
        metaDi(r, c, 1, w == 2 ? PRIMA : SOLA);
        if (w == 2) metaDi(r, c + 1, 1, SECONDA);
        if (tratto.empty()) {
            trattoR = r;
            trattoC = c;
        }
        std::u16string unita;
        inUtf16(codici[i], unita);
        tratto += unita;
        // A wide character's second cell, where it is one unit.
        for (int k = static_cast<int>(unita.size()); k < w; ++k)
            tratto += u' ';
        // After a letter in column 79 of 80, c stays 79 and attesa is set. The row changes only if
        // another character comes, so filling the last cell of the window does not scroll it.
        if (c + w >= colonne) {
            c = colonne - 1;
            attesa = true;
        } else {
            c += w;
        }
    }
}

void ScrittoreCelle::controllo(char byte, ConsoleCelle& console) {
    switch (byte) {
        case '\r':
            c = 0;
            attesa = false;
            break;
        case '\n':
            c = 0;
            attesa = false;
            scendi(console);
            break;
        case '\b':
            if (c > 0) --c;
            attesa = false;
            break;
        case '\t': {
            // From column 5 to 8, from 8 to 16; from 75 the stop at 80 is past the edge, so the
            // cursor ends at 79. A tab leaves attesa as it is.
            int prossima = std::min((c / 8 + 1) * 8, colonne - 1);
            c = std::max(c, prossima);
            break;
        }
        case '\a': console.campanello(); break;
        case '\f':
            console.pulisci(attuale);
            metaDi(0, 0, righe * colonne, SOLA);
            r = c = 0;
            attesa = false;
            break;
        default: break;
    }
}

void ScrittoreCelle::sequenza(char finale, ConsoleCelle& console) {
    if (finale == 'm') {
        // Parameters apply from left to right: from 0x07, "34;107" with nostri at 0xF1 gives 0x01,
        // then 0xF1. Returning before the end of the method keeps attesa, so a colour change in
        // the last column does not cancel the wrap.
        for (int v : tutti(parametri)) {
            if (v == 0) {
                attuale = propri;
                rovescio = false;
            } else if (v == 7) {
                rovescio = true;
            } else if (v == 27) {
                rovescio = false;
            } else if (v == 34) {
                attuale = static_cast<std::uint16_t>((attuale & 0xFFF0) | (nostri & 0x0F));
            } else if (v == 107) {
                attuale = static_cast<std::uint16_t>((attuale & 0xFF0F) | (nostri & 0xF0));
            }
        }
        return;
    }
    if (!parametri.empty() && (parametri[0] < '0' || parametri[0] > ';')) return;  // private
    int n = primo(parametri, 1);
    switch (finale) {
        case 'A': r = std::max(r - n, 0); break;
        case 'B': r = std::min(r + n, righe - 1); break;
        case 'C': c = std::min(c + n, colonne - 1); break;
        case 'D': c = std::max(c - n, 0); break;
        case 'H':
        case 'f': {
            std::vector<int> v = tutti(parametri);
            int riga = v[0] > 0 ? v[0] : 1;
            int colonna = v.size() > 1 && v[1] > 0 ? v[1] : 1;
            // Counted from 1 and held inside the window: "5;200" in 25 by 80 gives r 4 and c 79.
            r = std::min(riga, righe) - 1;
            c = std::min(colonna, colonne) - 1;
            break;
        }
        case 'J': {
            int modo = primo(parametri, 0);
            // Cells are counted from the top left. With the cursor at row 3, column 10 of 25 by
            // 80, mode 0 blanks 1750 cells from 250 on, mode 1 the first 251, the cursor's own
            // included, and mode 2 all 2000. The cursor does not move.
            int da = modo == 0 ? r * colonne + c : 0;
            int quante = modo == 0   ? (righe - r) * colonne - c
                         : modo == 1 ? r * colonne + c + 1
                                     : righe * colonne;
            if (modo <= 2) {
                console.spazi(da / colonne, da % colonne, quante, attuale);
                metaDi(da / colonne, da % colonne, quante, SOLA);
            }
            break;
        }
        case 'K': {
            int modo = primo(parametri, 0);
            int da = modo == 0 ? c : 0;
            // At column 10 of 80, mode 0 blanks 70 cells, mode 1 the 11 up to and including the
            // cursor, mode 2 the whole row.
            int quante = modo == 0 ? colonne - c : modo == 1 ? c + 1 : colonne;
            if (modo <= 2) {
                console.spazi(r, da, quante, attuale);
                metaDi(r, da, quante, SOLA);
            }
            break;
        }
        default: return;  // no sequence of ours: the cursor stays, waiting or not
    }
    // Reached by the cursor moves and erases above, even where the cursor ends up in the same
    // place.
    attesa = false;
}

void ScrittoreCelle::scrivi(const char* dati, std::size_t quanti, ConsoleCelle& console) {
    std::string testo;  // a run of text, drawn cluster by cluster
    auto disegna = [&]() {
        if (testo.empty()) return;
        for (const std::string& g : grafemi(testo))
            carattere(g, console);
        testo.clear();
    };
    for (std::size_t i = 0; i < quanti; ++i) {
        auto byte = static_cast<unsigned char>(dati[i]);
        if (stato == Stato::Esc || stato == Stato::EscIntermedio) {
            // ESC [ opens a sequence with parameters; ESC, intermediates
            // (a character set chosen) and a final byte are one of their own.
            if (stato == Stato::Esc && byte == '[') {
                stato = Stato::Csi;
            } else {
                stato = byte >= 0x20 && byte <= 0x2F ? Stato::EscIntermedio : Stato::Testo;
            }
            parametri.clear();
            continue;
        }
        if (stato == Stato::Csi) {
            if (byte >= 0x40 && byte <= 0x7E) {
                stato = Stato::Testo;
                svuotaTratto(console);
                sequenza(static_cast<char>(byte), console);
            } else if (parametri.size() < 32) {
                parametri += static_cast<char>(byte);
            }
            continue;
        }
        // For the bytes C3 A9, C3 is held with one byte missing and A9 completes the character.
        // Only whole characters join testo, so grafemi is not given a half-read one.
        if (mancanti > 0 && (byte & 0xC0) == 0x80) {
            utf8 += static_cast<char>(byte);
            if (--mancanti == 0) {
                testo += utf8;
                utf8.clear();
            }
            continue;
        }
        mancanti = 0;  // a character cut short is dropped
        utf8.clear();
        if (byte < 0x20 || byte == 0x7F) {
            // Text before a control byte is drawn at the old position and in the old colours,
            // before either can change.
            disegna();
            svuotaTratto(console);
            if (byte == ESC) {
                stato = Stato::Esc;
            } else {
                controllo(static_cast<char>(byte), console);
            }
            continue;
        }
        if (byte >= 0xC0) {
            utf8.assign(1, static_cast<char>(byte));
            mancanti = lunghezzaUtf8(byte) - 1;
            continue;
        }
        testo += static_cast<char>(byte);
    }
    disegna();
    svuotaTratto(console);
    // Last, after all cells: CelleConsole writes its changed rows to the screen when the cursor is
    // placed.
    console.cursore(r, c);
    // Kept for cursoreDallaConsole, which compares it with the console's cursor before the next
    // write.
    rConsole = r;
    cConsole = c;
}
