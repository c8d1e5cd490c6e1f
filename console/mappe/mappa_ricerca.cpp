// A history search (Ctrl-R, Ctrl-S). A printable key narrows the search;
// any key bound to nothing here ends it, keeping the line found, and then
// acts as it does on the line.
#include "mappe.h"

namespace {

using namespace chiavi;
using C = Comando;

const Legame RICERCA[] = {
    {ctrl('R'), C::ReverseSearchHistory},
    {ctrl('S'), C::ForwardSearchHistory},
    {ctrl('G'), C::Abort},
    {tasto(INDIETRO), C::BackwardDeleteChar},
    {tasto(ESC), C::EndSearch},
    {ctrl('L'), C::ClearScreen},
};

}  // namespace

const MappaTasti& mappaRicerca() {
    static const MappaTasti mappa(RICERCA);
    return mappa;
}
