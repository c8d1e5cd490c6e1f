/*
 * Drives a child program through two pipes from one poll loop, feeding input and collecting output
 * by turns so that neither side stays stuck on a full pipe. The loop ends at end of file on the
 * output, at the deadline, or once awaited text appears while the input is held open. The child is
 * then killed and reaped, or its pipes are closed and its wait status collected.
 */
#include "processo.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cerrno>
#include <chrono>
#include <csignal>

pid_t avvia(int in, int out, std::initializer_list<int> daChiudere) {
    pid_t figlio = fork();
    if (figlio == 0) {
        dup2(in, 0);
        dup2(out, 1);
        for (int fd : daChiudere)
            close(fd);
        execl(RUBRICA_BIN, RUBRICA_BIN, static_cast<char*>(nullptr));
        // Reached only if execl fails; _exit skips the exit handlers and stdio buffers copied from
        // the parent.
        _exit(127);
    }
    return figlio;
}

int attendi(pid_t figlio, int ms) {
    int stato = 0;
    pid_t r = 0;
    // One try every 10 ms: 30000 allows 3000 of them.
    for (int i = 0; i < ms / 10 && (r = waitpid(figlio, &stato, WNOHANG)) == 0; ++i)
        usleep(10000);
    if (r == figlio) return stato;
    kill(figlio, SIGKILL);
    waitpid(figlio, nullptr, 0);
    return -1;
}

Esito esegui(const std::string& ingresso, int ms, bool tieniAperto, const std::string& finoA) {
    int in[2], out[2];
    if (pipe(in) != 0 || pipe(out) != 0) return {};
    // A copy of in[1] left open in the child would keep it from ever seeing end of file.
    pid_t figlio = avvia(in[0], out[1], {in[0], in[1], out[0], out[1]});
    close(in[0]);
    close(out[1]);
    signal(SIGPIPE, SIG_IGN);
    fcntl(in[1], F_SETFL, O_NONBLOCK);

    Esito esito;
    std::size_t inviati = 0;
    auto scadenza = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    int scrittura = in[1];
    if (ingresso.empty() && !tieniAperto) {
        close(scrittura);
        scrittura = -1;
    }
    for (;;) {
        pollfd p[2] = {{out[0], POLLIN, 0}, {scrittura, POLLOUT, 0}};
        auto resto = std::chrono::duration_cast<std::chrono::milliseconds>(
                         scadenza - std::chrono::steady_clock::now())
                         .count();
        if (resto <= 0) break;
        poll(p, scrittura >= 0 ? 2 : 1, static_cast<int>(resto));
        if (p[0].revents) {
            char blocco[65536];
            ssize_t n = read(out[0], blocco, sizeof blocco);
            if (n == 0) break;
            if (n > 0) esito.uscita.append(blocco, static_cast<std::size_t>(n));
            // Searches all the output so far, so text split over two reads is still found.
            if (tieniAperto && !finoA.empty() && esito.uscita.find(finoA) != std::string::npos)
                break;
        }
        if (scrittura >= 0 && (p[1].revents & (POLLOUT | POLLERR))) {
            ssize_t n = write(scrittura, ingresso.data() + inviati, ingresso.size() - inviati);
            if (n > 0) inviati += static_cast<std::size_t>(n);
            // EAGAIN only means the pipe is full; other errors, such as EPIPE, end the feeding.
            if ((n < 0 && errno != EAGAIN) || (inviati == ingresso.size() && !tieniAperto)) {
                close(scrittura);
                scrittura = -1;
            }
        }
    }
    if (tieniAperto) {
        // Still waiting for input, as it should: what it showed is in esito.
        kill(figlio, SIGKILL);
        waitpid(figlio, nullptr, 0);
        if (scrittura >= 0) close(scrittura);
        close(out[0]);
        return esito;
    }
    if (scrittura >= 0) close(scrittura);
    close(out[0]);
    esito.stato = attendi(figlio, 30000);
    return esito;
}
