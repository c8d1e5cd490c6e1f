#!/usr/bin/env bash
# Builds the Debian package and the Windows zip from a Linux build and a
# Windows build of the same sources. The same commit gives the same bytes:
# every file takes the time of the last commit (SOURCE_DATE_EPOCH), entries
# are sorted, owners are root, modes are fixed.
# Usage: pacchetti.sh SORGENTI BUILD BUILD_WINDOWS USCITA
#
# lintian has nothing to say about the .deb but one note, left on purpose:
#   hardening-no-fortify-functions: the program is built with
#     -D_FORTIFY_SOURCE=2, but none of its calls hands a buffer whose size
#     the compiler knows to a function with a checked form (the buffers are
#     reached through pointers), so no __*_chk function is called.
set -euo pipefail
sorgenti=$1 build=$2 windows=$3 uscita=$4

versione=$(sed -n 's/^project(rubrica VERSION \([0-9.]*\).*/\1/p' "$sorgenti/CMakeLists.txt")
if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
  SOURCE_DATE_EPOCH=$(git -C "$sorgenti" log -1 --format=%ct 2>/dev/null ||
                      stat -c %Y "$sorgenti/CMakeLists.txt")
fi
export SOURCE_DATE_EPOCH
export TZ=UTC LC_ALL=C
umask 022

lavoro=$(mktemp -d)
trap 'rm -rf "$lavoro"' EXIT
mkdir -p "$uscita"

# Every file and folder: fixed modes and the commit's time.
fissa() {
  find "$1" -type d -exec chmod 0755 {} +
  find "$1" -type f -exec chmod 0644 {} +
  for eseguibile in "${@:2}"; do chmod 0755 "$1/$eseguibile"; done
  find "$1" -exec touch -h -d "@$SOURCE_DATE_EPOCH" {} +
}

# --- The Debian package ------------------------------------------------------
radice=$lavoro/deb
DESTDIR=$radice cmake --install "$build" --prefix /usr > /dev/null
# Stripped as Debian strips: no symbols, no compiler notes.
strip --remove-section=.comment --remove-section=.note --strip-unneeded "$radice/usr/bin/rubrica"
doc=$radice/usr/share/doc/rubrica
gzip -9n "$radice/usr/share/man/man1/rubrica.1"
gzip -9n < "$sorgenti/packaging/changelog" > "$doc/changelog.gz"

architettura=$(dpkg --print-architecture)
# The libraries the program needs, as dpkg-shlibdeps finds them.
mkdir -p "$lavoro/shlibs/debian"
printf 'Source: rubrica\n\nPackage: rubrica\nArchitecture: any\n' > "$lavoro/shlibs/debian/control"
dipendenze=$(cd "$lavoro/shlibs" && dpkg-shlibdeps -O "$radice/usr/bin/rubrica" 2>/dev/null |
             sed -n 's/^shlibs:Depends=//p')
dimensione=$(du -s -k --apparent-size "$radice/usr" | cut -f1)

mkdir -p "$radice/DEBIAN"
sed -e "s/@VERSIONE@/$versione/" -e "s/@ARCHITETTURA@/$architettura/" \
    -e "s/@DIMENSIONE@/$dimensione/" -e "s/@DIPENDENZE@/$dipendenze/" \
    "$sorgenti/packaging/control" > "$radice/DEBIAN/control"
(cd "$radice" && find usr -type f | sort | xargs md5sum > DEBIAN/md5sums)
fissa "$radice" usr/bin/rubrica
deb=$uscita/rubrica_${versione}_${architettura}.deb
dpkg-deb --root-owner-group -Zxz --build "$radice" "$deb" > /dev/null

# --- The Windows zip -----------------------------------------------------------
cartella=$lavoro/zip
cmake --install "$windows" --prefix "$cartella" > /dev/null
fissa "$cartella" rubrica.exe
zip=$uscita/rubrica-${versione}-windows-x64.zip
rm -f "$zip"
# -X: no owners or extra times; the names in sorted order.
(cd "$cartella" && find . -type f | sed 's|^\./||' | sort | zip -X -q -D "$zip" -@)

echo "Packages in $uscita: $(basename "$deb") $(basename "$zip")"
