// Where clink looks for the readline init file in the Windows console:
// INPUTRC alone where it is set; otherwise .inputrc, then _inputrc, in the
// user's profile.
#include <cstdlib>

#include "sistema.h"

std::string cartellaCasa() {
    const char* profilo = std::getenv("USERPROFILE");
    if (profilo != nullptr && *profilo != '\0') return profilo;
    const char* casa = std::getenv("HOME");
    return casa != nullptr ? casa : "";
}

std::vector<std::string> fileInizioDaProvare() {
    const char* scelto = std::getenv("INPUTRC");
    if (scelto != nullptr && *scelto != '\0') return {scelto};
    std::string profilo = cartellaCasa();
    if (profilo.empty()) return {};
    return {profilo + "\\.inputrc", profilo + "\\_inputrc"};
}
