// GNU readline as the oracle of the line editor: the same init file, the
// same history and the same keys go to readline at a pseudo-terminal and to
// the editor, and the lines they accept must be equal. Where the editor
// means to differ from readline, the case says which and why, and is not
// played.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "decodifica_tasti.h"
#include "editor_riga.h"
#include "file_inizio.h"
#include "provvisorio.h"
#include "pty.h"

namespace test_oracolo_readline {

namespace {

struct Caso {
    std::string nome;
    std::string tasti;  // typed at once, then Enter
    std::vector<std::string> cronologia = {};
};

std::string esadecimale(const std::string& testo) {
    std::string uscita;
    char due[3];
    for (unsigned char c : testo) {
        std::snprintf(due, sizeof due, "%02x", c);
        uscita += due;
    }
    return uscita;
}

// A file of the test's own, removed at the end.
struct FileInizio {
    std::string percorso;
    explicit FileInizio(const std::string& testo) {
        std::string modello = provvisorio("rubrica-oracolo");
        int fd = mkstemp(modello.data());
        close(fd);
        percorso = modello;
        std::ofstream(percorso) << testo;
    }
    ~FileInizio() { std::remove(percorso.c_str()); }
    FileInizio(const FileInizio&) = delete;
    FileInizio& operator=(const FileInizio&) = delete;
};

// What readline accepts, in hexadecimal, or "(none)".
std::string diReadline(const FileInizio& file, const Caso& c) {
    std::vector<std::string> comando = {"env", "INPUTRC=" + file.percorso, "TERM=xterm", "LC_ALL=C",
                                        ORACOLO_READLINE};
    comando.insert(comando.end(), c.cronologia.begin(), c.cronologia.end());
    Terminale t(comando, 24, 80);
    if (!t.aspetta(">")) return "(no prompt)";
    t.invia(c.tasti + "\r");
    if (!t.aspetta("]]")) return "(none)";
    const std::string& tutto = t.grezzo();
    std::size_t da = tutto.rfind("[[");
    std::size_t a = tutto.find("]]", da);
    return tutto.substr(da + 2, a - da - 2);
}

// What the editor accepts, the keys typed at once as a terminal sends a
// paste: no pause anywhere.
std::string dellEditor(const std::string& file, const Caso& c) {
    ImpostazioniTasti impostazioni;
    AmbienteInizio ambiente;
    ambiente.terminale = "xterm";
    leggiRigheInizio(file, impostazioni, ambiente);
    EditorRiga editor;
    editor.usa(impostazioni);
    std::vector<std::string> cronologia = c.cronologia;
    TastiUtente tasti;
    tasti.cancella = 127;
    tasti.cancellaRiga = 21;
    tasti.cancellaParola = 23;
    tasti.fineFile = 4;
    editor.inizia("> ", 80, false, tasti, &cronologia);
    DecodificaTasti d;
    Pressione p;
    std::string uscita;
    for (unsigned char b : c.tasti + "\r") {
        d.aggiungi(b);
        while (d.prossima(p)) {
            if (editor.tasto(p, uscita) == EditorRiga::Esito::Invio)
                return esadecimale(editor.testo());
        }
    }
    return "(none)";
}

void confronta(const std::string& file, const std::vector<Caso>& casi) {
    FileInizio f(file);
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome + ": " + ::testing::PrintToString(c.tasti));
        EXPECT_EQ(dellEditor(file, c), diReadline(f, c));
    }
}

const std::string VI = "set editing-mode vi\n";
const std::vector<std::string> STORIA = {"abc", "bcd", "cde"};

}  // namespace

TEST(OracoloReadline, EachViCommandAcceptsWhatReadlineAccepts) {
    const std::vector<Caso> casi = {
        {"typing, Esc, nothing else", "ab cd\x1b"},
        {"h and l, with counts",
         "abcdef\x1b"
         "hhxlx3hx"},
        {"l stops at the last character",
         "abc\x1b"
         "0lllllx"},
        {"w and W",
         "ab.cd ef\x1b"
         "0wxWx"},
        {"b and B",
         "ab.cd ef gh\x1b"
         "bxBxbbx"},
        {"e and E",
         "ab.cd ef\x1b"
         "0exEx"},
        {"w with a count",
         "ab cd ef gh\x1b"
         "03wx"},
        {"w over the last blanks",
         "ab  \x1b"
         "0wx"},
        {"an apostrophe is no letter",
         "it's ok\x1b"
         "0wx"},
        {"0 ^ $ |",
         "  ab cd\x1b"
         "0x$x^x3|x"},
        {"f ; , F",
         "a.b.c.d\x1b"
         "0f.;x$F.,x"},
        {"t stuck before its character, T",
         "a.b.c.d\x1b"
         "0t.;x$T.x"},
        {"t and T with a character not there move nothing",
         "abc\x1b"
         "$tzx0Tzx"},
        {"f with a count, and not found",
         "a.b.c.d\x1b"
         "02f.x0fzx"},
        {"x and X with counts",
         "abcdef\x1b"
         "02x$2X"},
        {"r, with a count beyond the end",
         "abc\x1b"
         "0rX$5ry"},
        {"R types over, Backspace gives back",
         "abcd\x1b"
         "0Rxy\x7f\x7f\x7fq\x1b"},
        {"R past the end",
         "ab\x1b"
         "Rxyz\x1b"},
        {"s and S",
         "abcd\x1b"
         "0l2sx\x1b"
         "Sz\x1b"},
        {"~ with counts, at the end",
         "abCd\x1b"
         "0~2~~~"},
        {"dw dd and d$",
         "ab cd ef\x1b"
         "0dw$dd"
         "ixy zw\x1b"
         "0lD"},
        {"d with counts before and after",
         "ab cd ef gh ij\x1b"
         "02d2w"},
        {"de dE db dB",
         "ab.cd ef.gh\x1b"
         "0de$dBx"},
        {"dh at the start fails",
         "ab\x1b"
         "0dhx"},
        {"dl at the end",
         "ab\x1b"
         "dl"},
        {"d0 d^ d|",
         "  ab cd\x1b"
         "$d^"
         "0d3|"},
        {"df dt dF dT",
         "a.b.c.d.e\x1b"
         "0df.dt.$dF.dT.x"},
        {"cw changes to the end of the word",
         "ab cd ef\x1b"
         "0cwX\x1b"
         "w2cwY\x1b"},
        {"cw on a blank changes that blank",
         "   ab\x1b"
         "0cwX\x1b"},
        {"cw at a word's last character",
         "ab cd\x1b"
         "0lcwX\x1b"},
        {"cc C and c$",
         "ab cd\x1b"
         "0llCx\x1b"
         "ccyz\x1b"},
        {"c with Esc in place of a motion",
         "ab\x1b"
         "0c\x1bx"},
        {"yw P, yy p, Y",
         "ab cd\x1b"
         "0ywP$yypY0P"},
        {"yank keeps the cursor",
         "ab cd ef\x1b"
         "$ybx0wywx"},
        {"x then p puts what x deleted",
         "abc def\x1b"
         "xxp0xxxP"},
        {"p and P with counts",
         "abc\x1b"
         "0yl3p$2P"},
        {"p on an empty line",
         "ab\x1b"
         "ddp"},
        {"i a I A",
         "bc\x1b"
         "0ia\x1b"
         "$ad\x1b"
         "IX\x1b"
         "AY\x1b"},
        {"I goes to the very start",
         "  abc\x1b"
         "IX\x1b"},
        {"u and U",
         "abc def\x1b"
         "0xxu"
         "dwU"
         "a1\x1b"},
        {"u takes a change and its typing back at once",
         "abc def\x1b"
         "0cwxy\x1bu"},
        {"u after two inserts",
         "abc\x1b"
         "0ia\x1b"
         "ib\x1b"
         "uu"},
        {". repeats x, dw, cw, r and ~",
         "ab cd ef gh ij kl\x1b"
         "0x.w.dw.cwZ\x1bw.0rX.~."},
        {". with a count of its own",
         "abcdefghij\x1b"
         "03x.2."},
        {". after i types its text again, count times",
         "ab\x1b"
         "0ixy\x1b"
         "3."},
        {". after A",
         "ab\x1b"
         "0Ax\x1b."},
        {". repeats the typing the line started with", "ab\x1b."},
        {"k j + - walk the history",
         "zz\x1b"
         "kkx",
         STORIA},
        {"j at the newest does nothing",
         "abc\x1b"
         "jx",
         {"ab"}},
        {"k with a count, then -",
         "zz\x1b"
         "2k-x",
         STORIA},
        {"/ and n and N",
         "zz\x1b"
         "/c\rnN",
         STORIA},
        {"? searches the newer lines",
         "zz\x1b"
         "kkk?c\r",
         STORIA},
        {"n goes to older lines after ? too",
         "zz\x1b"
         "kkk?c\rn",
         STORIA},
        {"a search that finds nothing",
         "zz\x1b"
         "/q\r",
         STORIA},
        {"/ with nothing typed searches again",
         "zz\x1b"
         "/b\r/\r",
         STORIA},
        {"/^ anchors",
         "zz\x1b"
         "/^b\r",
         STORIA},
        {"Backspace in a search, and on nothing",
         "zz\x1b"
         "/b\x7f"
         "c\r"
         "/b\x7f\x7fx",
         STORIA},
        {"arrows in insert mode", "abc\x1b[D\x1b[Dx\x1b[Hy"},
        {"Esc then an arrow at once is Esc, then the arrow", "ab\x1b\x1b[Dx"},
        {"Up in command mode", "ab\x1bk\x1b[A", {"x", "y", "z"}},
        {"Ctrl-W and Ctrl-U in insert mode",
         "ab cd\x17"
         "ef gh\x15"
         "ij"},
        {"Backspace in insert mode",
         "abc\x7f\x7f"
         "d"},
        {"Enter in command mode",
         "ab cd\x1b"
         "0w"},
    };
    confronta(VI, casi);
}

// Random vi keys, from a fixed seed: commands, counts, motions, text and
// Esc, in any order.
TEST(OracoloReadline, RandomViKeysAcceptWhatReadlineAccepts) {
    const std::vector<std::string> pezzi = {
        "h",  "l",  "w",    "W",    "b",    "B",  "e",   "E",  "0", "^",   "$",  "x",
        "X",  "~",  "u",    "U",    ".",    "p",  "P",   "D",  "C", "Y",   "dw", "de",
        "db", "dd", "d$",   "cw",   "cb",   "yw", "yb",  "yy", "2", "3",   "fa", "Fb",
        "ta", "Tb", ";",    ",",    "rz",   "i",  "a",   "I",  "A", "s",   "S",  "R",
        "k",  "j",  "\x1b", "\x1b", "\x1b", "ab", "c d", ".e", " ", "a'b", "x1",
    };
    // Not played: _ in command mode, readline's vi-yank-arg (the last word
    // of the line before), which a phone book's names have no use for; and
    // p before anything was deleted or yanked, which in readline moves the
    // cursor past the line's end (the editor stays on the line): each line
    // starts by yanking its first character.
    const char* seme = std::getenv("ORACOLO_SEME");
    std::mt19937 caso(seme != nullptr ? static_cast<unsigned>(std::stoul(seme)) : 20270104U);
    std::uniform_int_distribution<std::size_t> quale(0, pezzi.size() - 1);
    // Under 20 characters typed in all: readline's . types again only what
    // was typed after the last 20-character mark of its undo records (the
    // editor, what the insert typed, whole).
    constexpr std::size_t DIGITATI_MASSIMI = 11;
    std::vector<Caso> casi;
    const char* quanti = std::getenv("ORACOLO_CASI");
    int casiCasuali = quanti != nullptr ? std::stoi(quanti) : 60;
    for (int n = 0; n < casiCasuali; ++n) {
        std::string tasti =
            "ab cd.ef\x1b"
            "0ylA";
        for (;;) {
            const std::string& pezzo = pezzi[quale(caso)];
            if (tasti.size() + pezzo.size() > 13 + DIGITATI_MASSIMI) break;
            tasti += pezzo;
        }
        casi.push_back({"random " + std::to_string(n), tasti, {"abc", "xyz"}});
    }
    confronta(VI, casi);
}

// Init files in emacs mode, with keys that readline and the editor share.
TEST(OracoloReadline, InitFilesBindAsReadlineBinds) {
    struct File {
        std::string nome, testo, tasti;
    };
    const std::vector<File> file = {
        {"a binding", "\"\\C-o\": beginning-of-line\n", "ab\x0fX"},
        {"a key name", "Control-o: kill-line\n", "abc\x02\x02\x0f"},
        {"a macro", "\"\\C-o\": \"rossi\"\n", "ab\x0f"},
        {"a macro whose keys act", "\"\\C-o\": \"\\C-a(\\C-e)\"\n", "ab\x0f"},
        {"a sequence of two keys", "\"\\C-x\\C-o\": beginning-of-line\n", "ab\x18\x0fX"},
        {"$if mode=emacs", "$if mode=emacs\n\"\\C-o\": beginning-of-line\n$endif\n", "ab\x0fX"},
        {"$else",
         "$if mode=vi\n\"\\C-o\": kill-line\n$else\n\"\\C-o\": beginning-of-line\n$endif\n",
         "ab\x0fX"},
        {"$if term=", "$if term=xterm\n\"\\C-o\": beginning-of-line\n$endif\n", "ab\x0fX"},
        {"$if the application", "$if rubrica\n\"\\C-o\": beginning-of-line\n$endif\n", "ab\x0fX"},
        {"$if another application", "$if Bash\n\"q\": \"no\"\n$endif\n", "abqX"},
        {"a bad line, then a good one",
         "\"\\C-o\": no-such-command\nnonsense\n\"\\C-b\": kill-whole-line\n", "ab\x02"},
        {"set keymap emacs-ctlx", "set keymap emacs-ctlx\n\"o\": beginning-of-line\n", "ab\x18oX"},
        // Meta- is ESC first, as readline binds it where it converts Meta to
        // ESC (convert-meta, readline's own choice in the C locale): in a
        // UTF-8 locale readline binds the eighth bit instead, which no
        // terminal sends for Alt unless set to.
        {"Meta-", "Meta-o: beginning-of-line\n", "ab\x1boX"},
        {"editing-mode vi from the file", "set editing-mode vi\n",
         "ab cd\x1b"
         "0dwx"},
    };
    for (const File& f : file) {
        SCOPED_TRACE(f.nome);
        confronta(f.testo, {{f.nome, f.tasti}});
    }
    // $include: the included file binds as if it stood there.
    FileInizio incluso("\"\\C-o\": beginning-of-line\n");
    confronta("$include " + incluso.percorso + "\n", {{"$include", "ab\x0fX"}});
}

}  // namespace test_oracolo_readline
