#!/usr/bin/env bash
# make install and make uninstall.
#   installa.sh installa BUILD PREFIX   installs (under DESTDIR, where set:
#                                       a stage); remembers, beside CMake's
#                                       list of files, the folders it created
#   installa.sh disinstalla BUILD       removes exactly those files and folders
# Paths are taken whole: spaces, quotes and other shell characters in them
# are characters of the path.
set -euo pipefail
azione=$1 build=$2
manifesto=$build/install_manifest.txt  # CMake's: the paths without the stage
elenco=$build/install_file.txt          # the files as they were put, stage and all
cartelle=$build/install_cartelle.txt

case "$azione" in
  installa)
    prefisso=$3
    stage=${DESTDIR:-}
    # A trial install shows where the files go; the folders on their way that
    # do not exist yet (the prefix and those above it included, under the
    # stage where there is one) are the ones this install creates.
    prova=$(mktemp -d)
    trap 'rm -rf "$prova"' EXIT
    DESTDIR=$prova cmake --install "$build" --prefix "$prefisso" > /dev/null
    (cd "$prova" && find . -mindepth 1 -type d | sed 's|^\.||') | sort -r |
      while IFS= read -r cartella; do
        [ -d "$stage$cartella" ] || printf '%s\n' "$stage$cartella"
      done > "$cartelle"
    # The stage too, and the folders above it, where they are new.
    su=$stage
    while [ -n "$su" ] && [ "$su" != / ] && [ ! -d "$su" ]; do
      printf '%s\n' "$su" >> "$cartelle"
      su=$(dirname -- "$su")
    done
    DESTDIR=$stage cmake --install "$build" --prefix "$prefisso"
    while IFS= read -r file || [ -n "$file" ]; do
      [ -n "$file" ] && printf '%s\n' "$stage$file"
    done < "$manifesto" > "$elenco"
    ;;
  disinstalla)
    if [ ! -f "$elenco" ]; then
      echo "Nothing to uninstall: $elenco is missing (was make install run?)"
      exit 0
    fi
    while IFS= read -r file || [ -n "$file" ]; do  # the list has no last line end
      [ -n "$file" ] || continue
      echo "-- Removing: $file"
      rm -f "$file"
    done < "$elenco"
    if [ -f "$cartelle" ]; then
      while IFS= read -r cartella; do
        if [ -n "$cartella" ] && rmdir "$cartella" 2>/dev/null; then
          echo "-- Removing: $cartella/"
        fi
      done < "$cartelle"
    fi
    rm -f "$elenco" "$cartelle" "$manifesto"
    ;;
  *)
    echo "usage: installa.sh installa BUILD PREFIX | disinstalla BUILD" >&2
    exit 2
    ;;
esac
