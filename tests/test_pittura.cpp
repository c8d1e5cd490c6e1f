// Which terminals need the window painted with spaces after a clear.
#include <gtest/gtest.h>

#include "pittura.h"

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
