#!/usr/bin/env bash
# Stops the Wine server of one prefix and removes the directory it kept its
# socket in (/tmp/wine-*/server-DEV-INODE), so that no test leaves it behind.
# Usage: ferma_wine.sh WINE WINEPREFIX
wine=$1 prefisso=$2
[ -n "$wine" ] && [ -d "$prefisso" ] || exit 0
WINEPREFIX=$prefisso "${wine}server" -k 2>/dev/null
WINEPREFIX=$prefisso "${wine}server" -w 2>/dev/null
server=$(printf 'server-%x-%x' $(stat -c '%d %i' "$prefisso"))
for cartella in /tmp/wine-*/; do
  [ -d "$cartella$server" ] || continue
  rm -rf "$cartella$server"
  rmdir "$cartella" 2>/dev/null
done
exit 0
