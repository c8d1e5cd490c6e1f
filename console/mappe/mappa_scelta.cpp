// F7's list: the keys that choose a line, take it and close the list.
// Any other key does nothing while it is open.
#include "mappe.h"

namespace {

using namespace chiavi;
using C = Comando;

const Legame SCELTA[] = {
    {tasto(SU), C::PreviousHistory},        {tasto(GIU), C::NextHistory},
    {tasto(PAGINA_SU), C::ConsolePageUp},   {tasto(PAGINA_GIU), C::ConsolePageDown},
    {tasto(INIZIO), C::BeginningOfHistory}, {tasto(FINE), C::EndOfHistory},
    {tasto(INVIO), C::AcceptLine},          {tasto(ESC), C::Abort},
};

}  // namespace

const MappaTasti& mappaScelta() {
    static const MappaTasti mappa(SCELTA);
    return mappa;
}
