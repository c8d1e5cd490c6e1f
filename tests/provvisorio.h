// The tests' temporary files and folders are made in the folder a test runs
// in (the build's), not in /tmp: a test that fails or is killed halfway
// leaves them where the build is cleaned, nothing on the machine.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <string>

// A template for mkstemp or mkdtemp: "<the current folder>/nome-XXXXXX".
inline std::string provvisorio(const std::string& nome) {
    char* qui = getcwd(nullptr, 0);
    std::string modello = std::string(qui != nullptr ? qui : ".") + "/" + nome + "-XXXXXX";
    std::free(qui);
    return modello;
}
