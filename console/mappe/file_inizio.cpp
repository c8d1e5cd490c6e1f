/*
 * Turns the text of an init file into changes to an ImpostazioniTasti, line by line. Each line
 * goes through Lettura::riga, which hands it on as a directive, a `set` or a key binding; an
 * $include feeds the lines of its file back into the same reader. The left side of a binding
 * becomes bytes, the bytes become keys through the decoder, and those keys are tied to a command
 * or a macro. Order matters: the reader keeps the open $if blocks and the current keymap, and a
 * line acts under what earlier ones set.
 */
#include "file_inizio.h"

#include <cctype>
#include <fstream>
#include <sstream>
#include <vector>

#include "decodifica_tasti.h"

namespace {

constexpr int INCLUSIONI_MASSIME = 16;  // a file that includes itself ends here
// More than any init file holds: a file that never ends (/dev/zero) is
// read no further.
constexpr std::size_t BYTE_MASSIMI = 1 << 20;
constexpr char ESC = 0x1b;
constexpr char CANCELLA = 0x7f;

bool ugualiSenzaMaiuscole(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // The casts matter: tolower is undefined for a negative char, which a byte above 0x7f can
        // be.
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

bool iniziaSenzaMaiuscole(const std::string& testo, const std::string& inizio) {
    return testo.size() >= inizio.size() &&
           ugualiSenzaMaiuscole(testo.substr(0, inizio.size()), inizio);
}

char controllo(char c) {
    // Keeps the low five bits: 'u' or 'U' gives 0x15, '[' gives 0x1b. '?' would give 0x1f, so
    // traduciSequenza handles it before calling here.
    return static_cast<char>(std::toupper(static_cast<unsigned char>(c)) & 0x1f);
}

// Gives s.size() where only blanks are left; callers test the index before reading there, or pass
// it to substr, which accepts it.
std::size_t saltaSpazi(const std::string& s, std::size_t i) {
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t'))
        ++i;
    return i;
}

// Past the closing `delimitatore` of a quoted text that starts at `i`
// (its opening quote), backslashes escaping; npos where none closes it.
std::size_t fineVirgolette(const std::string& s, std::size_t i, char delimitatore) {
    for (++i; i < s.size(); ++i) {
        if (s[i] == '\\') {
            // Steps over the escaped character, so that \" does not close the text. A backslash at
            // the very end runs out of the loop into npos.
            ++i;
        } else if (s[i] == delimitatore) {
            return i + 1;
        }
    }
    return std::string::npos;
}

// The file at `percorso`, BYTE_MASSIMI at most, into `testo` (empty);
// false where it cannot be read.
bool leggiTutto(const std::string& percorso, std::string& testo) {
    std::ifstream f(percorso, std::ios::binary);
    if (!f) return false;
    char blocco[4096];
    // The last, short read sets failbit yet still delivers bytes, so gcount() decides when to
    // stop. 4096 divides BYTE_MASSIMI exactly: 256 full blocks reach the limit without passing it.
    while (testo.size() < BYTE_MASSIMI && f.read(blocco, sizeof blocco).gcount() > 0)
        testo.append(blocco, static_cast<std::size_t>(f.gcount()));
    // Reaching the end sets eofbit and failbit, which is normal here; badbit means the reading
    // itself failed.
    return !f.bad();
}

// Where bindings go. EmacsMeta and EmacsCtlx have no table of their own: legame puts ESC or Ctrl-x
// before the keys and binds them in the emacs one.
enum class Mappa { Emacs, EmacsMeta, EmacsCtlx, ViComandi, ViInserimento };

// The state of one reading, carried from line to line and into included files. It holds
// references, so the settings and the environment must outlive it.
struct Lettura {
    Lettura(ImpostazioniTasti& i, const AmbienteInizio& a) : impostazioni(i), ambiente(a) {}
    ImpostazioniTasti& impostazioni;
    const AmbienteInizio& ambiente;
    // The target of the bindings that follow; `set keymap` and `set editing-mode` move it, and a
    // change made in an included file lasts after it.
    Mappa mappa = Mappa::Emacs;
    // $if: for each one open, whether its lines are skipped.
    std::vector<bool> salta;
    // How many $include are open at this moment, not how many were met.
    int profondita = 0;

    // Asking the innermost block is enough, because direttiva marks a block as skipped whenever
    // the one around it is.
    bool saltando() const { return !salta.empty() && salta.back(); }
    void riga(const std::string& riga);
    void direttiva(const std::string& scritta);
    bool condizione(const std::string& prova) const;
    void variabile(const std::string& resto);
    void legame(const std::string& riga);
};

// A key name ("Control-u", "Meta-Rubout", "C-x", "TAB") as its bytes, or "".
std::string byteDelNome(const std::string& nome) {
    // Splits at the last hyphen: "Control-Meta-u" gives base "u" and modifiers "Control-Meta-". A
    // name that ends in a hyphen is kept whole, so "-" alone is the hyphen key.
    std::size_t trattino = nome.rfind('-');
    std::string base = trattino == std::string::npos || trattino + 1 == nome.size()
                           ? nome
                           : nome.substr(trattino + 1);
    std::string modificatori = base.size() == nome.size() ? "" : nome.substr(0, trattino + 1);
    struct Nome {
        const char* nome;
        char byte;
    };
    static const Nome NOMI[] = {{"DEL", CANCELLA}, {"ESC", ESC},         {"Escape", ESC},
                                {"LFD", '\n'},     {"Newline", '\n'},    {"RET", '\r'},
                                {"Return", '\r'},  {"Rubout", CANCELLA}, {"SPC", ' '},
                                {"Space", ' '},    {"Tab", '\t'}};
    char tasto = base.empty() ? 0 : base[0];
    // A base of one character is the key itself; a longer one must be in the table.
    bool trovato = base.size() == 1;
    for (const Nome& n : NOMI) {
        if (ugualiSenzaMaiuscole(base, n.nome)) {
            tasto = n.byte;
            trovato = true;
        }
    }
    if (!trovato) return "";
    bool ctrl = false, meta = false;
    std::string resto = modificatori;
    // Takes one modifier off the front at each turn, in whatever order they are written, until
    // none is left.
    while (!resto.empty()) {
        bool uno = false;
        for (const char* p : {"Control-", "CTRL-", "C-"}) {
            if (iniziaSenzaMaiuscole(resto, p)) {
                ctrl = uno = true;
                resto.erase(0, std::string(p).size());
                break;
            }
        }
        if (uno) continue;
        for (const char* p : {"Meta-", "M-"}) {
            if (iniziaSenzaMaiuscole(resto, p)) {
                meta = uno = true;
                resto.erase(0, std::string(p).size());
                break;
            }
        }
        if (!uno) return "";  // a modifier readline does not know
    }
    // Control is applied to the key before ESC goes in front, so "C-M-x" and "M-C-x" both give
    // ESC, 0x18.
    if (ctrl) tasto = controllo(tasto);
    std::string byte;
    if (meta) byte += ESC;  // Meta is ESC first, as readline sends it to a terminal
    byte += tasto;
    return byte;
}

// The keys that `byte` decode to, as typed; none where any of them is no
// key of ours or a character of several bytes.
std::vector<Chiave> chiaviDi(const std::string& byte) {
    DecodificaTasti d;
    std::vector<Chiave> chiavi;
    bool valide = true;
    // Draws out each key that is ready. A bad one only clears the flag, and the whole sequence is
    // dropped at the end, so a binding is not made on part of its keys.
    auto raccogli = [&] {
        Pressione p;
        while (d.prossima(p)) {
            Chiave k = chiaveDi(p);
            if (k.codice == Chiave::NEUTRAL || p.byteTesto > 1) valide = false;
            chiavi.push_back(k);
        }
    };
    for (char c : byte) {
        d.aggiungi(static_cast<unsigned char>(c));
        raccogli();
    }
    // No more bytes will come, so the decoder is told so, and any key this completes is collected
    // by a second pass.
    d.scaduto();
    raccogli();
    if (!valide) chiavi.clear();
    return chiavi;
}

void Lettura::riga(const std::string& testo) {
    std::size_t i = saltaSpazi(testo, 0);
    if (i == testo.size() || testo[i] == '#') return;
    std::string riga = testo.substr(i);
    // The '\r' goes too, so files with Windows line ends read the same. A line of nothing but '\r'
    // becomes empty here; riga[0] is then '\0', and legame drops it.
    while (!riga.empty() && (riga.back() == '\r' || riga.back() == ' ' || riga.back() == '\t'))
        riga.pop_back();
    // Directives come before the skipping test: inside a skipped block, nested $if and $endif must
    // still be counted, or the wrong $endif would close it.
    if (riga[0] == '$') {
        direttiva(riga);
        return;
    }
    if (saltando()) return;
    // A blank must follow "set"; otherwise the line is tried as a binding.
    if (iniziaSenzaMaiuscole(riga, "set") && riga.size() > 3 &&
        (riga[3] == ' ' || riga[3] == '\t')) {
        variabile(riga.substr(4));
        return;
    }
    legame(riga);
}

bool Lettura::condizione(const std::string& prova) const {
    if (iniziaSenzaMaiuscole(prova, "mode=")) {
        std::string modo = prova.substr(5);
        // Tests the mode as it stands at this line, so an earlier `set editing-mode vi` in the
        // same file makes mode=vi true.
        return ugualiSenzaMaiuscole(modo, impostazioni.vi ? "vi" : "emacs");
    }
    if (iniziaSenzaMaiuscole(prova, "term=")) {
        // The whole name, or its part before the first '-' (xterm for
        // xterm-256color).
        std::string nome = prova.substr(5);
        const std::string& t = ambiente.terminale;
        // An empty name is refused first, since it would equal an empty terminal name. Where there
        // is no '-', find gives npos and substr the whole name.
        return !nome.empty() && (ugualiSenzaMaiuscole(t, nome) ||
                                 ugualiSenzaMaiuscole(t.substr(0, t.find('-')), nome));
    }
    // The application's name; comparisons of versions and variables are
    // not ours to make.
    return prova.find_first_of("=<>!") == std::string::npos &&
           ugualiSenzaMaiuscole(prova, ambiente.applicazione);
}

void Lettura::direttiva(const std::string& scritta) {
    std::size_t fine = scritta.find_first_of(" \t");
    // Leaves out the '$': for "$if mode=vi" the blank is at 3, so two characters from 1 give "if".
    std::string nome = scritta.substr(1, fine == std::string::npos ? std::string::npos : fine - 1);
    std::string resto = fine == std::string::npos ? "" : scritta.substr(saltaSpazi(scritta, fine));
    if (ugualiSenzaMaiuscole(nome, "if")) {
        std::string prova = resto.substr(0, resto.find_first_of(" \t"));
        // A block inside a skipped one is skipped whatever its test says; the entry is pushed all
        // the same, for its $endif to remove.
        salta.push_back(saltando() || !condizione(prova));
    } else if (ugualiSenzaMaiuscole(nome, "else")) {
        if (salta.empty()) return;
        bool fuori = salta.size() > 1 && salta[salta.size() - 2];
        // Turns the block over only where the one around it is read. With the outer block skipped,
        // both halves of the inner one stay skipped.
        salta.back() = fuori || !salta.back();
    } else if (ugualiSenzaMaiuscole(nome, "endif")) {
        // An $endif with no block open is ignored.
        if (!salta.empty()) salta.pop_back();
    } else if (ugualiSenzaMaiuscole(nome, "include") && !saltando() && !resto.empty()) {
        // Checked before the file is opened, so a file that includes itself stops after 16 levels
        // and reading goes on with the lines that follow.
        if (profondita >= INCLUSIONI_MASSIME) return;
        // The path is the whole rest of the line, so it may hold blanks.
        std::string percorso = resto;
        // Only "~" alone or "~/..." becomes the home directory; "~name/..." is left as written.
        if (percorso[0] == '~' && (percorso.size() == 1 || percorso[1] == '/'))
            percorso = ambiente.casa + percorso.substr(1);
        std::string testo;
        if (!leggiTutto(percorso, testo)) return;
        // Its lines as if they stood here; its $if blocks its own.
        std::vector<bool> fuori = std::move(salta);
        // A moved-from vector has no stated contents, so it is emptied explicitly. The included
        // file starts with no block open.
        salta.clear();
        ++profondita;
        std::istringstream righe(testo);
        std::string r;
        while (std::getline(righe, r))
            riga(r);
        --profondita;
        // Puts back the blocks of the including file: an $if left open in the included one ends
        // with it, and a stray $endif there could not close one here.
        salta = std::move(fuori);
    }
}

void Lettura::variabile(const std::string& resto) {
    std::size_t i = saltaSpazi(resto, 0);
    std::size_t fine = resto.find_first_of(" \t", i);
    std::string nome = resto.substr(i, fine == std::string::npos ? std::string::npos : fine - i);
    std::string valore = fine == std::string::npos ? "" : resto.substr(saltaSpazi(resto, fine));
    // Only the first word counts; whatever follows it is dropped.
    valore = valore.substr(0, valore.find_first_of(" \t"));
    // As readline: on, 1 or nothing is on.
    bool acceso = valore.empty() || ugualiSenzaMaiuscole(valore, "on") || valore == "1";
    if (ugualiSenzaMaiuscole(nome, "editing-mode")) {
        if (ugualiSenzaMaiuscole(valore, "vi")) {
            impostazioni.vi = true;
            // The bindings that follow go to the new mode's keymap, with no need for a `set
            // keymap`.
            mappa = Mappa::ViInserimento;
        } else if (ugualiSenzaMaiuscole(valore, "emacs")) {
            impostazioni.vi = false;
            mappa = Mappa::Emacs;
        }
    } else if (ugualiSenzaMaiuscole(nome, "keymap")) {
        struct Nome {
            const char* nome;
            Mappa mappa;
        };
        static const Nome NOMI[] = {
            {"emacs", Mappa::Emacs},          {"emacs-standard", Mappa::Emacs},
            {"emacs-meta", Mappa::EmacsMeta}, {"emacs-ctlx", Mappa::EmacsCtlx},
            {"vi", Mappa::ViComandi},         {"vi-move", Mappa::ViComandi},
            {"vi-command", Mappa::ViComandi}, {"vi-insert", Mappa::ViInserimento}};
        for (const Nome& n : NOMI) {
            // Changes only where bindings go, not the editing mode; an unknown name leaves the
            // keymap as it was.
            if (ugualiSenzaMaiuscole(valore, n.nome)) mappa = n.mappa;
        }
    } else if (ugualiSenzaMaiuscole(nome, "completion-ignore-case")) {
        impostazioni.ignoraMaiuscole = acceso;
    } else if (ugualiSenzaMaiuscole(nome, "show-all-if-ambiguous")) {
        impostazioni.elencaSubito = acceso;
    } else if (ugualiSenzaMaiuscole(nome, "bell-style")) {
        using C = ImpostazioniTasti::Campanello;
        if (ugualiSenzaMaiuscole(valore, "none") || ugualiSenzaMaiuscole(valore, "off")) {
            impostazioni.campanello = C::Nessuno;
        } else if (ugualiSenzaMaiuscole(valore, "visible")) {
            impostazioni.campanello = C::Visibile;
        } else if (ugualiSenzaMaiuscole(valore, "audible") || ugualiSenzaMaiuscole(valore, "on")) {
            impostazioni.campanello = C::Udibile;
        }
    }
}

void Lettura::legame(const std::string& riga) {
    std::string byte;
    std::size_t i = 0;
    if (riga[0] == '"') {
        std::size_t fine = fineVirgolette(riga, 0, '"');
        if (fine == std::string::npos) return;
        // `fine` is one past the closing quote, so fine - 2 is the length between the quotes: for
        // "\C-a" in quotes, fine is 6 and 4 characters are taken.
        byte = traduciSequenza(riga.substr(1, fine - 2));
        i = fine;
    } else {
        while (i < riga.size() && riga[i] != ':' && riga[i] != ' ' && riga[i] != '\t')
            ++i;
        byte = byteDelNome(riga.substr(0, i));
    }
    i = saltaSpazi(riga, i);
    // Drops the line where the key was not understood or no ':' follows it; blanks before the ':'
    // are allowed.
    if (byte.empty() || i >= riga.size() || riga[i] != ':') return;
    i = saltaSpazi(riga, i + 1);
    if (i >= riga.size()) return;
    Azione azione;
    if (riga[i] == '"' || riga[i] == '\'') {
        std::size_t fine = fineVirgolette(riga, i, riga[i]);
        if (fine == std::string::npos) return;
        azione.macro = traduciSequenza(riga.substr(i + 1, fine - i - 2));
        if (azione.macro.empty()) return;
    } else {
        // With no blank after the name, npos - i is still far beyond the line's end, and substr
        // stops there.
        std::string nome = riga.substr(i, riga.find_first_of(" \t", i) - i);
        azione.comando = comandoPerNome(nome);
        if (azione.comando == Comando::Nessuno) return;  // no such command here
    }
    // ESC or Ctrl-x goes first, before decoding: under emacs-meta, "d" becomes ESC d, the bytes
    // that "\M-d" gives under emacs.
    switch (mappa) {
        case Mappa::EmacsMeta: byte.insert(byte.begin(), ESC); break;
        case Mappa::EmacsCtlx: byte.insert(byte.begin(), controllo('x')); break;
        default: break;
    }
    std::vector<Chiave> chiavi = chiaviDi(byte);
    if (chiavi.empty()) return;
    // The two prefixed keymaps fall to the emacs table with the plain one.
    MappaTasti& dove = mappa == Mappa::ViComandi       ? impostazioni.viComandi
                       : mappa == Mappa::ViInserimento ? impostazioni.viInserimento
                                                       : impostazioni.emacs;
    dove.lega(chiavi, azione);
}

}  // namespace

// Walks the text once, `i` resting on the last character used by each escape because the loop then
// moves past it. "\C-x\C-u" gives 0x18, 0x15; it calls itself only for an escape right after \C-.
std::string traduciSequenza(const std::string& s) {
    std::string byte;
    auto esadecimale = [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; };
    auto valore = [](char c) {
        return c <= '9' ? c - '0' : std::tolower(static_cast<unsigned char>(c)) - 'a' + 10;
    };
    for (std::size_t i = 0; i < s.size(); ++i) {
        char c = s[i];
        if (c != '\\') {
            byte += c;
            continue;
        }
        // A backslash with nothing after it stands for itself.
        if (++i == s.size()) {
            byte += '\\';
            break;
        }
        c = s[i];
        if ((c == 'C' || c == 'M') && i + 1 < s.size() && s[i + 1] == '-') {
            if (c == 'M') {
                byte += ESC;  // Meta is ESC first
                // Stops on the '-', so what follows is read as usual; that is how "\M-\C-x" gives
                // ESC, 0x18.
                ++i;
            } else {
                i += 2;
                // "\C-" at the end of the text has no character to change and adds nothing.
                if (i >= s.size()) break;
                // "\C-\M-x" is Meta with Ctrl-x, as "\M-\C-x".
                if (s.compare(i, 3, "\\M-") == 0 && i + 3 < s.size()) {
                    byte += ESC;
                    i += 3;
                }
                // \C- takes the next character, itself perhaps an escape.
                char dopo = s[i];
                if (dopo == '\\' && i + 1 < s.size()) {
                    std::string uno = traduciSequenza(s.substr(i, 2));
                    dopo = uno.empty() ? dopo : uno.back();
                    ++i;
                }
                byte += dopo == '?' ? CANCELLA : controllo(dopo);
            }
            continue;
        }
        switch (c) {
            case 'a': byte += '\a'; break;
            case 'b': byte += '\b'; break;
            case 'd': byte += CANCELLA; break;
            case 'e': byte += ESC; break;
            case 'f': byte += '\f'; break;
            case 'n': byte += '\n'; break;
            case 'r': byte += '\r'; break;
            case 't': byte += '\t'; break;
            case 'v': byte += '\v'; break;
            case 'x': {
                int n = 0, cifre = 0;
                // Two digits at most: "\x1bb" is ESC followed by 'b'.
                while (cifre < 2 && i + 1 < s.size() && esadecimale(s[i + 1])) {
                    n = n * 16 + valore(s[++i]);
                    ++cifre;
                }
                // With no digit after it, "\x" is a plain 'x'.
                byte += cifre == 0 ? 'x' : static_cast<char>(n);
                break;
            }
            default:
                if (c >= '0' && c <= '7') {
                    // One to three octal digits, the first already in hand: "\033" is 3 * 8 + 3 =
                    // 27, ESC.
                    int n = c - '0';
                    for (int cifre = 1;
                         cifre < 3 && i + 1 < s.size() && s[i + 1] >= '0' && s[i + 1] <= '7';
                         ++cifre)
                        n = n * 8 + (s[++i] - '0');
                    // Three digits can pass a byte: "\777" is 511, cut to 255.
                    byte += static_cast<char>(n & 0xff);
                } else {
                    byte += c;  // \\, \", \' and any other: the character itself
                }
                break;
        }
    }
    return byte;
}

void leggiRigheInizio(const std::string& testo, ImpostazioniTasti& impostazioni,
                      const AmbienteInizio& ambiente) {
    // One reader for the whole text, so that keymap and $if blocks carry over; an $if still open
    // at the end is simply forgotten.
    Lettura lettura(impostazioni, ambiente);
    std::istringstream righe(testo);
    std::string r;
    while (std::getline(righe, r))
        lettura.riga(r);
}

bool leggiFileInizio(const std::string& percorso, ImpostazioniTasti& impostazioni,
                     const AmbienteInizio& ambiente) {
    std::string testo;
    // The text is read in full before any line is applied, so a failed read leaves the settings
    // untouched.
    if (!leggiTutto(percorso, testo)) return false;
    leggiRigheInizio(testo, impostazioni, ambiente);
    return true;
}
