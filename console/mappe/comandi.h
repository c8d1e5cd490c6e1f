// The line editor's commands, by name: readline's names where readline has
// the command, "console-..." for the keys of the Windows console that
// readline has not. A keymap binds keys to them; the user's init file
// names them.
#pragma once

#include <string>

enum class Comando {
    Nessuno,  // no command: the key does what its mode does with any other
    AcceptLine,
    BackwardChar,
    ForwardChar,
    BackwardWord,
    ForwardWord,
    ConsoleForwardWord,  // to the start of the next word, as the console moves
    BeginningOfLine,
    EndOfLine,
    BackwardDeleteChar,
    DeleteChar,
    BackwardKillWord,
    KillWord,
    KillLine,
    BackwardKillLine,
    UnixLineDiscard,
    UnixWordRubout,
    KillWholeLine,
    Yank,
    TransposeChars,
    UpcaseWord,
    DowncaseWord,
    CapitalizeWord,
    Undo,
    RevertLine,
    OverwriteMode,
    PreviousHistory,
    NextHistory,
    BeginningOfHistory,
    EndOfHistory,
    ReverseSearchHistory,
    ForwardSearchHistory,
    Complete,
    ClearScreen,
    EndOfFile,
    SelfInsert,
    Abort,
    ConsoleClearLine,      // Esc
    ConsoleCopyChar,       // F1
    ConsoleCopyToChar,     // F2
    ConsoleCopyRest,       // F3
    ConsoleDeleteToChar,   // F4
    ConsoleHistoryList,    // F7
    ConsoleClearHistory,   // Alt-F7
    ConsoleHistoryPrefix,  // F8
    ConsoleHistoryNumber,  // F9
    ConsolePageUp,         // F7's list
    ConsolePageDown,
    EndSearch,  // Esc in a search: the line found, kept for editing
    // vi mode: readline's vi commands; those bound to several keys (w and
    // W, f F t T ; and ,) tell them apart by the key, as readline's do.
    ViMovementMode,
    ViInsertionMode,
    ViAppendMode,
    ViInsertBeg,
    ViAppendEol,
    ViArgDigit,
    ViNextWord,
    ViPrevWord,
    ViEndWord,
    ViFirstPrint,
    ViColumn,
    ViCharSearch,
    ViDelete,
    ViRubout,
    ViChangeChar,
    ViReplace,
    ViSubst,
    ViChangeCase,
    ViDeleteTo,
    ViChangeTo,
    ViYankTo,
    ViPut,
    ViUndo,
    ViRedo,
    ViSearch,
    ViSearchAgain,
    Quanti  // the number of commands, not one
};

// The command's name; "" for Nessuno.
const char* nomeComando(Comando c);
// The command of that name, or Nessuno.
Comando comandoPerNome(const std::string& nome);
