// `make run` at a terminal, from a build directory of its own: leaving with
// "e" is success for make, any other end of the program is a failure. The
// folder is emptied first and kept after: the install test installs what
// was built there.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#include <cstdlib>
#include <string>

#include "aiuti_terminale.h"
#include "pty.h"

namespace {

TEST(MakeRun, LeavingWithESucceedsAndTheEndOfInputFails) {
    const std::string build = RUBRICA_BUILD_FRESCO;
    ASSERT_EQ(std::system(("rm -rf '" + build + "'").c_str()), 0);
    const std::vector<std::string> comando = {
        "make", "--no-print-directory", "-C", RUBRICA_SORGENTE, "run", "BUILD=" + build};
    {
        Terminale t(comando, 40, 100);
        // The first run builds the program: give it time.
        ASSERT_TRUE(t.aspetta(PROMPT_MENU, 120000)) << cornice(t.schermo());
        t.invia("e");
        int stato = t.fine(60000);
        ASSERT_TRUE(WIFEXITED(stato)) << stato;
        EXPECT_EQ(WEXITSTATUS(stato), 0);
        EXPECT_EQ(t.grezzo().find("Error"), std::string::npos) << t.grezzo();
        EXPECT_EQ(t.grezzo().find("tests/"), std::string::npos)  // no test was built
            << "make run built more than the program";
    }
    {
        Terminale t(comando, 40, 100);
        ASSERT_TRUE(t.aspetta(PROMPT_MENU, 60000)) << cornice(t.schermo());
        t.invia("a");
        ASSERT_TRUE(t.aspetta("aggiungi cognome :"));
        t.invia("\x04");  // the end of input: status 2
        int stato = t.fine(60000);
        ASSERT_TRUE(WIFEXITED(stato)) << stato;
        EXPECT_NE(WEXITSTATUS(stato), 0);
        EXPECT_NE(t.grezzo().find("Error 2"), std::string::npos) << t.grezzo();
    }
}

}  // namespace
