// Draws the phone book's listing screen, as a terminal shows it, into an SVG
// picture: one rectangle per run of background colour, one text per run of
// foreground colour, laid on a fixed cell grid.
//
//   schermata OUTPUT.svg
#include <cstdio>
#include <fstream>
#include <string>

#include "pty.h"

namespace {

constexpr int RIGHE = 24;
constexpr int COLONNE = 80;
constexpr double LARGO = 8.4;  // cell width, px
constexpr double ALTO = 17.0;  // cell height, px

std::string colore(unsigned rgb) {
    char s[8];
    std::snprintf(s, sizeof s, "#%06x", rgb);
    return s;
}

std::string xml(char c) {
    switch (c) {
        case '<': return "&lt;";
        case '>': return "&gt;";
        case '&': return "&amp;";
        case '\'': return "&apos;";
        default: return std::string(1, c);
    }
}

std::string svg(Terminale& t) {
    std::string s;
    char intestazione[256];
    std::snprintf(intestazione, sizeof intestazione,
                  "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%.0f\" height=\"%.0f\" "
                  "font-family=\"DejaVu Sans Mono, Menlo, Consolas, monospace\" "
                  "font-size=\"14\">\n",
                  LARGO * COLONNE, ALTO * RIGHE);
    s += intestazione;
    for (int r = 0; r < RIGHE; ++r) {
        for (int c = 0; c < COLONNE;) {
            unsigned fondo = t.sfondoRgb(r, c);
            int fine = c;
            while (fine < COLONNE && t.sfondoRgb(r, fine) == fondo)
                ++fine;
            char rett[160];
            std::snprintf(
                rett, sizeof rett,
                "<rect x=\"%.1f\" y=\"%.1f\" width=\"%.1f\" height=\"%.1f\" fill=\"%s\"/>\n",
                c * LARGO, r * ALTO, (fine - c) * LARGO, ALTO, colore(fondo).c_str());
            s += rett;
            c = fine;
        }
        std::string riga = t.riga(r);
        riga.resize(COLONNE, ' ');
        for (int c = 0; c < COLONNE;) {
            unsigned tinta = t.primoPianoRgb(r, c);
            int fine = c;
            while (fine < COLONNE && t.primoPianoRgb(r, fine) == tinta)
                ++fine;
            std::string testo = riga.substr(c, fine - c);
            if (testo.find_first_not_of(' ') != std::string::npos) {
                char inizio[200];
                std::snprintf(inizio, sizeof inizio,
                              "<text x=\"%.1f\" y=\"%.1f\" fill=\"%s\" textLength=\"%.1f\" "
                              "xml:space=\"preserve\">",
                              c * LARGO, r * ALTO + ALTO * 0.78, colore(tinta).c_str(),
                              (fine - c) * LARGO);
                s += inizio;
                for (char ch : testo)
                    s += xml(ch);
                s += "</text>\n";
            }
            c = fine;
        }
    }
    s += "</svg>\n";
    return s;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: schermata OUTPUT.svg\n");
        return 2;
    }
    // Two contacts added (one number refused on the way), then the listing.
    struct Passo {
        const char* tasti;
        const char* attesa;
    };
    const Passo passi[] = {
        {"", "digita la scelta :"},
        {"a", "aggiungi cognome :"},
        {"Bianchi\r", "aggiungi nome :"},
        {"Anna Maria\r", "telefonico :"},
        {"3471234567\r", "Ripeti!!"},
        {"347123456\r", "Contatto aggiunto!!!"},
        {"k", "contatti presenti : 1"},
        {"a", "aggiungi cognome :"},
        {"D'Amico\r", "aggiungi nome :"},
        {"Giuseppe\r", "telefonico :"},
        {"328112233\r", "Contatto aggiunto!!!"},
        {"k", "contatti presenti : 2"},
        {"v", "Premere un tasto per continuare"},
    };
    Terminale t(RUBRICA_BIN, RIGHE, COLONNE);
    for (const Passo& p : passi) {
        t.invia(p.tasti);
        if (!t.aspetta(p.attesa)) {
            std::fprintf(stderr, "did not see \"%s\"%s", p.attesa, cornice(t.schermo()).c_str());
            return 1;
        }
    }
    t.calma();
    std::ofstream(argv[1]) << svg(t);
    t.invia("ke");
    t.fine();
    return 0;
}
