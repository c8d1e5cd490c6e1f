// The console's system calls on Windows.
//
// Keys come as the console's key events (ReadConsoleInputW), translated by
// tasti_console.cpp into the presses a terminal's bytes give on POSIX; a
// change of the window's or the buffer's size is the console's resize.
// What the program writes to a console is drawn through its cells by the
// cell writer (scrittore_celle.h), which reads the bytes as a terminal
// does; to anything else it goes as bytes (WriteFile), and a redirected
// input is read as bytes (ReadFile). Ctrl-C and Ctrl-Break reach a console
// control handler. No child process is started.
#include <io.h>
#include <windows.h>

#include <cerrno>
#include <string>

#include "canale.h"
#include "celle_console.h"
#include "console.h"
#include "scrittore_celle.h"
#include "sistema.h"
#include "tasti_console.h"
#include "terminale.h"

namespace {

// "color F1": blue text on a bright white background.
constexpr WORD BLU_SU_BIANCO =
    BACKGROUND_RED | BACKGROUND_GREEN | BACKGROUND_BLUE | BACKGROUND_INTENSITY | FOREGROUND_BLUE;
// The status of a process that Ctrl-C ended, as the console's own handler leaves it.
constexpr UINT USCITA_CTRL_C = 0xC000013A;

HANDLE maniglia(int fd) { return reinterpret_cast<HANDLE>(_get_osfhandle(fd)); }

bool eConsole(HANDLE h) {
    DWORD modo;
    return GetConsoleMode(h, &modo) != 0;
}

// The console input's own mode, and whether keys are being read.
HANDLE ingresso = INVALID_HANDLE_VALUE;
DWORD modoUtente = 0;
bool conModi = false;
bool modoTasti = false;

// The output console and its cell writer; one writer at a time (the main
// flow, or the control handler on its way out).
HANDLE uscita = INVALID_HANDLE_VALUE;
ScrittoreCelle scrittore;
CRITICAL_SECTION scrivendo;

TastiConsole tasti;
volatile LONG ridimensionato = 0;
// Where the cursor stands, for the way out.
volatile LONG aInizioRiga = 1;
volatile LONG righeSotto = 0;
// The window's size when last seen: a window resized within its buffer
// brings no event of its own.
int righeViste = 0, colonneViste = 0;

void guardaLaFinestra() {
    CONSOLE_SCREEN_BUFFER_INFO info;
    if (uscita == INVALID_HANDLE_VALUE || !GetConsoleScreenBufferInfo(uscita, &info)) return;
    int righe = info.srWindow.Bottom - info.srWindow.Top + 1;
    int colonne = info.srWindow.Right - info.srWindow.Left + 1;
    if (righeViste != 0 && (righe != righeViste || colonne != colonneViste)) ridimensionato = 1;
    righeViste = righe;
    colonneViste = colonne;
}

// Draws `quanti` bytes on the console, as a terminal draws them.
void disegna(const char* dati, std::size_t quanti) {
    CelleConsole celle;
    if (!celle.leggi(uscita)) return;
    scrittore.finestra(celle.righe(), celle.colonne());
    scrittore.cursoreDallaConsole(celle.rigaCursore(), celle.colonnaCursore());
    scrittore.scrivi(dati, quanti, celle);
}

// The screen without a mode drawn over it (F7's list, a question, a
// search), prepared by the main flow; read under `scrivendo`.
std::string senzaModo;

// Below the line being edited and at the start of a row, where the
// program leaves the console; a mode drawn over the screen taken off first.
void congedo() {
    if (uscita == INVALID_HANDLE_VALUE) return;
    std::string testo = senzaModo;
    if (!senzaModo.empty()) {
        testo += "\n";  // the cursor was after the line
    } else {
        if (righeSotto > 0) testo += "\x1b[" + std::to_string(righeSotto) + "B";
        if (!aInizioRiga) testo += "\n";
    }
    senzaModo.clear();
    disegna(testo.data(), testo.size());
    aInizioRiga = 1;
    righeSotto = 0;
}

BOOL WINAPI controllo(DWORD evento) {
    switch (evento) {
        case CTRL_C_EVENT:
        case CTRL_BREAK_EVENT:
        case CTRL_CLOSE_EVENT:
            // The screen stays as it stands, the console's own modes come back.
            EnterCriticalSection(&scrivendo);
            congedo();
            if (conModi) SetConsoleMode(ingresso, modoUtente);
            ExitProcess(USCITA_CTRL_C);
        default: return FALSE;
    }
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

void applicaModo(DWORD modo) {
    if (conModi) SetConsoleMode(ingresso, modo);
}

}  // namespace

void apriSistema() {
    static bool sezione = false;
    if (!sezione) InitializeCriticalSection(&scrivendo);
    sezione = true;
    tasti = TastiConsole();
    ridimensionato = 0;
}

// The console speaks UTF-16, read and written as UTF-8 whatever the code
// page: nothing to convert.
void caratteriDelTerminale() {}

void apriTerminale(int in, int out) {
    if (in >= 0 && eConsole(maniglia(in))) {
        ingresso = maniglia(in);
        conModi = GetConsoleMode(ingresso, &modoUtente) != 0;
    }
    if (out >= 0 && eConsole(maniglia(out))) {
        uscita = maniglia(out);
        CONSOLE_SCREEN_BUFFER_INFO info;
        WORD propri = 0x07;
        if (GetConsoleScreenBufferInfo(uscita, &info)) propri = info.wAttributes;
        scrittore.colori(propri, BLU_SU_BIANCO);
        scrittore.attributo(propri);
    }
    SetConsoleCtrlHandler(controllo, TRUE);
}

// Key mode: the console's key events one by one, without its line editing
// and echo; Ctrl-C still goes to the control handler, and a change of size
// comes as an event.
void entraModoTasti() {
    // Once: every call to the console is a round trip to it, and keys come
    // by the thousand in a paste.
    if (modoTasti) return;
    DWORD modo = modoUtente;
    modo &= ~static_cast<DWORD>(ENABLE_LINE_INPUT | ENABLE_ECHO_INPUT);
    modo &= ~static_cast<DWORD>(ENABLE_VIRTUAL_TERMINAL_INPUT);  // keys, not sequences
    modo |= ENABLE_PROCESSED_INPUT | ENABLE_WINDOW_INPUT;
    applicaModo(modo);
    modoTasti = true;
}

void esciModoTasti() {
    if (modoTasti) applicaModo(modoUtente);
    modoTasti = false;
}

void entraModoRighe() { esciModoTasti(); }

// The line editor echoes what it reads; the console's own line mode (when
// the output is redirected) echoes the line on the console, not in the output.
bool ecoInModoRighe() { return canale.editor; }

// readline's defaults; the end of input is the console's Ctrl-Z.
TastiUtente tastiUtente() {
    TastiUtente t;
    t.cancellaRiga = 21;    // Ctrl-U
    t.cancellaParola = 23;  // Ctrl-W
    t.fineFile = 26;        // Ctrl-Z
    return t;
}

void ricordaColori(int) {}
bool consumaRipresa() { return false; }
bool consumaRidimensionamento() {
    bool era = InterlockedExchange(&ridimensionato, 0) != 0;
    if (era) guardaLaFinestra();  // the size the screen is drawn again at
    return era;
}
bool daRidisegnare() { return ridimensionato != 0; }
void attendiPrimoPiano() {}
void cursoreAInizioRiga(bool inizio) { aInizioRiga = inizio ? 1 : 0; }
void righeSottoIlCursore(int righe) { righeSotto = righe > 0 ? righe : 0; }
void congedoDalTerminale() { congedo(); }
void schermoSenzaModo(const std::string& byte) {
    if (byte.empty() && senzaModo.empty()) return;
    EnterCriticalSection(&scrivendo);
    senzaModo = byte;
    LeaveCriticalSection(&scrivendo);
}
void righeAllUscita(int) {}

bool eTerminale(int fd) { return eConsole(maniglia(fd)); }

bool cursoreMobile(int) { return true; }
bool editorPossibile(int) { return true; }

// The console says where its cursor stands: the text is written there as
// the console writes text, and the cursor read before and after.
bool posizioniIntorno(const std::string& testo, PosizioneCursore& prima, PosizioneCursore& dopo) {
    svuota();
    CONSOLE_SCREEN_BUFFER_INFO info;
    if (!GetConsoleScreenBufferInfo(uscita, &info)) return false;
    prima.riga = info.dwCursorPosition.Y + 1;
    prima.colonna = info.dwCursorPosition.X + 1;
    int quanti =
        MultiByteToWideChar(CP_UTF8, 0, testo.data(), static_cast<int>(testo.size()), nullptr, 0);
    std::wstring largo(static_cast<std::size_t>(quanti > 0 ? quanti : 0), L' ');
    MultiByteToWideChar(CP_UTF8, 0, testo.data(), static_cast<int>(testo.size()), &largo[0],
                        quanti);
    DWORD fatti = 0;
    EnterCriticalSection(&scrivendo);
    WriteConsoleW(uscita, largo.data(), static_cast<DWORD>(largo.size()), &fatti, nullptr);
    LeaveCriticalSection(&scrivendo);
    if (!GetConsoleScreenBufferInfo(uscita, &info)) return false;
    dopo.riga = info.dwCursorPosition.Y + 1;
    dopo.colonna = info.dwCursorPosition.X + 1;
    return true;
}

bool prontoSistema(int fd, int) {
    HANDLE h = maniglia(fd);
    // Keys already translated answer without a call to the console: the
    // editor asks after every key, and a paste brings thousands.
    if (h == ingresso && !tasti.vuota()) return true;
    switch (GetFileType(h)) {
        case FILE_TYPE_PIPE: {
            DWORD disponibili = 0;
            // A broken pipe has its end waiting to be read.
            if (!PeekNamedPipe(h, nullptr, 0, nullptr, &disponibili, nullptr)) return true;
            return disponibili > 0;
        }
        case FILE_TYPE_DISK: return true;
        default: {
            // A console: keys already translated, or events still queued.
            DWORD eventi = 0;
            return !tasti.vuota() || (GetNumberOfConsoleInputEvents(h, &eventi) && eventi > 0);
        }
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

int scriviSistema(int fd, const char* dati, std::size_t quanti) {
    HANDLE h = maniglia(fd);
    if (h == uscita && uscita != INVALID_HANDLE_VALUE) {
        EnterCriticalSection(&scrivendo);
        disegna(dati, quanti);
        LeaveCriticalSection(&scrivendo);
        return 0;
    }
    if (scriviTutto(h, dati, quanti)) return 0;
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

// One key press from the console's events: key-downs translated, a change
// of size a press marked `ripresa`, everything else passed over. The output
// is written out before the read waits.
Pressione pressioneDaTerminale() {
    entraModoTasti();
    Pressione p;
    for (;;) {
        if (tasti.prossima(p)) return p;
        // The window's size looked at before each read of the console:
        // once per batch of events, not per key.
        guardaLaFinestra();
        if (daRidisegnare()) {
            p.ripresa = true;
            return p;
        }
        svuotaPrimaDiAttendere(prontoSistema(canale.in, 0));
        static INPUT_RECORD eventi[4096];
        DWORD letti = 0;
        if (!ReadConsoleInputW(ingresso, eventi, 4096, &letti)) fineInput();
        for (DWORD i = 0; i < letti; ++i) {
            if (eventi[i].EventType == WINDOW_BUFFER_SIZE_EVENT) {
                ridimensionato = 1;
                continue;
            }
            if (eventi[i].EventType != KEY_EVENT) continue;
            const KEY_EVENT_RECORD& k = eventi[i].Event.KeyEvent;
            // Ctrl-Break, where the console gives it as a key (Wine's does)
            // rather than to the control handler: the same way out.
            if (k.bKeyDown && k.wVirtualKeyCode == VK_CANCEL) controllo(CTRL_BREAK_EVENT);
            EventoTasto e;
            e.giu = k.bKeyDown != 0;
            e.ripetizioni = k.wRepeatCount;
            e.virtuale = k.wVirtualKeyCode;
            e.carattere = static_cast<char16_t>(k.uChar.UnicodeChar);
            e.controllo = k.dwControlKeyState;
            tasti.aggiungi(e);
        }
    }
}

// The console's clear, done by the cell writer.
const char* sequenzaPulisci() { return "\f"; }

// The console keeps the colours it was given, as "color F1" leaves them;
// the way out leaves the cursor on a fresh row.
void coloriAllaFine() {
    if (uscitaAperta()) congedo();
}
const char* coloriDaRiprendere() { return ""; }

void coloriTerminale() {
    if (uscita == INVALID_HANDLE_VALUE) return;
    SetConsoleTextAttribute(uscita, BLU_SU_BIANCO);
    scrittore.attributo(BLU_SU_BIANCO);
    // The clear fills the whole window with the new colours.
    scrivi('\f');
}
