#include "console.h"
#include "rubrica.h"

int main() {
    apriConsole(0, 1);
    return rubrica();
}
