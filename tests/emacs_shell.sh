#!/usr/bin/env bash
# The program in Emacs' M-x shell (emacs -nw -Q, in tmux): a contact added,
# listed and found, each line typed shown once (Emacs shows what is typed
# and turns the terminal's echo off; the program echoes nothing of it), and
# nothing left for the shell after "e" RET.
# Usage: emacs_shell.sh RUBRICA
set -uo pipefail
bin=$1
command -v emacs > /dev/null || { echo "emacs is not installed: skipped"; exit 77; }
cartella=$(mktemp -d "$PWD/emacs.XXXXXX")
t() { tmux -S "$cartella/s" -f /dev/null "$@"; }
trap 't kill-server 2>/dev/null; rm -rf "$cartella"' EXIT
# Killed halfway (a time-out, a mutation run's stop), a script runs no
# trap: a watcher outside its process group ends tmux once it is gone.
GUARDIA=$$ CARTELLA=$cartella setsid bash -c '
  while kill -0 "$GUARDIA" 2> /dev/null; do sleep 1; done
  tmux -S "$CARTELLA/s" kill-server 2> /dev/null
  rm -rf "$CARTELLA"' > /dev/null 2>&1 < /dev/null &
buffer=$cartella/buffer
fail() {
  echo "FAIL: $*"
  echo "--- Emacs' screen:"
  t capture-pane -p -t e
  [ -f "$buffer" ] && { echo "--- the shell's buffer:"; cat -v "$buffer"; }
  exit 1
}
# Up to 30 s for Emacs' screen to show a text: a bound that only ends a hang.
aspetta() {
  for _ in $(seq 600); do
    t capture-pane -p -t e | grep -qF -- "$1" && return 0
    sleep 0.05
  done
  fail "never showed '$1'"
}
riga() { t send-keys -t e -l -- "$1"; t send-keys -t e Enter; }
# The shell's buffer, written to a file by Emacs itself.
scarica() {
  rm -f "$buffer"
  t send-keys -t e M-: 
  t send-keys -t e -l -- "(with-current-buffer \"*shell*\" (write-region (point-min) (point-max) \"$buffer\"))"
  t send-keys -t e Enter
  for _ in $(seq 600); do [ -s "$buffer" ] && return 0; sleep 0.05; done
  fail "the buffer was never written"
}

# Until the shell's buffer holds $1 at least $2 times: the menu drawn again
# below the ones before, which the window may still show.
aspettaVolte() {
  for _ in $(seq 300); do
    scarica
    [ "$(grep -oF -- "$1" "$buffer" | wc -l)" -ge "$2" ] && return 0
    sleep 0.1
  done
  fail "'$1' is not there $2 times"
}

# A shell of its own, without the user's start-up files; its prompt "$ ".
cat > "$cartella/init.el" <<FINE
(setq explicit-shell-file-name "/bin/bash")
(setq explicit-bash-args '("--noprofile" "--norc" "-i"))
(setenv "PS1" "pronto\$ ")
(setenv "ASAN_OPTIONS" "detect_leaks=0")
(shell)
(delete-other-windows)
FINE
# Emacs' home and temporary files in the test's own folder, removed at the
# end: its native compilation's cache and auto-save list, and the files it
# leaves in /tmp, stay there and go with it.
mkdir -p "$cartella/casa" "$cartella/tmp"
t new-session -d -s e -x 100 -y 40 "HOME=$cartella/casa TMPDIR=$cartella/tmp TERM=xterm-256color emacs -nw -Q -l $cartella/init.el"
aspetta 'pronto$'
riga "$bin"
aspetta "digita la scelta :"
riga a
aspetta "aggiungi cognome :"
riga rossi
aspetta "aggiungi nome :"
riga mario
aspetta "inserisci numero telefonico :"
riga 4242
aspetta "Contatto aggiunto!!!"
riga ""
aspetta "contatti presenti : 1"
riga v
aspetta "Premere un tasto"
riga ""
aspettaVolte "digita la scelta :" 3
riga c
aspetta "Inserisci il cognome del contatto :"
riga ROSSI
aspetta "Cellulare : 4242"
riga ""
aspetta "Contatti trovati : 1"
riga ""
aspettaVolte "digita la scelta :" 4
riga e
# The shell's prompt again, and no "e" left for it to run.
conta() { grep -oF -- "$1" "$buffer" | wc -l; }
for _ in $(seq 300); do
  scarica
  [ "$(conta 'pronto$')" -ge 2 ] && break
  sleep 0.1
done
[ "$(conta 'pronto$')" -eq 2 ] || fail "the shell's prompt is not there twice"
grep -qF "command not found" "$buffer" && fail "something was left for the shell"
# Each line typed stands once, as typed; the number once more as listed and
# as found, and the surname the same.
[ "$(grep -cx -- '[[:space:]]*inserisci numero telefonico : 4242' "$buffer")" -eq 1 ] ||
  fail "the number's line is not shown once, after its prompt"
[ "$(conta 4242)" -eq 3 ] || fail "4242 is not shown three times (typed, listed, found)"
[ "$(grep -cx -- '[[:space:]]*4242' "$buffer")" -eq 0 ] || fail "the number stands on a row of its own"
[ "$(conta 'aggiungi cognome : rossi')" -eq 1 ] || fail "the surname is not shown once"
[ "$(conta 'Cognome : rossi')" -eq 2 ] || fail "the contact is not listed and found"
# Nothing of Emacs' left in the user's home or in /tmp since it started.
t kill-server 2>/dev/null
lasciati=$( (find "$HOME/.emacs.d" -newer "$cartella/init.el" 2>/dev/null
             find /tmp -maxdepth 1 -newer "$cartella/init.el" \( -name 'emacs-async-comp-*' \
                  -o -name 'libgccjit-*' \) 2>/dev/null) | head -5)
[ -z "$lasciati" ] || fail "Emacs left behind: $lasciati"
echo "ok"
