// Turns the bytes a terminal sends for key presses into the key codes the
// program works with: one code for a plain key, two (a lead code, then the
// key's own) for arrows, editing and function keys, and one neutral code for
// a press the program has no key for. The rules are listed at the top of
// decodifica_tasti.cpp.
#pragma once

// The code of a press that is no key of ours (an unknown sequence, Alt with
// a key): no choice at any prompt, never a digit, never typed into a line.
constexpr char NEUTRO = 0;

struct Pressione {
    int quanti = 0;  // codes in codici; 0 only for a resumed program (ripresa)
    char codici[2] = {0, 0};
    // The bytes of the character typed, for the line editor: a UTF-8
    // character whole; none for keys that are no character.
    char testo[4] = {0, 0, 0, 0};
    int byteTesto = 0;
    // Shift, Alt and Ctrl held with the key (MODIFICA_*), for the line editor;
    // the codes are those of the plain key all the same.
    int modifica = 0;
    // Alt with a printable key (sent as ESC and the key): that key. The code
    // is NEUTRO.
    char conAlt = 0;
    // Not a key: the program was stopped and has just been resumed, so what
    // is on the screen may have to be drawn again.
    bool ripresa = false;
};

constexpr int MODIFICA_SHIFT = 1;
constexpr int MODIFICA_ALT = 2;
constexpr int MODIFICA_CTRL = 4;

class DecodificaTasti {
public:
    // Takes the next byte; the presses it completes are then given by
    // prossima().
    void aggiungi(unsigned char byte);

    // Nothing more came in time: ends the open escape sequence. A lone ESC
    // is the Escape key; an unfinished escape sequence is one neutral press.
    // A character of several bytes stays open, however late its bytes come.
    void scaduto();

    // True while an escape sequence is open and more of it may follow soon.
    bool inAttesa() const { return stato != Stato::Libero && stato != Stato::Utf8; }

    // Takes the oldest completed press, if any.
    bool prossima(Pressione& p);

    // `quante` answers to a request for the cursor's position (ESC [ r ; c R)
    // did not come in time: when they come, they are no key.
    void risposteInRitardo(int quante) { risposteAttese += quante; }

private:
    // EscEsc: two ESCs, the second perhaps the start of a key that the
    // first gives Alt to (rxvt's Alt-Right is ESC ESC [ C).
    enum class Stato { Libero, Esc, EscEsc, Csi, CsiLinux, Ss3, Utf8 };
    void esc(unsigned char byte);
    void libero(unsigned char byte);
    void fineSequenza(unsigned char finale);
    int modificaDi(unsigned char finale) const;
    Pressione* emetti(int quanti, char guida, char codice = 0, int modifica = 0);
    void emettiNeutro();
    void emettiCarattere(const unsigned char* byte, int quanti);

    Stato stato = Stato::Libero;
    int parametri[2] = {0, 0};
    int quantiParametri = 0;
    bool daScartare = false;  // private markers or intermediates: no key of ours
    bool ss3 = false;         // ESC O rather than ESC [
    bool conAltEsc = false;   // the sequence came after an ESC of its own: Alt
    int seguitoUtf8 = 0;
    unsigned char minimoSecondo = 0x80, massimoSecondo = 0xBF;  // valid second bytes
    unsigned char utf8[4] = {0, 0, 0, 0};
    int byteUtf8 = 0;

    // One byte completes at most three presses (a cut-short character, then
    // the byte's own key; two ESCs, then a control).
    static constexpr int PRONTE_MASSIME = 3;
    Pressione pronte[PRONTE_MASSIME];
    int quantePronte = 0;
    int risposteAttese = 0;
};
