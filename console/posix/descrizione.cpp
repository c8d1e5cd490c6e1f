// A terminal's capabilities from its terminfo entry (the system's ncurses
// terminfo library), reduced to what the program sends. Where the entry's
// sequences are the ANSI ones the program has always sent, those same bytes
// are kept (one SGR for both colours); where they differ, the entry's are
// used; where it has none, nothing is sent.
#include "descrizione.h"

#include <term.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "pittura.h"

namespace {

// tigetstr's answers: a string, nullptr (absent) or (char*)-1 (no such
// string capability), the last told by its address.
bool presente(const char* capacita) {
    return capacita != nullptr && reinterpret_cast<std::uintptr_t>(capacita) != UINTPTR_MAX;
}

// The entry's string without its padding ("$<50>"): no padding characters
// are ever needed by a terminal emulator, and a pty has no baud rate.
std::string senzaRitardi(const char* capacita) {
    std::string fuori;
    if (!presente(capacita)) return fuori;
    for (const char* p = capacita; *p != '\0'; ++p) {
        if (p[0] == '$' && p[1] == '<') {
            const char* fine = std::strchr(p, '>');
            if (fine != nullptr) {
                p = fine;
                continue;
            }
        }
        fuori += *p;
    }
    return fuori;
}

std::string stringa(const char* nome) { return senzaRitardi(tigetstr(const_cast<char*>(nome))); }

std::string conParametro(const char* nome, int n) {
    char* capacita = tigetstr(const_cast<char*>(nome));
    if (!presente(capacita)) return "";
    return senzaRitardi(tiparm(capacita, n));
}

bool pulisciAnsi(const std::string& s) {
    return s == "\x1b[H\x1b[2J" || s == "\x1b[H\x1b[J" || s == "\x1b[2J\x1b[H";
}

// A terminal that cannot move its cursor: written to as a file is.
Descrizione comeUnFile() {
    Descrizione d;
    d.cursore = d.editor = false;
    d.colori.clear();
    d.ripristina.clear();
    d.cancellaSotto.clear();
    d.linee.clear();
    d.entraLinee.clear();
    d.esciLinee.clear();
    d.pulisci = "\f";
    return d;
}

// What the entry says, read while it is the current one.
Descrizione dallaVoce(bool dentroTmux) {
    Descrizione d;
    std::string pulisci = stringa("clear");
    if (pulisci.empty() || !presente(tigetstr(const_cast<char*>("cup"))) ||
        tigetflag(const_cast<char*>("hc")) > 0) {
        return comeUnFile();
    }
    if (!pulisciAnsi(pulisci)) d.pulisci = pulisci;
    d.editor = conParametro("cuu", 2) == "\x1b[2A" && conParametro("cud", 2) == "\x1b[2B" &&
               conParametro("cuf", 2) == "\x1b[2C" && conParametro("cub", 2) == "\x1b[2D";
    std::string avanti = conParametro("setaf", 4);
    std::string sfondo =
        conParametro("setab", tigetnum(const_cast<char*>("colors")) >= 16 ? 15 : 7);
    if (avanti.empty() || sfondo.empty()) {
        d.colori.clear();
        d.ripristina.clear();
    } else if (avanti != "\x1b[34m") {
        d.colori = avanti + sfondo;
        d.ripristina = stringa("op");
        if (d.ripristina.empty()) d.ripristina = stringa("sgr0");
    }
    std::string sotto = stringa("ed");
    if (sotto != "\x1b[J") d.cancellaSotto = sotto;
    d.linee = stringa("acsc");
    d.entraLinee = stringa("smacs");
    d.esciLinee = stringa("rmacs");
    // tmux fills what it erases whatever its entry says.
    d.dipinge = tigetflag(const_cast<char*>("bce")) > 0 || dentroTmux;
    return d;
}

}  // namespace

Descrizione descriviTerminale(const char* term, int fd, bool dentroScreen, bool dentroTmux) {
    if (term == nullptr || *term == '\0') return comeUnFile();
    Descrizione d;
    TERMINAL* prima = cur_term;
    int errore = 0;
    if (setupterm(term, fd, &errore) != 0) {
        // Unknown to terminfo: a VT100-like terminal, as it always was.
        set_curterm(prima);
        d.dipinge = !cancellaSenzaColori(term, dentroScreen) || dentroTmux;
        return d;
    }
    d = dallaVoce(dentroTmux);
    del_curterm(set_curterm(prima));
    return d;
}

const Descrizione& descrizioneTerminale(int fd) {
    static const Descrizione d = [fd] {
        const char* term = std::getenv("TERM");
        // The terminal is what TERM says. TMUX and STY only tell tmux from
        // GNU screen where TERM names one of them: tmux may call itself
        // screen (and sets TMUX), GNU screen started inside tmux inherits
        // TMUX but sets STY over it. Any other terminal started inside tmux
        // (Emacs' M-x term, dvtm, a nested emulator) inherits TMUX too, and
        // is what its own TERM says.
        bool tmuxPerNome = term != nullptr && std::strncmp(term, "tmux", 4) == 0;
        bool screenPerNome = term != nullptr && std::strncmp(term, "screen", 6) == 0;
        bool dentroScreen = screenPerNome && std::getenv("STY") != nullptr;
        bool dentroTmux =
            tmuxPerNome || (screenPerNome && std::getenv("TMUX") != nullptr && !dentroScreen);
        return descriviTerminale(term, fd, dentroScreen, dentroTmux);
    }();
    return d;
}
