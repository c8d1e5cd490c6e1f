// The standard descriptors a program may be started without (`rubrica
// <&-`): each closed one is opened on /dev/null before the program opens
// anything of its own, so that no pipe or file of ours takes its number and
// is read or written as the keyboard or the screen. Input then ends at
// once; output and errors are opened for reading only, so that writing to
// them fails as writing to a closed one does, with the same ways out.
#include <fcntl.h>

#include <cerrno>

#include "console.h"

void apriDescrittoriStandard() {
    for (int fd = 0; fd <= 2; ++fd) {
        if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
        // open() takes the lowest free number: this one, as those below
        // it are open by now.
        open("/dev/null", O_RDONLY);
    }
}
