// The two entry routines: what they accept, what they refuse, what they show.
#include <gtest/gtest.h>

#include "entrata.h"
#include "in_memoria.h"

namespace test_entrata {

namespace {

// Compared byte for byte with what readString writes, so the spelling, the spaces and the newline
// must match its text exactly.
const std::string LUNGHEZZA = " Dimenisone non consentita. Ripeti!!\n";
const std::string CARATTERI = " Ci sono caratteri non consentiti.Ripeti!!\n";

// One line given to readString with a 30-byte field, and what must come of it. The strings are
// std::string because some cases hold a NUL byte, which a plain C string would end at.
struct Riga {
    const char* nome;
    std::string battuto;   // the line as typed, without its end
    std::string messaggi;  // what the routine writes after the prompt
    std::string salvato;   // what it stores ("ok" when the line was refused)
};
// GoogleTest finds this by overload and prints the case's name in failure messages instead of the
// raw bytes of the struct.
void PrintTo(const Riga& r, std::ostream* os) { *os << r.nome; }

class ReadString : public ::testing::TestWithParam<Riga> {};

// A refused line is followed by "ok", which the routine must then take
// without showing its prompt again.
TEST_P(ReadString, JudgesEachLine) {
    const Riga& r = GetParam();
    char campo[30];
    // For an accepted line "ok" is simply left unread; for a refused one it is the second try, so
    // finding "ok" in the field proves the first line was dropped whole.
    std::string uscita = conIngresso(r.battuto + "\nok\n", [&] { readString("P: ", campo, 30); });
    EXPECT_EQ(uscita, "P: " + r.messaggi);
    EXPECT_EQ(std::string(campo), r.salvato);
}

// The table fixes the rules by their edges: 29 letters pass and 30 do not, an empty line counts as
// a wrong length, and a line both too long and badly spelled gets the length message alone.
// Several bad characters still give one message. Strings with an embedded NUL are built with an
// explicit length of 6, or they would be cut at the NUL.
INSTANTIATE_TEST_SUITE_P(
    Righe, ReadString,
    ::testing::Values(
        Riga{"plain", "rossi", "", "rossi"}, Riga{"capitals_lowered", "De ROSSI", "", "de rossi"},
        Riga{"apostrophe_and_space", "D'Amico Verdi", "", "d'amico verdi"},
        Riga{"only_spaces", "   ", "", "   "},
        Riga{"spaces_kept_at_ends", " rossi ", "", " rossi "},
        Riga{"twenty_nine", std::string(29, 'Z'), "", std::string(29, 'z')},
        Riga{"thirty", std::string(30, 'a'), LUNGHEZZA, "ok"}, Riga{"empty", "", LUNGHEZZA, "ok"},
        Riga{"digit", "rossi2", CARATTERI, "ok"}, Riga{"hyphen", "rossi-verdi", CARATTERI, "ok"},
        Riga{"full_stop", "g.rossi", CARATTERI, "ok"}, Riga{"tab", "ro\tssi", CARATTERI, "ok"},
        Riga{"accented", "perch\xc3\xa8", CARATTERI, "ok"},
        Riga{"latin1_letter", "caf\xe9", CARATTERI, "ok"},
        Riga{"nul_byte", std::string("ro\0ssi", 6), CARATTERI, "ok"},
        Riga{"nul_at_start", std::string("\0rossi", 6), CARATTERI, "ok"},
        Riga{"carriage_return", "rossi\r", CARATTERI, "ok"},
        Riga{"escape", "ros\x1b[Asi", CARATTERI, "ok"},
        Riga{"many_bad_one_message", "1.2-3\t4", CARATTERI, "ok"},
        Riga{"too_long_and_bad_gets_length_only", std::string(40, '1'), LUNGHEZZA, "ok"},
        Riga{"longer_than_buffer", std::string(5000, 'a'), LUNGHEZZA, "ok"}),
    [](const ::testing::TestParamInfo<Riga>& i) { return i.param.nome; });

// The size includes the terminator, so the longest name is dim - 1: with dim 10, nine letters are
// stored, while ten are refused and "k" is taken instead.
TEST(ReadStringSizes, FieldSizeSetsTheLongestName) {
    struct Caso {
        unsigned dim;
        std::size_t lunghezza;
        bool accettata;
    };
    for (Caso c : {Caso{2, 1, true}, Caso{2, 2, false}, Caso{99, 98, true}, Caso{99, 99, false},
                   Caso{99, 100, false}, Caso{10, 9, true}, Caso{10, 10, false}}) {
        SCOPED_TRACE("dim " + std::to_string(c.dim) + ", length " + std::to_string(c.lunghezza));
        // As large as the largest dim in the table; a case with a bigger dim needs a bigger array.
        char campo[99];
        // The second try is a single letter because it must fit even the smallest field, dim 2.
        std::string uscita = conIngresso(std::string(c.lunghezza, 'q') + "\nk\n",
                                         [&] { readString("", campo, c.dim); });
        EXPECT_EQ(uscita, c.accettata ? "" : LUNGHEZZA);
        EXPECT_EQ(std::string(campo), c.accettata ? std::string(c.lunghezza, 'q') : "k");
    }
}

TEST(ReadStringLines, RefusedLinesAreAskedAgainWithoutPrompt) {
    char campo[30];
    // Three refusals in a row, for an empty line, a digit and 31 letters, so the messages must
    // come in that order after a single prompt.
    std::string uscita = conIngresso("\n1\n" + std::string(31, 'x') + "\nbianchi\n",
                                     [&] { readString("P: ", campo, 30); });
    EXPECT_EQ(uscita, "P: " + LUNGHEZZA + CARATTERI + LUNGHEZZA);
    EXPECT_STREQ(campo, "bianchi");
}

TEST(ReadStringLines, NothingOfALongLineLeaksIntoTheNext) {
    char primo[30];
    char secondo[30];
    // The refused line must be consumed up to its newline. Were it read in pieces, the remaining
    // letters would be judged as further lines, giving more messages or a wrong first name.
    std::string uscita = conIngresso(std::string(300000, 'y') + "\nuno\ndue\n", [&] {
        readString("A: ", primo, 30);
        readString("B: ", secondo, 30);
    });
    EXPECT_EQ(uscita, "A: " + LUNGHEZZA + "B: ");
    EXPECT_STREQ(primo, "uno");
    EXPECT_STREQ(secondo, "due");
}

// One entry typed at readInt. The echo is checked apart from the value, since ignored keys leave
// no trace and an erased one writes "\b \b".
struct Numero {
    const char* nome;
    std::string tasti;  // keys typed, then Enter
    std::string mostrato;
    // When true, risultato is not looked at and the 0 in the table is only a filler.
    bool rifiutato;
    int risultato;  // when accepted
};
void PrintTo(const Numero& n, std::ostream* os) { *os << n.nome; }

class ReadInt : public ::testing::TestWithParam<Numero> {};

// A refused entry is followed by "1", which must then be taken without a prompt.
TEST_P(ReadInt, BuildsTheNumberKeyByKey) {
    const Numero& n = GetParam();
    int risultato = 0;
    std::string uscita = conIngresso(n.tasti + "\n1\n", [&] { risultato = readInt("N: "); });
    if (n.rifiutato) {
        // The refused digits stay on their row, then come the bell and the message, and the
        // retry's "1" is echoed with no second "N: ".
        EXPECT_EQ(uscita, "N: " + n.mostrato + "\n\a Numero non consentito. Ripeti!!\n1\n");
        EXPECT_EQ(risultato, 1);
    } else {
        EXPECT_EQ(uscita, "N: " + n.mostrato + "\n");
        EXPECT_EQ(risultato, n.risultato);
    }
}

// 2147483646 is the largest value taken, and with a minus nine digits pass while ten are refused.
// Echo stops at twelve characters. In "12\b3" the 2 is erased before the 3 arrives, leaving 13; in
// "-\b-5" the erased minus leaves the entry empty, so a new minus is accepted.
INSTANTIATE_TEST_SUITE_P(
    Tasti, ReadInt,
    ::testing::Values(
        Numero{"ten_digits_too_large", "9999999999", "9999999999", true, 0},
        Numero{"largest", "2147483646", "2147483646", false, 2147483646},
        Numero{"int_max_refused", "2147483647", "2147483647", true, 0},
        Numero{"negative", "-42", "-42", false, -42}, Numero{"empty_is_zero", "", "0", false, 0},
        Numero{"lone_minus_is_zero", "-", "-", false, 0},
        Numero{"leading_zeros", "00012", "00012", false, 12},
        Numero{"eleven_digits", "12345678901", "12345678901", true, 0},
        Numero{"letters_ignored", "a1b2", "12", false, 12},
        Numero{"minus_only_first", "1-2", "12", false, 12},
        Numero{"nine_digit_negative", "-999999999", "-999999999", false, -999999999},
        Numero{"minus_and_ten_digits", "-1234567890", "-1234567890", true, 0},
        Numero{"twelve_shown_thirteenth_ignored", "1234567890123", "123456789012", true, 0},
        Numero{"twelve_digit_negative_never_wraps", "-99999999999", "-99999999999", true, 0},
        Numero{"backspace_erases", "12\b3", "12\b \b3", false, 13},
        Numero{"backspace_on_empty_writes_nothing", "\b\b7", "7", false, 7},
        Numero{"minus_again_after_backspace", "-\b-5", "-\b \b-5", false, -5},
        Numero{"delete_byte_is_backspace", "45\x7f", "45\b \b", false, 4},
        Numero{"signs_and_spaces_ignored", "+1 .2,", "12", false, 12},
        Numero{"bytes_above_127_ignored", "\xe0H3\xff", "3", false, 3}),
    [](const ::testing::TestParamInfo<Numero>& i) { return i.param.nome; });

// If readInt left the newline behind, readString would see an empty line and write the length
// message before taking "anna"; the exact output rules that out.
TEST(ReadIntEntries, EnterEndsTheEntryAndIsNoEmptyLineForTheNextRead) {
    int numero = 0;
    char nome[30];
    std::string uscita = conIngresso("12\nanna\n", [&] {
        numero = readInt("N: ");
        readString("S: ", nome, 30);
    });
    EXPECT_EQ(uscita, "N: 12\nS: ");
    EXPECT_EQ(numero, 12);
    EXPECT_STREQ(nome, "anna");
}

}  // namespace

}  // namespace test_entrata
