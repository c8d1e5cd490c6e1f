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

# Headers and the fuzzing sources are checked through what includes them;
# the Windows sources that call the console API or the C runtime's own
# calls not at all (no compile command here). Those of console/windows/ that need no console are
# compiled into the unit tests, and checked.
mapfile -t daControllare < <(printf '%s\n' "${sorgenti[@]}" |
                            grep -v -e '\.h$' -e '^tests/fuzz/' -e '^tests/windows/' \
                                 -e '^console/windows/sistema\.cpp$' \
                                 -e '^console/windows/celle_console\.cpp$' \
                                 -e '^console/windows/descrittori_standard\.cpp$' \
                                 -e '^console/windows/file_inizio_windows\.cpp$' |
                            xargs ls -t)
cache=$build/lint-cache
mkdir -p "$cache"
# The static analyzer (clang-analyzer-*) looks at the program's own code;
# the tests get every other check. On a test file it took six times as long
# and looked mostly into GoogleTest's macros.
senza_analisi=--checks=-clang-analyzer-*
comune=$( (cat .clang-tidy; printf '%s\n' "${sorgenti[@]}" | grep '\.h$' | xargs cat;
           clang-tidy --version; echo "tests: $senza_analisi") | sha256sum | cut -c1-64)

# A test program compiled as one file (tests/CMakeLists.txt) is checked as
# one file too: GoogleTest's headers are read and matched once for all its
# test files, not once for each. unita[test file] = the file that includes it.
# (Only those the build compiles now: one left from an earlier setting is not.)
declare -A unita=()
while IFS= read -r -d '' insieme; do
  grep -qF "\"file\": \"$insieme\"" "$build/compile_commands.json" || continue
  while IFS= read -r membro; do unita[${membro#"$PWD/"}]=$insieme; done < \
    <(sed -n 's/^#include "\(.*\)"$/\1/p' "$insieme")
done < <(find "$(realpath "$build")" -path '*/Unity/unity_*.cxx' -print0)

# A file's key: its text, its compile command (that of the file it is
# compiled in) and everything every file shares.
chiave() {
  local voce=${2:-$PWD/$1} comando
  comando=$(grep -F "\"file\": \"$voce\"" -B3 "$build/compile_commands.json" | grep '"command"' || true)
  printf '%s\n%s\n' "$comune" "$comando" | cat - "$1" | sha256sum | cut -c1-64
}

# What to check: each file left alone, or the one file that includes it,
# once, at the place of its most recently changed test file.
daFare=() contati=0
declare -A messo=()
for file in "${daControllare[@]}"; do
  if [ "${LINT_TUTTO:-0}" != 1 ] && [ -f "$cache/$(chiave "$file" "${unita[$file]:-}")" ]; then
    continue
  fi
  contati=$((contati + 1))
  voce=${unita[$file]:-$file}
  [ -n "${messo[$voce]:-}" ] && continue
  messo[$voce]=1
  daFare+=("$voce")
done
totale=${#daControllare[@]}
echo "clang-tidy: $contati of $totale files ($((totale - contati)) unchanged since they passed)"
[ ${#daFare[@]} -eq 0 ] && { echo "lint: clean"; exit 0; }

# One file (or the test files one file includes): the findings, or the
# mark in the cache of each file that passes.
controlla() {
  local voce=$1 uscita opzioni=() membri=("$1") filtro
  case $voce in
    tests/*) opzioni=("$senza_analisi") ;;
    */Unity/*)
      mapfile -t membri < <(sed -n "s|^#include \"$PWD/\(.*\)\"$|\1|p" "$voce")
      # Only what the included files say, and what the program's headers
      # say (as when each test file is checked alone), not the #include of
      # a .cpp that makes the one file.
      filtro=$( (printf '%s\n' "${membri[@]}"; find console rubrica -name '*.h') |
                sed 's/.*/{"name":"&"}/' | paste -sd, -)
      opzioni=("$senza_analisi" "--header-filter=(console|rubrica|tests)/" "--line-filter=[$filtro]") ;;
  esac
  if uscita=$(clang-tidy -p "$build" --quiet "${opzioni[@]}" "$voce" 2>&1); then
    for membro in "${membri[@]}"; do
      if [ "$membro" = "$voce" ]; then touch "$cache/$(chiave "$membro")"
      else touch "$cache/$(chiave "$membro" "$voce")"; fi
      echo "  ok    $membro"
    done
  else
    grep -v '^[0-9]* warnings\? generated\.$' <<<"$uscita" || true
    echo "  FAIL  ${membri[*]}"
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
