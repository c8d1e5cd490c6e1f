#!/usr/bin/env bash
# The program in real terminal programs: tmux, and GNU screen run inside tmux
# so that its cells and their colours can be read back with capture-pane.
# Usage: terminali_reali.sh RUBRICA
set -uo pipefail
bin=$1
presa=rubrica-prova-$$
export TERM=xterm-256color
# The keys of the program's own tables, whatever init file this machine keeps.
export INPUTRC=/dev/null
# tmux's socket in a folder of the test's own (in the build folder it runs
# in), removed at the end: nothing is left in tmux's shared socket folder.
cartella=$(mktemp -d "$PWD/tmux.XXXXXX")
t() { tmux -S "$cartella/s" -f /dev/null "$@"; }
# Pass or fail, nothing is left running: GNU screen would detach from a
# closed tmux pane and live on, so its sessions are quit by name first (a
# name of its own for each: screen quits none by a name two share).
trap 'for s in "$presa" "$presa-2"; do screen -S "$s" -X quit > /dev/null 2>&1; done
      t kill-server 2>/dev/null; rm -rf "$cartella"' EXIT
# Killed halfway (a time-out, a mutation run's stop), a script runs no
# trap: a watcher outside its process group ends tmux and GNU screen once
# it is gone.
GUARDIA=$$ CARTELLA=$cartella PRESA=$presa setsid bash -c '
  while kill -0 "$GUARDIA" 2> /dev/null; do sleep 1; done
  for s in "$PRESA" "$PRESA-2"; do screen -S "$s" -X quit > /dev/null 2>&1; done
  tmux -S "$CARTELLA/s" kill-server 2> /dev/null
  rm -rf "$CARTELLA"' > /dev/null 2>&1 < /dev/null &
sessione=
fail() {
  echo "FAIL ($sessione): $*"
  t capture-pane -p -e -t "$sessione" | cat -v
  exit 1
}
schermo() { t capture-pane -p -t "$sessione"; }
colori() { t capture-pane -p -e -N -t "$sessione"; }
aspetta() {
  # Up to 30 s: a bound that only ends a hang.
  for _ in $(seq 600); do
    schermo | grep -qF -- "$1" && return 0
    sleep 0.05
  done
  fail "never showed '$1'"
}
# Until the screen no longer shows $1 (a screen cleared and drawn again).
sparisce() {
  for _ in $(seq 600); do
    schermo | grep -qF -- "$1" || return 0
    sleep 0.05
  done
  fail "still showed '$1'"
}
# Until `$@` (a test of the screen) holds, for 30 s at most; then the reason $1.
finche() {
  local perche=$1
  shift
  for _ in $(seq 600); do
    "$@" && return 0
    sleep 0.05
  done
  fail "$perche"
}
# Keys, paced as typed: every check after them waits for what they make.
tasti() { t send-keys -t "$sessione" "$@"; sleep 0.2; }
# Every cell on bright white, text in blue: the capture starts on that
# background and never goes back to the default one. (Rows that hold only
# erased cells come out empty, whatever their colour.)
tuttoBianco() {
  local c
  c=$(colori | sed '/^ *$/d')
  case "$c" in $'\e[107m'* | $'\e[34m\e[107m'*) ;; *) fail "$1: the window does not start white" ;; esac
  grep -qF $'\e[49m' <<<"$c" && fail "$1: cells on the terminal's default background"
  grep -qF $'\e[34m' <<<"$c" || fail "$1: the text is not blue"
}

# tmux: first screen, keys, an addition and a listing, leaving.
sessione=tmux
t new-session -d -s "$sessione" -x 100 -y 40 \
  "$bin; echo STATUS=\$?; stty -a | tr ' ;' '\n\n' | grep -x -- '-\\?icanon'; printf 'uno\tdue\n'; sleep 60"
aspetta "digita la scelta :"
tuttoBianco "first screen"
# Then v, which lists only at the menu: once its answer is there, the keys
# before it were taken too.
tasti Up Down Home End PageUp F1 F5 v
aspetta "Lista vuota!!"
schermo | grep -qF "aggiungi cognome" && fail "an arrow or function key opened a screen"
tasti k
sparisce "Lista vuota!!"
tasti F7  # its second code is "A": add
aspetta "aggiungi cognome :"
# The program leads nothing tmux could continue: Ctrl-Z does nothing.
tasti Rosi C-z Left s Enter
aspetta "aggiungi nome :"
tasti mario Enter 5 Enter
aspetta "Contatto aggiunto!!!"
tasti k v
aspetta "Cognome : rossi"
tuttoBianco "a contact listed"
tasti Right  # a whole arrow ends the pause
aspetta "contatti presenti : 1"
tasti e
aspetta "STATUS=1"
aspetta "uno"
# After leaving, the shell's text is on the terminal's own background, its
# tab's gap included, and so is every row below.
colori | sed -n '/STATUS=1/,$p' | grep -qF $'\e[107m' && fail "a row after leaving is still white"
schermo | grep -qx "icanon" || fail "the terminal was left in key mode"
colori | grep -F "STATUS=1" | grep -qF $'\e[49mSTATUS=1' ||
  fail "the shell's text after leaving is not in the terminal's colours"

# The pane's rows joined where they wrapped show $1.
unitoMostra() { t capture-pane -p -J -t "$sessione" | grep -qF -- "$1"; }
# After the resize and Z: the prompt once, the line whole with Z, the text
# above it still there.
rifluita() {
  local unito
  unito=$(t capture-pane -p -J -t "$sessione")
  [ "$(grep -c "aggiungi cognome" <<<"$unito")" -eq 1 ] &&
    grep -qF "aggiungi cognome : ${riga%??}Z${riga: -2}" <<<"$unito" &&
    grep -qF "Nuovo contatto :" <<<"$unito"
}

# tmux reflows its rows on a resize, as kitty, alacritty, VTE and konsole do:
# the line being typed must still stand once, whole, in the new width.
riga=abcdefghijklmnopqrstuvwxyzabcdefghij
for dimensioni in "80 40" "30 80"; do
  read -r prima dopo <<<"$dimensioni"
  sessione=tmux-$prima-$dopo
  t new-session -d -s "$sessione" -x "$prima" -y 30 "$bin; sleep 60"
  aspetta "digita la scelta :"
  tasti a
  aspetta "cognome :"
  tasti "$riga" Left Left
  finche "the line was never typed" unitoMostra "aggiungi cognome : $riga"
  t resize-window -t "$sessione" -x "$dopo" -y 30
  tasti Z
  finche "the line is not whole once in the new width, below the text above it" rifluita
  t kill-session -t "$sessione"
done

# A wide character typed at the last column goes to the next row, and the
# cursor follows it there when it is moved over and edited.
sessione=tmux-largo
t new-session -d -s "$sessione" -x 30 -y 20 "$bin; sleep 60"
aspetta "digita la scelta :"
tasti a
aspetta "cognome :"
# The row below the prompt's (grep counts rows from 1, tmux from 0).
riga=$(t capture-pane -p -t "$sessione" | grep -n "cognome :" | cut -d: -f1)
cursoreA() { [ "$(t display -p -t "$sessione" '#{cursor_x},#{cursor_y}')" = "$1" ]; }
tasti ab 中 cd Left Left Left
finche "the cursor is not on the wide character (0,$riga)" cursoreA "0,$riga"
tasti X
finche "the line is not abX中cd" unitoMostra "aggiungi cognome : abX中cd"
finche "after X the cursor is not on the wide character" cursoreA "0,$riga"
t kill-session -t "$sessione"

# Characters whose width terminals disagree on: tmux draws emoji joined by
# ZWJ as one two-cell character, where the tables count their parts. The
# program asks tmux, and the line stands as typed, prompt intact, after an
# edit in front of it. (aspetta waits for that row, whole.)
for carattere in 👩‍💻 👍🏽 🇮🇹 è; do
  sessione=tmux-larghezza
  t new-session -d -s "$sessione" -x 80 -y 20 "$bin; sleep 60"
  aspetta "digita la scelta :"
  tasti a
  aspetta "cognome :"
  tasti -l "a${carattere}bc"
  tasti Home X
  aspetta "aggiungi cognome : Xa${carattere}bc"
  tasti End Y
  aspetta "aggiungi cognome : Xa${carattere}bcY"
  t kill-session -t "$sessione"
done
# Pasted over the end of a narrow window, twice in one line: what was drawn
# with the tables' widths is covered, the line stands once, whole.
sessione=tmux-larghezza-stretta
t new-session -d -s "$sessione" -x 30 -y 20 "$bin; sleep 60"
aspetta "digita la scelta :"
tasti a
aspetta "cognome :"
tasti -l "ab👩‍💻cdefghijklmnopq👩‍💻rstuvwxyz"
tasti Home X
finche "the line is not whole" unitoMostra "aggiungi cognome : Xab👩‍💻cdefghijklmnopq👩‍💻rstuvwxyz"
unito=$(t capture-pane -p -J -t "$sessione")
[ "$(grep -o "rstuvwxyz" <<<"$unito" | wc -l)" -eq 1 ] || fail "a part of the line is left below it"
t kill-session -t "$sessione"

# GNU screen, which does not paint what it erases: the program paints.
sessione=screen
t new-session -d -s "$sessione" -x 90 -y 30 "screen -q -S $presa sh -c '$bin; echo STATUS=\$?; sleep 60'"
aspetta "digita la scelta :"
tuttoBianco "first screen in GNU screen"
tasti Up v  # v's answer comes after Up's
aspetta "Lista vuota!!"
tuttoBianco "after a redraw in GNU screen"
tasti k
sparisce "Lista vuota!!"
tasti a rossi Enter mario Enter 5 Enter
aspetta "Contatto aggiunto!!!"
tuttoBianco "the addition screen in GNU screen"
tasti k v
aspetta "Cognome : rossi"
tuttoBianco "a contact listed in GNU screen"
tasti k e
aspetta "STATUS=1"
t kill-session -t "$sessione"

# GNU screen reached without STY (sudo, env -u, many remote paths): its
# terminfo entry says it does not paint, and the program paints.
sessione=screen2
t new-session -d -s "$sessione" -x 90 -y 30 \
  "screen -q -S $presa-2 sh -c 'env -u STY -u TMUX $bin; echo STATUS=\$?; sleep 60'"
aspetta "digita la scelta :"
tuttoBianco "first screen in GNU screen without STY"
tasti e
aspetta "STATUS=1"
echo "tmux and GNU screen: ok"
