// One program on both platforms: the same keys typed into the POSIX
// program at a terminal (libvterm) and into the Windows program in Wine's
// console (wineconsole, real X key events) leave the same screen, cell by
// cell, with the same colours and the cursor in the same cell.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <utf8proc.h>

#include "aiuti_terminale.h"
#include "console_wine.h"
#include "provvisorio.h"
#include "pty.h"
#include "riga_vterm.h"

namespace test_console_wine {

namespace {

constexpr int COLONNE = 80, RIGHE = 24;

// What a key sends at an xterm, by xdotool's name for it.
const std::map<std::string, std::string> SEQUENZE = {
    {"Left", "\x1b[D"},
    {"Right", "\x1b[C"},
    {"Up", "\x1b[A"},
    {"Down", "\x1b[B"},
    {"Home", "\x1b[H"},
    {"End", "\x1b[F"},
    {"Delete", "\x1b[3~"},
    {"Insert", "\x1b[2~"},
    {"Prior", "\x1b[5~"},
    {"Next", "\x1b[6~"},
    {"BackSpace", "\x7f"},
    {"Return", "\r"},
    {"Tab", "\t"},
    {"Escape", "\x1b"},
    {"space", " "},
    {"F1", "\x1bOP"},
    {"F2", "\x1bOQ"},
    {"F3", "\x1bOR"},
    {"F4", "\x1bOS"},
    {"F5", "\x1b[15~"},
    {"F7", "\x1b[18~"},
    {"F8", "\x1b[19~"},
    {"F9", "\x1b[20~"},
    {"F10", "\x1b[21~"},
    {"ctrl+Right", "\x1b[1;5C"},
    {"ctrl+Left", "\x1b[1;5D"},
    {"ctrl+Home", "\x1b[1;5H"},
    {"ctrl+End", "\x1b[1;5F"},
    {"alt+F7", "\x1b[18;3~"},
    {"ctrl+underscore", "\x1f"},
};

std::string byteDi(const std::string& nome) {
    auto trovato = SEQUENZE.find(nome);
    if (trovato != SEQUENZE.end()) return trovato->second;
    // ctrl+ and a letter: its control character.
    if (nome.rfind("ctrl+", 0) == 0 && nome.size() == 6) return std::string(1, nome[5] & 0x1f);
    // alt+ and a letter: ESC and the letter.
    if (nome.rfind("alt+", 0) == 0 && nome.size() == 5) return "\x1b" + nome.substr(4);
    return nome;  // a letter
}

// One step: keys by name, or text typed; then what the screen shows once
// both programs have taken them (text, and where given the cursor's
// column), after which the two screens are compared.
struct Passo {
    std::vector<std::string> tasti;
    std::string testo;
    std::string attesa;
    int colonna = -1;
    int nuoveColonne = 0, nuoveRighe = 0;  // a resize instead of keys
    bool nellaConsole = false;             // the text given to the console's input, not typed in X
};

Passo K(std::vector<std::string> tasti, std::string attesa, int colonna = -1) {
    Passo p;
    p.tasti = std::move(tasti);
    p.attesa = std::move(attesa);
    p.colonna = colonna;
    return p;
}

Passo T(std::string testo, std::string attesa, int colonna = -1) {
    Passo p;
    p.testo = std::move(testo);
    p.attesa = std::move(attesa);
    p.colonna = colonna;
    return p;
}

// Text beyond ASCII, into the console's input: no X key types an emoji in
// Wine, and xdotool types any other such letter by remapping a key for a
// moment, which a busy Wine may read after it is gone.
Passo I(std::string testo, std::string attesa, int colonna = -1) {
    Passo p = T(std::move(testo), std::move(attesa), colonna);
    p.nellaConsole = true;
    return p;
}

Passo R(int colonne, int righe, std::string attesa) {
    Passo p;
    p.nuoveColonne = colonne;
    p.nuoveRighe = righe;
    p.attesa = std::move(attesa);
    return p;
}

// A screen as both sides are compared: rows right-trimmed, each cell's
// colours as 'n' (ours), 'r' (ours reversed) or 'o' (any other), the cursor.
struct Vista {
    std::vector<std::string> righe;
    std::vector<std::string> colori;
    int riga = -1, colonna = -1;
    bool operator==(const Vista& v) const {
        return righe == v.righe && colori == v.colori && riga == v.riga && colonna == v.colonna;
    }
};

std::string mostra(const Vista& v) {
    std::string s = "cursor " + std::to_string(v.riga) + "," + std::to_string(v.colonna) + "\n";
    for (std::size_t r = 0; r < v.righe.size(); ++r)
        s += "|" + v.righe[r] + "|  " + v.colori[r] + "\n";
    return s;
}

std::string senzaCoda(std::string s, char c) {
    s.erase(s.find_last_not_of(c) + 1);
    return s;
}

// A row of libvterm's as xterm shows it: a wide character whose second
// cell was written over is gone, where libvterm keeps it in one cell.
std::string rigaComeXterm(Terminale& t, int r) {
    std::string riga;
    for (int c = 0; c < t.colonne(); ++c) {
        VTermScreenCell cella = t.cella(r, c);
        uint32_t ch = cella.chars[0];
        bool dimezzato =
            cella.width == 1 && utf8proc_charwidth(static_cast<utf8proc_int32_t>(ch)) == 2;
        if (ch == 0 || ch == static_cast<uint32_t>(-1) || dimezzato) {
            riga += ' ';
            continue;
        }
        for (int k = 0; k < VTERM_MAX_CHARS_PER_CELL && cella.chars[k] != 0; ++k)
            aggiungiUtf8(riga, cella.chars[k]);
        if (cella.width == 2) ++c;
    }
    return senzaCoda(riga, ' ');
}

// A row of the console read as libvterm's rows are: a wide character of
// one UTF-16 unit once, over its two cells (the writer leaves a blank in
// the second; one of two units is already one character here).
std::string rigaComeVterm(const std::string& riga) {
    std::string fuori;
    const auto* byte = reinterpret_cast<const utf8proc_uint8_t*>(riga.data());
    utf8proc_ssize_t i = 0, n = static_cast<utf8proc_ssize_t>(riga.size());
    bool secondaMeta = false;
    while (i < n) {
        utf8proc_int32_t codice = 0;
        utf8proc_ssize_t lungo = utf8proc_iterate(byte + i, n - i, &codice);
        if (lungo <= 0) break;
        if (!(secondaMeta && codice == ' '))
            fuori.append(riga, static_cast<std::size_t>(i), static_cast<std::size_t>(lungo));
        secondaMeta = !secondaMeta && codice < 0x10000 && utf8proc_charwidth(codice) == 2;
        i += lungo;
    }
    return fuori;
}

Vista daTerminale(Terminale& t) {
    Vista v;
    for (int r = 0; r < t.righe(); ++r) {
        v.righe.push_back(rigaComeXterm(t, r));
        std::string colori;
        for (int c = 0; c < t.colonne(); ++c) {
            bool nostri = t.primoPiano(r, c) == 4 && t.sfondo(r, c) == 15;
            colori += t.rovescio(r, c) ? (nostri ? 'r' : 'o') : (nostri ? 'n' : 'o');
        }
        v.colori.push_back(colori);
    }
    v.riga = t.rigaCursore();
    v.colonna = t.colonnaCursore();
    return v;
}

Vista daConsole(const ConsoleWine::Celle& c) {
    Vista v;
    for (int r = 0; r < c.righe; ++r) {
        v.righe.push_back(senzaCoda(rigaComeVterm(c.righeTesto[r]), ' '));
        std::string colori;
        for (int k = 0; k < c.colonne; ++k) {
            unsigned a = c.attributo(r, k);
            colori += a == 0xF1 ? 'n' : a == 0x1F ? 'r' : 'o';
        }
        v.colori.push_back(colori);
    }
    v.riga = c.rigaCursore;
    v.colonna = c.colonnaCursore;
    return v;
}

bool mostraTesto(const Vista& v, const std::string& testo) {
    std::string tutto;
    for (const std::string& r : v.righe)
        tutto += r + "\n";
    return tutto.find(testo) != std::string::npos;
}

// The console's cells read into `celle` until they show `testo`, for a
// minute at most.
bool finche(ConsoleWine& console, ConsoleWine::Celle& celle, const std::string& testo) {
    auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (console.celle(celle) && !mostraTesto(daConsole(celle), testo) &&
           std::chrono::steady_clock::now() < limite) {
    }
    return mostraTesto(daConsole(celle), testo);
}

class ConsoleDiWine : public ::testing::Test {
protected:
    static void TearDownTestSuite() { ConsoleWine::chiudi(); }
    void SetUp() override {
        std::string perche;
        if (!ConsoleWine::prepara(perche)) GTEST_SKIP() << perche;
    }
};

// The user's init file for both programs, by the path each platform
// writes (Wine's Z: drive is the root), gone at the end.
struct FileInizioDiProva {
    std::string percorso;
    explicit FileInizioDiProva(const std::string& testo) {
        if (testo.empty()) return;
        std::string modello = provvisorio("rubrica-inputrc");
        int fd = mkstemp(modello.data());
        close(fd);
        percorso = modello;
        std::ofstream(percorso) << testo;
    }
    ~FileInizioDiProva() {
        if (!percorso.empty()) std::remove(percorso.c_str());
    }
    FileInizioDiProva(const FileInizioDiProva&) = delete;
    FileInizioDiProva& operator=(const FileInizioDiProva&) = delete;
    std::string perWindows() const {
        std::string w = "Z:" + percorso;
        std::replace(w.begin(), w.end(), '/', '\\');
        return w;
    }
};

// Runs the steps on both sides, comparing the screens after each; with
// `inputrc`, both read it as the user's init file.
void confronta(const std::vector<Passo>& passi, const std::string& inputrc = "") {
    FileInizioDiProva file(inputrc);
    std::vector<std::string> comando = {RUBRICA_BIN_COSTRUITO};
    if (!file.percorso.empty())
        comando = {"env", "INPUTRC=" + file.percorso, RUBRICA_BIN_COSTRUITO};
    Terminale posix(comando, RIGHE, COLONNE);
    // Wine hands the environment on to the Windows program it starts.
    if (!file.percorso.empty()) setenv("INPUTRC", file.perWindows().c_str(), 1);
    ConsoleWine windows(COLONNE, RIGHE);
    unsetenv("INPUTRC");
    ASSERT_TRUE(windows.pronta()) << "no window of Wine's console";
    ASSERT_TRUE(posix.aspetta("digita la scelta :")) << cornice(posix.schermo());
    ConsoleWine::Celle celle;
    ASSERT_TRUE(finche(windows, celle, "digita la scelta :")) << mostra(daConsole(celle));
    for (std::size_t i = 0; i < passi.size(); ++i) {
        const Passo& p = passi[i];
        std::string quale = "step " + std::to_string(i) + " (" + p.testo;
        for (const std::string& t : p.tasti)
            quale += " " + t;
        quale += ")";
        const Vista primaDeiTasti = daTerminale(posix);
        if (p.nuoveColonne > 0) {
            posix.ridimensiona(p.nuoveRighe, p.nuoveColonne);
            ASSERT_TRUE(windows.ridimensiona(p.nuoveColonne, p.nuoveRighe)) << quale;
        } else if (!p.testo.empty()) {
            posix.invia(p.testo);
            if (p.nellaConsole) {
                ASSERT_TRUE(windows.inserisci(p.testo)) << quale;
            } else {
                windows.digita(p.testo);
            }
        } else {
            std::string byte;
            for (const std::string& t : p.tasti)
                byte += byteDi(t);
            posix.invia(byte);
            windows.tasti(p.tasti);
        }
        // The terminal first: what it shows once it has taken the keys (its
        // rows are read without the spaces that end them, the cursor in the
        // step's column), and a screen the keys changed: the text alone may
        // stand there from before.
        const std::string testo = senzaCoda(p.attesa, ' ');
        ASSERT_TRUE(finche(posix,
                           [&] {
                               return posix.schermo().find(testo) != std::string::npos &&
                                      (p.colonna < 0 || posix.colonnaCursore() == p.colonna) &&
                                      !(daTerminale(posix) == primaDeiTasti);
                           }))
            << quale << mostra(daTerminale(posix));
        posix.calma(100);
        Vista attesa = daTerminale(posix);
        auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        // Then the console, until it shows the same or the bound passes.
        Vista vista;
        do {
            ASSERT_TRUE(windows.celle(celle)) << quale << ": the console's cells never came";
            vista = daConsole(celle);
        } while (!(vista == attesa) && std::chrono::steady_clock::now() < limite);
        ASSERT_EQ(mostra(vista), mostra(attesa)) << quale << "\nconsole above, terminal below";
    }
}

const std::string CERCA = "Inserisci il cognome del contatto :";
constexpr int DOPO_CERCA = 44;  // the column after that prompt

// The book of the comparisons: rossi mario, bianchi anna.
std::vector<Passo> rubricaDiDue() {
    return {
        K({"a"}, "aggiungi cognome :"),
        T("rossi", "cognome : rossi"),
        K({"Return"}, "aggiungi nome :"),
        T("mario", "nome : mario"),
        K({"Return"}, "inserisci numero telefonico :"),
        T("11", "telefonico : 11"),
        K({"Return"}, "Contatto aggiunto!!!"),
        K({"x"}, "contatti presenti : 1"),
        K({"a"}, "aggiungi cognome :"),
        T("bianchi", "cognome : bianchi"),
        K({"Return"}, "aggiungi nome :"),
        T("anna", "nome : anna"),
        K({"Return"}, "inserisci numero telefonico :"),
        T("22", "telefonico : 22"),
        K({"Return"}, "Contatto aggiunto!!!"),
        K({"x"}, "contatti presenti : 2"),
    };
}

std::vector<Passo> con(std::vector<Passo> a, const std::vector<Passo>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The console's own keys and readline's, at the surname prompt of search:
// every row of the table of keys in the README that a name's line has.
TEST_F(ConsoleDiWine, TheEditorsKeysLeaveTheScreenOfThePosixProgram) {
    confronta(
        con(rubricaDiDue(),
            {
                K({"c"}, CERCA),
                K({"F5"}, CERCA + " bianchi"),
                K({"Escape"}, CERCA, DOPO_CERCA),
                K({"Up", "Up", "Up", "Up", "Up"}, CERCA + " rossi"),  // surnames only, oldest last
                K({"Next"}, CERCA, DOPO_CERCA),
                K({"Prior"}, CERCA + " rossi"),
                K({"Escape"}, CERCA, DOPO_CERCA),
                T("ro", CERCA + " ro"),
                K({"Tab"}, CERCA + " rossi"),
                K({"Home"}, CERCA + " rossi", DOPO_CERCA),
                T("X", CERCA + " Xrossi"),
                K({"End"}, CERCA + " Xrossi", DOPO_CERCA + 6),
                K({"Left", "Left"}, CERCA + " Xrossi", DOPO_CERCA + 4),
                T("Z", CERCA + " XrosZsi"),
                K({"Right", "Delete"}, CERCA + " XrosZs"),
                K({"BackSpace"}, CERCA + " XrosZ"),
                K({"Insert", "Home"}, CERCA + " XrosZ", DOPO_CERCA),
                T("ab", CERCA + " abosZ"),
                K({"Insert", "ctrl+a", "ctrl+k"}, CERCA, DOPO_CERCA),
                T("de la rossa", CERCA + " de la rossa"),
                K({"Home", "ctrl+Right"}, CERCA + " de la rossa", DOPO_CERCA + 3),
                K({"ctrl+Right"}, CERCA + " de la rossa", DOPO_CERCA + 6),
                K({"ctrl+Left"}, CERCA + " de la rossa", DOPO_CERCA + 3),
                K({"alt+f"}, CERCA + " de la rossa", DOPO_CERCA + 5),
                K({"ctrl+End"}, CERCA + " de la", DOPO_CERCA + 5),
                K({"ctrl+e", "ctrl+w"}, CERCA + " de", DOPO_CERCA + 3),
                K({"ctrl+y"}, CERCA + " de la"),
                K({"ctrl+u"}, CERCA, DOPO_CERCA),
                K({"ctrl+underscore"}, CERCA + " de la"),
                K({"ctrl+a", "ctrl+k"}, CERCA, DOPO_CERCA),
                K({"F3"}, CERCA + " bianchi"),
                K({"ctrl+a", "ctrl+k", "F1", "F1"}, CERCA + " bi"),
                K({"F2"}, "Copia fino al carattere: "),
                R(30, 8, "Copia fino al carattere:"),  // a question open through resizes
                R(80, 24, "Copia fino al carattere:"),
                T("h", CERCA + " bianc"),
                K({"Home", "F4"}, "Cancella fino al carattere: "),
                T("n", CERCA + " nc"),
                K({"ctrl+a", "ctrl+k"}, CERCA, DOPO_CERCA),
                T("r", CERCA + " r"),
                K({"F8"}, CERCA + " rossi"),
                K({"Next", "ctrl+r"}, "(reverse-i-search)`': "),
                T("ss", "(reverse-i-search)`ss': rossi"),
                R(25, 6, "ossi"),  // a search open through resizes
                R(1, 1, ""),
                R(80, 24, "(reverse-i-search)`ss': rossi"),
                K({"Escape"}, CERCA + " rossi"),
                K({"ctrl+a", "ctrl+k", "Tab", "Tab"}, "bianchi  rossi"),
                K({"F7"}, "0: rossi"),
                K({"Up"}, "0: rossi", -1),
                K({"Escape"}, CERCA, DOPO_CERCA),
                K({"F9"}, "Numero della riga: "),
                T("0", "Numero della riga: 0"),
                K({"Return"}, CERCA + " rossi"),
                K({"alt+F7", "ctrl+a", "ctrl+k", "Up"}, CERCA, DOPO_CERCA),
                // A letter whose width terminals disagree on: asked of the terminal
                // by ESC [ 6 n, of the console by where its cursor stands.
                I("x\xc3\xa8z", CERCA + " x", DOPO_CERCA + 3),
                K({"ctrl+a", "ctrl+k"}, CERCA, DOPO_CERCA),
                T("bianchi", CERCA + " bianchi"),
                K({"Return"}, "Cellulare : 22"),
            }));
}

// F7's list taken with Up and Enter; a line longer than the window edited
// in its middle; the console's window resized with a line wrapped and with
// F7's list open; F9 and F10 at the menu.
// The user's init file in the console: vi mode, and a macro of their own.
TEST_F(ConsoleDiWine, ViModeAndTheUsersOwnBindingAsAtATerminal) {
    confronta(
        {
            K({"a"}, "aggiungi cognome :"),
            K({"ctrl+o"}, "cognome : rossi"),
            T(" x", "cognome : rossi x"),
            K({"Escape", "0", "d", "w"}, "cognome : x"),
            K({"i", "d", "e", "space"}, "cognome : de x"),
            K({"Escape", "b", "b", "c", "w", "l", "a"}, "cognome : la x"),
            K({"Escape", "Left", "x"}, "cognome : a x"),
            K({"Return"}, "aggiungi nome :"),
        },
        "set editing-mode vi\n\"\\C-o\": \"rossi\"\n");
}

TEST_F(ConsoleDiWine, ListsLongLinesResizesAndTheMenusFunctionKeys) {
    std::string lunga(100, 'q');
    confronta(con(rubricaDiDue(), {
                                      K({"F9"}, CERCA),
                                      K({"F7"}, "1: bianchi"),
                                      K({"Up"}, "1: bianchi"),
                                      K({"Return"}, "Cellulare : 11"),
                                      K({"x"}, "Contatti trovati : 1"),
                                      K({"x"}, "digita la scelta :"),
                                      K({"F7"}, "aggiungi cognome :"),
                                      T(lunga, lunga.substr(0, 40)),
                                      K({"Home", "Right", "Right"}, "aggiungi cognome : qq", 29),
                                      T("ab", "aggiungi cognome : qqab"),
                                      R(60, 20, "aggiungi cognome : qqab"),
                                      K({"End"}, "aggiungi cognome : qqab"),
                                      K({"F7"}, "0: rossi"),
                                      R(70, 22, "0: rossi"),
                                      K({"Escape"}, "aggiungi cognome : qqab"),
                                      R(12, 5, "qqqqqqqqqqqq"),
                                      K({"F7"}, "0: rossi"),
                                      K({"Escape"}, "qqqqqqqqqqqq"),
                                      R(80, 24, "aggiungi cognome : qqab"),
                                      K({"ctrl+a", "ctrl+k"}, "aggiungi cognome :", 27),
                                      T("verdi", "cognome : verdi"),
                                      K({"Return"}, "aggiungi nome :"),
                                      K({"Up"}, "aggiungi nome : anna"),
                                      K({"Return"}, "inserisci numero telefonico :"),
                                      T("33", "telefonico : 33"),
                                      K({"Return"}, "Contatto aggiunto!!!"),
                                      K({"x"}, "contatti presenti : 3"),
                                      K({"F10"}, "da eliminare :"),
                                  }));
}

// F7's frame over a line that holds a wide character, its left border on
// the second half of a CJK character, then its right border on the first
// half of an emoji (two UTF-16 units, two cells), then the CJK character
// on the window's first row and in its first column: the other half is
// blanked, as xterm blanks it, in the line's colours.
TEST_F(ConsoleDiWine, AFrameOverHalfAWideCharacterBlanksItsOtherHalf) {
    const std::string WEN = "\xe6\x96\x87", SORRISO = "\xf0\x9f\x98\x80";
    // In a window 30 by 4 the frame of two entries stands in columns 9 to
    // 20 of every row; the line's second row starts at column 0.
    confronta(con(rubricaDiDue(),
                  {
                      R(30, 8, "digita la scelta"),
                      K({"a"}, "aggiungi cognome :"),
                      I("znma zzzzzz" + WEN, "a zzzzzz", 10),
                      R(30, 4, "a zzzzzz"),
                      K({"F7"}, "0: rossi"),
                      K({"Escape"}, "Nuovo contatto :"),  // under the frame
                      K({"BackSpace"}, "a zzzzzz", 8),
                      I(std::string(12, 'z') + SORRISO, "a " + std::string(18, 'z'), 22),
                      K({"F7"}, "0: rossi"),
                      K({"Escape"}, "Nuovo contatto :"),
                      // The line four rows longer: the CJK character's row
                      // is the window's first.
                      K({"ctrl+a", "ctrl+k"}, "aggiungi cognome :", 27),
                      I("znma zzzzzz" + WEN + std::string(85, 'z'), std::string(30, 'z'), 5),
                      K({"F7"}, "0: rossi"),
                      K({"Escape"}, std::string(30, 'z'), 5),
                      // 14 columns: the frame from column 1, the CJK
                      // character in the first two of a row.
                      // (The line emptied, its prompt stays above the
                      // window until the resize draws it again.)
                      K({"ctrl+a", "ctrl+k"}, "", 27),
                      R(14, 8, "gi cognome :"),
                      I("z" + WEN + std::string(48, 'z'), std::string(14, 'z'), 8),
                      K({"F7"}, "0: rossi"),
                      K({"Escape"}, std::string(14, 'z'), 8),
                  }));
}

// The ways out of the Windows program in its console: Ctrl-C ends it as
// the console's own handler would, with the screen as it stands and the
// cursor at the start of the row below the line; Ctrl-Z on an empty line
// is the end of input.
TEST_F(ConsoleDiWine, CtrlCAndTheEndOfInputLeaveTheScreenAsItStands) {
    struct Caso {
        const char* nome;
        std::vector<std::string> apri;  // a mode opened first, showing `segno`
        std::string segno;
        std::vector<std::string> tasti;
        long stato;
    };
    const std::vector<Caso> casi = {
        {"Ctrl-C", {}, "", {"ctrl+c"}, 0xC000013AL},
        {"Ctrl-Break", {}, "", {"ctrl+Pause"}, 0xC000013AL},
        // The question's row below the line is gone first.
        {"Ctrl-C over F4's question", {"F4"}, "Cancella fino", {"ctrl+c"}, 0xC000013AL},
        {"Ctrl-Z on an empty line", {}, "", {"ctrl+a", "ctrl+k", "ctrl+z"}, 2},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        ConsoleWine windows(40, 12);
        ASSERT_TRUE(windows.pronta());
        ConsoleWine::Celle prima, dopo;
        auto aspetta = [&](const std::string& testo) { return finche(windows, prima, testo); };
        ASSERT_TRUE(aspetta("digita la scelta :")) << mostra(daConsole(prima));
        windows.tasti({"a"});
        windows.digita("rossini de la valle");  // two rows at 40 columns
        ASSERT_TRUE(aspetta(" valle")) << mostra(daConsole(prima));
        if (!c.apri.empty()) {
            ConsoleWine::Celle sotto = prima;  // the screen under the mode
            windows.tasti(c.apri);
            ASSERT_TRUE(aspetta(c.segno)) << mostra(daConsole(prima));
            prima = sotto;
        }
        windows.tasti(c.tasti);
        ASSERT_EQ(windows.fine(), c.stato) << mostra(daConsole(prima));
        ASSERT_TRUE(windows.celle(dopo));
        Vista v = daConsole(dopo);
        // The last row the line takes, or its prompt's row once emptied.
        const char* ultimo = c.stato == 2 ? "cognome :" : "valle";
        int ultima = -1;
        for (int r = 0; r < static_cast<int>(v.righe.size()); ++r)
            if (v.righe[r].find(ultimo) != std::string::npos) ultima = r;
        ASSERT_GE(ultima, 0) << mostra(v);
        EXPECT_EQ(v.riga, ultima + 1) << mostra(v);
        EXPECT_EQ(v.colonna, 0) << mostra(v);
        // Nothing else is drawn on the way out: the rows are those before,
        // moved up where the fresh row was below the window's last.
        if (c.stato != 2) {
            std::vector<std::string> attese = daConsole(prima).righe;
            int righe = static_cast<int>(attese.size());
            for (int r = 0; r < righe; ++r)
                if (attese[r].find(ultimo) != std::string::npos) ultima = r;
            int scorse = std::max(0, ultima + 2 - righe);
            attese.erase(attese.begin(), attese.begin() + scorse);
            attese.resize(static_cast<std::size_t>(righe));
            EXPECT_EQ(v.righe, attese);
        }
    }
}

// The console's buffer made wider and taller than its window, through the
// console API, with the window at the buffer's top left or its far corner:
// the program draws again at the window's size and keeps taking keys.
TEST_F(ConsoleDiWine, ABufferLargerThanItsWindowIsDrawnAtTheWindowsSize) {
    for (int angolo : {0, 1}) {
        SCOPED_TRACE(angolo == 0 ? "the window at the top left" : "the window at the far corner");
        ConsoleWine windows(80, 24);
        ASSERT_TRUE(windows.pronta());
        ConsoleWine::Celle celle;
        ASSERT_TRUE(finche(windows, celle, "digita la scelta :")) << mostra(daConsole(celle));
        windows.tasti({"a"});
        windows.digita("rossi de la valle");
        ASSERT_TRUE(finche(windows, celle, "rossi de la valle")) << mostra(daConsole(celle));
        ASSERT_TRUE(windows.bufferEFinestra(160, 36, angolo * 124, angolo * 19, 36, 17));
        // At 36 columns the line wraps after "de".
        ASSERT_TRUE(finche(windows, celle, "cognome : rossi de\nla valle"))
            << mostra(daConsole(celle));
        EXPECT_EQ(celle.colonne, 36);
        EXPECT_EQ(celle.righe, 17);
        windows.tasti({"Escape", "Q", "space", "BackSpace", "z", "v"});
        ASSERT_TRUE(finche(windows, celle, "cognome : Qzv")) << mostra(daConsole(celle));
        EXPECT_EQ(celle.colonnaCursore, 30) << mostra(daConsole(celle));
        windows.tasti({"Return"});
        ASSERT_TRUE(finche(windows, celle, "aggiungi nome :")) << mostra(daConsole(celle));
    }
}

// Ctrl-C at the end of a paste whose first key takes a mode off the
// screen: the console raises Ctrl-C as the paste comes, while the program
// still takes its keys. Whichever comes first, the way out leaves no mode
// drawn: the cursor at the start of the row below the line, nothing below.
TEST_F(ConsoleDiWine, CtrlCInAPasteThatClosesAModeLeavesNoModeDrawn) {
    struct Caso {
        const char* nome;
        std::string apri, segno;  // the mode's key, and what it shows
        std::string incollato;    // its first key takes the mode off
    };
    const std::string LETTERE(250, 'q');
    const std::vector<Caso> casi = {
        {"F7's list closed with Esc", "F7", "0: rossi", "\x1b" + LETTERE + "\x03"},
        {"F4's question answered", "F4", "Cancella fino", "x" + LETTERE + "\x03"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        ConsoleWine windows(40, 12);
        ASSERT_TRUE(windows.pronta());
        ConsoleWine::Celle celle;
        auto aspetta = [&](const std::string& testo) { return finche(windows, celle, testo); };
        ASSERT_TRUE(aspetta("digita la scelta :")) << mostra(daConsole(celle));
        windows.tasti({"a"});
        windows.digita("rossi");
        windows.tasti({"Return"});
        windows.digita("mario");
        windows.tasti({"Return"});
        windows.digita("11");
        windows.tasti({"Return"});
        ASSERT_TRUE(aspetta("Contatto aggiunto")) << mostra(daConsole(celle));
        windows.tasti({"x", "a"});
        windows.digita("rossini de la valle");
        ASSERT_TRUE(aspetta(" valle")) << mostra(daConsole(celle));
        windows.tasti({c.apri});
        ASSERT_TRUE(aspetta(c.segno)) << mostra(daConsole(celle));
        ASSERT_TRUE(windows.inserisci(c.incollato));
        ASSERT_EQ(windows.fine(), 0xC000013AL) << mostra(daConsole(celle));
        ASSERT_TRUE(windows.celle(celle));
        Vista v = daConsole(celle);
        int ultima = -1;  // the last row with anything on it
        for (int r = 0; r < static_cast<int>(v.righe.size()); ++r) {
            EXPECT_EQ(v.righe[r].find("\xe2\x94"), std::string::npos) << "a frame's line\n"
                                                                      << mostra(v);
            EXPECT_EQ(v.righe[r].find("Cancella fino"), std::string::npos) << mostra(v);
            if (!v.righe[r].empty()) ultima = r;
        }
        EXPECT_EQ(v.riga, std::min(ultima + 1, static_cast<int>(v.righe.size()) - 1)) << mostra(v);
        EXPECT_EQ(v.colonna, 0) << mostra(v);
    }
}

}  // namespace

}  // namespace test_console_wine
