// The baseline for start-up and memory: a C++ program that only prints the
// first screen of the phone book and waits for input to end. Linked as the
// program is, with the shared C++ runtime, which it uses (a std::string), so
// that start-up is compared like with like.
#include <cstdio>
#include <string>

int main() {
    const std::string schermo(
        "\f\n\t\tQuorvelin1.0    Marbecco\n"
        "\n\tVelastra  classe 4 informatici corso serale 3/11/2010\n"
        "\n\t\t\tGESTIONE DI UNA RUBRICA TELEFONICA\n"
        "\n\t\tcontatti presenti : 0\tspazio disponibile : 1000\n"
        "\n\t\tmenu\n\n\t( a ) aggiungi contatto\n\t( v ) visualizza lista"
        "\n\t( c ) cerca contatto\n\t( d ) cancella contatto\n\t( e ) esci"
        "\n\n\tdigita la scelta : ");
    std::fwrite(schermo.data(), 1, schermo.size(), stdout);
    std::fflush(stdout);
    // Then waits for input, as the phone book does at its menu.
    while (std::getchar() != EOF) {
    }
    return 1;
}
