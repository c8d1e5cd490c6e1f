#!/usr/bin/env bash
# Builds the Debian packages (source and binary, with dpkg-buildpackage and
# debhelper, from a copy of the sources) and the Windows zip (from a Windows
# build of the same sources). The same commit gives the same bytes: the
# .deb's time is the one in debian/changelog (SOURCE_DATE_EPOCH, as
# dpkg-buildpackage sets it), and the zip's files take it too.
# Usage: pacchetti.sh SORGENTI BUILD_WINDOWS USCITA
# With DEB_BUILD_OPTIONS=nocheck the Debian build does not run the tests.
set -euo pipefail
sorgenti=$(cd "$1" && pwd) windows=$2 uscita=$3

versione=$(dpkg-parsechangelog -l "$sorgenti/debian/changelog" -S Version)
SOURCE_DATE_EPOCH=$(dpkg-parsechangelog -l "$sorgenti/debian/changelog" -S Timestamp)
export SOURCE_DATE_EPOCH
export TZ=UTC LC_ALL=C
umask 022
mkdir -p "$uscita"
uscita=$(cd "$uscita" && pwd)

# --- The Debian packages -------------------------------------------------------
# dpkg-buildpackage writes beside the source folder: a folder of its own.
debian=$uscita/debian
rm -rf "$debian"
albero=$debian/rubrica-$versione
mkdir -p "$albero"
# The files of the project, without any build folder: those git tracks, or
# (from an unpacked source package) every file there.
if git -C "$sorgenti" rev-parse --is-inside-work-tree > /dev/null 2>&1; then
  (cd "$sorgenti" && git ls-files -z --cached --others --exclude-standard |
     grep -zv '^build' | xargs -0 cp --parents -t "$albero")
else
  (cd "$sorgenti" && find . -path './build*' -prune -o -type f -print0 |
     xargs -0 cp --parents -t "$albero")
fi
lavori=$(nproc 2>/dev/null || echo 2)
(cd "$albero" &&
   DEB_BUILD_OPTIONS="${DEB_BUILD_OPTIONS:-} parallel=$lavori" dpkg-buildpackage -us -uc \
     > "$debian/build.log" 2>&1) || { tail -40 "$debian/build.log"; exit 1; }
rm -rf "$albero"
architettura=$(dpkg --print-architecture)
deb=rubrica_${versione}_${architettura}.deb
cp "$debian/$deb" "$uscita/$deb"

# --- The Windows zip -----------------------------------------------------------
if [ -d "$windows" ]; then
  lavoro=$(mktemp -d)
  trap 'rm -rf "$lavoro"' EXIT
  cartella=$lavoro/zip
  cmake --install "$windows" --prefix "$cartella" > /dev/null
  find "$cartella" -type d -exec chmod 0755 {} +
  find "$cartella" -type f -exec chmod 0644 {} +
  chmod 0755 "$cartella/rubrica.exe"
  find "$cartella" -exec touch -h -d "@$SOURCE_DATE_EPOCH" {} +
  zip=$uscita/rubrica-${versione}-windows-x64.zip
  rm -f "$zip"
  # -X: no owners or extra times; the names in sorted order.
  (cd "$cartella" && find . -type f | sed 's|^\./||' | sort | zip -X -q -D "$zip" -@)
  echo "Packages in $uscita: $deb $(basename "$zip"); the source package in $debian"
else
  echo "Packages in $uscita: $deb; the source package in $debian"
fi
