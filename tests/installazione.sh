#!/usr/bin/env bash
# Installs into a temporary prefix, runs the installed program once and
# checks the installed manual page.
set -euo pipefail
build=$1
prefisso=$(mktemp -d)
trap 'rm -rf "$prefisso"' EXIT

cmake --install "$build" --prefix "$prefisso" > /dev/null
fail() { echo "FAIL: $*"; exit 1; }
[ -x "$prefisso/bin/rubrica" ] || fail "no bin/rubrica"
[ -f "$prefisso/share/man/man1/rubrica.1" ] || fail "no share/man/man1/rubrica.1"

set +e
schermo=$(printf 'e' | "$prefisso/bin/rubrica")
stato=$?
set -e
[ "$stato" -eq 1 ] || fail "exit status $stato, expected 1"
case "$schermo" in
  *"contatti presenti : 0"*"digita la scelta : ") ;;
  *) fail "first screen not shown" ;;
esac

avvisi=$(groff -man -Tutf8 -ww "$prefisso/share/man/man1/rubrica.1" 2>&1 >/dev/null)
[ -z "$avvisi" ] || fail "manual page warnings: $avvisi"
testo=$(groff -man -Tutf8 -ww "$prefisso/share/man/man1/rubrica.1" 2>/dev/null | sed 's/.\x08//g' | tr -s ' \n' '  ')
for voce in "Dimenisone non consentita. Ripeti!!" "digita la scelta :" "EXIT STATUS"; do
  grep -qF "$voce" <<<"$testo" || fail "manual page lacks '$voce'"
done
echo "installed and ran: ok"
