#!/usr/bin/env bash
# Runs a command with every process of it on one core, beside two processes
# that use that core all the time (`yes > /dev/null`, pinned there too),
# started before it and ended after it, whatever happens: each test process
# gets a third of a core, and which of two processes runs first is the
# scheduler's choice. Prints the command's status and its wall time.
#   bench/su_un_nucleo.sh ctest -j4 -LE esterni
set -uo pipefail
nucleo=${NUCLEO:-0}
carichi=()
for _ in 1 2; do
  taskset -c "$nucleo" yes > /dev/null &
  carichi+=($!)
done
trap 'kill "${carichi[@]}" 2> /dev/null; wait "${carichi[@]}" 2> /dev/null' EXIT
inizio=$SECONDS
taskset -c "$nucleo" "$@"
stato=$?
echo "su un nucleo: status $stato after $((SECONDS - inizio)) s"
exit $stato
