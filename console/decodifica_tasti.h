// Turns the bytes a terminal sends for key presses into the key codes the
// program works with: one code for a plain key, two (a lead code, then the
// key's own) for arrows, editing and function keys, none for a sequence the
// program has no use for.
#pragma once

struct Pressione {
    int quanti = 0;  // 0: a press with no code (an unknown sequence)
    char codici[2] = {0, 0};
};

class DecodificaTasti {
public:
    // Takes the next byte; the presses it completes are then given by
    // prossima().
    void aggiungi(unsigned char byte);

    // Nothing more came in time: ends the open sequence. A lone ESC is the
    // Escape key; an unfinished escape sequence is dropped.
    void scaduto();

    // True while a sequence is open and more of it may follow.
    bool inAttesa() const { return stato != Stato::Libero; }

    // Takes the oldest completed press, if any.
    bool prossima(Pressione& p);

private:
    enum class Stato { Libero, Esc, Csi, CsiLinux, Ss3, Utf8 };
    void libero(unsigned char byte);
    void fineSequenza(unsigned char finale);
    void emetti(int quanti, char guida = 0, char codice = 0);

    Stato stato = Stato::Libero;
    int parametri[2] = {0, 0};
    int quantiParametri = 0;
    bool daScartare = false;  // private markers or intermediates: no key of ours
    int seguitoUtf8 = 0;
    unsigned char inizioUtf8 = 0;

    // One byte completes at most two presses (a cut-short character, then
    // the byte's own key).
    Pressione pronte[2];
    int quantePronte = 0;
};
