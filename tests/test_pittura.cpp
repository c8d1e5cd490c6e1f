// Which terminals need the window painted with spaces after a clear.
#include <gtest/gtest.h>

#include <pty.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "pittura.h"

namespace test_pittura {

// Checks the choice to paint and then the bytes that come of it. The table shows that
// cancellaSenzaColori needs both a screen name in TERM and the flag for being inside GNU screen,
// and that a name ending in -bce rules painting out. The second test hands pulisciEPittura a
// pseudoterminal of known size and checks the string it returns from end to end.
TEST(Pittura, OnlyGnuScreenWithoutBceIsPaintedWithSpaces) {
    struct Caso {
        const char* term;
        bool dentroScreen;
        bool atteso;
    };
    const Caso casi[] = {
        {"screen", true, true},
        {"screen.xterm-256color", true, true},
        {"screen-256color", true, true},
        {"screen-bce", true, false},  // screen with "defbce on"
        {"screen-256color-bce", true, false},
        {"screen", false, false},        // tmux set to call itself screen
        {"tmux-256color", true, false},  // tmux run inside GNU screen
        {"xterm-256color", true, false},
        {"xterm-256color", false, false},
        {nullptr, true, false},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.term == nullptr ? "(no TERM)" : c.term);
        EXPECT_EQ(cancellaSenzaColori(c.term, c.dentroScreen), c.atteso);
    }
}

TEST(Pittura, InGnuScreenEveryCellOfTheWindowIsPaintedOnce) {
    setenv("TERM", "screen", 1);
    setenv("STY", "1234.prova", 1);
    winsize dimensione{};
    dimensione.ws_row = 7;
    dimensione.ws_col = 13;
    int master, slave;
    ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, &dimensione), 0);
    std::string pulizia = pulisciEPittura(slave);
    close(master);
    close(slave);
    const std::string inizio = "\x1b[H\x1b[2J", fine = "\x1b[H";
    // Once this holds the string has at least seven bytes, so the subtraction in the next check
    // cannot wrap below zero.
    ASSERT_EQ(pulizia.substr(0, inizio.size()), inizio);
    ASSERT_EQ(pulizia.substr(pulizia.size() - fine.size()), fine);
    // Between the two must be 7 * 13 = 91 spaces, with no line break or cursor move among them.
    EXPECT_EQ(pulizia.substr(inizio.size(), pulizia.size() - inizio.size() - fine.size()),
              std::string(std::size_t{7} * 13, ' '));
}

}  // namespace test_pittura
