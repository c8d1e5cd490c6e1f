// F7's list of earlier lines: its frame, its keys and how much of it fits.
#include "finestra_cronologia.h"

#include <algorithm>
#include <numeric>

#include "grafemi.h"
#include "larghezze.h"
#include "mappe.h"

namespace {
constexpr int BORDO = 2;  // rows or columns the frame takes, both sides

// Newline and escape fall in this range too, so an entry holding them is drawn with a space there
// and cannot move the cursor out of its row.
bool controllo(unsigned codice) { return codice < 0x20 || codice == 0x7f; }

// A control (a tab) is shown as a space; a lone mark is left out.
int larghezzaDaMostrare(const std::string& grafema) {
    int quanti = 1;
    if (controllo(codiceIn(grafema.data(), grafema.size(), quanti))) return 1;
    std::vector<int> larghezze = larghezzeDelGrafema(grafema);
    // A first width of 0 decides for the whole cluster; otherwise the widths of its parts are
    // added up.
    return larghezze[0] == 0 ? 0 : std::accumulate(larghezze.begin(), larghezze.end(), 0);
}

// An entry as one row of at most `celle` cells: its number, then the line,
// spaces up to the width.
std::string rigaDellaVoce(std::size_t numero, const std::string& voce, int celle) {
    std::string fuori;
    int usate = 0;
    // Takes a piece whole or not at all, so `usate` never passes `celle` and the padding below is
    // never negative: with 9 of 10 cells used, a character two cells wide is refused and one space
    // fills the row.
    auto metti = [&](const std::string& pezzo, int larghezza) {
        if (usate + larghezza > celle) return false;
        fuori += pezzo;
        usate += larghezza;
        return true;
    };
    for (char c : std::to_string(numero) + ": ") {
        if (!metti(std::string(1, c), 1)) break;
    }
    // The first character that does not fit ends the row; going on would let a narrower one
    // further along close up against the text before the gap.
    for (const std::string& g : grafemi(voce)) {
        int quanti = 1;
        bool comeSpazio = controllo(codiceIn(g.data(), g.size(), quanti));
        int larghezza = larghezzaDaMostrare(g);
        if (larghezza == 0) continue;
        if (!metti(comeSpazio ? " " : g, larghezza)) break;
    }
    return fuori + std::string(static_cast<std::size_t>(celle - usate), ' ');
}

// Has to count as rigaDellaVoce draws, the 2 being the ": " after the number: entry 12 holding
// "ls" takes 2 + 2 + 2 = 6 cells.
int celleDellaVoce(std::size_t numero, const std::string& voce) {
    int celle = static_cast<int>(std::to_string(numero).size()) + 2;
    for (const std::string& g : grafemi(voce))
        celle += larghezzaDaMostrare(g);
    return celle;
}

// Measures all the entries, not just those in sight, so the frame keeps its width while the list
// scrolls.
int larghezzaInterna(const FinestraCronologia& f, int colonne) {
    int piu = 1;
    for (std::size_t i = 0; i < f.voci.size(); ++i)
        piu = std::max(piu, celleDellaVoce(i, f.voci[i]));
    return std::min(piu, colonne - BORDO);
}

// Takes rows and columns from 0, while the terminal counts them from 1.
std::string posizione(int riga, int colonna) {
    return "\x1b[" + std::to_string(riga + 1) + ";" + std::to_string(colonna + 1) + "H";
}

// The piece is a string because a frame character is several bytes in UTF-8, which std::string's
// repeat of one char cannot give.
std::string ripeti(const char* pezzo, int volte) {
    std::string fuori;
    for (int i = 0; i < volte; ++i)
        fuori += pezzo;
    return fuori;
}
}  // namespace

FinestraCronologia apriFinestra(const std::vector<std::string>& voci) {
    FinestraCronologia f;
    f.voci = voci;
    f.scelta = voci.empty() ? 0 : voci.size() - 1;
    return f;
}

// A frame needs room for one row and four cells inside it. With 100 entries, 24 rows give 22; with
// 5 entries, 5.
std::size_t altezzaFinestra(const FinestraCronologia& f, int righe, int colonne) {
    if (f.voci.empty() || righe < BORDO + 1 || colonne < BORDO + 4) return 0;
    return std::min(f.voci.size(), static_cast<std::size_t>(righe - BORDO));
}

std::string disegnaFinestra(FinestraCronologia& f, int righe, int colonne) {
    std::size_t altezza = altezzaFinestra(f, righe, colonne);
    if (altezza == 0) return "";
    // The chosen entry always in sight, and no row past the last entry: a
    // window grown since the last drawing shows more of the entries before.
    if (f.scelta < f.primo) f.primo = f.scelta;
    // Brings the choice to the last row: entry 30 in a list 10 high puts `primo` at 21.
    if (f.scelta >= f.primo + altezza) f.primo = f.scelta + 1 - altezza;
    // `altezza` is never more than the number of entries, so this does not wrap, and the choice
    // stays in sight.
    f.primo = std::min(f.primo, f.voci.size() - altezza);
    int interna = larghezzaInterna(f, colonne);
    int alta = static_cast<int>(altezza);
    // An odd row left over goes below: 5 entries in 24 rows start the frame at row 8, with 8 rows
    // above it and 9 below.
    int cima = (righe - alta - BORDO) / 2;
    int sinistra = (colonne - interna - BORDO) / 2;
    std::string fuori = "\x1b[7m" + posizione(cima, sinistra) + "┌" + ripeti("─", interna) + "┐";
    for (int r = 0; r < alta; ++r) {
        std::size_t i = f.primo + static_cast<std::size_t>(r);
        std::string voce = rigaDellaVoce(i, f.voci[i], interna);
        fuori += posizione(cima + 1 + r, sinistra) + "│";
        // The list is all in reverse video, so the chosen entry stands out by going back to
        // normal; reverse comes on again for the frame's right side.
        fuori += i == f.scelta ? "\x1b[27m" + voce + "\x1b[7m" : voce;
        fuori += "│";
    }
    fuori += posizione(cima + alta + 1, sinistra) + "└" + ripeti("─", interna) + "┘";
    fuori += "\x1b[27m";
    return fuori + posizione(cima + 1 + static_cast<int>(f.scelta - f.primo), sinistra + 1);
}

// Moves only `scelta`; `primo` follows at the next disegnaFinestra. Enter and Esc are answered
// before the check for an empty list, which can therefore still be closed.
EsitoFinestra comandoFinestra(FinestraCronologia& f, Comando c, std::size_t altezza) {
    if (c == Comando::AcceptLine) return EsitoFinestra::Presa;
    if (c == Comando::Abort) return EsitoFinestra::Chiusa;
    if (f.voci.empty()) return EsitoFinestra::Continua;
    std::size_t ultima = f.voci.size() - 1;
    // At least one row, so that the page keys still move when `altezza` is 0.
    std::size_t pagina = std::max<std::size_t>(altezza, 1);
    switch (c) {
        case Comando::PreviousHistory: f.scelta -= f.scelta > 0 ? 1 : 0; break;
        case Comando::NextHistory: f.scelta = std::min(f.scelta + 1, ultima); break;
        // Takes off no more than there is, as the index is unsigned: from entry 3, a page of 10
        // lands on 0.
        case Comando::ConsolePageUp: f.scelta -= std::min(f.scelta, pagina); break;
        case Comando::ConsolePageDown: f.scelta = std::min(f.scelta + pagina, ultima); break;
        case Comando::BeginningOfHistory: f.scelta = 0; break;
        case Comando::EndOfHistory: f.scelta = ultima; break;
        default: break;
    }
    return EsitoFinestra::Continua;
}

EsitoFinestra tastoFinestra(FinestraCronologia& f, const Pressione& p, std::size_t altezza) {
    return comandoFinestra(f, mappaScelta().comando(chiaveDi(p)), altezza);
}
