#!/usr/bin/env bash
# Builds the packages, then looks inside them without installing anything:
# the Debian package's control data and files, its program run from where it
# was unpacked, its manual page; the Windows zip's files, and its program
# under Wine when Wine is there.
# Usage: pacchetti.sh BUILD PACCHETTI WINE WINEPREFIX
set -euo pipefail
build=$1 pacchetti=$2 wine=${3:-} prefisso=${4:-}
lavoro=$(mktemp -d)
trap 'rm -rf "$lavoro"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

rm -rf "$pacchetti"
cmake --build "$build" --target pacchetti > /dev/null
deb=$(ls "$pacchetti"/rubrica_*_amd64.deb)
zip=$(ls "$pacchetti"/rubrica-*-windows-x64.zip)

info=$(dpkg-deb -I "$deb")
for campo in "Package: rubrica" "Version: 1.0" "Architecture: amd64" "Depends: libc6" \
             "Section: utils" "Maintainer: " "Description: interactive phone book"; do
  grep -qF "$campo" <<<"$info" || fail "control data lacks '$campo'"
done
contenuto=$(dpkg-deb -c "$deb")
for file in ./usr/bin/rubrica ./usr/share/man/man1/rubrica.1 ./usr/share/doc/rubrica/README.md \
            ./usr/share/doc/rubrica/copyright; do
  grep -qE " $file\$" <<<"$contenuto" || fail "the package lacks $file"
done

dpkg-deb -x "$deb" "$lavoro/deb"
set +e
schermo=$(printf 'e' | "$lavoro/deb/usr/bin/rubrica")
stato=$?
set -e
[ "$stato" -eq 1 ] || fail "the packaged program ended with $stato, not 1"
grep -qF "digita la scelta : " <<<"$schermo" || fail "the packaged program showed no menu"
grep -qF "MIT License" "$lavoro/deb/usr/share/doc/rubrica/copyright" || fail "no licence"
pagina=$(groff -man -Tutf8 -ww "$lavoro/deb/usr/share/man/man1/rubrica.1" 2>&1 >/dev/null)
[ -z "$pagina" ] || fail "manual page warnings: $pagina"

elenco=$(unzip -Z1 "$zip")
for file in rubrica.exe README.md LICENSE; do
  grep -qx "$file" <<<"$elenco" || fail "the zip lacks $file"
done
if [ -n "$wine" ]; then
  unzip -q "$zip" -d "$lavoro/zip"
  set +e
  schermo=$(printf 'e' | WINEPREFIX=$prefisso WINEDEBUG=-all "$wine" "$lavoro/zip/rubrica.exe")
  stato=$?
  set -e
  bash "$(dirname "$0")/ferma_wine.sh" "$wine" "$prefisso"
  [ "$stato" -eq 1 ] || fail "the zipped program ended with $stato under Wine, not 1"
  grep -qF "digita la scelta : " <<<"$schermo" || fail "the zipped program showed no menu"
  echo "zip: ran under Wine"
else
  echo "zip: Wine is not installed, the program was not run"
fi
echo "packages: ok"
