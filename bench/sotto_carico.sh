#!/usr/bin/env bash
# Runs a command while the machine is busy: four processes that use the
# processor all the time (`yes > /dev/null`), started before it and ended
# after it, whatever happens. Prints the command's status, its wall time and
# the load average at the end.
#   bench/sotto_carico.sh make test
#   bench/sotto_carico.sh ctest --repeat until-fail:5 -j4 ...
set -uo pipefail
carichi=()
for _ in 1 2 3 4; do
  yes > /dev/null &
  carichi+=($!)
done
trap 'kill "${carichi[@]}" 2> /dev/null; wait "${carichi[@]}" 2> /dev/null' EXIT
inizio=$SECONDS
"$@"
stato=$?
echo "sotto carico: status $stato after $((SECONDS - inizio)) s; load $(cut -d' ' -f1-3 /proc/loadavg)"
exit $stato
