// The line editor's cost per key, apart from any terminal: a session of
// keys (typing, moves, deletions, history, a search, undo) decoded and
// taken by the editor again and again, its output kept in memory. Prints
// the keys and the nanoseconds per key; under callgrind, the instructions
// per key are the measure that a busy machine does not change.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "decodifica_tasti.h"
#include "editor_riga.h"

int main(int argc, char** argv) {
    int giri = argc > 1 ? std::atoi(argv[1]) : 2000;
    const std::string sessione =
        "de rossi mario\x1b[D\x1b[D\x1b[1;5D\x01\x05\x7f\x7f\x0b\x19\x1b[3~\x1b"
        "b\x1b"
        "f\x14\x1f\x12ro\x1b\x1b[A\x1b[B\x15giuseppe verdi\x17\x1b[H\x1b[F\r";
    std::vector<std::string> cronologia = {"rossi", "bianchi", "verdi"};
    TastiUtente tasti;
    tasti.cancella = 127;
    tasti.cancellaRiga = 21;
    tasti.cancellaParola = 23;
    tasti.fineFile = 4;
    EditorRiga editor;
    std::string uscita;
    long premute = 0;
    auto inizio = std::chrono::steady_clock::now();
    for (int g = 0; g < giri; ++g) {
        editor.inizia("\taggiungi cognome : ", 80, true, tasti, &cronologia);
        DecodificaTasti d;
        Pressione p;
        for (unsigned char b : sessione) {
            d.aggiungi(b);
            while (d.prossima(p)) {
                uscita.clear();
                editor.tasto(p, uscita);
                ++premute;
            }
        }
    }
    double ns =
        std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - inizio).count();
    std::printf("%ld keys, %.0f ns per key\n", premute, ns / static_cast<double>(premute));
    return 0;
}
