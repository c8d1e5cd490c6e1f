/*
 * Runs a Windows console program under Wine on a virtual X display and drives it for the tests.
 * prepara must succeed before the first console is built, because it puts the display and the Wine
 * prefix into the environment that later child processes inherit. Each console then has its own
 * temporary folder, through which it talks to a helper process: chiedi writes a request file there
 * and polls for an answer file. Keys take another path, as X events sent by xdotool to the focused
 * window. chiudi comes after the last console is destroyed, since it stops the display they share.
 */
#include "console_wine.h"
#include "provvisorio.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

namespace {

pid_t server = -1;  // Xvfb
// Set once every step of prepara has succeeded, so later calls return at once; chiudi clears it,
// and prepara can then start afresh.
bool pronto = false;

using Orologio = std::chrono::steady_clock;

// Wine maps drive Z: to the Unix root by default, so "/tmp/a" becomes "Z:\tmp\a".
std::string comeWindows(const std::string& percorso) {
    std::string w = "Z:" + percorso;
    for (char& c : w)
        if (c == '/') c = '\\';
    return w;
}

// A command's standard output; "" when it failed.
std::string uscitaDi(const std::string& comando) {
    std::string testo;
    FILE* f = popen(comando.c_str(), "r");
    if (f == nullptr) return testo;
    char blocco[256];
    std::size_t n;
    while ((n = std::fread(blocco, 1, sizeof blocco, f)) > 0)
        testo.append(blocco, n);
    // A non-zero exit status discards even output already read, so callers never act on a partial
    // result.
    if (pclose(f) != 0) return "";
    return testo;
}

bool leggiFile(const std::string& percorso, std::string& testo) {
    std::ifstream f(percorso, std::ios::binary);
    if (!f) return false;
    std::ostringstream s;
    s << f.rdbuf();
    testo = s.str();
    return true;
}

void scriviFile(const std::string& percorso, const std::string& testo) {
    std::string provvisorio = percorso + ".tmp";
    {
        // The inner block closes the stream, flushing it, before the rename. As the temporary file
        // lies in the same folder, the rename replaces the target in one step and a reader never
        // finds a half-written request.
        std::ofstream f(provvisorio, std::ios::binary);
        f << testo;
    }
    std::rename(provvisorio.c_str(), percorso.c_str());
}

// Makes one shell word of any text. A single quote can't be escaped inside single quotes, so the
// word is closed, an escaped quote added and the word reopened: it's becomes 'it'\''s'.
std::string citato(const std::string& s) {
    std::string q = "'";
    for (char c : s) {
        if (c == '\'') {
            q += "'\\''";
        } else {
            q += c;
        }
    }
    return q + "'";
}

}  // namespace

bool ConsoleWine::prepara(std::string& perche) {
    if (pronto) return true;
    for (const char* p : {WINECONSOLE, XVFB, XDOTOOL}) {
        if (std::string(p).empty()) {
            perche =
                "wineconsole, Xvfb or xdotool is not installed (Debian packages wine, xvfb, "
                "xdotool)";
            return false;
        }
    }
    // Xvfb tells its display's number once it takes connections.
    int tubo[2];
    if (pipe(tubo) != 0) return false;
    server = fork();
    if (server == 0) {
        close(tubo[0]);
        std::string fd = std::to_string(tubo[1]);
        execl(XVFB, XVFB, "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten",
              "tcp", static_cast<char*>(nullptr));
        // Reached only when execl fails; _exit ends the child without running the parent's exit
        // handlers or flushing its copied stdio buffers.
        _exit(127);
    }
    // With the parent's copy of the write end closed, an Xvfb that dies early gives end of file,
    // and the loop below stops instead of waiting out its timeout.
    close(tubo[1]);
    std::string numero;
    pollfd attesa{tubo[0], POLLIN, 0};
    // The number may arrive in pieces, so bytes are gathered up to the newline; the 30 seconds
    // apply to each wait, not to the whole loop.
    while (numero.find('\n') == std::string::npos && poll(&attesa, 1, 30000) > 0) {
        char c;
        if (read(tubo[0], &c, 1) != 1) break;
        numero += c;
    }
    close(tubo[0]);
    if (numero.find('\n') == std::string::npos) {
        perche = "Xvfb did not start";
        return false;
    }
    // Drops the newline: "99\n" gives the display ":99".
    numero.pop_back();
    setenv("DISPLAY", (":" + numero).c_str(), 1);
    setenv("WINEPREFIX", WINEPREFIX_CONSOLE, 1);
    setenv("WINEDEBUG", "-all", 1);
    // No menu entries or file types in the user's home ($HOME/.local,
    // $HOME/.config), which wineboot's menu builder would make.
    setenv("WINEDLLOVERRIDES", "winemenubuilder.exe=d", 1);
    // The prefix is made, and its server started, with the display set:
    // Wine's windows need it from the first process on.
    std::system((std::string("bash ") + FERMA_WINE + " wine " + WINEPREFIX_CONSOLE).c_str());
    if (std::system("wineboot --init >/dev/null 2>&1") != 0) {
        perche = "wineboot failed";
        return false;
    }
    pronto = true;
    return true;
}

void ConsoleWine::chiudi() {
    if (!pronto) return;
    std::system((std::string("bash ") + FERMA_WINE + " wine " + WINEPREFIX_CONSOLE).c_str());
    if (server > 0) {
        kill(server, SIGTERM);
        waitpid(server, nullptr, 0);
    }
    server = -1;
    pronto = false;
}

ConsoleWine::ConsoleWine(int colonne, int righe) {
    std::string modello = provvisorio("rubrica-console");
    // mkdtemp writes the unique name into modello itself. On failure processo stays -1 and
    // cartella empty, so pronta is false and the destructor has nothing to undo.
    if (mkdtemp(modello.data()) == nullptr) return;
    cartella = modello;
    processo = fork();
    if (processo == 0) {
        std::string c = std::to_string(colonne), r = std::to_string(righe);
        std::string dir = comeWindows(cartella), programma = comeWindows(RUBRICA_EXE);
        int nulla = open("/dev/null", O_RDWR);
        dup2(nulla, 0);
        dup2(nulla, 1);
        dup2(nulla, 2);
        execlp(WINECONSOLE, WINECONSOLE, SPECCHIO_EXE, dir.c_str(), c.c_str(), r.c_str(),
               programma.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    // Its window, once it is there; the keys go where the focus is.
    // The helper names the console after its folder.
    std::string nome = cartella.substr(cartella.rfind('/') + 1);
    std::string trovate = uscitaDi(std::string("timeout 30 ") + XDOTOOL + " search --sync --name " +
                                   citato(nome) + " 2>/dev/null");
    std::istringstream righeTrovate(trovate);
    // The search may print several window ids, one a line; the first is kept. If it times out,
    // finestra stays empty and pronta reports false.
    std::getline(righeTrovate, finestra);
    if (!finestra.empty())
        std::system((std::string(XDOTOOL) + " windowfocus " + finestra + " 2>/dev/null").c_str());
}

ConsoleWine::~ConsoleWine() {
    // The guard matters: kill and waitpid give -1 a wider meaning than one process.
    if (processo > 0) {
        std::string testo;
        chiedi("fine\n", "finito", testo, 30000);
        int stato = 0;
        auto limite = Orologio::now() + std::chrono::seconds(30);
        while (waitpid(processo, &stato, WNOHANG) == 0 && Orologio::now() < limite)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        // If the loop above already reaped the child, this call returns -1 rather than 0, so a pid
        // no longer ours is not killed.
        if (waitpid(processo, &stato, WNOHANG) == 0) {
            kill(processo, SIGKILL);
            waitpid(processo, nullptr, 0);
        }
    }
    if (!cartella.empty()) std::system(("rm -rf " + citato(cartella)).c_str());
}

void ConsoleWine::tasti(const std::vector<std::string>& nomi) {
    std::string comando = std::string(XDOTOOL) + " key --delay 20";
    for (const std::string& n : nomi)
        comando += " " + citato(n);
    std::system(comando.c_str());
}

void ConsoleWine::digita(const std::string& testo) {
    // The "--" ends xdotool's options, so text starting with "-" is typed rather than parsed.
    std::system((std::string(XDOTOOL) + " type --delay 20 -- " + citato(testo)).c_str());
}

bool ConsoleWine::chiedi(const std::string& richiesta, const std::string& risposta,
                         std::string& testo, int ms) {
    std::string file = cartella + "/" + risposta;
    // An answer left by an earlier request has the same name and would be taken for the new one,
    // so it goes before the request is written.
    std::remove(file.c_str());
    scriviFile(cartella + "/chiedi", richiesta);
    auto limite = Orologio::now() + std::chrono::milliseconds(ms);
    while (Orologio::now() < limite) {
        if (leggiFile(file, testo)) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

unsigned ConsoleWine::Celle::attributo(int r, int c) const {
    // Two hex digits a cell: column 3 starts at character 6, and "1f" there gives 31. Both r and c
    // must lie within the cells read.
    std::size_t da = std::size_t{2} * static_cast<std::size_t>(c);
    return static_cast<unsigned>(
        std::stoul(attributi[static_cast<std::size_t>(r)].substr(da, 2), nullptr, 16));
}

bool ConsoleWine::celle(Celle& fuori, int ms) {
    std::string testo;
    if (!chiedi("celle\n", "celle", testo, ms)) return false;
    std::istringstream s(testo);
    std::string intestazione;
    std::getline(s, intestazione);
    std::istringstream numeri(intestazione);
    // The answer's first line holds four numbers: "25 80 3 10" means 25 rows, 80 columns and the
    // cursor at row 3, column 10. Then come 25 lines of text and 25 of attributes.
    numeri >> fuori.righe >> fuori.colonne >> fuori.rigaCursore >> fuori.colonnaCursore;
    fuori.righeTesto.assign(static_cast<std::size_t>(fuori.righe), "");
    fuori.attributi.assign(static_cast<std::size_t>(fuori.righe), "");
    for (auto& r : fuori.righeTesto)
        std::getline(s, r);
    for (auto& a : fuori.attributi)
        std::getline(s, a);
    return true;
}

bool ConsoleWine::inserisci(const std::string& testo, int ms) {
    std::string fatto;
    // Only the arrival of the answer counts; its content is ignored. The newline ends the request.
    return chiedi("scrivi " + testo + "\n", "fatto", fatto, ms);
}

bool ConsoleWine::bufferEFinestra(int colonne, int righe, int x, int y, int colonneFinestra,
                                  int righeFinestra, int ms) {
    std::string fatto;
    std::string chiesto =
        "buffer " + std::to_string(colonne) + " " + std::to_string(righe) + " finestra";
    for (int n : {x, y, colonneFinestra, righeFinestra})
        chiesto += " " + std::to_string(n);
    return chiedi(chiesto + "\n", "fatto", fatto, ms);
}

bool ConsoleWine::ridimensiona(int colonne, int righe, int ms) {
    std::string testo;
    return chiedi("dimensione " + std::to_string(colonne) + " " + std::to_string(righe) + "\n",
                  "fatto", testo, ms);
}

long ConsoleWine::fine(int ms) {
    std::string testo;
    auto limite = Orologio::now() + std::chrono::milliseconds(ms);
    // No request is sent here, the file is just awaited; the test comes last so that even `ms` 0
    // looks once.
    do {
        if (leggiFile(cartella + "/uscita", testo)) return std::stol(testo);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    } while (Orologio::now() < limite);
    return -1;
}
