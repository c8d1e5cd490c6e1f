// The readline init file: each construct, each escape and each error,
// shown by what the keys typed after it leave on the line.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "decodifica_tasti.h"
#include "editor_riga.h"
#include "file_inizio.h"
#include "provvisorio.h"
#include "sistema.h"

namespace test_file_inizio {

namespace {

// Feeds the text of an init file to the reader, hands the resulting settings to a line editor and
// compares the line left by typed bytes with the one expected. The fixture does this for one file:
// its constructor reads the settings and starts a line, then premi decodes bytes into keys, passes
// them on and returns the text. The construct table, the completion test and part of the include
// test go through it. The others check the settings, the list of paths or the translated sequence
// directly, with no editor.
struct Prova {
    ImpostazioniTasti impostazioni;
    EditorRiga editor;
    // A member and not a local of the constructor, because inizia gets its address and the keys
    // are typed after the constructor has returned.
    std::vector<std::string> cronologia;
    // The outcome of the last key alone; each key overwrites it. It starts as Continua, so it has
    // a value even before a key is typed.
    EditorRiga::Esito esito = EditorRiga::Esito::Continua;

    // The default terminal name has a dash in it, which the "$if term=xterm" row relies on to
    // match only the part before it.
    explicit Prova(const std::string& file, const std::string& term = "xterm-256color") {
        AmbienteInizio ambiente;
        ambiente.terminale = term;
        leggiRigheInizio(file, impostazioni, ambiente);
        // The whole file is read before the editor gets the settings, and the editor gets them
        // before its line begins, so the first key already meets every binding.
        editor.usa(impostazioni);
        TastiUtente tasti;
        tasti.cancella = 127;
        // 21 is 0x15, Ctrl-U: the completion test sends that byte to empty the line between two
        // attempts.
        tasti.cancellaRiga = 21;
        tasti.fineFile = 4;
        editor.inizia("> ", 80, false, tasti, &cronologia);
    }

    // The bytes typed; a pause in typing after each "<pausa>".
    std::string premi(const std::string& byte) {
        // For "ab\x1b<pausa>X" the first call types a, b and Esc and ends with scaduto, so Esc
        // acts as a key alone; X then comes from a fresh decoder. Without the pause, Esc and X
        // could be read as one Meta key.
        std::size_t pausa = byte.find("<pausa>");
        if (pausa != std::string::npos) {
            premi(byte.substr(0, pausa));
            // 7 is the length of "<pausa>". Later markers are split off by the same recursion, and
            // the text returned is the whole line, not just what this part typed.
            return premi(byte.substr(pausa + 7));
        }
        // The decoder is new in each call, so no unfinished sequence passes from one to the next.
        // The editor is kept, so a second call goes on with the same line.
        DecodificaTasti d;
        Pressione p;
        std::string uscita;
        for (unsigned char b : byte) {
            d.aggiungi(b);
            // A byte may complete no key or several, so the queue is emptied after each one and
            // the editor sees the keys in order.
            while (d.prossima(p))
                esito = editor.tasto(p, uscita);
        }
        // Ends the wait for more bytes, so that an Esc typed last comes out as a key; the loop
        // after it collects what this releases.
        d.scaduto();
        while (d.prossima(p))
            esito = editor.tasto(p, uscita);
        return editor.testo();
    }
};

struct Caso {
    const char* nome;
    std::string file;
    std::string tasti;
    std::string riga;
};

}  // namespace

// The X typed last in many rows marks the cursor: "Xab" means the binding moved it to the start,
// "abX" that nothing was bound. An empty line expected after kill-whole-line shows that the
// command ran.
TEST(FileInizio, EachConstructBindsAsReadlineReadsIt) {
    const std::vector<Caso> casi = {
        {"no file: today's keys", "", "ab\x01X", "Xab"},
        {"a key sequence bound to a command", "\"\\C-o\": beginning-of-line\n", "ab\x0fX", "Xab"},
        {"a key name", "Control-o: beginning-of-line\n", "ab\x0fX", "Xab"},
        {"C- as a key name's modifier", "C-o: beginning-of-line\n", "ab\x0fX", "Xab"},
        {"Meta-Rubout", "Meta-Rubout: kill-whole-line\n", "ab cd\x1b\x7f", ""},
        {"M-d and a space before the colon", "M-o : kill-whole-line\n", "ab\x1bo", ""},
        {"TAB, and a comment", "# kill\nTAB: kill-whole-line\n", "ab\t", ""},
        {"ESC rebound", "ESC: backward-char\n", "ab\x1b<pausa>X", "aXb"},
        {"RET rebound to beginning-of-line, then Ctrl-J accepts", "RET: beginning-of-line\n",
         "ab\rX", "Xab"},
        {"SPC", "SPC: backward-char\n", "ab X", "aXb"},
        {"DEL", "DEL: kill-whole-line\n", "ab\x7f", ""},
        {"the name of a command in capitals", "\"\\C-o\": Beginning-Of-Line\n", "ab\x0fX", "Xab"},
        {"\\e[1;5D is Ctrl-Left wherever it comes from", "\"\\e[1;5D\": beginning-of-line\n",
         "ab cd\x1bOdX", "Xab cd"},
        {"the old xterm's \\e[5D is Ctrl-Left too, not Left", "\"\\e[5D\": beginning-of-line\n",
         "ab\x1b[DX\x1b[1;5DY", "YaXb"},
        {"a sequence of two keys", "\"\\C-x\\C-o\": beginning-of-line\n", "ab\x18\x0fX", "Xab"},
        {"a sequence left halfway, then a key alone", "\"\\C-x\\C-o\": beginning-of-line\n",
         "ab\x18"
         "X",
         "abX"},
        {"the first key of a sequence alone does nothing", "\"\\C-xa\": beginning-of-line\n",
         "ab\x18\x18"
         "aX",
         "Xab"},
        {"a macro types its text", "\"\\C-o\": \"rossi\"\n", "ab\x0f", "abrossi"},
        {"a macro in single quotes", "\"\\C-o\": 'x y'\n", "\x0f", "x y"},
        {"a macro's keys act", "\"\\C-o\": \"\\C-a(\\C-e)\"\n", "ab\x0f", "(ab)"},
        {"a macro that ends with Esc: the Esc acts too", "\"\\C-o\": \"xy\\e\"\n", "ab\x0f", ""},
        {"a macro that types itself ends", "\"\\C-o\": \"x\\C-o\"\n", "\x0f", std::string(16, 'x')},
        {"escapes in a macro", "\"\\C-o\": \"\\x41\\101\\\\\\\"\\'\"\n", "\x0f", "AA\\\"'"},
        {"\\M- is ESC first", "\"\\M-o\": kill-whole-line\n", "ab\x1bo", ""},
        {"\\C-? is DEL", "\"\\C-?\": kill-whole-line\n", "ab\x7f", ""},
        {"\\d is DEL", "\"\\d\": kill-whole-line\n", "ab\x7f", ""},
        {"\\t is Tab", "\"\\t\": kill-whole-line\n", "ab\t", ""},
        {"\\e is Esc", "\"\\e\": backward-char\n", "ab\x1b<pausa>X", "aXb"},
        {"\\nnn in octal", "\"\\017\": beginning-of-line\n", "ab\x0fX", "Xab"},
        {"\\xHH in hex", "\"\\x0f\": beginning-of-line\n", "ab\x0fX", "Xab"},
        {"a printable key bound", "\"q\": backward-char\n", "abqX", "aXb"},
        {"an unknown command is ignored, the rest applies",
         "\"\\C-o\": no-such-command\n\"\\C-b\": kill-whole-line\n", "ab\x0f\x02", ""},
        {"a line with no colon is ignored", "\"\\C-o\" beginning-of-line\nC-b: kill-whole-line\n",
         "ab\x0f\x02", ""},
        {"an unclosed quote is ignored", "\"\\C-o: beginning-of-line\n", "ab\x0fX", "abX"},
        {"a modifier readline has not is ignored", "Hyper-o: beginning-of-line\n", "ab\x0fX",
         "abX"},
        {"a sequence of no key of ours binds nothing", "\"\\e[99~\": kill-whole-line\n",
         "ab\x1b[99~", "ab"},
        {"set keymap emacs-ctlx binds after Ctrl-X",
         "set keymap emacs-ctlx\n\"o\": beginning-of-line\n", "ab\x18oX", "Xab"},
        {"set keymap emacs-meta binds after Esc", "set keymap emacs-meta\n\"o\": kill-whole-line\n",
         "ab\x1bo", ""},
        {"$if mode=emacs", "$if mode=emacs\n\"\\C-o\": beginning-of-line\n$endif\n", "ab\x0fX",
         "Xab"},
        {"$if mode=vi skips, $else applies",
         "$if mode=vi\n\"\\C-o\": kill-whole-line\n$else\n\"\\C-o\": beginning-of-line\n$endif\n",
         "ab\x0fX", "Xab"},
        {"$if term= matches the part before the dash",
         "$if term=xterm\n\"\\C-o\": beginning-of-line\n$endif\n", "ab\x0fX", "Xab"},
        {"$if term= of another terminal", "$if term=rxvt\n\"\\C-o\": beginning-of-line\n$endif\n",
         "ab\x0fX", "abX"},
        {"$if with the application's name", "$if Rubrica\n\"\\C-o\": beginning-of-line\n$endif\n",
         "ab\x0fX", "Xab"},
        {"$if of another application",
         "$if Bash\n\"\\C-o\": beginning-of-line\n$endif\nC-b: kill-whole-line\n", "ab\x0f\x02",
         ""},
        {"nested $if inside one skipped",
         "$if Bash\n$if mode=emacs\n\"\\C-o\": kill-whole-line\n$else\n\"\\C-o\": kill-whole-line\n"
         "$endif\n$endif\n",
         "ab\x0fX", "abX"},
        {"a binding taken back by none: the default stays", "\"\\C-a\": no-such\n", "ab\x01X",
         "Xab"},
        {"Windows line ends", "\"\\C-o\": beginning-of-line\r\n", "ab\x0fX", "Xab"},
        {"set with other variables is ignored",
         "set input-meta on\nset bell-style none\n\"\\C-o\": beginning-of-line\n", "ab\x0fX",
         "Xab"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        // A new fixture for each row, so no binding or text is left over from the row before.
        Prova prova(c.file);
        EXPECT_EQ(prova.premi(c.tasti), c.riga);
    }
}

TEST(FileInizio, TheVariablesTheEditorHas) {
    AmbienteInizio ambiente;
    ImpostazioniTasti i;
    leggiRigheInizio(
        "set completion-ignore-case off\nset show-all-if-ambiguous on\nset bell-style visible\n"
        "set editing-mode vi\n",
        i, ambiente);
    EXPECT_FALSE(i.ignoraMaiuscole);
    EXPECT_TRUE(i.elencaSubito);
    EXPECT_EQ(i.campanello, ImpostazioniTasti::Campanello::Visibile);
    EXPECT_TRUE(i.vi);
    // Read into the same settings, so each value checked below must change from what the first
    // text left: 1 turns the first on again, Off turns the second off. Capitals in the word set,
    // the variable and the value are accepted.
    leggiRigheInizio(
        "SET Completion-Ignore-Case 1\nset show-all-if-ambiguous Off\nset editing-mode emacs\n", i,
        ambiente);
    EXPECT_TRUE(i.ignoraMaiuscole);
    EXPECT_FALSE(i.elencaSubito);
    EXPECT_FALSE(i.vi);
}

// With completion-ignore-case off, what is typed in capitals completes
// nothing; show-all-if-ambiguous lists at the first Tab.
TEST(FileInizio, CompletionFollowsItsVariables) {
    // "rossi" is itself the common start of both words, so a Tab after "r" completes to it and
    // still leaves two candidates.
    std::vector<std::string> parole = {"rossi", "rossini"};
    {
        Prova prova("set completion-ignore-case off\n");
        prova.editor.completaCon(&parole);
        // With no candidate found, the Tab itself goes into the line.
        EXPECT_EQ(prova.premi("R\t"), "R\t");
        EXPECT_EQ(prova.premi("\x15r\t"), "rossi");
    }
    {
        Prova prova("set show-all-if-ambiguous on\n");
        prova.editor.completaCon(&parole);
        prova.premi("r\t");
        // The outcome is that of the Tab, the last key typed.
        EXPECT_EQ(prova.esito, EditorRiga::Esito::Elenca);
        EXPECT_EQ(prova.editor.testo(), "rossi");
        EXPECT_EQ(prova.editor.candidati(), parole);
    }
}

TEST(FileInizio, IncludeReadsAnotherFileOnceAndNeverForever) {
    std::string cartella = provvisorio("rubrica-inputrc");
    // mkdtemp writes the final name over the template in place, so the paths below can be built
    // only after it succeeds.
    ASSERT_NE(mkdtemp(cartella.data()), nullptr);
    std::string incluso = std::string(cartella) + "/incluso";
    // The stream is a temporary, closed at the end of the statement, so the text is on disk before
    // anything reads it. The file includes itself by its full path.
    std::ofstream(incluso) << "\"\\C-o\": beginning-of-line\n$include " << incluso << "\n";
    std::ofstream(std::string(cartella) + "/casa") << "\"\\C-b\": kill-whole-line\n";
    {
        Prova prova("$include " + incluso + "\n$include /no/such/file\nC-t: backward-char\n");
        // Ctrl-O goes to the start and X gives "Xab"; Ctrl-T steps back over X and Y gives "YXab".
        // The last step proves that reading went on after the missing file.
        EXPECT_EQ(prova.premi("ab\x0fX\x14Y"), "YXab");
    }
    {
        AmbienteInizio ambiente;
        // The "~" is resolved from this field, so the test needs no change to HOME.
        ambiente.casa = cartella;
        ImpostazioniTasti i;
        leggiRigheInizio("$include ~/casa\n", i, ambiente);
        Chiave k = ctrl('B');
        EXPECT_EQ(i.emacs.comando(k), Comando::KillWholeLine);
    }
    // A file that cannot be read changes nothing.
    ImpostazioniTasti i;
    EXPECT_FALSE(leggiFileInizio(std::string(cartella) + "/none", i, AmbienteInizio{}));
    EXPECT_TRUE(leggiFileInizio(incluso, i, AmbienteInizio{}));
    // A file that never ends is read no further than any init file goes.
    EXPECT_TRUE(leggiFileInizio("/dev/zero", i, AmbienteInizio{}));
    // The binding read from the earlier file is still there after the endless one.
    EXPECT_EQ(i.emacs.comando(ctrl('O')), Comando::BeginningOfLine);
    std::remove(incluso.c_str());
    std::remove((std::string(cartella) + "/casa").c_str());
    // rmdir removes only an empty folder, so both files go first.
    rmdir(cartella.c_str());
}

// INPUTRC alone where it is set; else ~/.inputrc, then /etc/inputrc.
TEST(FileInizio, WhereReadlineLooksForIt) {
    const char* inputrc = std::getenv("INPUTRC");
    // Copied, because setenv and unsetenv may invalidate the pointer getenv returned; later the
    // pointer is only compared with null.
    std::string tenuto = inputrc != nullptr ? inputrc : "";
    const char* home = std::getenv("HOME");
    std::string casa = home != nullptr ? home : "";
    setenv("INPUTRC", "/tmp/mio", 1);
    EXPECT_EQ(fileInizioDaProvare(), std::vector<std::string>{"/tmp/mio"});
    // An empty INPUTRC counts as not set, so the two usual places are tried.
    setenv("INPUTRC", "", 1);
    setenv("HOME", "/tmp/casa di prova", 1);
    EXPECT_EQ(fileInizioDaProvare(),
              (std::vector<std::string>{"/tmp/casa di prova/.inputrc", "/etc/inputrc"}));
    unsetenv("INPUTRC");
    EXPECT_EQ(fileInizioDaProvare().size(), 2U);
    // If the variable was not set at the start, the unsetenv above has already restored that
    // state.
    if (inputrc != nullptr) setenv("INPUTRC", tenuto.c_str(), 1);
    setenv("HOME", casa.c_str(), 1);
}

TEST(FileInizio, KeySequencesAsBytes) {
    struct Sequenza {
        std::string scritta, byte;
    };
    // "\\C-\\M-x" gives ESC and then Ctrl-X: the control applies to the letter, not to the ESC.
    // Hex takes one or two digits, so "\\x4G" is byte 4 and a G. An unknown escape loses its
    // backslash, while one at the very end keeps it. The row with a zero byte gives its length,
    // since a plain literal would stop there.
    const std::vector<Sequenza> casi = {
        {"\\C-x\\C-u", "\x18\x15"},
        {"\\e[1;5D", "\x1b[1;5D"},
        {"\\M-d",
         "\x1b"
         "d"},
        {"\\M-\\C-h", "\x1b\x08"},
        {"\\C-\\M-x", "\x1b\x18"},
        {"\\a\\b\\f\\n\\r\\t\\v", "\a\b\f\n\r\t\v"},
        {"\\d", "\x7f"},
        {"\\\\\\\"\\'", "\\\"'"},
        {"\\101\\0", std::string("A\0", 2)},
        {"\\x4a\\x4G", "J\x04G"},
        {"\\xZ", "xZ"},
        {"\\q", "q"},
        {"ab\\", "ab\\"},
    };
    for (const Sequenza& c : casi) {
        SCOPED_TRACE(c.scritta);
        EXPECT_EQ(traduciSequenza(c.scritta), c.byte);
    }
}

}  // namespace test_file_inizio
