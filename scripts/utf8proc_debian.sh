#!/usr/bin/env bash
# utf8proc's sources for the Windows program: Debian builds no MinGW
# package of it, so its source package is fetched from the archive this
# machine installs from, with apt's lists kept in DIR (the system's are not
# touched, and no root is needed), and unpacked into DIR/sorgenti.
# Usage: utf8proc_debian.sh DIR
set -euo pipefail
dir=$1
apt=$dir/apt
rm -rf "$apt" "$dir/sorgenti"
mkdir -p "$apt/parti" "$apt/liste/partial" "$apt/cache/archives/partial" "$dir/scaricati"

# The machine's own archives, as source entries.
for f in /etc/apt/sources.list.d/*.sources; do
  [ -f "$f" ] && sed 's/^Types:.*$/Types: deb-src/' "$f" > "$apt/parti/$(basename "$f")"
done
for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
  [ -f "$f" ] && sed -n 's/^deb \(.*\)$/deb-src \1/p' "$f" > "$apt/parti/$(basename "$f").list"
done

opzioni=(-q -o Dir::Etc::SourceList=/dev/null -o "Dir::Etc::SourceParts=$apt/parti"
         -o "Dir::State::Lists=$apt/liste" -o "Dir::Cache=$apt/cache"
         -o "APT::Sandbox::User=$(id -un)")
apt-get "${opzioni[@]}" update > "$apt/update.log" 2>&1 || { cat "$apt/update.log" >&2; exit 1; }
cd "$dir/scaricati"
apt-get "${opzioni[@]}" source --download-only utf8proc > "$apt/source.log" 2>&1 ||
  { cat "$apt/source.log" >&2; exit 1; }
dpkg-source --no-check -x utf8proc_*.dsc "$dir/sorgenti" > /dev/null
test -f "$dir/sorgenti/utf8proc.c"
