// vi's command mode, as readline's vi-command (vi-move) keymap has it;
// the console's own keys act here as in emacs mode.
#include "mappe.h"

namespace {

using namespace chiavi;
using C = Comando;

// The order of the rows does not matter, as the keymap sorts them, but a key listed twice would
// keep its last command. Several keys share one command ('f', 'F', 't', 'T', ';' and ',' all give
// ViCharSearch), so the keymap's answer alone does not say which was pressed. '0' is bound like
// the other digits, with no separate row for the start of the line.
const Legame VI_COMANDI[] = {
    {tasto(INVIO), C::AcceptLine},
    {tasto('h'), C::BackwardChar},
    {tasto(INDIETRO), C::BackwardChar},
    {tasto('l'), C::ForwardChar},
    {tasto(' '), C::ForwardChar},
    {tasto('w'), C::ViNextWord},
    {tasto('W'), C::ViNextWord},
    {tasto('b'), C::ViPrevWord},
    {tasto('B'), C::ViPrevWord},
    {tasto('e'), C::ViEndWord},
    {tasto('E'), C::ViEndWord},
    {tasto('0'), C::ViArgDigit},
    {tasto('1'), C::ViArgDigit},
    {tasto('2'), C::ViArgDigit},
    {tasto('3'), C::ViArgDigit},
    {tasto('4'), C::ViArgDigit},
    {tasto('5'), C::ViArgDigit},
    {tasto('6'), C::ViArgDigit},
    {tasto('7'), C::ViArgDigit},
    {tasto('8'), C::ViArgDigit},
    {tasto('9'), C::ViArgDigit},
    {tasto('^'), C::ViFirstPrint},
    {tasto('$'), C::EndOfLine},
    {tasto('|'), C::ViColumn},
    {tasto('f'), C::ViCharSearch},
    {tasto('F'), C::ViCharSearch},
    {tasto('t'), C::ViCharSearch},
    {tasto('T'), C::ViCharSearch},
    {tasto(';'), C::ViCharSearch},
    {tasto(','), C::ViCharSearch},
    {tasto('x'), C::ViDelete},
    {tasto('X'), C::ViRubout},
    {tasto('r'), C::ViChangeChar},
    {tasto('R'), C::ViReplace},
    {tasto('s'), C::ViSubst},
    {tasto('S'), C::ViSubst},
    {tasto('~'), C::ViChangeCase},
    {tasto('d'), C::ViDeleteTo},
    {tasto('D'), C::ViDeleteTo},
    {tasto('c'), C::ViChangeTo},
    {tasto('C'), C::ViChangeTo},
    {tasto('y'), C::ViYankTo},
    {tasto('Y'), C::ViYankTo},
    {tasto('p'), C::ViPut},
    {tasto('P'), C::ViPut},
    {tasto('u'), C::ViUndo},
    {tasto('U'), C::RevertLine},
    {tasto('.'), C::ViRedo},
    {tasto('i'), C::ViInsertionMode},
    {tasto('a'), C::ViAppendMode},
    {tasto('I'), C::ViInsertBeg},
    {tasto('A'), C::ViAppendEol},
    {tasto('j'), C::NextHistory},
    {tasto('+'), C::NextHistory},
    {tasto('k'), C::PreviousHistory},
    {tasto('-'), C::PreviousHistory},
    {tasto('/'), C::ViSearch},
    {tasto('?'), C::ViSearch},
    {tasto('n'), C::ViSearchAgain},
    {tasto('N'), C::ViSearchAgain},
    {ctrl('R'), C::ReverseSearchHistory},
    {ctrl('S'), C::ForwardSearchHistory},
    {ctrl('L'), C::ClearScreen},
    {ctrl('_'), C::ViUndo},
};

}  // namespace

// Built at the first call and shared by all later ones; being const, it cannot be rebound through
// this reference, and a caller that wants its own bindings needs a copy.
const MappaTasti& mappaViComandi() {
    // The table goes in first and the console's keys are bound over it with lega, so emacs mode's
    // action wins where both name the same key. Only its one-key bindings in the console's range
    // are taken: its sequences and its bindings of ordinary characters stay out of command mode.
    static const MappaTasti mappa = conTastiDellaConsole(MappaTasti(VI_COMANDI));
    return mappa;
}
