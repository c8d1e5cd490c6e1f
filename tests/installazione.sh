#!/usr/bin/env bash
# make install into a temporary prefix, the installed program run once and
# its manual page checked; then make uninstall, which must leave the prefix
# empty. From BUILD, where `make run` has just built the program (the test
# of make run), or else from a build folder of its own.
# Usage: installazione.sh SORGENTI [BUILD]
set -euo pipefail
sorgenti=$1
lavoro=$(mktemp -d)
trap 'rm -rf "$lavoro"' EXIT
build=${2:-$lavoro/build}
prefisso=$lavoro/prefisso
mkdir "$prefisso"
# Not the caller's make: no jobserver to inherit.
fai() { env -u MAKEFLAGS -u MFLAGS -u MAKELEVEL make -s -C "$sorgenti" BUILD="$build" \
          PREFIX="$prefisso" "$@"; }
# The variables as a user gives them on the command line, whatever they hold.

fai install > /dev/null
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
grep -qF "PREFIX/share/doc/rubrica" <<<"$testo" || fail "the manual page names no copyright for make install"
[ -f "$prefisso/share/doc/rubrica/copyright" ] || fail "no share/doc/rubrica/copyright"

# Something of the user's own beside it stays.
mkdir -p "$prefisso/share/man/man5"
touch "$prefisso/share/man/man5/altro.5"
fai uninstall > /dev/null
rimasti=$(cd "$prefisso" && find . -mindepth 1 | sort | tr '\n' ' ')
[ "$rimasti" = "./share ./share/man ./share/man/man5 ./share/man/man5/altro.5 " ] ||
  fail "after make uninstall the prefix holds: $rimasti"
rm -r "$prefisso/share"
fai install > /dev/null
fai uninstall > /dev/null
[ -z "$(ls -A "$prefisso")" ] || fail "after make uninstall the prefix holds: $(find "$prefisso")"
# An absolute prefix that did not exist: every folder the install created
# goes, the prefix and the folder above it included; the folder that was
# there stays.
prefisso=$lavoro/nuova/prefisso
fai install > /dev/null
[ -x "$prefisso/bin/rubrica" ] || fail "no bin/rubrica under a new prefix"
fai uninstall > /dev/null
[ ! -e "$lavoro/nuova" ] || fail "after make uninstall there remains: $(find "$lavoro/nuova")"
[ -d "$lavoro" ] || fail "make uninstall removed a folder it did not create"
# Spaces, a quote and a dollar in PREFIX and in DESTDIR are characters of
# the path: everything lands where it belongs, and goes again.
strano="$lavoro/con spazio/l'altro \$HOME"
fai install PREFIX="$strano/usr" > /dev/null
[ -x "$strano/usr/bin/rubrica" ] || fail "no bin/rubrica under $strano/usr: $(find "$lavoro" -name rubrica)"
fai uninstall > /dev/null
[ ! -e "$lavoro/con spazio" ] || fail "after make uninstall there remains: $(find "$lavoro/con spazio")"
stage="$lavoro/stage \$X 'q'"
fai install DESTDIR="$stage" PREFIX="/usr/lo cal" > /dev/null
[ -x "$stage/usr/lo cal/bin/rubrica" ] || fail "no bin/rubrica in the stage: $(find "$lavoro" -name rubrica)"
[ ! -e "/usr/lo cal" ] || fail "make install DESTDIR=... wrote outside the stage"
[ -z "$(find "$lavoro" -path "$stage" -prune -o -name rubrica -type f -print)" ] ||
  fail "make install DESTDIR=... put files outside the stage"
fai uninstall > /dev/null
[ ! -e "$stage" ] || fail "after make uninstall the stage holds: $(find "$stage")"
echo "installed, ran and uninstalled: ok"
