#!/usr/bin/env bash
# Formatting and static checks: clang-format over every source file, then
# clang-tidy over the files in parallel, one line each as it finishes, the
# most recently changed first.
#
# A file that passed clang-tidy is remembered (in BUILD/lint-cache) by the
# hash of its text, of every header of the project, of .clang-tidy and of
# its compile command: unchanged since, it is not checked again. With
# LINT_TUTTO=1 (as CI runs it) every file is checked.
# Usage: lint.sh BUILD
set -euo pipefail
build=$1
cd "$(dirname "$0")/.."

mapfile -t sorgenti < <(find console rubrica tests bench \( -name '*.cpp' -o -name '*.h' \) | sort)
clang-format --dry-run -Werror "${sorgenti[@]}"

# Headers and the Windows and fuzzing sources are checked through what
# includes them, or not at all (no compile command here).
mapfile -t daControllare < <(printf '%s\n' "${sorgenti[@]}" |
                            grep -v -e '\.h$' -e '^tests/fuzz/' -e '^console/windows/' |
                            xargs ls -t)
cache=$build/lint-cache
mkdir -p "$cache"
# The static analyzer (clang-analyzer-*) looks at the program's own code;
# the tests get every other check. On a test file it took six times as long
# and looked mostly into GoogleTest's macros.
senza_analisi=--checks=-clang-analyzer-*
comune=$( (cat .clang-tidy; printf '%s\n' "${sorgenti[@]}" | grep '\.h$' | xargs cat;
           clang-tidy --version; echo "tests: $senza_analisi") | sha256sum | cut -c1-64)
chiave() {
  local comando
  comando=$(grep -F "\"file\": \"$PWD/$1\"" -B3 "$build/compile_commands.json" | grep '"command"' || true)
  printf '%s\n%s\n' "$comune" "$comando" | cat - "$1" | sha256sum | cut -c1-64
}

daFare=()
for file in "${daControllare[@]}"; do
  if [ "${LINT_TUTTO:-0}" != 1 ] && [ -f "$cache/$(chiave "$file")" ]; then continue; fi
  daFare+=("$file")
done
totale=${#daControllare[@]}
echo "clang-tidy: ${#daFare[@]} of $totale files ($((totale - ${#daFare[@]})) unchanged since they passed)"
[ ${#daFare[@]} -eq 0 ] && { echo "lint: clean"; exit 0; }

# One file: its findings, or its mark in the cache once it passes.
controlla() {
  local file=$1 uscita opzioni=()
  case $file in tests/*) opzioni=("$senza_analisi") ;; esac
  if uscita=$(clang-tidy -p "$build" --quiet "${opzioni[@]}" "$file" 2>&1); then
    touch "$cache/$(chiave "$file")"
    echo "  ok    $file"
  else
    grep -v '^[0-9]* warnings\? generated\.$' <<<"$uscita" || true
    echo "  FAIL  $file"
    return 1
  fi
}
export -f controlla chiave
export build cache comune senza_analisi
# Every file (as CI checks them) one at a time: side by side they took a
# third more processor time; a few changed files at once.
if [ "${LINT_TUTTO:-0}" = 1 ]; then paralleli=1; else paralleli=$(nproc 2>/dev/null || echo 2); fi
if printf '%s\n' "${daFare[@]}" | xargs -P "$paralleli" -I{} bash -c 'controlla "$1"' _ {}; then
  echo "lint: clean"
else
  echo "lint: clang-tidy found problems (above)"
  exit 1
fi
