#!/usr/bin/env bash
# make install and make uninstall.
#   installa.sh installa BUILD PREFIX   installs; remembers, beside CMake's
#                                       list of files, the folders it created
#   installa.sh disinstalla BUILD       removes exactly those files and folders
set -euo pipefail
azione=$1 build=$2
elenco=$build/install_manifest.txt
cartelle=$build/install_cartelle.txt

case "$azione" in
  installa)
    prefisso=$3
    # A trial install shows where the files go; the folders on their way that
    # do not exist yet (the prefix and those above it included) are the ones
    # this install creates.
    prova=$(mktemp -d)
    trap 'rm -rf "$prova"' EXIT
    DESTDIR=$prova cmake --install "$build" --prefix "$prefisso" > /dev/null
    (cd "$prova" && find . -mindepth 1 -type d | sed 's|^\.||') | sort -r |
      while read -r cartella; do
        [ -d "$cartella" ] || echo "$cartella"
      done > "$cartelle"
    cmake --install "$build" --prefix "$prefisso"
    ;;
  disinstalla)
    if [ ! -f "$elenco" ]; then
      echo "Nothing to uninstall: $elenco is missing (was make install run?)"
      exit 0
    fi
    while read -r file || [ -n "$file" ]; do  # the list has no last line end
      [ -n "$file" ] || continue
      echo "-- Removing: $file"
      rm -f "$file"
    done < "$elenco"
    if [ -f "$cartelle" ]; then
      while read -r cartella; do
        if [ -n "$cartella" ] && rmdir "$cartella" 2>/dev/null; then
          echo "-- Removing: $cartella/"
        fi
      done < "$cartelle"
    fi
    rm -f "$elenco" "$cartelle"
    ;;
  *)
    echo "usage: installa.sh installa BUILD PREFIX | disinstalla BUILD" >&2
    exit 2
    ;;
esac
