// Where readline looks for its init file: INPUTRC alone where it is set;
// otherwise ~/.inputrc, and /etc/inputrc where that cannot be read.
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

#include "sistema.h"

std::string cartellaCasa() {
    const char* casa = std::getenv("HOME");
    if (casa != nullptr && *casa != '\0') return casa;
    const passwd* utente = getpwuid(getuid());
    return utente != nullptr && utente->pw_dir != nullptr ? utente->pw_dir : "";
}

std::vector<std::string> fileInizioDaProvare() {
    const char* scelto = std::getenv("INPUTRC");
    if (scelto != nullptr && *scelto != '\0') return {scelto};
    std::vector<std::string> file;
    std::string casa = cartellaCasa();
    if (!casa.empty()) file.push_back(casa + "/.inputrc");
    file.emplace_back("/etc/inputrc");
    return file;
}
