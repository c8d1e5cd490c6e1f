// The user's readline init file at a real terminal: found where readline
// finds it, and its bindings and macros act on the line typed.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "aiuti_terminale.h"
#include "provvisorio.h"
#include "pty.h"

namespace test_tasti_utente {

namespace {

// A folder of the test's own, with the files it is given; gone at the end.
struct Cartella {
    std::string percorso;
    Cartella() {
        std::string modello = provvisorio("rubrica-tasti");
        percorso = mkdtemp(modello.data());
    }
    ~Cartella() { std::system(("rm -rf '" + percorso + "'").c_str()); }
    Cartella(const Cartella&) = delete;
    Cartella& operator=(const Cartella&) = delete;
    std::string scrivi(const std::string& nome, const std::string& testo) const {
        std::string file = percorso + "/" + nome;
        std::ofstream(file) << testo;
        return file;
    }
};

constexpr const char* PROMPT_COGNOME = "aggiungi cognome : ";

}  // namespace

TEST(TastiUtente, TheFileNamedByInputrcBindsKeysAndMacros) {
    Cartella c;
    std::string file = c.scrivi("tasti",
                                "# mine\n\"\\C-o\": \"rossi\"\nControl-b: kill-whole-line\n"
                                "$if rubrica\n\"\\e[1;5D\": beginning-of-line\n$endif\n"
                                "$if term=xterm\n\"\\C-t\": \"z\"\n$endif\n");
    Terminale t({"env", "INPUTRC=" + file, RUBRICA_BIN}, Terminale::RIGHE, Terminale::COLONNE);
    ASSERT_NO_FATAL_FAILURE(alCognome(t));
    t.invia("\x0f");
    ASSERT_TRUE(t.aspetta(std::string(PROMPT_COGNOME) + "rossi")) << t.schermo();
    // Ctrl-Left as rxvt sends it runs what "\e[1;5D" was bound to.
    t.invia("\x1bOdde ");
    ASSERT_TRUE(t.aspetta(std::string(PROMPT_COGNOME) + "de rossi")) << t.schermo();
    t.invia("\x02x");
    ASSERT_TRUE(t.aspetta(std::string(PROMPT_COGNOME) + "x")) << t.schermo();
    // TERM is xterm-256color: $if term=xterm holds.
    t.invia("\x14");
    ASSERT_TRUE(t.aspetta(std::string(PROMPT_COGNOME) + "xz")) << t.schermo();
    EXPECT_EQ(t.riga(t.rigaCursore()).find("rossi"), std::string::npos) << t.schermo();
}

// Without INPUTRC: ~/.inputrc. With INPUTRC naming a file that is not
// there, nothing else is read, as readline does.
TEST(TastiUtente, HomesInputrcUnlessInputrcNamesAnother) {
    Cartella c;
    // ~ in $include is the home folder.
    c.scrivi(".inputrc", "$include ~/altro\n");
    c.scrivi("altro", "\"\\C-o\": \"bianchi\"\n");
    {
        Terminale t({"env", "-u", "INPUTRC", "HOME=" + c.percorso, RUBRICA_BIN}, Terminale::RIGHE,
                    Terminale::COLONNE);
        ASSERT_NO_FATAL_FAILURE(alCognome(t));
        t.invia("\x0f");
        ASSERT_TRUE(t.aspetta(std::string(PROMPT_COGNOME) + "bianchi")) << t.schermo();
    }
    {
        Terminale t({"env", "INPUTRC=" + c.percorso + "/none", "HOME=" + c.percorso, RUBRICA_BIN},
                    Terminale::RIGHE, Terminale::COLONNE);
        ASSERT_NO_FATAL_FAILURE(alCognome(t));
        t.invia("\x0fz");
        ASSERT_TRUE(t.aspetta(std::string(PROMPT_COGNOME) + "z")) << t.schermo();
        EXPECT_EQ(t.schermo().find("bianchi"), std::string::npos) << t.schermo();
    }
}

}  // namespace test_tasti_utente
