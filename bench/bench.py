#!/usr/bin/env python3
"""Benchmark of rubrica: a scripted session at full capacity through pipes,
the interactive cost at a terminal, and start-up, each against its target.
Prints one table. Run from anywhere: python3 bench/bench.py"""
import os
import pty
import random
import re
import select
import statistics
import subprocess
import sys
import tempfile
import time

RADICE = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
BUILD = os.path.join(RADICE, "build-bench")
RUBRICA = os.path.join(BUILD, "rubrica")
SOLO = os.path.join(BUILD, "bench", "solo_schermo")
SEME = 20101103

COGNOMI = """Rossi Russo Ferrari Esposito Bianchi Romano Colombo Ricci Marino Greco
Bruno Gallo Conti De\u0020Luca Mancini Costa Giordano Rizzo Lombardi Moretti Barbieri
Fontana Santoro Mariani Rinaldi Caruso Ferrara Galli Martini Leone Longo Gentile
Martinelli Vitale Lombardo Serra Coppola De\u0020Santis D'Angelo Marchetti Parisi
Villa Conte Ferraro Ferri Fabbri Bianco Marini Grasso Valentini Messina Sala
De\u0020Angelis Gatti Pellegrini Palumbo Sanna Farina Rizzi Monti Cattaneo Morelli
Amato Silvestri Mazza Testa Grassi Pellegrino Carbone Giuliani Benedetti Barone
Rossetti Caputo Montanari Guerra Palmieri Bernardi Martino Fiore De\u0020Rosa Ferretti
Bellini Basile Riva Donati Piras Vitali Battaglia Sartori Neri Costantini Milani
Pagano Ruggiero Sorrentino D'Amico Orlando Damico Negri""".split()
NOMI = """Giuseppe Giovanni Antonio Mario Luigi Francesco Angelo Vincenzo Pietro Salvatore
Carlo Franco Domenico Bruno Paolo Michele Giorgio Aldo Sergio Luciano Maria Anna
Giuseppina Rosa Angela Giovanna Teresa Lucia Carmela Caterina Francesca Anna\u0020Maria
Antonietta Carla Elena Concetta Rita Margherita Franca Paola""".split()


def costruisci():
    subprocess.run(["cmake", "-S", RADICE, "-B", BUILD, "-DCMAKE_BUILD_TYPE=Release",
                    "-DRUBRICA_BENCH=ON"], check=True, stdout=subprocess.DEVNULL)
    subprocess.run(["cmake", "--build", BUILD, "-j", str(os.cpu_count() or 2)], check=True,
                   stdout=subprocess.DEVNULL)


def sessione():
    """1000 additions, a full listing, 1000 searches, 500 deletions, then "e".
    Returns the keys and the number of contacts left."""
    caso = random.Random(SEME)
    lista = []  # newest first: surnames as stored (lower case)
    tasti = []
    for _ in range(1000):
        cognome, nome = caso.choice(COGNOMI), caso.choice(NOMI)
        tasti.append("a%s\n%s\n%d\nk" % (cognome, nome, caso.randint(300000000, 399999999)))
        lista.insert(0, cognome.lower())
    tasti.append("v" + "k" * len(lista))
    for _ in range(1000):
        cognome = caso.choice(COGNOMI)
        trovati = lista.count(cognome.lower())
        tasti.append("c%s\n%s" % (cognome, "k" * (trovati + 1)))
    for _ in range(500):
        # A listed surname; the first offer is accepted: the first match after
        # the head, else the head.
        cognome = caso.choice(lista)
        tasti.append("d%s\nsk" % cognome)
        dopo = [i for i in range(1, len(lista)) if lista[i] == cognome]
        del lista[dopo[0] if dopo else 0]
    tasti.append("e")
    return "".join(tasti).encode(), len(lista)


def esegui(programma, ingresso_file):
    """Runs once with stdin from a file and stdout to /dev/null.
    Returns (wall s, cpu s, peak KiB, status)."""
    with open(ingresso_file, "rb") as ingresso, open(os.devnull, "wb") as nulla:
        inizio = time.perf_counter()
        figlio = subprocess.Popen([programma], stdin=ingresso, stdout=nulla)
        _, stato, uso = os.wait4(figlio.pid, 0)
        muro = time.perf_counter() - inizio
    figlio.returncode = os.waitstatus_to_exitcode(stato)
    return muro, uso.ru_utime + uso.ru_stime, uso.ru_maxrss, figlio.returncode


def picco_in_attesa(programma, ingresso):
    """Peak resident memory (VmHWM, KiB) of a program that has taken `ingresso`
    and waits for more: read while it runs, so only its own memory counts."""
    figlio = subprocess.Popen([programma], stdin=subprocess.PIPE, stdout=subprocess.PIPE)
    os.set_blocking(figlio.stdout.fileno(), False)
    figlio.stdin.write(ingresso)
    figlio.stdin.flush()
    # Waiting means its output has stopped.
    while select.select([figlio.stdout], [], [], 0.3)[0]:
        if not figlio.stdout.read(1 << 20):
            break
    stato = open("/proc/%d/status" % figlio.pid).read()
    picco = int(re.search(r"VmHWM:\s+(\d+)", stato).group(1))
    figlio.stdin.close()
    figlio.stdout.close()
    figlio.wait()
    return picco


def mediane(programma, ingresso_file, volte):
    misure = [esegui(programma, ingresso_file) for _ in range(volte)]
    return (statistics.median(m[0] for m in misure), statistics.median(m[1] for m in misure),
            max(m[2] for m in misure), misure[-1][3])


def conta_chiamate(ingresso_file):
    """System calls of one scripted run, by strace -f -c."""
    with tempfile.NamedTemporaryFile("r", suffix=".strace") as log, \
            open(ingresso_file, "rb") as ingresso, open(os.devnull, "wb") as nulla:
        subprocess.run(["strace", "-f", "-c", "-o", log.name, RUBRICA], stdin=ingresso,
                       stdout=nulla)
        conteggi = {}
        for riga in open(log.name):
            campi = riga.split()
            if len(campi) >= 5 and campi[-1].isidentifier() and campi[3].isdigit():
                conteggi[campi[-1]] = int(campi[3])
        return conteggi


def uscita_totale(ingresso_file):
    with open(ingresso_file, "rb") as ingresso:
        return len(subprocess.run([RUBRICA], stdin=ingresso, stdout=subprocess.PIPE).stdout)


def al_terminale():
    """Drives rubrica on a pseudo-terminal under strace, one key or line at a
    time, waiting for the screen to settle in between as a person would.
    Returns (waits, most writes in one wait, total writes, mode switches, inputs)."""
    ingressi = ["a", "Rossi\r", "Mario\r", "3331234567\r", "33312345\r", "k", "a", "Verdi\r",
                "Anna\r", "12x3\x7f4\r", "k", "v", "k", "k", "c", "rossi\r", "k", "k", "x",
                "\x1b[A", "d", "verdi\r", "q", "s", "k", "e"]
    log = tempfile.NamedTemporaryFile("r", suffix=".strace", delete=False).name
    pid, master = pty.fork()
    if pid == 0:
        os.execvp("strace", ["strace", "-qq", "-e", "trace=read,write,ioctl", "-o", log, RUBRICA])

    def calma(ms=150):
        while select.select([master], [], [], ms / 1000)[0]:
            try:
                if not os.read(master, 65536):
                    return
            except OSError:
                return

    calma(500)
    for ingresso in ingressi:
        os.write(master, ingresso.encode())
        calma()
    os.waitpid(pid, 0)
    os.close(master)

    attese, scritture, massimo, in_attesa, cambi = 0, 0, 0, 0, 0
    for riga in open(log):
        if riga.startswith("read(0,"):
            attese += 1
            massimo = max(massimo, in_attesa)
            in_attesa = 0
        elif riga.startswith("write(1,"):
            scritture += 1
            in_attesa += 1
        elif riga.startswith("ioctl(0,") and "TCSETS" in riga:
            cambi += 1
    os.unlink(log)
    return attese, max(massimo, in_attesa), scritture, cambi, len(ingressi)


def scritture_con_input_pronto():
    """write calls of `printf 'xe' | rubrica`: the input is there at once, so
    nothing is written before it is read."""
    with tempfile.NamedTemporaryFile("r", suffix=".strace") as log:
        subprocess.run(["strace", "-qq", "-e", "trace=write", "-o", log.name, RUBRICA],
                       input=b"xe", stdout=subprocess.DEVNULL)
        return sum(1 for riga in open(log.name) if riga.startswith("write(1,"))


def leggi_tutto(master, ms=150):
    """Bytes from the terminal until it has been quiet for `ms`."""
    dati = b""
    while select.select([master], [], [], ms / 1000)[0]:
        try:
            blocco = os.read(master, 65536)
        except OSError:
            break
        if not blocco:
            break
        dati += blocco
    return dati


def scrivi_tutto(master, dati):
    """Writes a paste in pieces, reading the echo in between so that the
    terminal never blocks."""
    eco = b""
    for i in range(0, len(dati), 1024):
        os.write(master, dati[i:i + 1024])
        eco += leggi_tutto(master, 5)
    # Under strace every byte costs a traced read: give the echo time to come.
    return eco + leggi_tutto(master, 10000)


def righe_al_terminale(comando, prima, env=None):
    """Types five keys one at a time, then pastes a 64 KiB line, at a line read
    of `comando` (after the keys `prima`). Returns (bytes per key, writes per
    key, bytes echoed for the paste, writes for the paste); writes are counted
    by strace, None where `comando` is not ours."""
    log = tempfile.NamedTemporaryFile("r", suffix=".strace", delete=False).name
    pid, master = pty.fork()
    if pid == 0:
        if env:
            os.environ.update(env)
        os.execvp("strace", ["strace", "-qq", "-e", "trace=write", "-o", log] + comando)
    leggi_tutto(master, 500)
    os.write(master, prima)
    leggi_tutto(master)
    with open(log) as f:
        prima_scritture = sum(1 for r in f if r.startswith("write(1,"))
    eco_tasti = b""
    for tasto in b"Rossi":
        os.write(master, bytes([tasto]))
        eco_tasti += leggi_tutto(master)
    with open(log) as f:
        dopo_tasti = sum(1 for r in f if r.startswith("write(1,"))
    eco_incolla = scrivi_tutto(master, b"a" * 65536)
    with open(log) as f:
        dopo_incolla = sum(1 for r in f if r.startswith("write(1,"))
    os.kill(pid, 9)
    os.waitpid(pid, 0)
    os.close(master)
    os.unlink(log)
    return (len(eco_tasti) / 5, (dopo_tasti - prima_scritture) / 5, len(eco_incolla),
            dopo_incolla - dopo_tasti)


def byte_per_modifica(comando, prima):
    """Types a 40-letter line at a line read of `comando` (after the keys
    `prima`) in an 80x24 terminal, then puts the cursor after its tenth
    letter. Returns the bytes written for each edit there: a letter typed,
    Backspace, Left, Right, Ctrl-K (the 30 letters after the cursor)."""
    import fcntl
    import struct
    import termios
    pid, master = pty.fork()
    if pid == 0:
        os.environ["TERM"] = "xterm-256color"
        os.execvp(comando[0], comando)
    fcntl.ioctl(master, termios.TIOCSWINSZ, struct.pack("HHHH", 24, 80, 0, 0))
    leggi_tutto(master, 500)
    os.write(master, prima)
    leggi_tutto(master)
    os.write(master, b"abcdefghijklmnopqrstuvwxyzabcdefghijklmn\x01" + b"\x1b[C" * 10)
    leggi_tutto(master)
    byte = []
    for tasto in (b"X", b"\x7f", b"\x1b[D", b"\x1b[C", b"\x0b"):
        os.write(master, tasto)
        byte.append(len(leggi_tutto(master)))
    os.kill(pid, 9)
    os.waitpid(pid, 0)
    os.close(master)
    return byte


def byte_per_schermo(env):
    """Bytes of the first screen (colours, clear, header, menu) at an 80x24
    terminal that calls itself `env`."""
    pid, master = pty.fork()
    if pid == 0:
        os.environ.update(env)
        os.execv(RUBRICA, [RUBRICA])
    import fcntl
    import struct
    import termios
    fcntl.ioctl(master, termios.TIOCSWINSZ, struct.pack("HHHH", 24, 80, 0, 0))
    os.kill(pid, 28)  # nothing is drawn yet; the size is read at the clear
    schermo = leggi_tutto(master, 500)
    os.kill(pid, 9)
    os.waitpid(pid, 0)
    os.close(master)
    return len(schermo)


def byte_ridisegno():
    """Bytes of a listing page at an 80x24 terminal: as first drawn, drawn
    again on a resume (SIGCONT, as after fg), and on a resize to 60 columns."""
    import fcntl
    import struct
    import termios
    pid, master = pty.fork()
    if pid == 0:
        os.environ["TERM"] = "xterm-256color"
        os.execv(RUBRICA, [RUBRICA])
    fcntl.ioctl(master, termios.TIOCSWINSZ, struct.pack("HHHH", 24, 80, 0, 0))
    leggi_tutto(master, 500)
    os.write(master, b"arossi\rmario\r5\rk")
    leggi_tutto(master, 300)
    os.write(master, b"v")
    pagina = leggi_tutto(master, 300)
    os.kill(pid, 18)  # SIGCONT
    ripresa = leggi_tutto(master, 300)
    fcntl.ioctl(master, termios.TIOCSWINSZ, struct.pack("HHHH", 24, 60, 0, 0))
    ridimensionamento = leggi_tutto(master, 300)
    os.kill(pid, 9)
    os.waitpid(pid, 0)
    os.close(master)
    return len(pagina), len(ripresa), len(ridimensionamento)


def main():
    costruisci()
    tasti, restano = sessione()
    with tempfile.TemporaryDirectory() as cartella:
        copione = os.path.join(cartella, "sessione")
        open(copione, "wb").write(tasti)
        solo_e = os.path.join(cartella, "e")
        open(solo_e, "wb").write(b"e")

        muro, cpu, _, stato = mediane(RUBRICA, copione, 7)
        if stato != 1:
            sys.exit("the scripted session ended with status %d, not 1" % stato)
        uscita = uscita_totale(copione)
        chiamate = conta_chiamate(copione)
        avvio, avvio_cpu, _, _ = mediane(RUBRICA, solo_e, 200)
        avvio_base, avvio_base_cpu, _, _ = mediane(SOLO, solo_e, 200)

    # Memory with 1000 contacts listed: the session up to its first
    # deletion, then waiting at the menu.
    picco = picco_in_attesa(RUBRICA, tasti[:tasti.index(b"d")])
    picco_base = picco_in_attesa(SOLO, b"")
    processi = sum(chiamate.get(c, 0) for c in ("clone", "clone3", "fork", "vfork")) + \
        max(chiamate.get("execve", 1) - 1, 0)
    letture, scritture = chiamate.get("read", 0), chiamate.get("write", 0)
    attese, max_scritture, tot_scritture, cambi, ingressi = al_terminale()
    scritture_xe = scritture_con_input_pronto()
    editore = righe_al_terminale([RUBRICA], b"a")
    kernel = righe_al_terminale(["sh", "-c", "read -r riga"], b"")
    modifiche = byte_per_modifica([RUBRICA], b"a")
    readline = byte_per_modifica(["bash", "--norc", "--noprofile", "-c", "read -e -r riga"], b"")
    schermo_xterm = byte_per_schermo({"TERM": "xterm-256color"})
    schermo_screen = byte_per_schermo({"TERM": "screen", "STY": "prova"})
    pagina, ripresa, ridimensionamento = byte_ridisegno()

    def riga(misura, valore, obiettivo, ok):
        print("| %-48s | %-22s | %-26s | %-4s |" % (misura, valore, obiettivo, "ok" if ok else "MISS"))

    print("Scripted session: 1000 additions, a listing of 1000 screens, 1000 searches,")
    print("500 deletions (%d contacts left); %d KiB in, %d KiB out." %
          (restano, len(tasti) // 1024, uscita // 1024))
    print()
    print("| %-48s | %-22s | %-26s | %-4s |" % ("measure", "value", "target", ""))
    print("|%s|%s|%s|%s|" % ("-" * 50, "-" * 24, "-" * 28, "-" * 6))
    riga("scripted session, wall (median of 7)", "%.1f ms" % (muro * 1000), "", True)
    riga("scripted session, CPU (median of 7)", "%.1f ms" % (cpu * 1000), "", True)
    riga("processes started", str(processi), "0", processi == 0)
    riga("read calls per 4 KiB of input", "%.3f (%d)" % (letture / (len(tasti) / 4096), letture),
         "< 1", letture < len(tasti) / 4096)
    riga("write calls per 4 KiB of output", "%.3f (%d)" % (scritture / (uscita / 4096), scritture),
         "< 1", scritture < uscita / 4096)
    riga("peak memory, 1000 contacts", "%d KiB" % picco, "", True)
    riga("  over the print-only program", "%+d KiB" % (picco - picco_base), "<= 256 KiB",
         picco - picco_base <= 256)
    riga("start-up to first screen, wall (median of 200)", "%.2f ms" % (avvio * 1000), "", True)
    riga("  against the print-only program (both linking the shared C++ runtime)",
         "%.2fx (%.2f ms)" % (avvio / avvio_base, avvio_base * 1000), "<= 1.5x",
         avvio / avvio_base <= 1.5)
    riga("start-up CPU against the print-only program",
         "%.2fx (%.2f / %.2f ms)" % (avvio_cpu / avvio_base_cpu, avvio_cpu * 1000,
                                     avvio_base_cpu * 1000), "<= 1.5x",
         avvio_cpu / avvio_base_cpu <= 1.5)
    riga("terminal: most writes in one wait for input", str(max_scritture), "<= 1",
         max_scritture <= 1)
    riga("terminal: writes / waits", "%d / %d" % (tot_scritture, attese), "", True)
    riga("terminal: tcsetattr calls per input", "%.2f (%d for %d)" % (cambi / ingressi, cambi,
                                                                       ingressi), "", True)
    riga("pipes: writes for printf 'xe' \\| rubrica", str(scritture_xe), "1", scritture_xe == 1)
    riga("line editor: bytes echoed per typed key", "%.1f" % editore[0],
         "kernel: %.1f" % kernel[0], editore[0] <= kernel[0])
    riga("line editor: writes per typed key", "%.1f" % editore[1], "<= 1", editore[1] <= 1)
    # What a line no longer holds is covered with spaces, not erased, so that
    # it keeps the current colours on every terminal: Ctrl-K writes a space
    # for each of the 30 cells it clears, where readline sends ESC [ K.
    for nome, k, coperte in (("a letter typed", 0, 0), ("Backspace", 1, 0), ("Left", 2, 0),
                             ("Right", 3, 0), ("Ctrl-K", 4, 30)):
        obiettivo = "readline: %d" % readline[k] + (" + %d spaces" % coperte if coperte else "")
        riga("line editor: bytes for %s mid-line" % nome, str(modifiche[k]), obiettivo,
             modifiche[k] <= readline[k] + coperte + 4)
    riga("line editor: 64 KiB paste, bytes echoed", "%d" % editore[2], "kernel: %d" % kernel[2],
         True)
    riga("line editor: 64 KiB paste, writes", str(editore[3]), "a handful (<= 16)",
         editore[3] <= 16)
    riga("first screen at 80x24, bytes (xterm, tmux...)", str(schermo_xterm), "", True)
    riga("  the same in GNU screen (painted)", str(schermo_screen),
         "<= xterm + 80x24 + 16", schermo_screen <= schermo_xterm + 80 * 24 + 16)
    riga("a listing page at 80x24, bytes as first drawn", str(pagina), "", True)
    riga("  drawn again on a resume (fg)", str(ripresa), "<= first + 16", ripresa <= pagina + 16)
    riga("  drawn again on a resize", str(ridimensionamento), "<= first + 16",
         ridimensionamento <= pagina + 16)


if __name__ == "__main__":
    main()
