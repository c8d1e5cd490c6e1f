// Editing a line. Where the Windows console and readline both have a key,
// the console's keys act as the console does (Ctrl-Right to the start of
// the next word, Esc clears the line) and readline's as readline does.
// The terminal's own editing characters (erase, kill, word erase, end of
// file) are bound on top of these, whichever they are (tasti_terminale.h).
#include "mappe.h"

namespace {

using namespace chiavi;
using C = Comando;

constexpr int CTRL = MODIFICA_CTRL;
constexpr int ALT = MODIFICA_ALT;

const Legame EMACS[] = {
    {tasto(INVIO), C::AcceptLine},
    {tasto(SINISTRA), C::BackwardChar},
    {ctrl('B'), C::BackwardChar},
    {tasto(DESTRA), C::ForwardChar},
    {ctrl('F'), C::ForwardChar},
    {tasto(SINISTRA, CTRL), C::BackwardWord},
    {tasto(SINISTRA, ALT), C::BackwardWord},
    {alt('b'), C::BackwardWord},
    {tasto(DESTRA, CTRL), C::ConsoleForwardWord},
    {tasto(DESTRA, ALT), C::ConsoleForwardWord},
    {alt('f'), C::ForwardWord},
    {tasto(INIZIO), C::BeginningOfLine},
    {ctrl('A'), C::BeginningOfLine},
    {tasto(FINE), C::EndOfLine},
    {ctrl('E'), C::EndOfLine},
    {tasto(INDIETRO), C::BackwardDeleteChar},
    {tasto(CANCELLA), C::DeleteChar},
    {ctrl('D'), C::DeleteChar},
    {tasto(INDIETRO, ALT), C::BackwardKillWord},
    {alt('d'), C::KillWord},
    {tasto(CANCELLA, CTRL), C::KillWord},
    {ctrl('K'), C::KillLine},
    {tasto(FINE, CTRL), C::KillLine},
    {tasto(INIZIO, CTRL), C::BackwardKillLine},
    {ctrl('Y'), C::Yank},
    {ctrl('T'), C::TransposeChars},
    {alt('u'), C::UpcaseWord},
    {alt('l'), C::DowncaseWord},
    {alt('c'), C::CapitalizeWord},
    {ctrl('_'), C::Undo},
    {ctrl('X'), C::Undo, ctrl('U')},
    {tasto(ESC), C::ConsoleClearLine},
    {tasto(INSERISCI), C::OverwriteMode},
    {tasto(SU), C::PreviousHistory},
    {ctrl('P'), C::PreviousHistory},
    {tasto(funzione(5)), C::PreviousHistory},
    {tasto(GIU), C::NextHistory},
    {ctrl('N'), C::NextHistory},
    {tasto(PAGINA_SU), C::BeginningOfHistory},
    {alt('<'), C::BeginningOfHistory},
    {tasto(PAGINA_GIU), C::EndOfHistory},
    {alt('>'), C::EndOfHistory},
    {ctrl('R'), C::ReverseSearchHistory},
    {ctrl('S'), C::ForwardSearchHistory},
    {tasto(funzione(8)), C::ConsoleHistoryPrefix},
    {tasto(funzione(1)), C::ConsoleCopyChar},
    {tasto(funzione(3)), C::ConsoleCopyRest},
    {tasto(funzione(2)), C::ConsoleCopyToChar},
    {tasto(funzione(4)), C::ConsoleDeleteToChar},
    {tasto(funzione(7)), C::ConsoleHistoryList},
    {tasto(funzione(9)), C::ConsoleHistoryNumber},
    {tasto(funzione(7), ALT), C::ConsoleClearHistory},
    {tasto(TAB), C::Complete},
    {ctrl('L'), C::ClearScreen},
};

}  // namespace

const MappaTasti& mappaEmacs() {
    static const MappaTasti mappa(EMACS);
    return mappa;
}
