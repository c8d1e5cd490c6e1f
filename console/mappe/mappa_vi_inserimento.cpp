// vi's insert mode, as readline's vi-insert keymap has it: characters are
// typed, Esc goes to command mode, Enter takes the line; the console's own
// keys (arrows, Home, End, Delete, F1 to F9...) act as in emacs mode.
#include "mappe.h"

namespace {

using namespace chiavi;
using C = Comando;

const Legame VI_INSERIMENTO[] = {
    {tasto(INVIO), C::AcceptLine},
    {tasto(ESC), C::ViMovementMode},
    {tasto(INDIETRO), C::BackwardDeleteChar},
    {ctrl('W'), C::UnixWordRubout},
    {ctrl('U'), C::UnixLineDiscard},
    {ctrl('T'), C::TransposeChars},
    {ctrl('Y'), C::Yank},
    {ctrl('R'), C::ReverseSearchHistory},
    {ctrl('S'), C::ForwardSearchHistory},
    {ctrl('_'), C::ViUndo},
    {ctrl('L'), C::ClearScreen},
    {tasto(TAB), C::Complete},
};

}  // namespace

// The bindings of the console's keys, those of two codes, from emacs mode.
MappaTasti conTastiDellaConsole(MappaTasti mappa) {
    for (const MappaTasti::Voce& v : mappaEmacs().voci()) {  // a few dozen, once
        if (v.sequenza.size() == 1 && v.sequenza[0].codice >= Chiave::EDITING &&
            v.sequenza[0].codice < Chiave::NEUTRAL)
            mappa.lega(v.sequenza, v.azione);
    }
    return mappa;
}

const MappaTasti& mappaViInserimento() {
    static const MappaTasti mappa = conTastiDellaConsole(MappaTasti(VI_INSERIMENTO));
    return mappa;
}
