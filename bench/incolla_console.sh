#!/usr/bin/env bash
# A 64 KiB paste into a name's line, in Wine's console (wineconsole under
# Xvfb, the paste delivered as the console delivers one: a key event per
# character) and at a POSIX terminal (a pseudo-terminal): the time until the
# program has taken it all and drawn the line, on each. Uses the test
# build's programs (make test builds them): the Windows program, the
# console's helper and the POSIX program.
#   bench/incolla_console.sh [BUILD]     (BUILD: build-test)
set -euo pipefail
build=$(cd "${1:-build-test}" && pwd)
quanti=${QUANTI:-65536}
for p in Xvfb wineconsole python3; do
  command -v "$p" > /dev/null || { echo "$p is needed"; exit 1; }
done
lavoro=$(mktemp -d)
server=
trap '[ -n "$server" ] && kill "$server" 2> /dev/null; rm -rf "$lavoro"' EXIT

# --- Wine's console -------------------------------------------------------
exec 3> "$lavoro/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 2> /dev/null &
server=$!
for _ in $(seq 300); do [ -s "$lavoro/display" ] && break; sleep 0.1; done
export DISPLAY=:$(head -1 "$lavoro/display") WINEPREFIX=$build/wineprefix-console WINEDEBUG=-all
export WINEDLLOVERRIDES=winemenubuilder.exe=d  # nothing in the user's home
[ -d "$WINEPREFIX" ] || wineboot --init > /dev/null 2>&1
cartella=$lavoro/console
mkdir -p "$cartella"
finestre() { printf 'Z:%s' "${1//\//\\}"; }
wineconsole "$build/tests/specchio.exe" "$(finestre "$cartella")" 80 24 \
  "$(finestre "$build/windows/rubrica.exe")" > /dev/null 2>&1 &
# A request to the helper inside the console, and its answer (30 s at most).
chiedi() {
  rm -f "$cartella/$2"
  printf '%s\n' "$1" > "$cartella/chiedi.tmp" && mv "$cartella/chiedi.tmp" "$cartella/chiedi"
  for _ in $(seq 30000); do [ -f "$cartella/$2" ] && { cat "$cartella/$2"; return; }; sleep 0.01; done
  echo "no answer to '$1'" >&2; exit 1
}
aspetta() {
  for _ in $(seq 300); do chiedi celle celle | grep -qF -- "$1" && return; sleep 0.1; done
  echo "never showed '$1'" >&2; exit 1
}
aspetta "digita la scelta :"
chiedi "scrivi a" fatto > /dev/null
aspetta "aggiungi cognome :"
windows=$(chiedi "incolla $quanti" fatto)
chiedi fine finito > /dev/null

# --- A POSIX terminal -----------------------------------------------------
posix=$(python3 - "$build/rubrica" "$quanti" <<'FINE'
import os, pty, select, sys, time
programma, quanti = sys.argv[1], int(sys.argv[2])
pid, master = pty.fork()
if pid == 0:
    os.environ["TERM"] = "xterm-256color"
    os.execv(programma, [programma])
def leggi(fino=None, quiete=0.2):
    """Output until `fino` shows, or until none came for `quiete` seconds;
    and when the last of it came (None: nothing came)."""
    visto, ultimo = b"", None
    while True:
        if fino is not None and fino in visto:
            return visto, ultimo
        pronti = select.select([master], [], [], quiete if fino is None else 30)[0]
        if not pronti:
            return visto, ultimo
        visto += os.read(master, 65536)
        ultimo = time.monotonic()
leggi(b"digita la scelta :")
os.write(master, b"a")
leggi(b"aggiungi cognome :")
inizio = time.monotonic()
dati = b"q" * quanti
ultimo = inizio
for i in range(0, quanti, 1024):
    os.write(master, dati[i:i + 1024])
    _, quando = leggi(quiete=0.002)
    ultimo = quando or ultimo
_, quando = leggi()
ultimo = quando or ultimo
print(round((ultimo - inizio) * 1000))
os.kill(pid, 9)
os.waitpid(pid, 0)
FINE
)
echo "64 KiB paste into a name's line, until taken and drawn:"
echo "  Wine's console: $windows ms"
echo "  POSIX terminal: $posix ms"
