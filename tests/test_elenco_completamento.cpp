// Completion's choices and its listing: which words match, their common
// start, and the columns that fit a window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "completamento.h"

TEST(Completa, CandidatesIgnoreCaseAndShareTheirLongestStart) {
    struct Caso {
        const char* inizio;
        std::vector<std::string> candidati;
        const char* comune;
    };
    const std::vector<std::string> parole = {"rossi",    "bertoli", "bertini",
                                             "de rossi", "bertoli", "verdi"};
    const Caso casi[] = {
        {"BER", {"bertini", "bertoli"}, "bert"},
        {"berto", {"bertoli"}, "bertoli"},
        {"", {"bertini", "bertoli", "de rossi", "rossi", "verdi"}, ""},
        {"de r", {"de rossi"}, "de rossi"},
        {"x", {}, ""},
        {"rossix", {}, ""},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.inizio);
        Completamento esito = completa(c.inizio, parole);
        EXPECT_EQ(esito.candidati, c.candidati);
        EXPECT_EQ(esito.comune, c.comune);
    }
}

TEST(Completa, ColumnsFitTheWindowAndALastRowCountsTheRest) {
    const std::vector<std::string> cinque = {"aa", "bb", "cc", "dd", "ee"};
    // Four wide columns: 2 characters and 2 spaces each, sorted down.
    EXPECT_EQ(elencoInColonne(cinque, 14, 10), "aa  cc  ee\nbb  dd\n");
    EXPECT_EQ(elencoInColonne(cinque, 80, 10), "aa  bb  cc  dd  ee\n");
    EXPECT_EQ(elencoInColonne(cinque, 2, 10), "aa\nbb\ncc\ndd\nee\n");
    // Three rows at most: two of names and one that says how many more.
    EXPECT_EQ(elencoInColonne(cinque, 2, 3), "aa\nbb\n... altri 3\n");
}
