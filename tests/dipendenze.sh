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

# As root, with another package manager holding the lock: the script waits,
# then installs; or, if the lock is never let go, says it gave up. (apt-get is
# replaced by one that meets a held lock the first two times, or always.)
if [ "$(id -u)" -eq 0 ]; then
  cat > "$finto/apt-get" <<'FINTO'
#!/bin/bash
n=$(cat "$(dirname "$0")/chiamate" 2>/dev/null || echo 0)
echo $((n + 1)) > "$(dirname "$0")/chiamate"
if [ "$((n + 1))" -le "${VOLTE_BLOCCATO:-0}" ]; then
  echo "E: Could not get lock /var/lib/dpkg/lock-frontend. It is held by process 4242 (apt-get)" >&2
  exit 100
fi
exit 0
FINTO
  chmod 755 "$finto/apt-get"
  set +e
  uscita=$(VOLTE_BLOCCATO=2 RUBRICA_PAUSA_LOCK=0 PATH="$finto:$PATH" bash "$script" programma 2>&1)
  stato=$?
  set -e
  [ "$stato" -eq 0 ] || fail "with a lock let go: status $stato: $uscita"
  grep -q "Waiting for the package manager's lock" <<<"$uscita" || fail "no word of waiting: $uscita"
  [ "$(cat "$finto/chiamate")" -eq 4 ] || fail "apt-get ran $(cat "$finto/chiamate") times, not 4"
  rm -f "$finto/chiamate"
  set +e
  uscita=$(VOLTE_BLOCCATO=1000 RUBRICA_ATTESA_LOCK=1 RUBRICA_PAUSA_LOCK=0.2 PATH="$finto:$PATH" \
           bash "$script" programma 2>&1)
  stato=$?
  set -e
  [ "$stato" -ne 0 ] || fail "a lock never let go did not fail"
  grep -q "Gave up after 1s waiting for the package manager's lock" <<<"$uscita" ||
    fail "no word of giving up: $uscita"
fi
echo "package check: ok"
