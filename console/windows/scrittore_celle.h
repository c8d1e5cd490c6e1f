// The program's output drawn on the Windows console through its cells,
// never through the console's own VT processing (which some consoles
// accept and then print as text): the bytes a terminal would be sent are
// read as a terminal reads them, and become cell writes and cursor moves.
//
// What is read, as xterm reads it:
//   text (UTF-8)   written at the cursor, each grapheme cluster in one cell
//                  (two for a wide one); after the last column the cursor
//                  waits to wrap until the next character comes
//   \r \n \b \t \a carriage return, line feed (with a carriage return, as
//                  a terminal's output is processed), backspace, tab stops
//                  every 8 columns, the bell
//   \f             the console's clear: every cell in the current colours,
//                  the cursor top left
//   ESC [ n A B C D   the cursor up, down, right, left
//   ESC [ r ; c H     the cursor to row r, column c (from 1)
//   ESC [ J  ESC [ 2 J  ESC [ K   erase below, the whole window, the rest of the row
//   ESC [ m  with 0, 7, 27, 34;107   colours: the console's own, reversed,
//                  not reversed, blue on bright white
// Any other escape sequence is read whole and does nothing.
//
// The console is behind an interface, so that the reading is tested
// without one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// What the writer asks of a console, in the window's coordinates (row and
// column from 0).
class ConsoleCelle {
public:
    virtual ~ConsoleCelle() = default;
    // Cells written from (riga, colonna) on the same row, one UTF-16 unit
    // each (a wide character takes its next cell too), the cursor left
    // where it is.
    virtual void celle(int riga, int colonna, const std::u16string& testo,
                       std::uint16_t attributo) = 0;
    // `quante` cells from (riga, colonna) on, over the rows below, blanked.
    virtual void spazi(int riga, int colonna, int quante, std::uint16_t attributo) = 0;
    // One cell's character blanked, its colours kept: the half of a wide
    // character that was not written over.
    virtual void vuota(int riga, int colonna) = 0;
    // Every row up by one, a blank last row (a line feed at the bottom).
    virtual void scorri(std::uint16_t attributo) = 0;
    // The whole console blanked, the window at its top.
    virtual void pulisci(std::uint16_t attributo) = 0;
    virtual void cursore(int riga, int colonna) = 0;
    virtual void campanello() = 0;
};

class ScrittoreCelle {
public:
    // The window's size, and where the console says its cursor stands: if
    // the cursor was moved by someone else since the last write, the wait
    // to wrap is over.
    void finestra(int righe, int colonne);
    void cursoreDallaConsole(int riga, int colonna);
    // The colours of ESC [ 0 m and of ESC [ 34 ; 107 m, and the current ones.
    void colori(std::uint16_t propri, std::uint16_t nostri);
    void attributo(std::uint16_t corrente) { attuale = corrente; }
    std::uint16_t attributo() const { return attuale; }

    // Reads `dati` as a terminal would and draws it; the cursor is placed
    // once, at the end. An escape sequence or a character cut at the end
    // is completed by the next write.
    void scrivi(const char* dati, std::size_t quanti, ConsoleCelle& console);

    int riga() const { return r; }
    int colonna() const { return c; }
    bool inAttesaDiAcapo() const { return attesa; }

private:
    void carattere(const std::string& grafema, ConsoleCelle& console);
    void sequenza(char finale, ConsoleCelle& console);
    void controllo(char byte, ConsoleCelle& console);
    void scendi(ConsoleCelle& console);
    void svuotaTratto(ConsoleCelle& console);
    std::uint16_t celleAttributo() const;
    // A wide character that `da` to `a` (not included) of row `riga`
    // would cut in two: its other half blanked, as a terminal blanks it.
    void nonDimezzare(int riga, int da, int a, ConsoleCelle& console);
    void metaDi(int riga, int da, int quante, std::uint8_t cosa);

    int righe = 25, colonne = 80;
    int r = 0, c = 0;
    bool attesa = false;               // a character was written in the last column
    int rConsole = -1, cConsole = -1;  // where the cursor was left
    std::uint16_t propri = 0x07, nostri = 0xF1, attuale = 0x07;
    bool rovescio = false;

    // What each cell of the window holds: a character of its own (SOLA),
    // or the first or the second half of a wide one.
    static constexpr std::uint8_t SOLA = 0, PRIMA = 1, SECONDA = 2;
    std::vector<std::uint8_t> meta;

    // Cells waiting to be written, on one row from (trattoR, trattoC).
    std::u16string tratto;
    int trattoR = 0, trattoC = 0;

    // What is still open from the last write: an escape sequence, the bytes
    // of a character, a cluster that may still grow.
    enum class Stato { Testo, Esc, EscIntermedio, Csi } stato = Stato::Testo;
    std::string parametri;
    std::string utf8;
    int mancanti = 0;
};
