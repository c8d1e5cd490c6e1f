// What the terminal tests share: the menu's prompt, the terminal's modes and
// counting on the screen.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <termios.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "provvisorio.h"
#include "pty.h"

inline const char* const PROMPT_MENU = "digita la scelta :";

inline bool stesseImpostazioni(const termios& a, const termios& b) {
    return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_lflag == b.c_lflag &&
           a.c_cflag == b.c_cflag && a.c_cc[VMIN] == b.c_cc[VMIN] && a.c_cc[VTIME] == b.c_cc[VTIME];
}

// Key mode: no echo, no line mode, Enter as 13, the job-control and
// flow-control characters read as keys; a line feed still returns the
// carriage.
inline bool inModoTasti(const termios& t) {
    return !(t.c_lflag & ECHO) && !(t.c_lflag & ICANON) && !(t.c_iflag & ICRNL) &&
           !(t.c_lflag & ISIG) && !(t.c_lflag & IEXTEN) && !(t.c_iflag & IXON) &&
           (t.c_oflag & OPOST);
}

// Leaves with "e", which must end the program with status 1.
inline void lasciaConE(Terminale& t) {
    t.invia("e");
    int stato = t.fine();
    EXPECT_TRUE(WIFEXITED(stato) && WEXITSTATUS(stato) == 1) << "status " << stato;
}

// Text and colours of every cell.
inline std::string istantanea(Terminale& t) {
    std::ostringstream s;
    s << t.schermo();
    for (int r = 0; r < t.righe(); ++r)
        for (int c = 0; c < t.colonne(); ++c)
            s << t.primoPiano(r, c) << ',' << t.sfondo(r, c) << ';';
    return s.str();
}

// Ctrl-L, then the screen as it is drawn again (istantanea).
inline std::string dopoCtrlL(Terminale& t) {
    t.invia("\x0c");
    t.calma();
    return istantanea(t);
}

// The last row with text on it, or -1.
inline int ultimaRigaScritta(Terminale& t) {
    for (int r = t.righe() - 1; r >= 0; --r)
        if (!t.riga(r).empty()) return r;
    return -1;
}

// Text and colours of the rows above `righe`.
inline std::string istantaneaSopra(Terminale& t, int righe) {
    std::ostringstream s;
    for (int r = 0; r < righe; ++r) {
        s << t.riga(r) << '\n';
        for (int c = 0; c < t.colonne(); ++c)
            s << t.primoPiano(r, c) << ',' << t.sfondo(r, c) << ';';
    }
    return s.str();
}

// Cells from row `da` down that are not blank in the terminal's own colours.
inline int celleColorateDa(Terminale& t, int da) {
    int colorate = 0;
    for (int r = da; r < t.righe(); ++r)
        for (int c = 0; c < t.colonne(); ++c)
            if (t.primoPiano(r, c) != -1 || t.sfondo(r, c) != -1) ++colorate;
    return colorate;
}

// Takes output until `vero()` holds; false if it never does. The bound only
// ends a run that hangs: a busy machine may be slow.
// `subito`: it held at once, before any output was taken.
template <typename Condizione>
bool fincheSubito(Terminale& t, Condizione vero, int ms, bool& subito) {
    auto scadenza = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    subito = true;
    while (!vero()) {
        subito = false;
        if (std::chrono::steady_clock::now() > scadenza) return false;
        t.calma(20);
    }
    return true;
}

// `vero()` reads the terminal only: where it held before the keys made
// anything, the test fails (attesaCompiuta).
template <typename Condizione>
bool finche(Terminale& t, Condizione vero, int ms = 30000, const char* file = __builtin_FILE(),
            int riga = __builtin_LINE()) {
    bool subito = false;
    if (!fincheSubito(t, vero, ms, subito)) return false;
    t.attesaCompiuta(subito, file, riga, "(a condition)");
    return true;
}

// The same for a condition that also watches what the terminal does not
// show (a file another process writes): it may hold with nothing read.
template <typename Condizione>
bool fincheAncheFuori(Terminale& t, Condizione vero, int ms = 30000) {
    bool subito = false;
    return fincheSubito(t, vero, ms, subito);
}

// Until the file `nome` holds `testo` (the program's output sent there),
// for 30 s at most: a bound that only ends a hang.
inline bool fileMostra(const std::string& nome, const std::string& testo) {
    auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    for (;;) {
        std::ifstream f(nome, std::ios::binary);
        std::string scritto((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
        if (scritto.find(testo) != std::string::npos) return true;
        if (std::chrono::steady_clock::now() > limite) return false;
        usleep(10000);
    }
}

inline int occorrenze(const std::string& testo, const std::string& cosa) {
    int n = 0;
    for (auto p = testo.find(cosa); p != std::string::npos; p = testo.find(cosa, p + 1))
        ++n;
    return n;
}

// From the menu to the surname's prompt of an addition.
inline void alCognome(Terminale& t) {
    ASSERT_TRUE(t.aspetta(PROMPT_MENU)) << cornice(t.schermo());
    t.invia("a");
    ASSERT_TRUE(t.aspetta("aggiungi cognome :")) << cornice(t.schermo());
}

// From the menu: adds one contact, takes the key after "Contatto aggiunto!!!"
// and waits for the menu counting `contattiDopo`.
inline void aggiungiContatto(Terminale& t, const std::string& cognome, const std::string& nome,
                             const std::string& numero, int contattiDopo) {
    ASSERT_TRUE(t.aspetta(PROMPT_MENU));
    t.invia("a" + cognome + "\r" + nome + "\r" + numero + "\r");
    ASSERT_TRUE(t.aspetta("Contatto aggiunto!!!")) << cornice(t.schermo());
    t.invia("k");
    ASSERT_TRUE(t.aspetta("contatti presenti : " + std::to_string(contattiDopo)));
}

// A makefile whose one rule runs the program, as `make run` does (a
// temporary file, removed with it).
struct Makefile {
    Makefile() {
        int fd = mkstemp(nome.data());
        std::string regola = std::string("run:\n\t") + RUBRICA_BIN + "\n";
        if (fd >= 0 && write(fd, regola.data(), regola.size()) < 0) nome.clear();
        if (fd >= 0) close(fd);
    }
    ~Makefile() { unlink(nome.c_str()); }
    Makefile(const Makefile&) = delete;
    Makefile& operator=(const Makefile&) = delete;
    std::string nome = provvisorio("rubrica-make");
};
