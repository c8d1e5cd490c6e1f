// A standard handle the program was started without: the null device in
// its place, opened for reading only, before the program opens anything of
// its own. Input then ends at once; writing output or errors fails as
// writing to a missing handle does, with the same ways out.
#include <fcntl.h>
#include <io.h>

#include "console.h"

void apriDescrittoriStandard() {
    for (int fd = 0; fd <= 2; ++fd) {
        if (_get_osfhandle(fd) >= 0) continue;
        // _open takes the lowest free number: this one, as those below it
        // are open by now.
        _open("NUL", _O_RDONLY | _O_BINARY);
    }
}
