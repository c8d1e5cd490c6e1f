/*
 * Gives the console one memory file to read and another to fill, then returns what the second
 * holds.
 */
#include "in_memoria.h"

#include <sys/mman.h>
#include <unistd.h>

#include "console.h"

std::string conIngresso(const std::string& ingresso, const std::function<void()>& azione) {
    int in = memfd_create("ingresso", 0);
    int out = memfd_create("uscita", 0);
    if (write(in, ingresso.data(), ingresso.size()) != static_cast<ssize_t>(ingresso.size())) {
        return "<write failed>";
    }
    // The write left the offset at the end, where a read finds only end of file.
    lseek(in, 0, SEEK_SET);
    apriConsole(in, out);
    azione();
    svuota();
    std::string uscita;
    lseek(out, 0, SEEK_SET);
    char blocco[4096];
    ssize_t n;
    while ((n = read(out, blocco, sizeof blocco)) > 0)
        uscita.append(blocco, static_cast<std::size_t>(n));
    close(in);
    close(out);
    return uscita;
}
