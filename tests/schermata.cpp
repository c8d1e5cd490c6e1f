// Draws the phone book's first screen, the menu, as a terminal shows it, into an SVG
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
// The rows drawn: the menu and one row under it, not the empty rest.
constexpr int RIGHE_DISEGNATE = 19;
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
                  LARGO * COLONNE, ALTO * RIGHE_DISEGNATE);
    s += intestazione;
    for (int r = 0; r < RIGHE_DISEGNATE; ++r) {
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
    Terminale t(RUBRICA_BIN, RIGHE, COLONNE);
    if (!t.aspetta("digita la scelta :")) {
        std::fprintf(stderr, "no menu%s", cornice(t.schermo()).c_str());
        return 1;
    }
    t.calma();
    std::ofstream(argv[1]) << svg(t);
    t.invia("e");
    t.fine();
    return 0;
}
