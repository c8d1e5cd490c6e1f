// GNU readline as the line editor's oracle: reads lines at its terminal
// with the init file INPUTRC names, as readline's own programs do, and
// writes each line it accepts in hexadecimal between [[ and ]], so that
// nothing in the line can look like the marks. The words after the
// program's name are the history, oldest first.
#include <readline/history.h>
#include <readline/readline.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    rl_readline_name = "rubrica";  // $if rubrica, as the program has it
    for (int i = 1; i < argc; ++i)
        add_history(argv[i]);
    for (;;) {
        char* riga = readline("> ");
        if (riga == nullptr) {
            std::printf("\n[[EOF]]\n");
            return 0;
        }
        std::printf("[[");
        for (const char* c = riga; *c != '\0'; ++c)
            std::printf("%02x", static_cast<unsigned char>(*c));
        std::printf("]]\n");
        std::fflush(stdout);
        std::free(riga);
    }
}
