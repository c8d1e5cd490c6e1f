// The console's system calls on Windows: the runtime's _getch for keys
// (it already reports arrows and function keys as two codes), ReadFile and
// WriteFile for bytes, and the console API for the screen and its colours.
// No child process is started.
#include <conio.h>
#include <errno.h>
#include <io.h>
#include <windows.h>

#include "canale.h"
#include "console.h"
#include "sistema.h"
#include "terminale.h"

namespace {

// "color F1": blue text on a bright white background.
constexpr WORD BLU_SU_BIANCO =
    BACKGROUND_RED | BACKGROUND_GREEN | BACKGROUND_BLUE | BACKGROUND_INTENSITY | FOREGROUND_BLUE;

// In the output a form feed stands for a clear; on a console it is done
// through the API when the output is written, so a screen is still one write.
constexpr char PULISCI = '\f';

HANDLE maniglia(int fd) { return reinterpret_cast<HANDLE>(_get_osfhandle(fd)); }

bool eConsole(HANDLE h) {
    DWORD modo;
    return GetConsoleMode(h, &modo) != 0;
}

// Empties the window in the current colours and puts the cursor top left.
void pulisciConsole(HANDLE h) {
    CONSOLE_SCREEN_BUFFER_INFO info;
    if (!GetConsoleScreenBufferInfo(h, &info)) return;
    DWORD celle = static_cast<DWORD>(info.dwSize.X) * static_cast<DWORD>(info.dwSize.Y);
    COORD origine{0, 0};
    DWORD fatte;
    FillConsoleOutputCharacterA(h, ' ', celle, origine, &fatte);
    FillConsoleOutputAttribute(h, info.wAttributes, celle, origine, &fatte);
    SetConsoleCursorPosition(h, origine);
}

bool scriviTutto(HANDLE h, const char* dati, std::size_t quanti) {
    while (quanti > 0) {
        DWORD blocco = quanti > 65536 ? 65536 : static_cast<DWORD>(quanti);
        DWORD fatti = 0;
        if (!WriteFile(h, dati, blocco, &fatti, nullptr)) return false;
        dati += fatti;
        quanti -= fatti;
    }
    return true;
}

}  // namespace

void apriSistema() {}

// A console needs no key mode: _getch reads keys without echo by itself, and
// lines come in the console's own line mode.
void apriTerminale(int, int) {}
void entraModoTasti() {}
void esciModoTasti() {}
void entraModoRighe() {}
bool ecoInModoRighe() { return false; }  // the console echoes lines itself
TastiUtente tastiUtente() { return TastiUtente(); }
void ricordaColori(int) {}
bool consumaRipresa() { return false; }
bool consumaRidimensionamento() { return false; }
bool daRidisegnare() { return false; }
void attendiPrimoPiano() {}
void cursoreAInizioRiga(bool) {}
void righeSottoIlCursore(int) {}
void congedoDalTerminale() {}
void righeAllUscita(int) {}

bool eTerminale(int fd) { return eConsole(maniglia(fd)); }

bool cursoreMobile(int) { return true; }
// Never called: the console edits its lines itself (EDITOR_DI_RIGA).
std::size_t rigaDaEditor(char* riga, std::size_t capienza) {
    if (capienza > 0) riga[0] = '\0';
    return 0;
}
bool editorPossibile(int) { return false; }

// The console edits its lines itself: nothing is measured.
bool posizioniIntorno(const std::string&, PosizioneCursore&, PosizioneCursore&) { return false; }

bool prontoSistema(int fd, int) {
    HANDLE h = maniglia(fd);
    switch (GetFileType(h)) {
        case FILE_TYPE_PIPE: {
            DWORD disponibili = 0;
            // A broken pipe has its end waiting to be read.
            if (!PeekNamedPipe(h, nullptr, 0, nullptr, &disponibili, nullptr)) return true;
            return disponibili > 0;
        }
        case FILE_TYPE_DISK: return true;
        default: return false;  // a console: show everything before each wait
    }
}

std::size_t leggiSistema(int fd, void* dati, std::size_t quanti, bool) {
    HANDLE h = maniglia(fd);
    DWORD letti = 0;
    DWORD massimo = quanti > 16384 ? 16384 : static_cast<DWORD>(quanti);
    if (!ReadFile(h, dati, massimo, &letti, nullptr)) return 0;
    if (letti > 0 && eConsole(h)) {
        // The console ends a line with "\r\n"; the program knows only "\n".
        char* testo = static_cast<char*>(dati);
        DWORD tenuti = 0;
        for (DWORD i = 0; i < letti; ++i) {
            if (testo[i] != '\r') testo[tenuti++] = testo[i];
        }
        // A line of nothing but "\r" is kept whole rather than read as the end.
        if (tenuti == 0) return leggiSistema(fd, dati, quanti);
        letti = tenuti;
    }
    return letti;
}

namespace {
// A form feed in the output is a clear of the console.
bool scriviConsole(HANDLE h, const char* dati, std::size_t quanti) {
    if (!eConsole(h)) return scriviTutto(h, dati, quanti);
    std::size_t inizio = 0;
    for (std::size_t i = 0; i < quanti; ++i) {
        if (dati[i] != PULISCI) continue;
        if (!scriviTutto(h, dati + inizio, i - inizio)) return false;
        pulisciConsole(h);
        inizio = i + 1;
    }
    return scriviTutto(h, dati + inizio, quanti - inizio);
}
}  // namespace

int scriviSistema(int fd, const char* dati, std::size_t quanti) {
    if (scriviConsole(maniglia(fd), dati, quanti)) return 0;
    DWORD errore = GetLastError();
    return errore == ERROR_NO_DATA || errore == ERROR_BROKEN_PIPE ? EPIPE : EIO;
}

bool lettoreAndato(int errore) { return errore == EPIPE; }

int colonneFinestra(int fd) {
    CONSOLE_SCREEN_BUFFER_INFO info;
    if (!GetConsoleScreenBufferInfo(maniglia(fd), &info)) return 80;
    return info.srWindow.Right - info.srWindow.Left + 1;
}

int righeFinestra(int fd) {
    CONSOLE_SCREEN_BUFFER_INFO info;
    if (!GetConsoleScreenBufferInfo(maniglia(fd), &info)) return 24;
    return info.srWindow.Bottom - info.srWindow.Top + 1;
}

// The console edits its lines itself: no completion there.
void completaCon(const char* const*, std::size_t) {}
void tipoDiRiga(TipoRiga) {}  // the Windows console keeps its own history

Pressione pressioneDaTerminale() {
    svuotaPrimaDiAttendere(_kbhit() != 0);
    Pressione p;
    int codice = _getch();
    p.quanti = 1;
    p.codici[0] = static_cast<char>(codice);
    if (codice == 0 || codice == 0xE0) {
        p.quanti = 2;
        p.codici[1] = static_cast<char>(_getch());
    }
    return p;
}

const char* sequenzaPulisci() { return "\f"; }

// The console keeps the colours it was given, as "color F1" leaves them.
void coloriAllaFine() {}
const char* coloriDaRiprendere() { return ""; }

void coloriTerminale() {
    SetConsoleTextAttribute(maniglia(canale.out), BLU_SU_BIANCO);
    // The clear fills the whole window with the new colours.
    scrivi(PULISCI);
}
