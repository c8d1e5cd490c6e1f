// The line being typed, apart from any screen: its characters (grapheme
// clusters, what a user sees as one character), the cursor, the characters
// typed past what it holds, and the one way it changes, which records the
// steps of undo (passi_annulla.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "passi_annulla.h"
#include "taglio.h"

class Linea {
public:
    // The characters held and shown; more are counted, not kept.
    static constexpr std::size_t CAPIENZA = 4096;

    // How a change counts for undo: a step of its own, a typed character
    // (a run of them is one step), or none (undo's own changes, the lines a
    // search shows).
    enum class Passo { Nuovo, Digitato, Nessuno };

    // Empty, the cursor at the start, nothing to undo.
    void azzera();

    std::size_t lunghezza() const { return riga.size(); }
    const Carattere& operator[](std::size_t i) const { return riga[i]; }
    std::size_t cursore() const { return cur; }
    // Characters `da` up to `a`, not included.
    std::vector<Carattere> pezzo(std::size_t da, std::size_t a) const {
        return {riga.begin() + static_cast<std::ptrdiff_t>(da),
                riga.begin() + static_cast<std::ptrdiff_t>(a)};
    }
    // The cursor to character `k` (the end at most); where it now is.
    std::size_t sposta(std::size_t k);

    // Characters typed past CAPIENZA: counted for the line's length,
    // neither kept nor shown.
    std::size_t eccedenza() const { return oltre; }
    void contaOltre(std::size_t quanti) { oltre += quanti; }
    void togliOltre() { --oltre; }
    void azzeraOltre() { oltre = 0; }
    // Nothing typed, not even past CAPIENZA.
    bool vuota() const { return riga.empty() && oltre == 0; }

    // The one way the line changes: `quanti` characters from `da` replaced
    // by `nuovi`, the cursor then at `nuovoCursore`. What meets at the
    // change is cut into characters again (an accent typed after its
    // letter joins it). Returns the first character whose text may differ.
    std::size_t cambia(std::size_t da, std::size_t quanti, const std::vector<Carattere>& nuovi,
                       std::size_t nuovoCursore, Passo passo = Passo::Nuovo);
    // The whole line replaced by `testo` (CAPIENZA characters at most), the
    // cursor after the character `byteCursore` bytes in.
    void sostituisci(const std::string& testo, std::size_t byteCursore, Passo passo);

    // Takes the last step of undo back; false when there is none.
    bool annulla();
    // Around a search: the line before it is a step, which goes again if
    // the search left the line as it was.
    void segnaPasso();
    void dimenticaSeUguale();
    // A change of several steps that undo takes back at once (a vi command
    // with what is typed after it): the line before it is the step.
    void apriGruppo();
    // `tieniVuoto`: a group that changed nothing is a step all the same,
    // which undo takes back (as readline's vi mode keeps it).
    void chiudiGruppo(bool tieniVuoto = false);
    // True while undo has a step to take back.
    bool annullabile() const { return passi.qualcuno(); }
    // Undo goes back no further than the line as it stands now.
    void dimenticaPassi() { passi.azzera(); }

    std::string testo() const;
    std::size_t byteAlCursore() const;  // where the cursor is, in bytes of testo()
    std::string primaDelCursore() const;

    // A word is a run of letters of any script (with their accents) and
    // apostrophes; digits, signs, symbols and emoji are not letters.
    bool diParola(std::size_t i) const;
    std::size_t parolaPrima() const;  // the start of the word before the cursor
    std::size_t parolaDopo() const;   // past the end of the word after it
    // The start of the next word, past the rest of this one and what
    // follows it (the console's Ctrl-Right); the end where none follows.
    std::size_t inizioParolaDopo() const;

    // The characters of `testo` as the line holds them, at most `massimo`.
    static std::vector<Carattere> inCaratteri(const std::string& testo,
                                              std::size_t massimo = SIZE_MAX);

private:
    std::vector<Carattere> riga;
    std::size_t cur = 0;
    std::size_t oltre = 0;
    bool inGruppo = false;
    PassiAnnulla passi;
};
