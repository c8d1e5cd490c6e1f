// One contact of the phone book, and the list that holds them.
#pragma once

struct nodo {
    char nome[30];
    char cognome[30];
    int cellulare;
    nodo* next;
};

// How many contacts the list holds, and how many it may hold.
extern unsigned attuali;
constexpr unsigned CAPIENZA = 1000;
