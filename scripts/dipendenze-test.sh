#!/usr/bin/env bash
# Installs the Debian packages the tests need, when they are missing.
# As root it installs them; otherwise it prints the one line to run.
set -euo pipefail

pacchetti=(cmake g++ make pkg-config libgtest-dev libvterm-dev clang libclang-rt-14-dev valgrind
           groff-base clang-format clang-tidy g++-mingw-w64-x86-64)
# Wine runs the Windows program in one test, which is skipped without it.
facoltativi=(wine64)
mancanti=()
for p in "${pacchetti[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || mancanti+=("$p")
done
mancanti_facoltativi=()
for p in "${facoltativi[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || mancanti_facoltativi+=("$p")
done
[ ${#mancanti[@]} -eq 0 ] && [ ${#mancanti_facoltativi[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
  echo "Installing test packages: ${mancanti[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  if [ ${#mancanti[@]} -gt 0 ]; then
    apt-get install -y -qq "${mancanti[@]}" >/dev/null
  fi
  if [ ${#mancanti_facoltativi[@]} -gt 0 ]; then
    apt-get install -y -qq "${mancanti_facoltativi[@]}" >/dev/null ||
      echo "Could not install ${mancanti_facoltativi[*]}: the Windows test will be skipped."
  fi
elif [ ${#mancanti[@]} -eq 0 ]; then
  echo "Optional: sudo apt-get install -y ${mancanti_facoltativi[*]} (runs the Windows test)"
else
  echo "The tests need these Debian packages. Install them with:" >&2
  echo "  sudo apt-get install -y ${mancanti[*]}" >&2
  exit 1
fi
