// Lines typed at a terminal, read key by key through the line editor, with
// the history of every line entered during this run.
#include <cstring>
#include <string>
#include <vector>

#include "canale.h"
#include "console.h"
#include "editor_riga.h"
#include "sistema.h"
#include "terminale.h"

namespace {

constexpr std::size_t VOCI_MASSIME = 100;
std::vector<std::string> cronologia;  // oldest first
EditorRiga editor;

void ricorda(const std::string& riga) {
    if (riga.empty() || (!cronologia.empty() && cronologia.back() == riga)) return;
    if (cronologia.size() == VOCI_MASSIME) cronologia.erase(cronologia.begin());
    cronologia.push_back(riga);
}

}  // namespace

std::size_t rigaDaEditor(char* riga, std::size_t capienza) {
    std::string scritto;
    editor.inizia(rigaSulloSchermo(), colonneFinestra(canale.out), ecoInModoRighe(), tastiUtente(),
                  &cronologia);
    for (;;) {
        Pressione p = pressioneDaTerminale();
        scritto.clear();
        if (p.ripresa) {
            editor.ridisegna(scritto);
            scrivi(scritto);
            continue;
        }
        if (consumaRidimensionamento()) editor.nuoveColonne(colonneFinestra(canale.out), scritto);
        EditorRiga::Esito esito = editor.tasto(p, scritto);
        scrivi(scritto);
        if (esito == EditorRiga::Esito::FineInput) fineInput();
        if (esito == EditorRiga::Esito::Invio) break;
    }
    std::string testo = editor.testo();
    ricorda(testo);
    std::size_t tenuti = testo.size() < capienza ? testo.size() : capienza - 1;
    std::memcpy(riga, testo.data(), tenuti);
    riga[tenuti] = '\0';
    return editor.caratteri();
}
