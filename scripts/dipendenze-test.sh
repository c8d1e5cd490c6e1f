#!/usr/bin/env bash
# Installs the Debian packages the tests need, when they are missing.
# As root it installs them; otherwise it prints the one line to run.
set -euo pipefail

pacchetti=(cmake g++ make pkg-config libgtest-dev libvterm-dev clang libclang-rt-14-dev valgrind
           groff-base clang-format clang-tidy)
mancanti=()
for p in "${pacchetti[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || mancanti+=("$p")
done
[ ${#mancanti[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
  echo "Installing test packages: ${mancanti[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq "${mancanti[@]}" >/dev/null
else
  echo "The tests need these Debian packages. Install them with:" >&2
  echo "  sudo apt-get install -y ${mancanti[*]}" >&2
  exit 1
fi
