// The Windows program, cross-compiled with MinGW-w64, run under Wine at a
// pseudo-terminal. Wine's console draws the screen its own way, so this
// checks what the screen shows, not the bytes that made it.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <cstdlib>
#include <string>

#include "pty.h"

namespace {

constexpr int ATTESA_MS = 20000;  // Wine is slow to start

class Windows : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (std::string(WINE).empty()) return;
        setenv("WINEDEBUG", "-all", 1);
        // Nothing in the user's home from wineboot's menu builder.
        setenv("WINEDLLOVERRIDES", "winemenubuilder.exe=d", 1);
        setenv("WINEPREFIX", WINEPREFIX, 1);
        // A fresh prefix is made once, before the first run is timed.
        std::string prepara = std::string(WINE) + " wineboot --init >/dev/null 2>&1";
        if (std::system(prepara.c_str()) != 0) std::fprintf(stderr, "wineboot failed\n");
    }

    static void TearDownTestSuite() {
        // Wine's server would linger for a while and hold on to our output,
        // and its socket directory would stay in /tmp.
        if (!std::string(WINE).empty()) {
            std::string ferma = std::string("bash ") + FERMA_WINE + " " + WINE + " " + WINEPREFIX;
            if (std::system(ferma.c_str()) != 0) std::fprintf(stderr, "stopping Wine failed\n");
        }
    }

    void SetUp() override {
        if (std::string(WINE).empty()) {
            GTEST_SKIP() << "Wine is not installed (Debian package wine64): the Windows "
                            "program was built but not run";
        }
    }
};

void passo(Terminale& t, const std::string& tasti, const std::string& attesa) {
    t.invia(tasti);
    ASSERT_TRUE(t.aspetta(attesa, ATTESA_MS))
        << "waiting for \"" << attesa << "\"" << cornice(t.schermo());
}

TEST_F(Windows, AddListSearchDeleteAndLeave) {
    Terminale t({WINE, RUBRICA_EXE}, 30, 100);
    ASSERT_TRUE(t.aspetta("digita la scelta :", ATTESA_MS)) << cornice(t.schermo());
    std::string s = t.schermo();
    EXPECT_NE(s.find("Quorvelin1.0    Marbecco"), std::string::npos) << cornice(s);
    EXPECT_NE(s.find("GESTIONE DI UNA RUBRICA TELEFONICA"), std::string::npos);
    EXPECT_NE(s.find("contatti presenti : 0   spazio disponibile : 1000"), std::string::npos);
    EXPECT_NE(s.find("( e ) esci"), std::string::npos);

    passo(t, "a", "aggiungi cognome :");
    passo(t, "De Rossi\r", "aggiungi nome :");
    passo(t, "Mario\r", "inserisci numero telefonico :");
    passo(t, "x12\b5\r", "Contatto aggiunto!!!");
    passo(t, "k", "contatti presenti : 1   spazio disponibile : 999");

    passo(t, "v", "Premere un tasto per continuare . . .");
    s = t.schermo();
    EXPECT_NE(s.find("Cognome : de rossi\n        Nome : mario\n        Cellulare : 15"),
              std::string::npos)
        << cornice(s);
    passo(t, "k", "digita la scelta :");

    passo(t, "c", "Inserisci il cognome del contatto :");
    passo(t, "DE ROSSI\r", "Cellulare : 15");
    passo(t, "k", "Contatti trovati : 1");
    passo(t, "k", "digita la scelta :");

    passo(t, "d", "da eliminare :");
    passo(t, "de rossi\r", "Cancellare questa contatto (s / n) ?");
    passo(t, "s", "Contatto eliminato!!");
    passo(t, "k", "contatti presenti : 0   spazio disponibile : 1000");

    t.invia("e");
    int stato = t.fine(ATTESA_MS);
    ASSERT_TRUE(WIFEXITED(stato)) << "status " << stato;
    EXPECT_EQ(WEXITSTATUS(stato), 1);
}

}  // namespace
