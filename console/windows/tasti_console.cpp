// Key events of the Windows console as key presses.
//
// The rules, to give the presses a terminal's bytes give on POSIX:
//   - Only key-downs count, each as many times as its repeat count; a
//     modifier or a lock key alone is no press. A character typed as Alt
//     and its number on the keypad comes with Alt's key-up: it is typed
//     when only keypad digits were pressed while Alt was held (Wine gives
//     the last key's character with every modifier's key-up), and the
//     digits themselves are no presses.
//   - The key is chosen by its virtual code: the enhanced-key flag is not
//     set by every console. Arrows, editing keys and F1 to F12 give the two
//     codes of the runtime's _getch (a lead code, E0 or 00, then the key's
//     own, the table below), with Shift, Alt and Ctrl in `modifica`.
//   - Backspace is 8, Enter 13, Escape 27, a line feed (pasted) Enter, as a
//     terminal's bytes are folded. Shift-Tab is no key of ours (xterm sends
//     ESC [ Z).
//   - A character is typed as its UTF-8 bytes, the lead byte its code; the
//     two halves of a surrogate pair are joined first. Ctrl with a letter
//     comes as its control character. Ctrl and Alt held together (AltGr)
//     type the character they give; Alt alone with a printable ASCII key is
//     a neutral press carrying that key in `conAlt`, as ESC and the key are.
//   - Ctrl-Space is NUL and Ctrl-_ is 31, where the console gives no
//     character for them; any other key without a character is one neutral
//     press.
//
//   key      virtual code   codes        key      virtual code   codes
//   Up       26             E0 48        PgUp     21             E0 49
//   Down     28             E0 50        PgDn     22             E0 51
//   Right    27             E0 4D        Insert   2D             E0 52
//   Left     25             E0 4B        Delete   2E             E0 53
//   Home     24             E0 47        F1..F10  70..79         00 3B..44
//   End      23             E0 4F        F11, F12 7A, 7B         E0 85, E0 86
#include "tasti_console.h"

namespace {

constexpr char ESTESO = static_cast<char>(0xE0);
constexpr char FUNZIONE = 0x00;

struct DueCodici {
    std::uint16_t virtuale;
    char guida;
    char codice;
};

constexpr DueCodici DUE_CODICI[] = {
    {0x26, ESTESO, 0x48},
    {0x28, ESTESO, 0x50},
    {0x27, ESTESO, 0x4D},
    {0x25, ESTESO, 0x4B},
    {0x24, ESTESO, 0x47},
    {0x23, ESTESO, 0x4F},
    {0x21, ESTESO, 0x49},
    {0x22, ESTESO, 0x51},
    {0x2D, ESTESO, 0x52},
    {0x2E, ESTESO, 0x53},
    {0x7A, ESTESO, static_cast<char>(0x85)},
    {0x7B, ESTESO, static_cast<char>(0x86)},
};

constexpr std::uint16_t VK_BACKSPACE = 0x08;
constexpr std::uint16_t VK_TAB = 0x09;
constexpr std::uint16_t VK_INVIO = 0x0D;
constexpr std::uint16_t VK_ALT = 0x12;
constexpr std::uint16_t VK_ESC = 0x1B;
constexpr std::uint16_t VK_SPAZIO = 0x20;
constexpr std::uint16_t VK_F1 = 0x70;
constexpr std::uint16_t VK_F10 = 0x79;
constexpr std::uint16_t VK_MENO = 0xBD;     // the key of "-" and "_" on most layouts
constexpr std::uint16_t VK_NUMERO0 = 0x60;  // the keypad's digits, with Num Lock
constexpr std::uint16_t VK_NUMERO9 = 0x69;

// Modifiers and locks: no press of their own.
bool soloModificatore(std::uint16_t vk) {
    switch (vk) {
        case 0x10:
        case 0x11:
        case 0x12:  // Shift, Ctrl, Alt
        case 0x14:
        case 0x90:
        case 0x91:  // Caps, Num and Scroll Lock
        case 0x5B:
        case 0x5C:  // the Windows keys
        case 0xA0:
        case 0xA1:
        case 0xA2:
        case 0xA3:
        case 0xA4:
        case 0xA5:
        case 0x00:
        case 0xFF:  // no key at all
            return true;
        default: return false;
    }
}

int modificaDi(std::uint32_t stato) {
    using namespace statoTasti;
    int m = 0;
    if ((stato & SHIFT) != 0) m |= MODIFICA_SHIFT;
    if ((stato & (ALT_DESTRO | ALT_SINISTRO)) != 0) m |= MODIFICA_ALT;
    if ((stato & (CTRL_DESTRO | CTRL_SINISTRO)) != 0) m |= MODIFICA_CTRL;
    return m;
}

Pressione codici(int quanti, char guida, char codice = 0, int modifica = 0) {
    Pressione p;
    p.quanti = quanti;
    p.codici[0] = guida;
    p.codici[1] = codice;
    p.modifica = modifica;
    return p;
}

// A character typed: its UTF-8 bytes, the lead byte its code.
Pressione digitato(char32_t c) {
    Pressione p;
    unsigned char b[4];
    int n;
    if (c < 0x80) {
        b[0] = static_cast<unsigned char>(c);
        n = 1;
    } else if (c < 0x800) {
        b[0] = static_cast<unsigned char>(0xC0 | (c >> 6));
        b[1] = static_cast<unsigned char>(0x80 | (c & 0x3F));
        n = 2;
    } else if (c < 0x10000) {
        b[0] = static_cast<unsigned char>(0xE0 | (c >> 12));
        b[1] = static_cast<unsigned char>(0x80 | ((c >> 6) & 0x3F));
        b[2] = static_cast<unsigned char>(0x80 | (c & 0x3F));
        n = 3;
    } else {
        b[0] = static_cast<unsigned char>(0xF0 | (c >> 18));
        b[1] = static_cast<unsigned char>(0x80 | ((c >> 12) & 0x3F));
        b[2] = static_cast<unsigned char>(0x80 | ((c >> 6) & 0x3F));
        b[3] = static_cast<unsigned char>(0x80 | (c & 0x3F));
        n = 4;
    }
    p.quanti = 1;
    p.codici[0] = static_cast<char>(b[0]);
    for (int i = 0; i < n; ++i)
        p.testo[i] = static_cast<char>(b[i]);
    p.byteTesto = n;
    return p;
}

bool alta(char16_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool bassa(char16_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

}  // namespace

void TastiConsole::metti(const Pressione& p, int volte) {
    for (int i = 0; i < volte; ++i)
        pronte.push_back(p);
}

bool TastiConsole::prossima(Pressione& p) {
    if (pronte.empty()) return false;
    p = pronte.front();
    pronte.pop_front();
    return true;
}

void TastiConsole::carattere(char32_t c, std::uint32_t controllo, int volte) {
    using namespace statoTasti;
    bool alt = (controllo & (ALT_DESTRO | ALT_SINISTRO)) != 0;
    bool ctrl = (controllo & (CTRL_DESTRO | CTRL_SINISTRO)) != 0;
    if (c == '\n') return metti(codici(1, 13), volte);
    if (c == 127) return metti(codici(1, 8), volte);
    // AltGr is Ctrl and Alt together: the character it gives is typed.
    if (alt && !ctrl) {
        Pressione p = codici(1, NEUTRO, 0, MODIFICA_ALT);
        if (c > 0x20 && c < 0x7F) p.conAlt = static_cast<char>(c);
        if (c == 8) p.codici[0] = 8;  // Alt-Backspace
        return metti(p, volte);
    }
    metti(digitato(c), volte);
}

void TastiConsole::aggiungi(const EventoTasto& e) {
    int volte = e.ripetizioni > 0 ? e.ripetizioni : 1;
    if (!e.giu) {
        // Alt and a number on the keypad: the character comes as Alt is let go.
        if (e.virtuale == VK_ALT && e.carattere != 0 && cifreConAlt > 0)
            carattere(e.carattere, 0, 1);
        if (e.virtuale == VK_ALT) {
            cifreConAlt = 0;
            altTenuto = false;
        }
        return;
    }
    // Alt held down repeats its key-down: only the first starts the count.
    if (e.virtuale == VK_ALT && !altTenuto) cifreConAlt = 0;
    if (e.virtuale == VK_ALT) altTenuto = true;
    bool cifraDelTastierino = e.virtuale >= VK_NUMERO0 && e.virtuale <= VK_NUMERO9;
    if (e.virtuale != VK_ALT) {
        bool soloAlt = (e.controllo & (statoTasti::ALT_DESTRO | statoTasti::ALT_SINISTRO)) != 0 &&
                       (e.controllo & (statoTasti::CTRL_DESTRO | statoTasti::CTRL_SINISTRO)) == 0;
        if (soloAlt && cifraDelTastierino && e.carattere == 0) {
            if (cifreConAlt >= 0) ++cifreConAlt;
            return;
        }
        cifreConAlt = -1;  // another key: Alt's key-up brings no character
    }
    if (soloModificatore(e.virtuale) && e.carattere == 0) return;
    int modifica = modificaDi(e.controllo);
    for (const DueCodici& d : DUE_CODICI) {
        if (d.virtuale == e.virtuale) return metti(codici(2, d.guida, d.codice, modifica), volte);
    }
    if (e.virtuale >= VK_F1 && e.virtuale <= VK_F10) {
        char codice = static_cast<char>(0x3B + (e.virtuale - VK_F1));
        return metti(codici(2, FUNZIONE, codice, modifica), volte);
    }
    switch (e.virtuale) {
        case VK_BACKSPACE: return metti(codici(1, 8, 0, modifica & MODIFICA_ALT), volte);
        case VK_INVIO: return metti(digitato('\r'), volte);
        case VK_ESC: return metti(codici(1, 27), volte);
        case VK_TAB:
            if ((modifica & MODIFICA_SHIFT) != 0) return metti(codici(1, NEUTRO), volte);
            break;
        default: break;
    }
    char16_t u = e.carattere;
    if (alta(u)) {
        altaInAttesa = u;  // the character is whole with its second half
        return;
    }
    if (bassa(u)) {
        char16_t prima = altaInAttesa;
        altaInAttesa = 0;
        if (prima == 0) return metti(codici(1, NEUTRO), volte);
        char32_t c = 0x10000 + ((static_cast<char32_t>(prima) - 0xD800) << 10) + (u - 0xDC00);
        return carattere(c, e.controllo, volte);
    }
    altaInAttesa = 0;
    if (u != 0) return carattere(u, e.controllo, volte);
    if ((modifica & MODIFICA_CTRL) != 0 && e.virtuale == VK_SPAZIO)
        return metti(digitato(0), volte);
    if ((modifica & MODIFICA_CTRL) != 0 && e.virtuale == VK_MENO) return metti(digitato(31), volte);
    metti(codici(1, NEUTRO, 0, modifica), volte);
}
