// Job control on POSIX: the questions the stop, resume and exit paths ask
// of the process tree, and the self-pipe that wakes a wait.
//
// Everything called from signal handlers here uses only async-signal-safe
// calls (getpid, getpgid, getsid, tcgetpgrp, open, read, close, write).
#include "lavori.h"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>

namespace {

int sveglia_[2] = {-1, -1};

// The parent of `pid`, from /proc/<pid>/stat ("pid (comm) state ppid ...");
// -1 where it cannot be read.
pid_t genitoreDi(pid_t pid) {
    char percorso[32] = "/proc/";
    std::size_t n = 6;
    char cifre[12];
    std::size_t quante = 0;
    for (pid_t v = pid; v > 0 && quante < sizeof cifre; v /= 10)
        cifre[quante++] = static_cast<char>('0' + v % 10);
    while (quante > 0)
        percorso[n++] = cifre[--quante];
    for (const char* c = "/stat"; *c != '\0'; ++c)
        percorso[n++] = *c;
    percorso[n] = '\0';
    int fd = open(percorso, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return -1;
    char testo[512];
    ssize_t letti = read(fd, testo, sizeof testo - 1);
    close(fd);
    if (letti <= 0) return -1;
    // The name in brackets may hold anything, a ')' too: the last one ends it.
    ssize_t chiusa = -1;
    for (ssize_t i = 0; i < letti; ++i)
        if (testo[i] == ')') chiusa = i;
    // ") S 1234 "
    ssize_t i = chiusa + 4;
    if (chiusa < 0 || i >= letti) return -1;
    pid_t genitore = 0;
    for (; i < letti && testo[i] >= '0' && testo[i] <= '9'; ++i)
        genitore = genitore * 10 + (testo[i] - '0');
    return genitore;
}

// A process group is orphaned when none of its members has a parent in
// another group of the same session: nothing there does job control for
// it, and the kernel drops the stops sent from the terminal. The members
// that matter are the program and its ancestors within the group (make,
// sh -c, timeout): the first ancestor outside the group decides.
bool gruppoOrfano() {
    pid_t gruppo = getpgrp();
    pid_t sessione = getsid(0);
    pid_t genitore = getppid();
    for (int passi = 0; passi < 64; ++passi) {
        if (genitore <= 1) return true;  // adopted by init: nobody above
        pid_t gruppoGenitore = getpgid(genitore);
        pid_t sessioneGenitore = getsid(genitore);
        if (gruppoGenitore < 0 || sessioneGenitore < 0) return true;
        if (gruppoGenitore != gruppo) return sessioneGenitore != sessione;
        genitore = genitoreDi(genitore);
        // Without /proc the chain cannot be followed: the shell is assumed
        // to be above, as it is when the program was started from one.
        if (genitore < 0) return false;
    }
    return false;
}

}  // namespace

bool inPrimoPiano(int fd) {
    int salvato = errno;
    pid_t primoPiano = tcgetpgrp(fd);
    bool nostro = primoPiano == getpgrp() || (primoPiano < 0 && errno == ENOTTY);
    errno = salvato;
    return nostro;
}

bool terminaleChiuso(int fd) {
    int salvato = errno;
    bool chiuso = tcgetpgrp(fd) < 0 && errno == EIO;
    errno = salvato;
    return chiuso;
}

bool puoFermarsi() {
    int salvato = errno;
    bool puo = getsid(0) != getpid() && !gruppoOrfano();
    errno = salvato;
    return puo;
}

bool terminaleAltrui(int fd) {
    pid_t sessione = tcgetsid(fd);
    if (sessione >= 0) return sessione != getsid(0);
#ifdef TIOCSCTTY
    // Not our controlling terminal. A session leader with none takes it,
    // unless it is another session's; then it is not ours to read.
    if (getsid(0) == getpid() && ioctl(fd, TIOCSCTTY, 0) != 0) {
        int fdTty = open("/dev/tty", O_RDONLY | O_CLOEXEC | O_NOCTTY);
        if (fdTty >= 0) {
            close(fdTty);
            return false;  // a terminal of our own already: `fd` is just another one
        }
        return true;
    }
#endif
    return false;
}

void apriSveglia() {
    if (sveglia_[0] >= 0) return;
    if (pipe(sveglia_) != 0) {
        sveglia_[0] = sveglia_[1] = -1;
        return;
    }
    for (int fd : sveglia_) {
        fcntl(fd, F_SETFD, FD_CLOEXEC);
        fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
    }
}

int fdSveglia() { return sveglia_[0]; }

void sveglia() {
    if (sveglia_[1] < 0) return;
    int salvato = errno;
    char uno = 1;
    ssize_t scritto = write(sveglia_[1], &uno, 1);  // a full pipe is awake already
    (void)scritto;
    errno = salvato;
}

void svuotaSveglia() {
    if (sveglia_[0] < 0) return;
    char scarto[64];
    while (read(sveglia_[0], scarto, sizeof scarto) > 0) {
    }
}
