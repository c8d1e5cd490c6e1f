#!/usr/bin/env bash
# The package check of `make run` and `make test` on a machine that lacks
# everything, as a user who is not root: it names the one line to run and
# fails, installing nothing. (dpkg-query is replaced by one that finds nothing.)
# Usage: dipendenze.sh SCRIPT
set -euo pipefail
script=$1
finto=$(mktemp -d)
trap 'rm -rf "$finto"' EXIT
printf '#!/bin/sh\nexit 1\n' > "$finto/dpkg-query"
chmod 755 "$finto" "$finto/dpkg-query"
fail() { echo "FAIL: $*"; exit 1; }
command -v setpriv > /dev/null || { echo "no setpriv: skipped"; exit 0; }

for modo in programma test; do
  set +e
  # The script comes on standard input: a user without rights may not read the checkout.
  uscita=$(PATH="$finto:$PATH" setpriv --reuid=65534 --regid=65534 --clear-groups \
             bash -s "$modo" < "$script" 2>&1)
  stato=$?
  set -e
  [ "$stato" -eq 1 ] || fail "$modo: status $stato, expected 1: $uscita"
  grep -q "^  sudo apt-get install -y cmake g++ make" <<<"$uscita" || fail "$modo: $uscita"
  [ "$(grep -c "apt-get install" <<<"$uscita")" -eq 1 ] || fail "$modo: more than one line"
done
grep -q "libgtest-dev" <<<"$uscita" || fail "the tests' packages are not named"
echo "package check: ok"
