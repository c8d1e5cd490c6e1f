// Runs rubrica on a pseudo-terminal of fixed size and reads its screen
// through a real terminal emulator (libvterm).
#pragma once

#include <sys/types.h>
#include <termios.h>
#include <vterm.h>
#include <string>
#include <vector>

#include "programma.h"

// A wait at file:riga whose condition held before its keys were sent.
void attesaVuota(const char* file, int riga, const std::string& cosa);

class Terminale {
public:
    static constexpr int RIGHE = 40;
    static constexpr int COLONNE = 100;

    explicit Terminale(const char* programma = RUBRICA_BIN, int righe = RIGHE,
                       int colonne = COLONNE);
    // Runs a whole command line (a program and its arguments); `senzaLflag`
    // are local modes the user has turned off (ECHO: stty -echo). With
    // `capoSessione` the command leads the terminal's session itself, as in
    // a new tmux window or over ssh -t: no shell above it.
    Terminale(const std::vector<std::string>& comando, int righe, int colonne,
              tcflag_t senzaLflag = 0, bool capoSessione = false);
    ~Terminale();
    Terminale(const Terminale&) = delete;
    Terminale& operator=(const Terminale&) = delete;

    void invia(const std::string& tasti);
    // The terminal answers requests (the cursor's position) as the program's
    // output is read; false: it never answers, as some do not.
    bool risponde = true;

    // Takes output until the screen shows `testo` or `ms` pass.
    // The bound only ends a run that hangs: a busy machine may be slow.
    bool aspetta(const std::string& testo, int ms = 30000, const char* file = __builtin_FILE(),
                 int riga = __builtin_LINE());
    // The program's answer to the last keys sent: the bytes read since.
    std::string risposta() const { return byte.substr(byteAlleChiavi); }
    // Takes output until that answer holds `testo`: for what the screen
    // may show already, before the keys (a menu drawn again).
    bool aspettaRisposta(const std::string& testo, int ms = 30000);
    // A wait whose condition held with nothing read since the last keys
    // were sent waited for nothing the keys made: it is handed to
    // attesaVuota, which fails the test where the test's binary has one
    // (attese_vuote.cpp).
    void attesaCompiuta(bool subito, const char* file, int riga, const std::string& cosa);
    // Takes output until none has come for `quieteMs`.
    void calma(int quieteMs = 150);

    std::string schermo();  // the rows, right-trimmed, joined by "\n"
    int righe() const { return nRighe; }
    int colonne() const { return nColonne; }
    std::string riga(int r);  // characters beyond ASCII as "?"
    std::string rigaUtf8(int r);
    int rigaCursore();  // the row the terminal's cursor stands on
    int colonnaCursore();
    const std::string& grezzo() const { return byte; }
    // Raw bytes received since the last call (or mark), waiting up to
    // `attesaMs` for the first of them (a bound; where nothing is expected,
    // how long "nothing" is watched for).
    std::string nuovi(int attesaMs = 10000);
    // Marks where the next nuovi() starts, once the output has settled.
    void segna();

    // Colours of one cell as palette indexes (-1: the terminal's default).
    int primoPiano(int r, int c);
    int sfondo(int r, int c);
    // The same as RGB, packed 0xRRGGBB.
    unsigned primoPianoRgb(int r, int c);
    unsigned sfondoRgb(int r, int c);
    bool rovescio(int r, int c);  // drawn in reverse video

    termios impostazioni() const;  // the terminal's settings now
    // Sets the terminal's settings, as a shell does when it takes it back.
    void imposta(const termios& t);
    // Suspends the terminal's output, as Ctrl-S or another program's
    // tcflow(TCOOFF) does.
    void sospendiUscita();
    // Writes on the terminal as another program would (a shell's prompt).
    void scriviSulTerminale(const std::string& testo);
    const termios& iniziali() const { return primaDelProgramma; }

    // Waits for the program to end; returns its wait status, or -1 on time-out.
    int fine(int ms = 30000);
    // The program's process group, which owns the terminal.
    pid_t lavoro() const;
    // Changes the window size, as a terminal emulator does on a resize: the
    // emulator's rows are kept and cut, as xterm's are.
    void ridimensiona(int righe, int colonne);
    // Hangs the terminal up: the master side is closed.
    void riaggancia();

    // One cell as libvterm holds it.
    VTermScreenCell cella(int r, int c);

private:
    bool leggi(int ms);

    int nRighe;
    int nColonne;
    int master = -1;
    int slave = -1;  // kept open so the screen can be read after the program ends
    pid_t figlio = -1;
    int stato = -1;
    termios primaDelProgramma{};
    VTerm* vt = nullptr;
    VTermScreen* vs = nullptr;
    std::string byte;
    std::size_t giaDati = 0;
    std::size_t byteAlleChiavi = 0;  // what had been read when keys were last sent
    bool chiaviInviate = false;
    bool inLettura = false;  // the terminal's own answers are no keys
};

// Text of the screen for failure messages.
std::string cornice(const std::string& schermo);
