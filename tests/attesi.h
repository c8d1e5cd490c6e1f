// The program's screens as the user sees them through a pipe, where a clear
// is a form feed.
#pragma once

#include <string>

inline std::string intestazione(unsigned presenti) {
    return "\f\n\t\tQuorvelin1.0    Marbecco\n"
           "\n\tVelastra  classe 4 informatici corso serale 3/11/2010\n"
           "\n\t\t\tGESTIONE DI UNA RUBRICA TELEFONICA\n"
           "\n\t\tcontatti presenti : " +
           std::to_string(presenti) + "\tspazio disponibile : " + std::to_string(1000 - presenti) +
           "\n";
}

inline const std::string MENU =
    "\n\t\tmenu\n"
    "\n\t( a ) aggiungi contatto"
    "\n\t( v ) visualizza lista"
    "\n\t( c ) cerca contatto"
    "\n\t( d ) cancella contatto"
    "\n\t( e ) esci"
    "\n\n\tdigita la scelta : ";

inline std::string menuCon(unsigned presenti) { return intestazione(presenti) + MENU; }

// Keys and lines that add one contact, from the menu.
inline std::string aggiunta(const std::string& cognome, const std::string& nome,
                            const std::string& numero) {
    return "a" + cognome + "\n" + nome + "\n" + numero + "\n" + "x";
}

// What adding one valid contact shows, from the menu key to the key that
// ends it, when `presenti` contacts were already listed.
inline std::string schermoAggiunta(unsigned presenti, const std::string& numero) {
    return intestazione(presenti) +
           "\n\n\tNuovo contatto : \n\n"
           "\taggiungi cognome : "
           "\taggiungi nome : "
           "\tinserisci numero telefonico : " +
           numero +
           "\n"
           "\n\n\tContatto aggiunto!!!";
}

inline std::string mostrato(const std::string& cognome, const std::string& nome,
                            const std::string& numero) {
    return "\n\n\tCognome : " + cognome + "\n\tNome : " + nome + "\n\tCellulare : " + numero +
           "\n\n\t";
}

inline std::string trovatoPerCancellare(const std::string& cognome, const std::string& nome,
                                        const std::string& numero) {
    return "\n\n\tContatto trovato : \n\n\tcognome : " + cognome + "\n\tnome : " + nome +
           "\n\tcellulare : " + numero + "\n\n\tCancellare questa contatto (s / n) ? ";
}

inline const std::string PAUSA = "Premere un tasto per continuare . . . \n";
