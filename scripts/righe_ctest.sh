#!/usr/bin/env bash
# ctest's progress in lines that fit 80 columns: ctest pads every test name
# to the longest one. "  7/150 Test  #7: Suite.Name ......   Passed    0.01 sec"
# becomes "  7/150 Passed   0.01 s  Suite.Name", a name too long cut with "...";
# a parametrized test's "# GetParam() = ..." goes, its name says the value;
# the "Start" lines go. With an argument, every line starts with it (two
# suites running side by side). Everything else (a failing test's output,
# the summary) passes unchanged.
exec awk -v etichetta="${1:-}" '
BEGIN { if (etichetta != "") etichetta = etichetta " " }
/^ +Start +[0-9]+: / { next }
match($0, /^ *[0-9]+\/[0-9]+ Test +#[0-9]+: /) {
  conto = $1
  resto = substr($0, RLENGTH + 1)
  sub(/ +# GetParam\(\) = [^ ]*/, "", resto)
  nome = resto; sub(/ .*/, "", nome)
  esito = resto; sub(/^[^ ]+ [.]* */, "", esito); sub(/^\*+/, "", esito)
  tempo = esito; sub(/.* /, "", tempo)
  if (match(esito, /[0-9.]+ sec$/)) { tempo = substr(esito, RSTART); sub(/ sec/, "", tempo);
                                      esito = substr(esito, 1, RSTART - 1) }
  sub(/ +$/, "", esito)
  riga = sprintf("%s%7s %-8s %6s s  %s", etichetta, conto, esito, tempo, nome)
  if (length(riga) > 80) riga = substr(riga, 1, 77) "..."
  print riga
  fflush()
  next
}
{ print etichetta $0; fflush() }'
