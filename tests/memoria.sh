#!/usr/bin/env bash
# A full phone book (1000 contacts), 500 deleted, then leave, under valgrind
# memcheck: no invalid access, and exactly the 500 contacts still listed are
# left unreleased at exit (the program ends without freeing them one by one).
set -euo pipefail
valgrind=$1 programma=$2
lavoro=$(mktemp -d)
trap 'rm -rf "$lavoro"' EXIT

{
  for i in $(seq 1 1000); do printf 'acognome\nnome\n%d\nk' "$i"; done
  printf 'aknomi\n'           # the 1001st is refused
  for i in $(seq 1 500); do printf 'dcognome\nsk'; done
  printf 'e'
} > "$lavoro/ingresso"

set +e
"$valgrind" --tool=memcheck --leak-check=full --show-leak-kinds=definite,indirect \
  --error-exitcode=99 --errors-for-leak-kinds=none --log-file="$lavoro/log" \
  "$programma" < "$lavoro/ingresso" > "$lavoro/uscita"
stato=$?
set -e
cat "$lavoro/log" | grep -E "ERROR SUMMARY|lost:|in use at exit|total heap usage"

fail() { echo "FAIL: $*"; exit 1; }
[ "$stato" -eq 1 ] || fail "exit status $stato, expected 1"
grep -q "ERROR SUMMARY: 0 errors" "$lavoro/log" || fail "memcheck found errors"
grep -q "contatti presenti : 500	spazio disponibile : 500" "$lavoro/uscita" || fail "count is not 500"
# Every block still allocated at exit is one of the 500 contacts left.
blocchi=$(sed -n 's/.*in use at exit: [0-9,]* bytes in \([0-9,]*\) blocks.*/\1/p' "$lavoro/log" | tr -d ,)
perdite=$(sed -n 's/.*\(definitely\|indirectly\) lost: [0-9,]* bytes in \([0-9,]*\) blocks.*/\2/p' "$lavoro/log" | tr -d , | awk '{ n += $1 } END { print n + 0 }')
echo "blocks in use at exit: $blocchi; lost: $perdite"
[ "$perdite" -eq 500 ] || fail "$perdite contact blocks unreleased, expected the 500 still listed"
