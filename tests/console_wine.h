// The Windows program in Wine's own console (wineconsole, a window under
// Xvfb), driven as a user drives it: keys are real X key events (xdotool),
// and the console's cells, their colours and its cursor are read back
// through the console API by a helper of the tests that runs inside the
// same console (windows/specchio.cpp).
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

class ConsoleWine {
public:
    // An X server and a Wine prefix for every console of the run; false,
    // with the reason, when a program for it is missing.
    static bool prepara(std::string& perche);
    static void chiudi();

    // The Windows program started in a console of `colonne` by `righe`.
    ConsoleWine(int colonne, int righe);
    ~ConsoleWine();
    ConsoleWine(const ConsoleWine&) = delete;
    ConsoleWine& operator=(const ConsoleWine&) = delete;

    bool pronta() const { return !finestra.empty(); }

    // X key events into the console's window: xdotool's key names
    // ("Left", "ctrl+r"), or text typed as it is.
    void tasti(const std::vector<std::string>& nomi);
    void digita(const std::string& testo);
    // Text given to the console's input as key events of its own, one a
    // UTF-16 unit, as an input method gives what no X key types (an emoji).
    bool inserisci(const std::string& testo, int ms = 30000);

    struct Celle {
        int righe = 0, colonne = 0, rigaCursore = -1, colonnaCursore = -1;
        std::vector<std::string> righeTesto;  // UTF-8, one character a cell
        std::vector<std::string> attributi;   // two hex digits a cell
        // The colour attribute of cell (r, c).
        unsigned attributo(int r, int c) const;
    };
    // The cells now; false when the helper did not answer within `ms`.
    bool celle(Celle& fuori, int ms = 30000);
    // The console made `colonne` by `righe`, as its window is resized.
    bool ridimensiona(int colonne, int righe, int ms = 30000);
    // The console's buffer and its window set apart, through the console
    // API: the window from the buffer's cell (x, y).
    bool bufferEFinestra(int colonne, int righe, int x, int y, int colonneFinestra,
                         int righeFinestra, int ms = 30000);
    // The program's exit status once it has ended, -1 if not within `ms`.
    long fine(int ms = 30000);

private:
    bool chiedi(const std::string& richiesta, const std::string& risposta, std::string& testo,
                int ms);

    std::string cartella;
    pid_t processo = -1;
    std::string finestra;
};
