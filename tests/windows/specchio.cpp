// A helper of the tests, run inside Wine's console (wineconsole): it sets
// the console's size, starts the program in the same console, and, while
// the program runs, answers requests written into a folder by the test on
// the other side:
//   DIR/chiedi            "celle": the window's cells, attributes and cursor
//                         into DIR/celle; "dimensione C R": the console made
//                         C columns by R rows (its window and buffer);
//                         "buffer C R finestra X Y WC WR": the buffer C by R,
//                         its window WC by WR from cell (X, Y), as the
//                         console API can set them apart;
//                         "scrivi TEXT": TEXT (UTF-8) typed, as key events,
//                         one for each UTF-16 unit, as an input method
//                         gives what no key has;
//                         "incolla N": N letters pasted at once, as the
//                         console delivers a paste, and in DIR/fatto the
//                         milliseconds until the program had taken them
//                         and its cursor last moved (for the benchmark);
//                         "fine": the program ended (at once, if it still
//                         runs) and the helper gone, DIR/finito written
//   DIR/uscita            the program's exit status, once it has ended
// The console's title is DIR, so that the test finds its window.
// The cells file: "righe colonne rigaCursore colonnaCursore", then each row
// of the window as UTF-8, then each row's attributes, two hex digits a cell.
// Built with MinGW-w64; only the console API.
//
// Usage: specchio.exe DIR COLONNE RIGHE PROGRAM
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

std::wstring cartella;

std::wstring percorso(const wchar_t* nome) { return cartella + L"\\" + nome; }

void dimensione(HANDLE h, int colonne, int righe) {
    // The window within the buffer at every step: a smaller one first cut to
    // the new size, a larger buffer first made, so that the program, told
    // of the change, never finds a window smaller than either.
    CONSOLE_SCREEN_BUFFER_INFO info;
    GetConsoleScreenBufferInfo(h, &info);
    SHORT c = static_cast<SHORT>(colonne), r = static_cast<SHORT>(righe);
    SMALL_RECT taglio{0, 0, static_cast<SHORT>(std::min<int>(colonne, info.dwSize.X) - 1),
                      static_cast<SHORT>(std::min<int>(righe, info.dwSize.Y) - 1)};
    SetConsoleWindowInfo(h, TRUE, &taglio);
    SetConsoleScreenBufferSize(h, COORD{c, r});
    SMALL_RECT tutta{0, 0, static_cast<SHORT>(c - 1), static_cast<SHORT>(r - 1)};
    SetConsoleWindowInfo(h, TRUE, &tutta);
}

std::string utf8(const std::wstring& testo) {
    int n = WideCharToMultiByte(CP_UTF8, 0, testo.data(), static_cast<int>(testo.size()), nullptr,
                                0, nullptr, nullptr);
    std::string fuori(static_cast<std::size_t>(n), ' ');
    WideCharToMultiByte(CP_UTF8, 0, testo.data(), static_cast<int>(testo.size()), &fuori[0], n,
                        nullptr, nullptr);
    return fuori;
}

// Written aside, then renamed: the test never reads half of it.
void scriviFile(const wchar_t* nome, const std::string& testo) {
    std::wstring provvisorio = percorso(nome) + L".tmp";
    FILE* f = _wfopen(provvisorio.c_str(), L"wb");
    if (f == nullptr) return;
    std::fwrite(testo.data(), 1, testo.size(), f);
    std::fclose(f);
    MoveFileExW(provvisorio.c_str(), percorso(nome).c_str(), MOVEFILE_REPLACE_EXISTING);
}

std::string celle(HANDLE h) {
    CONSOLE_SCREEN_BUFFER_INFO info;
    if (!GetConsoleScreenBufferInfo(h, &info)) return "";
    int righe = info.srWindow.Bottom - info.srWindow.Top + 1;
    int colonne = info.srWindow.Right - info.srWindow.Left + 1;
    std::string fuori = std::to_string(righe) + " " + std::to_string(colonne) + " " +
                        std::to_string(info.dwCursorPosition.Y - info.srWindow.Top) + " " +
                        std::to_string(info.dwCursorPosition.X - info.srWindow.Left) + "\n";
    std::string attributi;
    for (int r = 0; r < righe; ++r) {
        COORD da{info.srWindow.Left, static_cast<SHORT>(info.srWindow.Top + r)};
        std::wstring riga(static_cast<std::size_t>(colonne), L' ');
        DWORD letti = 0;
        ReadConsoleOutputCharacterW(h, &riga[0], static_cast<DWORD>(colonne), da, &letti);
        fuori += utf8(riga) + "\n";
        std::basic_string<WORD> a(static_cast<std::size_t>(colonne), 0);
        ReadConsoleOutputAttribute(h, &a[0], static_cast<DWORD>(colonne), da, &letti);
        for (WORD x : a) {
            char cifre[3];
            std::snprintf(cifre, sizeof cifre, "%02x", x & 0xFF);
            attributi += cifre;
        }
        attributi += "\n";
    }
    return fuori + attributi;
}

// Key events for `testo`: a key-down and a key-up for each character.
std::vector<INPUT_RECORD> eventiDi(const std::wstring& testo) {
    std::vector<INPUT_RECORD> eventi;
    for (wchar_t c : testo) {
        for (BOOL giu : {TRUE, FALSE}) {
            INPUT_RECORD r{};
            r.EventType = KEY_EVENT;
            r.Event.KeyEvent.bKeyDown = giu;
            r.Event.KeyEvent.wRepeatCount = 1;
            WORD tasto = static_cast<WORD>(c >= L'a' && c <= L'z' ? c - 32
                                           : c < 0x80             ? c
                                                                  : VK_PACKET);
            // Ctrl and a letter (Ctrl-C among them), as the keyboard gives it.
            bool conCtrl = c >= 1 && c <= 26 && c != L'\b' && c != L'\t' && c != L'\r';
            if (conCtrl) tasto = static_cast<WORD>(L'A' + c - 1);
            r.Event.KeyEvent.wVirtualKeyCode = tasto;
            r.Event.KeyEvent.dwControlKeyState = conCtrl ? LEFT_CTRL_PRESSED : 0;
            r.Event.KeyEvent.uChar.UnicodeChar = c;
            eventi.push_back(r);
        }
    }
    return eventi;
}

void scriviEventi(HANDLE ingresso, const std::vector<INPUT_RECORD>& eventi) {
    std::size_t fatti = 0;
    while (fatti < eventi.size()) {
        DWORD scritti = 0;
        DWORD quanti = static_cast<DWORD>(std::min<std::size_t>(eventi.size() - fatti, 4096));
        if (!WriteConsoleInputW(ingresso, eventi.data() + fatti, quanti, &scritti) || scritti == 0)
            return;
        fatti += scritti;
    }
}

// Pastes `quanti` letters and times the program taking them: until the
// input is empty and the cursor has stood still for 200 ms.
std::string incolla(HANDLE ingresso, HANDLE uscita, int quanti) {
    LARGE_INTEGER frequenza, inizio, ora, mosso;
    QueryPerformanceFrequency(&frequenza);
    QueryPerformanceCounter(&inizio);
    scriviEventi(ingresso, eventiDi(std::wstring(static_cast<std::size_t>(quanti), L'q')));
    COORD dove{-1, -1};
    mosso = inizio;
    for (;;) {
        Sleep(5);
        QueryPerformanceCounter(&ora);
        CONSOLE_SCREEN_BUFFER_INFO info;
        GetConsoleScreenBufferInfo(uscita, &info);
        DWORD restano = 0;
        GetNumberOfConsoleInputEvents(ingresso, &restano);
        if (restano > 0 || info.dwCursorPosition.X != dove.X || info.dwCursorPosition.Y != dove.Y) {
            dove = info.dwCursorPosition;
            mosso = ora;
            continue;
        }
        if ((ora.QuadPart - mosso.QuadPart) * 1000 / frequenza.QuadPart >= 200) break;
    }
    long long ms = (mosso.QuadPart - inizio.QuadPart) * 1000 / frequenza.QuadPart;
    return std::to_string(ms) + "\n";
}

// The request waiting in DIR/chiedi, taken; "" when there is none.
std::string richiesta() {
    FILE* f = _wfopen(percorso(L"chiedi").c_str(), L"rb");
    if (f == nullptr) return "";
    char testo[8192];
    std::size_t n = std::fread(testo, 1, sizeof testo - 1, f);
    std::fclose(f);
    testo[n] = '\0';
    DeleteFileW(percorso(L"chiedi").c_str());
    return testo;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 5) return 100;
    cartella = argv[1];
    HANDLE uscita =
        CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                    nullptr, OPEN_EXISTING, 0, nullptr);
    HANDLE ingresso =
        CreateFileW(L"CONIN$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                    nullptr, OPEN_EXISTING, 0, nullptr);
    dimensione(uscita, _wtoi(argv[2]), _wtoi(argv[3]));
    SetConsoleTitleW(cartella.c_str());
    std::wstring comando = L"\"" + std::wstring(argv[4]) + L"\"";
    STARTUPINFOW avvio{};
    avvio.cb = sizeof avvio;
    PROCESS_INFORMATION processo{};
    if (!CreateProcessW(nullptr, &comando[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &avvio,
                        &processo)) {
        return 101;
    }
    // The program's Ctrl-C is its own.
    SetConsoleCtrlHandler(nullptr, TRUE);
    // Requests are answered until "fine", the program's end included: the
    // screen it leaves is read too. Without a request for a minute after
    // the end, the helper goes.
    bool finito = false;
    DWORD quieteDopo = 0;
    for (;;) {
        if (!finito && WaitForSingleObject(processo.hProcess, 10) == WAIT_OBJECT_0) {
            finito = true;
            DWORD stato = 0;
            GetExitCodeProcess(processo.hProcess, &stato);
            scriviFile(L"uscita", std::to_string(stato) + "\n");
        }
        if (finito) Sleep(10);
        std::string chiesto = richiesta();
        quieteDopo = chiesto.empty() && finito ? quieteDopo + 10 : 0;
        if (chiesto.rfind("celle", 0) == 0) scriviFile(L"celle", celle(uscita));
        int c = 0, r = 0, x = 0, y = 0, wc = 0, wr = 0;
        if (std::sscanf(chiesto.c_str(), "buffer %d %d finestra %d %d %d %d", &c, &r, &x, &y, &wc,
                        &wr) == 6) {
            SetConsoleScreenBufferSize(uscita, COORD{static_cast<SHORT>(c), static_cast<SHORT>(r)});
            SMALL_RECT finestra{static_cast<SHORT>(x), static_cast<SHORT>(y),
                                static_cast<SHORT>(x + wc - 1), static_cast<SHORT>(y + wr - 1)};
            SetConsoleWindowInfo(uscita, TRUE, &finestra);
            scriviFile(L"fatto", "buffer\n");
        }
        if (std::sscanf(chiesto.c_str(), "dimensione %d %d", &c, &r) == 2) {
            dimensione(uscita, c, r);
            scriviFile(L"fatto", "dimensione\n");
        }
        if (chiesto.rfind("scrivi ", 0) == 0) {
            std::string testo = chiesto.substr(7);
            while (!testo.empty() && (testo.back() == '\n' || testo.back() == '\r'))
                testo.pop_back();
            int n = MultiByteToWideChar(CP_UTF8, 0, testo.data(), static_cast<int>(testo.size()),
                                        nullptr, 0);
            std::wstring largo(static_cast<std::size_t>(n), L' ');
            MultiByteToWideChar(CP_UTF8, 0, testo.data(), static_cast<int>(testo.size()), &largo[0],
                                n);
            scriviEventi(ingresso, eventiDi(largo));
            scriviFile(L"fatto", "scritto\n");
        }
        int lettere = 0;
        if (std::sscanf(chiesto.c_str(), "incolla %d", &lettere) == 1)
            scriviFile(L"fatto", incolla(ingresso, uscita, lettere));
        if (chiesto.rfind("fine", 0) == 0) {
            if (!finito) TerminateProcess(processo.hProcess, 99);
            WaitForSingleObject(processo.hProcess, INFINITE);
            scriviFile(L"finito", "\n");
            break;
        }
        if (quieteDopo > 60000) break;
    }
    return 0;
}
