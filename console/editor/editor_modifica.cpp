// The changes every command makes through: the line changes once
// (Linea::cambia) and the display follows it (vista_riga.h).
#include <algorithm>

#include "editor_riga.h"
#include "grafemi.h"

void EditorRiga::cambia(std::size_t da, std::size_t quanti, const std::vector<Carattere>& nuovi,
                        std::size_t nuovoCursore, Linea::Passo passo) {
    int vecchiaFine = vista.fine(linea);
    scriviDa(linea.cambia(da, quanti, nuovi, nuovoCursore, passo), vecchiaFine);
}

void EditorRiga::sostituisci(const std::string& testo) {
    int vecchiaFine = vista.fine(linea);
    linea.sostituisci(testo, testo.size(), Linea::Passo::Nuovo);
    scriviDa(0, vecchiaFine);
}

// Deletes, and keeps it for Ctrl-Y; right after another kill, what it
// deletes joins what that one kept (after it going forward, before it going
// back), as readline joins them.
void EditorRiga::taglia(std::size_t da, std::size_t a) {
    if (a > da) {
        tagliato.aggiungi(linea.pezzo(da, a), ultimo == Seguito::Taglio, da == linea.cursore());
    }
    seguito = Seguito::Taglio;
    cambia(da, a - da, {}, da);
}

void EditorRiga::incolla() {
    const std::vector<Carattere>& tenuto = tagliato.contenuto();
    std::size_t posto = CAPIENZA - std::min(linea.lunghezza(), CAPIENZA);
    std::size_t entrano = std::min(posto, tenuto.size());
    linea.contaOltre(tenuto.size() - entrano);  // counted, as typing them would be
    if (entrano == 0) return;
    std::vector<Carattere> pezzo(tenuto.begin(),
                                 tenuto.begin() + static_cast<std::ptrdiff_t>(entrano));
    cambia(linea.cursore(), 0, pezzo, linea.cursore() + entrano);
}

void EditorRiga::digita(const Pressione& p) {
    const std::size_t cur = linea.cursore();
    const std::size_t lunghezza = linea.lunghezza();
    if (lunghezza >= CAPIENZA && !(sovrascrivi && cur < lunghezza)) {
        linea.contaOltre(1);  // counted for the length, neither kept nor shown
        return;
    }
    Carattere c{std::string(p.testo, static_cast<std::size_t>(p.byteTesto))};
    // What joins the character before it (an accent, a skin tone, a joiner
    // and what it joins, a flag's second half) completes that character
    // instead of typing over the next one.
    bool unisce = cur > 0 && grafemi(linea[cur - 1].byte + c.byte).size() == 1;
    cambia(cur, sovrascrivi && cur < lunghezza && !unisce ? 1 : 0, {c}, cur + 1,
           Linea::Passo::Digitato);
}

void EditorRiga::cancellaIndietro() {
    if (linea.eccedenza() > 0) {
        linea.togliOltre();
    } else if (linea.cursore() > 0) {
        cambia(linea.cursore() - 1, 1, {}, linea.cursore() - 1);
    }
}
