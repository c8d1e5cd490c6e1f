// Completion's choices and its listing: which words match, their common
// start, and the columns that fit a window.
#include <gtest/gtest.h>

#include <cctype>

#include <string>
#include <vector>

#include "completamento.h"

namespace test_elenco_completamento {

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

// Rossi and ROSSINI share five letters whatever their case: r completes them.
static std::string inMinuscoloAscii(std::string s) {
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

TEST(Completa, WhatCandidatesShareIsFoundWhateverTheirCase) {
    Completamento esito = completa("r", {"Rossi", "ROSSINI"});
    ASSERT_EQ(esito.candidati.size(), 2U);
    EXPECT_EQ(esito.comune.size(), 5U) << esito.comune;
    EXPECT_EQ(inMinuscoloAscii(esito.comune), "rossi");
}

TEST(Completa, ColumnsFitTheWindowAndALastRowCountsTheRest) {
    const std::vector<std::string> cinque = {"aa", "bb", "cc", "dd", "ee"};
    // Four wide columns: 2 characters and 2 spaces each, sorted down.
    EXPECT_EQ(elencoInColonne(cinque, 14, 10), "aa  cc  ee\nbb  dd\n");
    EXPECT_EQ(elencoInColonne(cinque, 80, 10), "aa  bb  cc  dd  ee\n");
    EXPECT_EQ(elencoInColonne(cinque, 2, 10), "aa\nbb\ncc\ndd\nee\n");
    // Three rows at most: two of names and one that says how many more.
    EXPECT_EQ(elencoInColonne(cinque, 2, 3), "aa\nbb\n... altri 3\n");
    // A name wider than the window takes two rows: one fits in three.
    EXPECT_EQ(elencoInColonne({"abcdef", "ghijkl"}, 4, 3), "abcdef\n... altri 1\n");
}

// Whatever the window, what is listed and what is counted make every
// candidate, and the listing takes no more rows than it was given.
TEST(Completa, EveryCandidateIsShownOrCountedAtAnySize) {
    std::vector<std::string> parole;
    parole.reserve(41);
    for (int i = 0; i < 40; ++i)
        parole.push_back("pa" + std::string(static_cast<std::size_t>(i % 7) + 1, 'x') +
                         std::to_string(i));
    parole.push_back("pa" + std::string(27, 'z'));
    for (int colonne : {1, 5, 17, 30, 40, 80, 300}) {
        for (int righe : {1, 2, 3, 5, 8, 11, 60}) {
            std::string elenco = elencoInColonne(parole, colonne, righe);
            std::size_t mostrati = 0;
            int righeSchermo = 0;
            std::size_t altri = 0;
            std::size_t da = 0;
            while (da < elenco.size()) {
                std::size_t fine = elenco.find('\n', da);
                std::string riga = elenco.substr(da, fine - da);
                da = fine + 1;
                righeSchermo +=
                    std::max<int>(1, (static_cast<int>(riga.size()) + colonne - 1) / colonne);
                if (riga.rfind("... altri ", 0) == 0) {
                    altri = std::stoul(riga.substr(10));
                    continue;
                }
                for (std::size_t i = 0; i < riga.size();) {
                    if (riga[i] == ' ') {
                        ++i;
                        continue;
                    }
                    ++mostrati;
                    while (i < riga.size() && riga[i] != ' ')
                        ++i;
                }
            }
            EXPECT_EQ(mostrati + altri, parole.size()) << colonne << "x" << righe << "\n" << elenco;
            // (The count's own row may wrap in a window narrower than it.)
            if (colonne >= 12) {
                EXPECT_LE(righeSchermo, std::max(righe, 2)) << colonne << "x" << righe << "\n"
                                                            << elenco;
            }
        }
    }
}

}  // namespace test_elenco_completamento
