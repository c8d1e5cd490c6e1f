// The line being typed and its one edit primitive, with undo; the screen
// follows it in the editor (editor_schermo.cpp).
#include "linea.h"

#include <algorithm>

#include "grafemi.h"

// Closes an open group as well, without the check chiudiGruppo makes: the step it would compare
// with goes here.
void Linea::azzera() {
    riga.clear();
    cur = 0;
    oltre = 0;
    inGruppo = false;
    passi.azzera();
}

// Records no step, but typing that goes on from another place finds the cursor away from where its
// run stopped, and so starts a new step.
std::size_t Linea::sposta(std::size_t k) { return cur = std::min(k, riga.size()); }

// `da + quanti` must not pass the line's end. The order matters: the step is recorded from the old
// line, then the characters are replaced and cut again, and only then does undo see the result.
std::size_t Linea::cambia(std::size_t da, std::size_t quanti, const std::vector<Carattere>& nuovi,
                          std::size_t nuovoCursore, Passo passo) {
    if (inGruppo) passo = Passo::Nessuno;  // the group's step was recorded as it opened
    bool digitato = passo == Passo::Digitato;
    bool nuovoPasso = passo != Passo::Nessuno && passi.primaDi(riga, cur, digitato);
    std::string prima = da > 0 ? riga[da - 1].byte : std::string();
    riga.erase(riga.begin() + static_cast<std::ptrdiff_t>(da),
               riga.begin() + static_cast<std::ptrdiff_t>(da + quanti));
    riga.insert(riga.begin() + static_cast<std::ptrdiff_t>(da), nuovi.begin(), nuovi.end());
    // What meets at the change may now be one character (an accent typed
    // after its letter, a letter typed before a lone accent) or two: the
    // rest of the line is cut into clusters again, from the one before.
    std::size_t byteCursore = 0;
    // The cursor is kept in bytes because cutting again can change the number of characters: "e"
    // and a combining accent of two bytes, with the cursor at 2, give 3 bytes, then one character
    // and the cursor at 1.
    for (std::size_t i = 0; i < nuovoCursore && i < riga.size(); ++i)
        byteCursore += riga[i].byte.size();
    std::size_t da0 = da > 0 ? da - 1 : 0;
    std::string coda;
    for (std::size_t i = da0; i < riga.size(); ++i)
        coda += riga[i].byte;
    riga.resize(da0);
    std::vector<Carattere> ritagliati = inCaratteri(coda);
    riga.insert(riga.end(), ritagliati.begin(), ritagliati.end());
    // The cursor after the cluster its byte falls in.
    std::size_t byte = 0;
    cur = 0;
    while (cur < riga.size() && byte < byteCursore)
        byte += riga[cur++].byte.size();
    if (riga.empty()) oltre = 0;
    if (passo != Passo::Nessuno) passi.dopo(riga, cur, nuovoPasso, digitato);
    // An accent that joined the letter before it changed that letter too, so the answer is one
    // character earlier than `da`.
    bool primaUguale = da > 0 && riga.size() >= da && riga[da - 1].byte == prima;
    return primaUguale || da == 0 ? da : da0;
}

void Linea::sostituisci(const std::string& testo, std::size_t byteCursore, Passo passo) {
    std::vector<Carattere> nuovi = inCaratteri(testo, CAPIENZA);
    // Counts the clusters in the bytes before the cursor; one cut in half there still counts,
    // which leaves the cursor after it. The count is then held to what CAPIENZA let in.
    std::size_t caratteriPrima = grafemi(testo.substr(0, byteCursore)).size();
    oltre = 0;
    cambia(0, riga.size(), nuovi, std::min(nuovi.size(), caratteriPrima), passo);
}

// Goes through cambia with Passo::Nessuno, or undoing would itself become a step and the next undo
// would bring the change back.
bool Linea::annulla() {
    std::vector<Carattere> prima;
    std::size_t cursore = 0;
    if (!passi.indietro(prima, cursore)) return false;
    cambia(0, riga.size(), prima, std::min(cursore, prima.size()), Passo::Nessuno);
    return true;
}

void Linea::segnaPasso() { passi.primaDi(riga, cur, false); }

void Linea::dimenticaSeUguale() { passi.dimenticaSeUguale(riga); }

// Until the group closes, cambia records no steps, so this one stands for all of them. Opening
// again inside a group does nothing.
void Linea::apriGruppo() {
    if (inGruppo) return;
    segnaPasso();
    inGruppo = true;
}

void Linea::chiudiGruppo(bool tieniVuoto) {
    if (!inGruppo) return;
    inGruppo = false;
    if (!tieniVuoto) dimenticaSeUguale();
}

// What comes after `massimo` characters is dropped here and not added to `oltre`.
std::vector<Carattere> Linea::inCaratteri(const std::string& testo, std::size_t massimo) {
    std::vector<Carattere> caratteri;
    for (std::string& g : grafemi(testo)) {
        if (caratteri.size() == massimo) break;
        caratteri.push_back(Carattere{std::move(g)});
    }
    return caratteri;
}

std::string Linea::testo() const {
    std::string t;
    for (const Carattere& c : riga)
        t += c.byte;
    return t;
}

std::size_t Linea::byteAlCursore() const {
    std::size_t n = 0;
    for (std::size_t i = 0; i < cur; ++i)
        n += riga[i].byte.size();
    return n;
}

std::string Linea::primaDelCursore() const { return testo().substr(0, byteAlCursore()); }

bool Linea::diParola(std::size_t i) const {
    const std::string& c = riga[i].byte;
    int quanti = 1;
    return c == "'" || letteraUnicode(codiceIn(c.data(), c.size(), quanti));
}

// Goes back over what is not a word, then over the word: from the end of "git add, " it passes the
// blank and the comma and lands on 4, the "a". With no word before, it gives 0.
std::size_t Linea::parolaPrima() const {
    std::size_t k = cur;
    while (k > 0 && !diParola(k - 1))
        --k;
    while (k > 0 && diParola(k - 1))
        --k;
    return k;
}

std::size_t Linea::parolaDopo() const {
    std::size_t k = cur;
    while (k < riga.size() && !diParola(k))
        ++k;
    while (k < riga.size() && diParola(k))
        ++k;
    return k;
}

// The same two runs as parolaDopo in the other order: from the start of "ls -la" this gives 4,
// where parolaDopo gives 2.
std::size_t Linea::inizioParolaDopo() const {
    std::size_t k = cur;
    while (k < riga.size() && diParola(k))
        ++k;
    while (k < riga.size() && !diParola(k))
        ++k;
    return k;
}
