#!/usr/bin/env bash
# Builds the packages as `make package` does (the Debian source and binary
# packages with dpkg-buildpackage, its build running the suite; the Windows
# zip), then checks them: lintian --pedantic on the .changes, the .deb's
# control data and files, its program run from where it was unpacked, its
# manual page; a second build elsewhere gives the same bytes; autopkgtest
# runs the package's own tests against the program installed (as root, on
# this machine, which is left as it was); the zip's files, its program
# stripped and run under Wine when Wine is there.
# Usage: pacchetti.sh BUILD PACCHETTI WINE WINEPREFIX
set -euo pipefail
build=$1 pacchetti=$2 wine=${3:-} prefisso=${4:-}
sorgenti=$(cd "$(dirname "$0")/.." && pwd)
lavoro=$(mktemp -d "$build/pacchetti-prova.XXXXXX")
trap 'rm -rf "$lavoro"' EXIT
# The tools' own temporary files (lintian leaves some in TMPDIR) go with it.
mkdir "$lavoro/tmp"
export TMPDIR=$lavoro/tmp
fail() { echo "FAIL: $*"; exit 1; }

rm -rf "$pacchetti"
cmake --build "$build" --target pacchetti > /dev/null || fail "make package failed"
deb=$(ls "$pacchetti"/rubrica_*_amd64.deb)
zip=$(ls "$pacchetti"/rubrica-*-windows-x64.zip)
changes=$(ls "$pacchetti"/debian/rubrica_*_amd64.changes)
dsc=$(ls "$pacchetti"/debian/rubrica_*.dsc)
grep -q "tests passed" "$pacchetti/debian/build.log" || fail "the package's build ran no tests"

# Reproducible: built again, elsewhere and later, from the same sources.
# One step after the other: two builds side by side on two cores took more
# processor time in all.
DEB_BUILD_OPTIONS=nocheck bash "$sorgenti/scripts/pacchetti.sh" "$sorgenti" "$build/windows" \
  "$lavoro/ancora" > "$lavoro/ancora.log" 2>&1 || { cat "$lavoro/ancora.log"; fail "second build"; }
cmp "$deb" "$lavoro/ancora/$(basename "$deb")" || fail "a second build gives another .deb"
cmp "$zip" "$lavoro/ancora/$(basename "$zip")" || fail "a second build gives another zip"

# lintian on the source and binary packages: no error and no warning (what
# is left is explained in debian/rubrica.lintian-overrides).
if ! rapporto=$(lintian --pedantic --fail-on error,warning,info,pedantic "$changes" 2>&1); then
  fail "lintian: $rapporto"
fi

info=$(dpkg-deb -I "$deb")
for campo in "Package: rubrica" "Version: 1.0" "Architecture: amd64" "Depends: libc6" \
             "libtinfo6" "libutf8proc2" "Section: utils" "Maintainer: " \
             "Description: interactive phone book"; do
  grep -qF "$campo" <<<"$info" || fail "control data lacks '$campo'"
done
contenuto=$(dpkg-deb -c "$deb")
for file in ./usr/bin/rubrica ./usr/share/man/man1/rubrica.1.gz \
            ./usr/share/doc/rubrica/README.md.gz ./usr/share/doc/rubrica/copyright \
            ./usr/share/doc/rubrica/changelog.gz ./usr/share/doc/rubrica/docs/schermata.svg; do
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

# autopkgtest tests the package installed on this machine, as root, only
# where that changes nothing of the system's own: no rubrica installed
# before (ours would replace it) and every test dependency there already
# (autopkgtest would install what is missing and leave it). The package is
# installed with dpkg, tested, and purged: dpkg's list is then what it was.
# Its home and temporary files are the test's own. Where it cannot run so,
# one line says why. The .deb is installed with dpkg first: handed to
# autopkgtest, it would be served from an apt repository of its own, and
# apt's lists read again from the network afterwards, for the same test.
prova_installato() {
  if [ "$(id -u)" -ne 0 ] || ! command -v autopkgtest > /dev/null; then
    echo "autopkgtest: not root or not installed, not run"
    return 0
  fi
  local cera
  cera=$(dpkg-query -W -f='${Status} ${Version}' rubrica 2>/dev/null || true)
  case "$cera" in
    *"install ok installed"*)
      echo "autopkgtest: not run: rubrica ${cera##* } is installed on this machine, and testing this package would replace it"
      return 0 ;;
  esac
  if ! (cd "$sorgenti" && dpkg-checkbuilddeps) > /dev/null 2>&1; then
    echo "autopkgtest: not run: its test dependencies are not all installed, and it would install them"
    return 0
  fi
  mkdir -p "$lavoro/casa" "$lavoro/tmp"
  set +e
  dpkg -i "$deb" > "$lavoro/autopkgtest.log" 2>&1 &&
    HOME=$lavoro/casa autopkgtest -B "$dsc" -- null >> "$lavoro/autopkgtest.log" 2>&1
  local stato=$?
  set -e
  dpkg --purge rubrica > /dev/null 2>&1 || true
  [ "$stato" -eq 0 ] || { tail -30 "$lavoro/autopkgtest.log"; fail "autopkgtest: status $stato"; }
  grep -q "installato *PASS" "$lavoro/autopkgtest.log" || fail "autopkgtest ran no test"
  echo "autopkgtest: passed"
}

elenco_dpkg() { dpkg-query -W -f='${db:Status-Abbrev} ${Package} ${Version}\n' | sort; }
if [ "$(id -u)" -eq 0 ]; then prima=$(elenco_dpkg); fi
prova_installato
if [ "$(id -u)" -eq 0 ]; then
  [ "$(elenco_dpkg)" = "$prima" ] || fail "dpkg's list changed: $(diff <(echo "$prima") <(elenco_dpkg))"
fi

# Again with a rubrica of another version installed, a stand-in built here:
# the test is not run, and the stand-in stays as it was until it is purged.
if [ "$(id -u)" -eq 0 ] && ! dpkg-query -W rubrica > /dev/null 2>&1; then
  mkdir -p "$lavoro/finto/DEBIAN"
  cat > "$lavoro/finto/DEBIAN/control" <<'FINE'
Package: rubrica
Version: 0.0.1~finto
Architecture: all
Maintainer: rubrica's tests <prove@localhost>
Description: stand-in for rubrica's package test
 Installed and purged by the package test alone.
FINE
  dpkg-deb --build --root-owner-group "$lavoro/finto" "$lavoro/finto.deb" > /dev/null
  trap 'dpkg --purge rubrica > /dev/null 2>&1 || true; rm -rf "$lavoro"' EXIT
  dpkg -i "$lavoro/finto.deb" > /dev/null 2>&1 || fail "the stand-in package would not install"
  detto=$(prova_installato)
  echo "$detto"
  grep -qF "rubrica 0.0.1~finto is installed" <<<"$detto" || fail "autopkgtest ran over an installed rubrica"
  [ "$(dpkg-query -W -f='${Version}' rubrica)" = "0.0.1~finto" ] || fail "the stand-in was replaced"
  dpkg --purge rubrica > /dev/null 2>&1
  trap 'rm -rf "$lavoro"' EXIT
  [ "$(elenco_dpkg)" = "$prima" ] || fail "dpkg's list changed: $(diff <(echo "$prima") <(elenco_dpkg))"
fi

elenco=$(unzip -Z1 "$zip")
for file in rubrica.exe README.md LICENSE docs/schermata.svg; do
  grep -qx "$file" <<<"$elenco" || fail "the zip lacks $file"
done
unzip -q "$zip" -d "$lavoro/zip"
sezioni=$(x86_64-w64-mingw32-objdump -h "$lavoro/zip/rubrica.exe")
grep -q "debug" <<<"$sezioni" && fail "rubrica.exe carries debug sections"
if [ -n "$wine" ]; then
  set +e
  schermo=$(printf 'e' | WINEPREFIX=$prefisso WINEDEBUG=-all WINEDLLOVERRIDES=winemenubuilder.exe=d \
    "$wine" "$lavoro/zip/rubrica.exe")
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
