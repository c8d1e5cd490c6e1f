#!/usr/bin/env bash
# Builds the packages, then looks inside them without installing anything:
# lintian on the Debian package, its control data and files, its program run
# from where it was unpacked, its manual page; the Windows zip's files, its
# program stripped and run under Wine when Wine is there. A second build of
# both gives the same bytes.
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

# Reproducible: built again, elsewhere, from the same builds.
bash "$(dirname "$0")/../scripts/pacchetti.sh" "$(dirname "$0")/.." "$build" "$build/windows" \
  "$lavoro/ancora" > /dev/null
cmp "$deb" "$lavoro/ancora/$(basename "$deb")" || fail "a second build gives another .deb"
cmp "$zip" "$lavoro/ancora/$(basename "$zip")" || fail "a second build gives another zip"

# lintian: no error and no warning (the one note left is explained in
# scripts/pacchetti.sh).
if ! rapporto=$(lintian --fail-on error,warning "$deb" 2>/dev/null); then
  fail "lintian: $rapporto"
fi

info=$(dpkg-deb -I "$deb")
for campo in "Package: rubrica" "Version: 1.0" "Architecture: amd64" "Depends: libc6" \
             "Section: utils" "Maintainer: " "Description: interactive phone book"; do
  grep -qF "$campo" <<<"$info" || fail "control data lacks '$campo'"
done
contenuto=$(dpkg-deb -c "$deb")
for file in ./usr/bin/rubrica ./usr/share/man/man1/rubrica.1.gz \
            ./usr/share/doc/rubrica/README.md ./usr/share/doc/rubrica/copyright \
            ./usr/share/doc/rubrica/changelog.gz; do
  grep -qE " $file\$" <<<"$contenuto" || fail "the package lacks $file"
done

dpkg-deb -x "$deb" "$lavoro/deb"
set +e
schermo=$(printf 'e' | "$lavoro/deb/usr/bin/rubrica")
stato=$?
set -e
[ "$stato" -eq 1 ] || fail "the packaged program ended with $stato, not 1"
grep -qF "digita la scelta : " <<<"$schermo" || fail "the packaged program showed no menu"
grep -qF "Permission is hereby granted" "$lavoro/deb/usr/share/doc/rubrica/copyright" ||
  fail "no licence"
pagina=$(zcat "$lavoro/deb/usr/share/man/man1/rubrica.1.gz" | groff -man -Tutf8 -ww 2>&1 >/dev/null)
[ -z "$pagina" ] || fail "manual page warnings: $pagina"

elenco=$(unzip -Z1 "$zip")
for file in rubrica.exe README.md LICENSE; do
  grep -qx "$file" <<<"$elenco" || fail "the zip lacks $file"
done
unzip -q "$zip" -d "$lavoro/zip"
sezioni=$(x86_64-w64-mingw32-objdump -h "$lavoro/zip/rubrica.exe")
grep -q "debug" <<<"$sezioni" && fail "rubrica.exe carries debug sections"
if [ -n "$wine" ]; then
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
