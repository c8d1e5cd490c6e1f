#include "pty.h"

#include "riga_vterm.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>

namespace {
using Orologio = std::chrono::steady_clock;

int restante(Orologio::time_point scadenza) {
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(scadenza - Orologio::now());
    return ms.count() > 0 ? static_cast<int>(ms.count()) : 0;
}
// Runs the program as a shell runs a job: in a process group of its own
// that owns the terminal, so Ctrl-Z stops it as it would at a prompt. This
// process stays as the session leader and ends the way the program ended.
pid_t lavoroInCorso = 0;

// A hang-up reaches the shell, which passes it on to its job.
void passaAlLavoro(int segnale) {
    if (lavoroInCorso > 0) kill(-lavoroInCorso, segnale);
}

[[noreturn]] void esegui(const std::vector<std::string>& comando) {
    // The keys the program's tables give, whatever init file this machine
    // or its user keeps (Debian's /etc/inputrc rebinds Ctrl-Right); a test
    // of an init file names its own, through env.
    setenv("INPUTRC", "/dev/null", 1);
    // A shell starts a foreground job with the signals at their defaults,
    // whatever it was itself started with (a background CI job ignores
    // SIGINT and SIGQUIT).
    for (int s : {SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGTSTP, SIGCONT})
        signal(s, SIG_DFL);
    std::vector<char*> argv;
    argv.reserve(comando.size() + 1);
    for (const std::string& parola : comando)
        argv.push_back(const_cast<char*>(parola.c_str()));
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    _exit(127);
}

[[noreturn]] void faiDaShell(const std::vector<std::string>& comando) {
    setenv("TERM", "xterm-256color", 1);
    pid_t lavoro = fork();
    if (lavoro == 0) {
        setpgid(0, 0);
        // Taking the terminal from a background group would stop us by SIGTTOU.
        signal(SIGTTOU, SIG_IGN);
        tcsetpgrp(0, getpgrp());
        signal(SIGTTOU, SIG_DFL);
        esegui(comando);
    }
    setpgid(lavoro, lavoro);
    lavoroInCorso = lavoro;
    for (int s : {SIGINT, SIGQUIT, SIGTSTP, SIGTTOU, SIGTTIN})
        signal(s, SIG_IGN);
    signal(SIGHUP, passaAlLavoro);
    tcsetpgrp(0, lavoro);
    int stato;
    while (waitpid(lavoro, &stato, 0) < 0 && errno == EINTR) {
    }
    if (WIFSIGNALED(stato)) {
        signal(WTERMSIG(stato), SIG_DFL);
        kill(getpid(), WTERMSIG(stato));
    }
    _exit(WIFEXITED(stato) ? WEXITSTATUS(stato) : 126);
}

}  // namespace

Terminale::Terminale(const char* programma, int righe, int colonne)
    : Terminale(std::vector<std::string>{programma}, righe, colonne) {}

Terminale::Terminale(const std::vector<std::string>& comando, int righe, int colonne,
                     tcflag_t senzaLflag, bool capoSessione)
    : nRighe(righe), nColonne(colonne) {
    winsize dimensione{};
    dimensione.ws_row = static_cast<unsigned short>(righe);
    dimensione.ws_col = static_cast<unsigned short>(colonne);
    // The settings a fresh terminal has, known before the program can touch them.
    int provaM, provaS;
    openpty(&provaM, &provaS, nullptr, nullptr, &dimensione);
    tcgetattr(provaS, &primaDelProgramma);
    primaDelProgramma.c_lflag &= ~senzaLflag;
    close(provaM);
    close(provaS);
    figlio = forkpty(&master, nullptr, &primaDelProgramma, &dimensione);
    if (figlio == 0 && capoSessione) {
        setenv("TERM", "xterm-256color", 1);
        esegui(comando);
    }
    if (figlio == 0) faiDaShell(comando);
    slave = open(ptsname(master), O_RDWR | O_NOCTTY);
    vt = vterm_new(righe, colonne);
    vterm_set_utf8(vt, 1);
    vs = vterm_obtain_screen(vt);
    vterm_screen_reset(vs, 1);
    // What the terminal answers (where the cursor stands) goes back to the
    // program, as from any terminal.
    vterm_output_set_callback(
        vt,
        [](const char* dati, std::size_t quanti, void* terminale) {
            auto* t = static_cast<Terminale*>(terminale);
            if (t->risponde) t->invia(std::string(dati, quanti));
        },
        this);
}

Terminale::~Terminale() {
    if (figlio > 0 && stato == -1) {
        // Whatever still holds the terminal goes too (a job a shell started).
        pid_t gruppo = master >= 0 ? tcgetpgrp(master) : -1;
        if (gruppo > 1 && gruppo != getpgrp()) kill(-gruppo, SIGKILL);
        kill(figlio, SIGKILL);
        waitpid(figlio, nullptr, 0);
    }
    if (master >= 0) close(master);
    if (slave >= 0) close(slave);
    vterm_free(vt);
}

void Terminale::invia(const std::string& tasti) {
    if (!inLettura) {
        byteAlleChiavi = byte.size();
        chiaviInviate = true;
    }
    std::size_t fatto = 0;
    while (fatto < tasti.size()) {
        ssize_t n = write(master, tasti.data() + fatto, tasti.size() - fatto);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        fatto += static_cast<std::size_t>(n);
    }
}

bool Terminale::leggi(int ms) {
    if (master < 0) return false;
    pollfd p{master, POLLIN, 0};
    if (poll(&p, 1, ms) <= 0) return false;
    char blocco[4096];
    ssize_t n = read(master, blocco, sizeof blocco);
    if (n <= 0) return false;
    byte.append(blocco, static_cast<std::size_t>(n));
    inLettura = true;
    vterm_input_write(vt, blocco, static_cast<std::size_t>(n));
    inLettura = false;
    return true;
}

// Outside a test (the screenshot tool) such a wait is nobody's fault.
__attribute__((weak)) void attesaVuota(const char*, int, const std::string&) {}

void Terminale::attesaCompiuta(bool subito, const char* file, int riga, const std::string& cosa) {
    bool vuota = subito && chiaviInviate && byte.size() == byteAlleChiavi;
    chiaviInviate = false;
    if (vuota) attesaVuota(file, riga, cosa);
}

bool Terminale::aspettaRisposta(const std::string& testo, int ms) {
    auto scadenza = Orologio::now() + std::chrono::milliseconds(ms);
    while (risposta().find(testo) == std::string::npos) {
        int resto = restante(scadenza);
        if (resto == 0) return false;
        leggi(resto < 50 ? resto : 50);
    }
    chiaviInviate = false;
    return true;
}

bool Terminale::aspetta(const std::string& testo, int ms, const char* file, int riga) {
    auto scadenza = Orologio::now() + std::chrono::milliseconds(ms);
    for (bool subito = true;; subito = false) {
        if (schermo().find(testo) != std::string::npos) {
            attesaCompiuta(subito, file, riga, testo);
            return true;
        }
        int resto = restante(scadenza);
        if (resto == 0) return false;
        leggi(resto < 50 ? resto : 50);
    }
}

void Terminale::calma(int quieteMs) {
    while (leggi(quieteMs)) {
    }
}

void Terminale::segna() {
    calma(100);
    giaDati = byte.size();
}

std::string Terminale::nuovi(int attesaMs) {
    // A slow machine may take a while to answer; then the answer comes whole.
    // Bytes already taken since the mark are the answer begun.
    if (byte.size() > giaDati || leggi(attesaMs)) calma(100);
    std::string n = byte.substr(giaDati);
    giaDati = byte.size();
    return n;
}

VTermScreenCell Terminale::cella(int r, int c) {
    VTermScreenCell cella{};
    vterm_screen_get_cell(vs, VTermPos{r, c}, &cella);
    return cella;
}

std::string Terminale::riga(int r) {
    std::string testo;
    for (int c = 0; c < nColonne; ++c) {
        uint32_t ch = cella(r, c).chars[0];
        testo += ch == 0 ? ' ' : ch < 128 ? static_cast<char>(ch) : '?';
    }
    testo.erase(testo.find_last_not_of(' ') + 1);
    return testo;
}

std::string Terminale::rigaUtf8(int r) {
    std::string testo = rigaVterm(vs, r, nColonne);
    testo.erase(testo.find_last_not_of(' ') + 1);
    return testo;
}

int Terminale::rigaCursore() {
    VTermPos p;
    vterm_state_get_cursorpos(vterm_obtain_state(vt), &p);
    return p.row;
}

int Terminale::colonnaCursore() {
    VTermPos p;
    vterm_state_get_cursorpos(vterm_obtain_state(vt), &p);
    return p.col;
}

bool Terminale::rovescio(int r, int c) { return cella(r, c).attrs.reverse != 0; }

std::string Terminale::schermo() {
    std::string testo;
    for (int r = 0; r < nRighe; ++r)
        testo += riga(r) + "\n";
    return testo;
}

namespace {
int indice(const VTermColor& colore, bool sfondo) {
    if (sfondo ? VTERM_COLOR_IS_DEFAULT_BG(&colore) : VTERM_COLOR_IS_DEFAULT_FG(&colore)) return -1;
    if (VTERM_COLOR_IS_INDEXED(&colore)) return colore.indexed.idx;
    return -2;
}
}  // namespace

int Terminale::primoPiano(int r, int c) { return indice(cella(r, c).fg, false); }

namespace {
unsigned rgb(VTermScreen* vs, VTermColor colore) {
    vterm_screen_convert_color_to_rgb(vs, &colore);
    return (unsigned{colore.rgb.red} << 16) | (unsigned{colore.rgb.green} << 8) | colore.rgb.blue;
}
}  // namespace

unsigned Terminale::primoPianoRgb(int r, int c) { return rgb(vs, cella(r, c).fg); }
unsigned Terminale::sfondoRgb(int r, int c) { return rgb(vs, cella(r, c).bg); }
int Terminale::sfondo(int r, int c) { return indice(cella(r, c).bg, true); }

termios Terminale::impostazioni() const {
    termios t{};
    tcgetattr(slave, &t);
    return t;
}

void Terminale::imposta(const termios& t) { tcsetattr(slave, TCSANOW, &t); }

void Terminale::sospendiUscita() { tcflow(slave, TCOOFF); }

void Terminale::scriviSulTerminale(const std::string& testo) {
    if (write(slave, testo.data(), testo.size()) < 0) return;
    calma(50);
}

int Terminale::fine(int ms) {
    auto scadenza = Orologio::now() + std::chrono::milliseconds(ms);
    while (stato == -1) {
        int s;
        pid_t r = waitpid(figlio, &s, WNOHANG);
        if (r == figlio) {
            stato = s;
            break;
        }
        if (restante(scadenza) == 0) return -1;
        leggi(20);
    }
    calma(50);
    return stato;
}

pid_t Terminale::lavoro() const {
    // Asked on the master side: the slave is no controlling terminal of ours.
    pid_t gruppo = tcgetpgrp(master);
    return gruppo > 1 ? gruppo : 0;
}

void Terminale::ridimensiona(int righe, int colonne) {
    winsize dimensione{};
    dimensione.ws_row = static_cast<unsigned short>(righe);
    dimensione.ws_col = static_cast<unsigned short>(colonne);
    // The emulator first, as a terminal does, then the program is told.
    // libvterm keeps its rows as they were and cuts them (no reflow).
    calma(50);
    vterm_set_size(vt, righe, colonne);
    nRighe = righe;
    nColonne = colonne;
    ioctl(master, TIOCSWINSZ, &dimensione);
}

void Terminale::riaggancia() {
    calma(50);
    close(slave);
    slave = -1;
    close(master);
    master = -1;
}

std::string cornice(const std::string& schermo) {
    return "\n+------ screen ------\n" + schermo + "+--------------------\n";
}
