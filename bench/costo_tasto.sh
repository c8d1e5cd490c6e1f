#!/usr/bin/env bash
# The line editor's cost per key (costo_tasto.cpp) at this tree and at an
# earlier commit, built the same way: instructions per key under callgrind
# (the same for the same binary whatever else the machine does), then the
# time per key.
#   bench/costo_tasto.sh [REV]     (REV: ed3f6d1 unless given)
set -euo pipefail
cd "$(dirname "$0")/.."
rev=${1:-ed3f6d1}
lavoro=$(mktemp -d)
trap 'git worktree remove --force "$lavoro/prima" 2>/dev/null || true; rm -rf "$lavoro"' EXIT
git worktree add -q --detach "$lavoro/prima" "$rev"
istruzioni() {
  valgrind --tool=callgrind --callgrind-out-file=/dev/null "$@" 2>&1 |
    sed -n 's/.*Collected : \([0-9]*\).*/\1/p'
}
misura() {  # $1 source tree, $2 name
  local build="$lavoro/build-$2"
  cmake -S "$1" -B "$build" -DCMAKE_BUILD_TYPE=Release -DRUBRICA_TESTS=OFF > /dev/null
  cmake --build "$build" -j "$(nproc)" --target console > /dev/null
  local inc=()
  for d in console console/editor console/testo console/tasti console/mappe; do
    [ -d "$1/$d" ] && inc+=(-I "$1/$d")
  done
  g++ -std=c++17 -O2 "${inc[@]}" bench/costo_tasto.cpp "$build/libconsole.a" \
      $(pkg-config --libs libutf8proc) -o "$build/costo_tasto"
  # Two runs, so that what starting costs falls out of the difference.
  local ir1 ir2 k1 k2
  ir1=$(istruzioni "$build/costo_tasto" 100)
  ir2=$(istruzioni "$build/costo_tasto" 300)
  k1=$("$build/costo_tasto" 100 | cut -d' ' -f1)
  k2=$("$build/costo_tasto" 300 | cut -d' ' -f1)
  echo "$2: $(((ir2 - ir1) / (k2 - k1))) instructions per key; $("$build/costo_tasto" 20000 | cut -d, -f2)"
}
misura "$lavoro/prima" "$rev"
misura "$PWD" "this tree"
