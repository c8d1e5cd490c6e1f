/*
 * Holds the table that ties each command to its name, and looks it up both ways. Going from
 * command to name is a plain index, which works only because two compile-time checks keep the rows
 * as many as the enum's values and in the same order. Going from name to command walks the rows
 * and compares without regard to case. Nothing here changes at run time, and both lookups answer
 * bad input with a neutral value instead of failing.
 */
#include "comandi.h"

#include <cctype>
#include <cstddef>

namespace {

// One row of the table. The name is a string literal, so a pointer handed out by nomeComando stays
// valid for the whole run.
struct Nome {
    Comando comando;
    const char* nome;
};

// Names must be written in lower case here: uguali lowers only the text it is given, so a capital
// in a row would never match.
constexpr Nome NOMI[] = {
    {Comando::Nessuno, ""},
    {Comando::AcceptLine, "accept-line"},
    {Comando::BackwardChar, "backward-char"},
    {Comando::ForwardChar, "forward-char"},
    {Comando::BackwardWord, "backward-word"},
    {Comando::ForwardWord, "forward-word"},
    {Comando::ConsoleForwardWord, "console-forward-word"},
    {Comando::BeginningOfLine, "beginning-of-line"},
    {Comando::EndOfLine, "end-of-line"},
    {Comando::BackwardDeleteChar, "backward-delete-char"},
    {Comando::DeleteChar, "delete-char"},
    {Comando::BackwardKillWord, "backward-kill-word"},
    {Comando::KillWord, "kill-word"},
    {Comando::KillLine, "kill-line"},
    {Comando::BackwardKillLine, "backward-kill-line"},
    {Comando::UnixLineDiscard, "unix-line-discard"},
    {Comando::UnixWordRubout, "unix-word-rubout"},
    {Comando::KillWholeLine, "kill-whole-line"},
    {Comando::Yank, "yank"},
    {Comando::TransposeChars, "transpose-chars"},
    {Comando::UpcaseWord, "upcase-word"},
    {Comando::DowncaseWord, "downcase-word"},
    {Comando::CapitalizeWord, "capitalize-word"},
    {Comando::Undo, "undo"},
    {Comando::RevertLine, "revert-line"},
    {Comando::OverwriteMode, "overwrite-mode"},
    {Comando::PreviousHistory, "previous-history"},
    {Comando::NextHistory, "next-history"},
    {Comando::BeginningOfHistory, "beginning-of-history"},
    {Comando::EndOfHistory, "end-of-history"},
    {Comando::ReverseSearchHistory, "reverse-search-history"},
    {Comando::ForwardSearchHistory, "forward-search-history"},
    {Comando::Complete, "complete"},
    {Comando::ClearScreen, "clear-screen"},
    {Comando::EndOfFile, "end-of-file"},
    {Comando::SelfInsert, "self-insert"},
    {Comando::Abort, "abort"},
    {Comando::ConsoleClearLine, "console-clear-line"},
    {Comando::ConsoleCopyChar, "console-copy-char"},
    {Comando::ConsoleCopyToChar, "console-copy-to-char"},
    {Comando::ConsoleCopyRest, "console-copy-rest"},
    {Comando::ConsoleDeleteToChar, "console-delete-to-char"},
    {Comando::ConsoleHistoryList, "console-history-list"},
    {Comando::ConsoleClearHistory, "console-clear-history"},
    {Comando::ConsoleHistoryPrefix, "console-history-prefix"},
    {Comando::ConsoleHistoryNumber, "console-history-number"},
    {Comando::ConsolePageUp, "console-page-up"},
    {Comando::ConsolePageDown, "console-page-down"},
    {Comando::EndSearch, "end-search"},
    {Comando::ViMovementMode, "vi-movement-mode"},
    {Comando::ViInsertionMode, "vi-insertion-mode"},
    {Comando::ViAppendMode, "vi-append-mode"},
    {Comando::ViInsertBeg, "vi-insert-beg"},
    {Comando::ViAppendEol, "vi-append-eol"},
    {Comando::ViArgDigit, "vi-arg-digit"},
    {Comando::ViNextWord, "vi-next-word"},
    {Comando::ViPrevWord, "vi-prev-word"},
    {Comando::ViEndWord, "vi-end-word"},
    {Comando::ViFirstPrint, "vi-first-print"},
    {Comando::ViColumn, "vi-column"},
    {Comando::ViCharSearch, "vi-char-search"},
    {Comando::ViDelete, "vi-delete"},
    {Comando::ViRubout, "vi-rubout"},
    {Comando::ViChangeChar, "vi-change-char"},
    {Comando::ViReplace, "vi-replace"},
    {Comando::ViSubst, "vi-subst"},
    {Comando::ViChangeCase, "vi-change-case"},
    {Comando::ViDeleteTo, "vi-delete-to"},
    {Comando::ViChangeTo, "vi-change-to"},
    {Comando::ViYankTo, "vi-yank-to"},
    {Comando::ViPut, "vi-put"},
    {Comando::ViUndo, "vi-undo"},
    {Comando::ViRedo, "vi-redo"},
    {Comando::ViSearch, "vi-search"},
    {Comando::ViSearchAgain, "vi-search-again"},
};
// Catches a command added to the enum without a row here. Quanti stands last, so its value is the
// number of commands before it.
static_assert(sizeof(NOMI) / sizeof(NOMI[0]) == static_cast<std::size_t>(Comando::Quanti),
              "every command has its name");
// The count alone would let two swapped rows through, and nomeComando would then give the wrong
// name. Row 0 must be Nessuno, row 1 AcceptLine and so on.
constexpr bool inOrdine() {
    for (std::size_t i = 0; i < sizeof(NOMI) / sizeof(NOMI[0]); ++i) {
        if (static_cast<std::size_t>(NOMI[i].comando) != i) return false;
    }
    return true;
}
static_assert(inOrdine(), "the names stand in the order of the enum");

// Readline takes command names in either case.
bool uguali(const std::string& a, const char* b) {
    std::size_t i = 0;
    for (; i < a.size() && b[i] != 0; ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) != b[i]) return false;
    }
    // Both must end together. "yan" against "yank" stops at 3 with 'k' left over, and "yanks"
    // stops at 4 with an 's' left over; neither is equal.
    return i == a.size() && b[i] == 0;
}

}  // namespace

const char* nomeComando(Comando c) {
    // As an unsigned number a negative value becomes huge, so the one comparison below refuses
    // values on either side of the range, Quanti included.
    auto i = static_cast<std::size_t>(c);
    return i < static_cast<std::size_t>(Comando::Quanti) ? NOMI[i].nome : "";
}

Comando comandoPerNome(const std::string& nome) {
    // An empty name is no command; it would otherwise match the first row, whose name is empty,
    // with the same result.
    if (nome.empty()) return Comando::Nessuno;
    for (const Nome& n : NOMI) {
        if (uguali(nome, n.nome)) return n.comando;
    }
    return Comando::Nessuno;
}
