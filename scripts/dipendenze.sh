#!/usr/bin/env bash
# Installs the Debian packages a build needs, when they are missing:
#   dipendenze.sh programma   what building the program needs
#   dipendenze.sh test        that, and what the tests need
# As root it installs them; otherwise it prints the one line to run.
set -euo pipefail

programma=(cmake g++ make pkg-config libncurses-dev libutf8proc-dev)
pacchetti=("${programma[@]}")
facoltativi=()
if [ "${1:-test}" = test ]; then
  pacchetti+=(pkg-config libgtest-dev libvterm-dev clang libclang-rt-14-dev valgrind groff-base
              clang-format clang-tidy g++-mingw-w64-x86-64 tmux screen dpkg-dev zip unzip lintian strace
              zsh mksh fish debhelper autopkgtest ncurses-term emacs-nox libreadline-dev locales)
  # Wine runs the Windows program at a pseudo-terminal and in its own
  # console (wineconsole, a window under Xvfb that xdotool types into); the
  # tests that need them are skipped without them.
  facoltativi=(wine64 wine xvfb xdotool)
fi

# apt-get, waiting while another package manager holds its lock (an install
# or an update running elsewhere): up to RUBRICA_ATTESA_LOCK seconds in all.
attesa=${RUBRICA_ATTESA_LOCK:-300}
apt_con_attesa() {
  local inizio=$SECONDS uscita avvisato=
  while :; do
    if uscita=$(apt-get -o DPkg::Lock::Timeout=10 "$@" 2>&1); then
      return 0
    fi
    if ! grep -qiE "could not get lock|unable to acquire|is held by process" <<<"$uscita"; then
      echo "$uscita" >&2
      return 1
    fi
    if (( SECONDS - inizio >= attesa )); then
      echo "Gave up after ${attesa}s waiting for the package manager's lock:" >&2
      echo "$uscita" >&2
      return 1
    fi
    [ -n "$avvisato" ] || echo "Waiting for the package manager's lock (another install is running)..."
    avvisato=1
    sleep "${RUBRICA_PAUSA_LOCK:-5}"
  done
}

installato() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"; }
mancanti=()
for p in "${pacchetti[@]}"; do installato "$p" || mancanti+=("$p"); done
mancanti_facoltativi=()
for p in "${facoltativi[@]}"; do installato "$p" || mancanti_facoltativi+=("$p"); done
[ ${#mancanti[@]} -eq 0 ] && [ ${#mancanti_facoltativi[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
  echo "Installing: ${mancanti[*]} ${mancanti_facoltativi[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt_con_attesa update -qq
  if [ ${#mancanti[@]} -gt 0 ]; then
    apt_con_attesa install -y -qq "${mancanti[@]}"
  fi
  if [ ${#mancanti_facoltativi[@]} -gt 0 ]; then
    apt_con_attesa install -y -qq "${mancanti_facoltativi[@]}" ||
      echo "Could not install ${mancanti_facoltativi[*]}: the Windows tests will be skipped."
  fi
elif [ ${#mancanti[@]} -eq 0 ]; then
  echo "Optional: sudo apt-get install -y ${mancanti_facoltativi[*]} (runs the Windows tests)"
else
  echo "Building needs these Debian packages. Install them with:" >&2
  echo "  sudo apt-get install -y ${mancanti[*]}" >&2
  exit 1
fi
