// The keymaps: each key, as a terminal spells it and as the Windows console
// gives it, runs its command; and the key tables of the README and the
// manual say exactly what the editing keymap binds.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "decodifica_tasti.h"
#include "mappe.h"
#include "tasti_console.h"
#include "tasti_terminale.h"

namespace test_mappe {

namespace {

std::vector<Pressione> presse(const std::string& byte) {
    DecodificaTasti d;
    std::vector<Pressione> tutte;
    Pressione p;
    for (unsigned char b : byte) {
        d.aggiungi(b);
        while (d.prossima(p))
            tutte.push_back(p);
    }
    d.scaduto();
    while (d.prossima(p))
        tutte.push_back(p);
    return tutte;
}

// The terminal's editing characters as stty sets them by default.
TastiUtente tastiDiStty() {
    TastiUtente t;
    t.cancella = 127;
    t.cancellaRiga = 21;
    t.cancellaParola = 23;
    t.fineFile = 4;
    return t;
}

// What a line's keys run, as the editor looks them up: the terminal's
// characters first, then the keymap, keys of a sequence together.
std::string comandoDi(const std::string& byte, bool lineaVuota = false) {
    std::vector<Pressione> tutte = presse(byte);
    if (tutte.empty()) return "(no press)";
    if (tutte.size() == 1) {
        Comando t = comandoDelTerminale(tutte[0], tastiDiStty(), lineaVuota);
        if (t != Comando::Nessuno) return nomeComando(t);
    }
    std::vector<Chiave> chiavi;
    chiavi.reserve(tutte.size());
    for (const Pressione& p : tutte)
        chiavi.push_back(chiaveDi(p));
    const Azione* a = nullptr;
    if (mappaEmacs().cerca(chiavi.data(), chiavi.size(), a) != MappaTasti::Esito::Trovato)
        return "(unbound)";
    return nomeComando(a->comando);
}

// xterm's bytes for a key named as the README names it ("Ctrl-Left",
// "Alt-B", "F7", "Ctrl-X Ctrl-U").
std::string byteDi(const std::string& nome) {
    std::istringstream parti(nome);
    std::string uno, tutto;
    while (parti >> uno) {
        bool ctrl = false, alt = false;
        for (;;) {
            if (uno.rfind("Ctrl-", 0) == 0 && uno.size() > 5) {
                ctrl = true;
                uno = uno.substr(5);
            } else if (uno.rfind("Alt-", 0) == 0 && uno.size() > 4) {
                alt = true;
                uno = uno.substr(4);
            } else {
                break;
            }
        }
        int m = 1 + (alt ? 2 : 0) + (ctrl ? 4 : 0);
        std::string mod = m > 1 ? ";" + std::to_string(m) : "";
        const std::map<std::string, std::string> lettere = {
            {"Up", "A"}, {"Down", "B"}, {"Right", "C"}, {"Left", "D"}, {"Home", "H"}, {"End", "F"}};
        const std::map<std::string, std::string> numeri = {
            {"Insert", "2"}, {"Delete", "3"}, {"PgUp", "5"}, {"PgDn", "6"}, {"F5", "15"},
            {"F6", "17"},    {"F7", "18"},    {"F8", "19"},  {"F9", "20"},  {"F10", "21"}};
        const std::map<std::string, std::string> ss3 = {
            {"F1", "P"}, {"F2", "Q"}, {"F3", "R"}, {"F4", "S"}};
        const std::map<std::string, std::string> semplici = {
            {"Enter", "\r"}, {"Tab", "\t"}, {"Esc", "\x1b"}, {"Backspace", "\x7f"}};
        if (lettere.count(uno) != 0) {
            tutto += mod.empty() ? "\x1b[" + lettere.at(uno) : "\x1b[1" + mod + lettere.at(uno);
        } else if (numeri.count(uno) != 0) {
            tutto += "\x1b[" + numeri.at(uno) + mod + "~";
        } else if (ss3.count(uno) != 0) {
            tutto += mod.empty() ? "\x1bO" + ss3.at(uno) : "\x1b[1" + mod + ss3.at(uno);
        } else if (semplici.count(uno) != 0) {
            tutto += (alt ? "\x1b" : "") + semplici.at(uno);
        } else if (uno.size() == 1) {
            char c = uno[0];
            if (ctrl) c = static_cast<char>(c == '_' ? 0x1f : (c & 0x1f));
            if (alt) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            tutto += (alt ? "\x1b" : "") + std::string(1, c);
        } else {
            return tutto;  // the words after the keys ("on an empty line")
        }
    }
    return tutto;
}

std::vector<std::string> dividi(const std::string& testo, const std::string& fra) {
    std::vector<std::string> pezzi;
    std::size_t da = 0;
    for (;;) {
        std::size_t a = testo.find(fra, da);
        pezzi.push_back(testo.substr(da, a == std::string::npos ? std::string::npos : a - da));
        if (a == std::string::npos) return pezzi;
        da = a + fra.size();
    }
}

// One row of a key table: "Up, Down (Ctrl-P, Ctrl-N)" and its commands.
// Each group of keys (the list, then what stands in brackets) takes the
// commands in order, or all of them the one command.
struct Riga {
    std::string tasti;
    std::vector<std::string> comandi;
};

void controllaRiga(const Riga& r, std::set<std::string>& elencati) {
    SCOPED_TRACE(r.tasti);
    std::vector<std::string> gruppi;
    std::size_t aperta = r.tasti.find(" (");
    gruppi.push_back(r.tasti.substr(0, aperta));
    if (aperta != std::string::npos) {
        std::size_t chiusa = r.tasti.find(')', aperta);
        gruppi.push_back(r.tasti.substr(aperta + 2, chiusa - aperta - 2));
    }
    for (const std::string& g : gruppi) {
        std::vector<std::string> nomi = dividi(g, ", ");
        ASSERT_TRUE(nomi.size() == r.comandi.size() || r.comandi.size() == 1)
            << "keys and commands do not pair";
        for (std::size_t i = 0; i < nomi.size(); ++i) {
            std::string atteso = r.comandi[r.comandi.size() == 1 ? 0 : i];
            std::string byte = byteDi(nomi[i]);
            ASSERT_FALSE(byte.empty()) << nomi[i];
            EXPECT_EQ(comandoDi(byte, atteso == "end-of-file"), atteso) << nomi[i];
            elencati.insert(byte);
        }
    }
}

// Every binding of the editing keymap, and the terminal's characters, is
// among the keys the table lists.
void controllaTutti(const std::set<std::string>& elencati) {
    std::set<std::vector<Chiave>> visti;
    for (const std::string& byte : elencati) {
        std::vector<Chiave> chiavi;
        for (const Pressione& p : presse(byte))
            chiavi.push_back(chiaveDi(p));
        visti.insert(chiavi);
    }
    for (const MappaTasti::Voce& v : mappaEmacs().voci()) {
        EXPECT_EQ(visti.count(v.sequenza), 1U)
            << "the key bound to " << nomeComando(v.azione.comando) << " is not listed";
    }
}

std::string leggi(const std::string& percorso) {
    std::ifstream f(percorso);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

std::vector<std::string> nomiTraApici(const std::string& testo) {
    std::vector<std::string> nomi;
    for (std::size_t a = testo.find('`'); a != std::string::npos; a = testo.find('`', a)) {
        std::size_t b = testo.find('`', a + 1);
        nomi.push_back(testo.substr(a + 1, b - a - 1));
        a = b + 1;
    }
    return nomi;
}

// The README's table of the editing keys, its rows with a command column.
std::vector<Riga> righeDelReadme() {
    std::string testo = leggi(RUBRICA_SORGENTE "/README.md");
    std::size_t da = testo.find("| Key | What it does | Command |");
    std::vector<Riga> righe;
    if (da == std::string::npos) return righe;
    std::istringstream r(testo.substr(da));
    std::string riga;
    std::getline(r, riga);
    std::getline(r, riga);  // |---|
    while (std::getline(r, riga) && riga.rfind("| ", 0) == 0) {
        std::vector<std::string> colonne = dividi(riga.substr(2, riga.size() - 4), " | ");
        righe.push_back(Riga{colonne.front(), nomiTraApici(colonne.back())});
    }
    return righe;
}

// groff's arguments, quoted or not, joined as .B and .BR print them.
std::string argomenti(const std::string& riga) {
    std::string testo, uscita;
    std::size_t spazio = riga.find(' ');
    testo = spazio == std::string::npos ? "" : riga.substr(spazio + 1);
    bool virgolette = false;
    for (char c : testo) {
        if (c == '"') {
            virgolette = !virgolette;
        } else if (c != ' ' || virgolette) {
            uscita += c;
        }
    }
    std::string pulito;
    for (std::size_t i = 0; i < uscita.size(); ++i) {
        if (uscita[i] == '\\' && i + 1 < uscita.size() && uscita[i + 1] == '-') continue;
        pulito += uscita[i];
    }
    return pulito;
}

// The manual's items in EDITING A NAME: the tag after .TP, the commands in
// the .RI [ ... ] line.
std::vector<Riga> righeDelManuale() {
    std::string testo = leggi(RUBRICA_SORGENTE "/man/rubrica.1");
    std::size_t da = testo.find(".SH EDITING A NAME");
    std::size_t a = testo.find(".SH", da + 1);
    std::istringstream r(testo.substr(da, a - da));
    std::vector<Riga> righe;
    std::string riga;
    bool etichetta = false;
    while (std::getline(r, riga)) {
        if (riga == ".TP") {
            etichetta = true;
        } else if (etichetta) {
            righe.push_back(Riga{argomenti(riga), {}});
            etichetta = false;
        } else if (riga.rfind(".RI [ ", 0) == 0 && !righe.empty()) {
            std::string nomi = argomenti(riga);
            righe.back().comandi = dividi(nomi.substr(1, nomi.size() - 2), ", ");
        }
    }
    return righe;
}

}  // namespace

TEST(Mappe, TheReadmesKeyTableIsWhatTheKeymapBinds) {
    std::vector<Riga> righe = righeDelReadme();
    ASSERT_GT(righe.size(), 20U);
    std::set<std::string> elencati;
    for (const Riga& r : righe)
        controllaRiga(r, elencati);
    controllaTutti(elencati);
}

// vi's command keys: every key of one character that the README's vi table
// names is bound in command mode, and every such binding is named there.
TEST(Mappe, TheReadmesViTableIsWhatViCommandModeBinds) {
    std::string testo = leggi(RUBRICA_SORGENTE "/README.md");
    std::size_t da = testo.find("With `set editing-mode vi`");
    ASSERT_NE(da, std::string::npos);
    std::size_t tabella = testo.find("| Key | What it does |", da);
    std::size_t fine = testo.find("\n\n", tabella);
    std::set<char> nominati;
    for (const std::string& n : nomiTraApici(testo.substr(tabella, fine - tabella))) {
        std::string k = n == "\\|" ? "|" : n;
        if (k.size() == 1) nominati.insert(k[0]);
        if (k.size() == 2 && k[0] == k[1]) nominati.insert(k[0]);  // dd, cc, yy
    }
    ASSERT_GT(nominati.size(), 40U);
    std::set<char> legati;
    for (const MappaTasti::Voce& v : mappaViComandi().voci()) {
        Chiave k = v.sequenza[0];
        if (v.sequenza.size() == 1 && k.modifica == 0 && k.codice > ' ' && k.codice < 0x7f)
            legati.insert(static_cast<char>(k.codice));
    }
    // Digits are counts; 0 alone goes to the start.
    for (char c = '1'; c <= '9'; ++c)
        legati.erase(c);
    EXPECT_EQ(nominati, legati);
}

TEST(Mappe, TheManualsKeyListIsWhatTheKeymapBinds) {
    std::vector<Riga> righe = righeDelManuale();
    ASSERT_GT(righe.size(), 20U);
    std::set<std::string> elencati;
    for (const Riga& r : righe)
        controllaRiga(r, elencati);
    controllaTutti(elencati);
}

// The modifiers no binding names are let go, as readline and the console
// do: the same key from xterm's bytes, from rxvt's and from the console's
// key events runs the same command.
TEST(Mappe, AKeyWithModifiersNoBindingNamesRunsThePlainKeysCommand) {
    struct Caso {
        std::string byte;
        std::vector<EventoTasto> eventi;
        const char* comando;
    };
    auto evento = [](std::uint16_t vk, char16_t c = 0, std::uint32_t stato = 0) {
        EventoTasto e;
        e.virtuale = vk;
        e.carattere = c;
        e.controllo = stato;
        return e;
    };
    constexpr std::uint32_t CTRL = 0x08, ALT = 0x02, SHIFT = 0x10;
    const std::vector<Caso> casi = {
        {"\x1b[1;2D", {evento(0x25, 0, SHIFT)}, "backward-char"},
        {"\x1b[1;7D", {evento(0x25, 0, CTRL | ALT)}, "backward-word"},
        {"\x1b[1;7H", {evento(0x24, 0, CTRL | ALT)}, "backward-kill-line"},
        {"\x1b[1;3H", {evento(0x24, 0, ALT)}, "beginning-of-line"},
        {"\x1b[3;3~", {evento(0x2E, 0, ALT)}, "delete-char"},
        {"\x1b[18;7~", {evento(0x76, 0, CTRL | ALT)}, "console-clear-history"},
        {"\x1b[18;5~", {evento(0x76, 0, CTRL)}, "console-history-list"},
        {"\x1b[1;5A", {evento(0x26, 0, CTRL)}, "previous-history"},
        {"\x1b\x1b[C", {evento(0x27, 0, ALT)}, "console-forward-word"},
        {"\x1b"
         "B",
         {evento('B', u'B', ALT | SHIFT)},
         "backward-word"},
        {"\x1b\x7f", {evento(0x08, 0, ALT)}, "backward-kill-word"},
        {"\x01", {evento('A', 1, CTRL)}, "beginning-of-line"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(::testing::PrintToString(c.byte));
        EXPECT_EQ(comandoDi(c.byte), c.comando);
        TastiConsole t;
        for (const EventoTasto& e : c.eventi)
            t.aggiungi(e);
        Pressione p;
        ASSERT_TRUE(t.prossima(p));
        Chiave k = chiaveDi(p);
        EXPECT_STREQ(nomeComando(mappaEmacs().comando(k)), c.comando);
    }
}

TEST(Mappe, ASequenceIsAPrefixUntilItsLastKey) {
    MappaTasti m;
    ASSERT_TRUE(m.lega({ctrl('X'), ctrl('A'), tasto('b')}, Azione{Comando::Yank, ""}));
    Chiave tre[] = {ctrl('X'), ctrl('A'), tasto('b')};
    const Azione* a = nullptr;
    EXPECT_EQ(m.cerca(tre, 1, a), MappaTasti::Esito::Prefisso);
    EXPECT_EQ(m.cerca(tre, 2, a), MappaTasti::Esito::Prefisso);
    EXPECT_EQ(m.cerca(tre, 3, a), MappaTasti::Esito::Trovato);
    EXPECT_EQ(a->comando, Comando::Yank);
    Chiave altra[] = {ctrl('X'), ctrl('B')};
    EXPECT_EQ(m.cerca(altra, 2, a), MappaTasti::Esito::Nessuno);
    // Bound again, and taken away.
    ASSERT_TRUE(m.lega({ctrl('X'), ctrl('A'), tasto('b')}, Azione{Comando::Nessuno, "xy"}));
    EXPECT_EQ(m.cerca(tre, 3, a), MappaTasti::Esito::Trovato);
    EXPECT_EQ(a->macro, "xy");
    ASSERT_TRUE(m.lega({ctrl('X'), ctrl('A'), tasto('b')}, Azione{}));
    EXPECT_EQ(m.cerca(tre, 1, a), MappaTasti::Esito::Nessuno);
    EXPECT_FALSE(m.lega({}, Azione{Comando::Yank, ""}));
    EXPECT_FALSE(m.lega(std::vector<Chiave>(MappaTasti::TASTI_MASSIMI + 1, ctrl('X')),
                        Azione{Comando::Yank, ""}));
}

TEST(Mappe, EveryCommandHasItsNameBothWays) {
    for (int i = 1; i < static_cast<int>(Comando::Quanti); ++i) {
        auto c = static_cast<Comando>(i);
        EXPECT_EQ(comandoPerNome(nomeComando(c)), c) << nomeComando(c);
    }
    EXPECT_EQ(comandoPerNome("Backward-Kill-Word"), Comando::BackwardKillWord);
    EXPECT_EQ(comandoPerNome("no-such-command"), Comando::Nessuno);
    EXPECT_EQ(comandoPerNome("xackward-char"), Comando::Nessuno);
    EXPECT_EQ(comandoPerNome("backward-cha"), Comando::Nessuno);
    EXPECT_EQ(comandoPerNome("backward-charx"), Comando::Nessuno);
    EXPECT_EQ(comandoPerNome(""), Comando::Nessuno);
    EXPECT_STREQ(nomeComando(Comando::Quanti), "");  // the count, no command
}

}  // namespace test_mappe
