#!/usr/bin/env python3
"""Mutation testing: plants one fault at a time in the sources, rebuilds the
Release suite and runs it; a fault that no test notices marks a behaviour no
test pins down.

The faults are listed in tests/mutazioni/elenco.txt, one block each:

    == area: what the fault does
    console/editor/editor_riga.cpp
    - text as it stands in the file (exactly once)
    + what it becomes
    unobservable: why no test can tell (optional; such a fault is not counted)
    accepted: why a survivor is acceptable (optional; reported, not counted)

Each fault is applied, built in build-mutazioni/ and run against the suite
(ctest, stopping at the first failure, each test with a time limit), then
reverted, whatever happens. Prints each result, the score by area and the
faults that survived.

    python3 tests/mutazioni/esegui.py                 every fault
    python3 tests/mutazioni/esegui.py editor Left     only faults whose title holds these words
    python3 tests/mutazioni/esegui.py --controlla     only checks that every text is found
"""
import os
import re
import signal
import subprocess
import sys
import time

RADICE = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
ELENCO = os.path.join(RADICE, "tests", "mutazioni", "elenco.txt")
BUILD = os.path.join(RADICE, "build-mutazioni")
# Tests that build or package something of their own: slow, and blind to a
# fault in the program's behaviour that the other tests cannot see.
ESCLUSI = "pacchetti|installazione|dipendenze|MakeRun|schermata|Windows|memoria_valgrind"
LIMITE_TEST = 180  # seconds a test may take before it counts as failed


def leggi_elenco():
    mutanti = []
    corrente = None
    with open(ELENCO, encoding="utf-8") as f:
        for numero, riga in enumerate(f, 1):
            riga = riga.rstrip("\n")
            if riga.startswith("#") or not riga.strip():
                continue
            if riga.startswith("== "):
                area, _, titolo = riga[3:].partition(": ")
                corrente = {"area": area, "titolo": titolo, "file": None, "da": None, "a": None,
                            "inosservabile": None, "accettato": None, "riga": numero}
                mutanti.append(corrente)
            elif corrente is None:
                sys.exit("%s:%d: a fault starts with '== area: title'" % (ELENCO, numero))
            elif riga.startswith("- "):
                # Several "- " lines are one text of several lines; "+" likewise.
                corrente["da"] = riga[2:] if corrente["da"] is None else corrente["da"] + "\n" + riga[2:]
            elif riga.startswith("+ ") or riga == "+":
                corrente["a"] = riga[2:] if corrente["a"] is None else corrente["a"] + "\n" + riga[2:]
            elif riga.startswith("unobservable: "):
                corrente["inosservabile"] = riga[len("unobservable: "):]
            elif riga.startswith("accepted: "):
                corrente["accettato"] = riga[len("accepted: "):]
            else:
                corrente["file"] = riga.strip()
    for m in mutanti:
        if not m["file"] or m["da"] is None or m["a"] is None:
            sys.exit("%s:%d: incomplete fault" % (ELENCO, m["riga"]))
    return mutanti


def esegui(comando, limite=None):
    return subprocess.run(comando, cwd=BUILD, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                          timeout=limite, check=False)


def configura():
    os.makedirs(BUILD, exist_ok=True)
    subprocess.run(["cmake", "-S", RADICE, "-B", BUILD, "-DCMAKE_BUILD_TYPE=Release",
                    "-DRUBRICA_TESTS=ON", "-DRUBRICA_WINDOWS=OFF"], check=True,
                   stdout=subprocess.DEVNULL)


def costruisci():
    return esegui(["cmake", "--build", ".", "-j", str(os.cpu_count() or 2)]).returncode == 0


# The suite in three rounds, the quickest first: most faults are caught in
# the first seconds, and a round that fails ends the run.
GIRI = [
    "^(Editor|Decodifica|Entrata|Pittura)\\.",
    "^(Menu|Aggiungi|Visualizza|Capienza|Cerca|Cancella|CancellaC|Uscita|Sessioni)",
    ".",
]


def suite():
    """The tests that failed; none when the suite passes (the fault survives)."""
    fatti = [ESCLUSI]
    for giro in GIRI:
        r = esegui(["ctest", "-j", str(os.cpu_count() or 2), "--stop-on-failure", "--timeout",
                    str(LIMITE_TEST), "-R", giro, "-E", "|".join(fatti)], limite=1800)
        # ctest fails when a round selects nothing; that round has nothing to say.
        if r.returncode != 0 and b"No tests were found" not in r.stdout:
            falliti = re.findall(r"^\s+\d+ - (\S+)", r.stdout.decode(errors="replace"), re.M)
            return falliti or ["(ctest failed)"]
        fatti.append(giro)
    return []


def controlla(mutanti):
    """Every fault's text stands exactly once in its file."""
    errori = 0
    for m in mutanti:
        with open(os.path.join(RADICE, m["file"]), encoding="utf-8") as f:
            volte = f.read().count(m["da"])
        if volte != 1:
            print("%s:%d: the text stands %d times in %s, not once"
                  % (os.path.relpath(ELENCO, RADICE), m["riga"], volte, m["file"]))
            errori += 1
    return errori == 0


def main():
    # Stopped by SIGTERM or Ctrl-C, the fault in place is reverted all the same.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit("stopped"))
    argomenti = sys.argv[1:]
    solo_controllo = "--controlla" in argomenti
    filtro = [p.lower() for p in argomenti if p != "--controlla"]
    mutanti = [m for m in leggi_elenco()
               if all(p in (m["area"] + " " + m["titolo"]).lower() for p in filtro)]
    if not controlla(mutanti):
        return 1
    if solo_controllo:
        print("%d faults, each text found once" % len(mutanti))
        return 0
    configura()
    if not costruisci() or suite():
        sys.exit("the suite does not pass on the sources as they are: fix that first")
    risultati = []
    inizio = time.time()
    for i, m in enumerate(mutanti, 1):
        percorso = os.path.join(RADICE, m["file"])
        with open(percorso, encoding="utf-8") as f:
            originale = f.read()
        volte = originale.count(m["da"])
        if volte != 1:
            sys.exit("%s:%d: the text stands %d times in %s, not once"
                     % (ELENCO, m["riga"], volte, m["file"]))
        try:
            with open(percorso, "w", encoding="utf-8") as f:
                f.write(originale.replace(m["da"], m["a"]))
            falliti = []
            if not costruisci():
                esito = "no build"
            else:
                falliti = suite()
                esito = "caught" if falliti else "SURVIVED"
        finally:
            with open(percorso, "w", encoding="utf-8") as f:
                f.write(originale)
        if esito == "SURVIVED" and m["inosservabile"]:
            esito = "unobservable"
        elif esito == "SURVIVED" and m["accettato"]:
            esito = "accepted"
        risultati.append((m, esito))
        print("[%d/%d] %-12s %s: %s%s" % (i, len(mutanti), esito, m["area"], m["titolo"],
                                         " (by %s)" % ", ".join(falliti[:2]) if falliti else ""),
              flush=True)
    costruisci()  # leave the build as the sources are

    print()
    print("Mutation score, %s (%.0f min):" % (time.strftime("%Y-%m-%d"),
                                               (time.time() - inizio) / 60))
    aree = sorted({m["area"] for m, _ in risultati})
    for area in aree:
        contati = [e for m, e in risultati if m["area"] == area and e in ("caught", "SURVIVED")]
        presi = contati.count("caught")
        altri = [e for m, e in risultati if m["area"] == area and e not in ("caught", "SURVIVED")]
        print("  %-8s %d of %d caught (%.0f %%)%s" % (
            area, presi, len(contati), 100.0 * presi / max(len(contati), 1),
            "; %d unobservable, accepted or not built" % len(altri) if altri else ""))
    accettati = [m for m, e in risultati if e == "accepted"]
    if accettati:
        print()
        print("Accepted survivors:")
        for m in accettati:
            print("  %s: %s (%s)" % (m["area"], m["titolo"], m["accettato"]))
    sopravvissuti = [m for m, e in risultati if e == "SURVIVED"]
    if sopravvissuti:
        print()
        print("Survivors:")
        for m in sopravvissuti:
            print("  %s:%d %s: %s" % (os.path.relpath(ELENCO, RADICE), m["riga"], m["area"],
                                      m["titolo"]))
    return 0


if __name__ == "__main__":
    sys.exit(main())
