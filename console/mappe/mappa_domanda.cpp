// The question of F2, F4 or F9 on the row below the line: a character
// answers F2 and F4, digits then Enter answer F9, Backspace takes a digit
// back; Esc, or any other key, closes the question.
#include "mappe.h"

namespace {

using namespace chiavi;
using C = Comando;

const Legame DOMANDA[] = {
    {tasto(INVIO), C::AcceptLine},
    {tasto(INDIETRO), C::BackwardDeleteChar},
    {tasto(ESC), C::Abort},
};

}  // namespace

const MappaTasti& mappaDomanda() {
    static const MappaTasti mappa(DOMANDA);
    return mappa;
}
