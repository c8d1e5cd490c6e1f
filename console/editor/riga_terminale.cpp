// Lines typed at a terminal, read key by key through the line editor, with
// the history of every line entered during this run.
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "canale.h"
#include "completamento.h"
#include "console.h"
#include "editor_riga.h"
#include "file_inizio.h"
#include "misura_larghezze.h"
#include "sistema.h"
#include "terminale.h"

namespace {

constexpr std::size_t VOCI_MASSIME = 100;
// A history per kind of line, oldest first: surnames, given names.
std::vector<std::string> cronologie[2];
std::vector<std::string>* cronologiaAttuale = &cronologie[0];
std::vector<std::string> daCompletare;
EditorRiga editor;

void ricorda(const std::string& riga) {
    std::vector<std::string>& cronologia = *cronologiaAttuale;
    if (riga.empty() || (!cronologia.empty() && cronologia.back() == riga)) return;
    if (cronologia.size() == VOCI_MASSIME) cronologia.erase(cronologia.begin());
    cronologia.push_back(riga);
}

// The whole screen drawn again, the line being typed last (after a stop,
// a resize, Ctrl-L, F7's list): right whatever the terminal did to its
// rows. F7's list, while open, is drawn over it again.
void ridisegnaConLaRiga() {
    consumaRipresa();
    if (consumaRidimensionamento()) {
        editor.nuovaFinestra(colonneFinestra(canale.out), righeFinestra(canale.out));
    }
    ridisegnaSchermo();
    std::string scritto;
    editor.ridisegnaDopoIlPrompt(scritto);
    scriviNonRicordato(scritto);
}

// While a mode draws over the screen, a way out or a stop is to take it
// off: the screen drawn again without it is prepared for them at once.
void preparaUscita() {
    if (!editor.sovrapposto()) {
        schermoSenzaModo("");
        return;
    }
    std::string tutto = coloriDaRiprendere();
    tutto += sequenzaPulisci();
    tutto += schermataRicordata();
    tutto += editor.senzaModo();
    schermoSenzaModo(tutto);
}

// Several candidates after two Tabs: listed below the line, in columns that
// fit the window and in at most one screen, then the prompt and the line
// again below, all of it kept as screen text for a redraw.
void elencaCandidati(const std::string& prompt) {
    std::string scritto;
    editor.vaiAllaFine(scritto);
    scriviNonRicordato(scritto);
    if (ecoInModoRighe()) ricordaSoltanto(editor.testo());
    // The prompt and the line drawn again below take rows of their own
    // (more than one where the prompt wraps): the listing leaves them room,
    // so that no name scrolls away uncounted.
    int colonne = colonneFinestra(canale.out);
    int sotto = cellaDopo(prompt + editor.testo(), colonne) / colonne + 1;
    scrivi("\n" + elencoInColonne(editor.candidati(), colonne, righeFinestra(canale.out) - sotto));
    scrivi(prompt);
    scritto.clear();
    editor.riprendi(prompt, scritto);
    scriviNonRicordato(scritto);
}

}  // namespace

void caricaTastiUtente() {
    static ImpostazioniTasti impostazioni;
    static bool caricate = false;
    if (caricate) return;
    caricate = true;
    AmbienteInizio ambiente;
    const char* term = std::getenv("TERM");
    ambiente.terminale = term != nullptr ? term : "";
    ambiente.casa = cartellaCasa();
    for (const std::string& percorso : fileInizioDaProvare()) {
        if (leggiFileInizio(percorso, impostazioni, ambiente)) break;
    }
    editor.usa(impostazioni);
}

void tipoDiRiga(TipoRiga tipo) { cronologiaAttuale = &cronologie[tipo == TipoRiga::Nome ? 1 : 0]; }

void completaCon(const char* const* parole, std::size_t quante) {
    daCompletare.assign(parole, parole + quante);
}

std::size_t rigaDaEditor(char* riga, std::size_t capienza) {
    std::string scritto;
    // A copy: what stands on the screen's row changes as the program writes
    // (a listing of candidates), the prompt does not.
    // NOLINTNEXTLINE(performance-unnecessary-copy-initialization)
    const std::string prompt = rigaSulloSchermo();
    editor.inizia(prompt, colonneFinestra(canale.out), ecoInModoRighe(), tastiUtente(),
                  cronologiaAttuale, righeFinestra(canale.out));
    editor.completaCon(&daCompletare);
    for (;;) {
        Pressione p = pressioneDaTerminale();
        if (p.ripresa) {
            ridisegnaConLaRiga();
            preparaUscita();
            continue;
        }
        scritto.clear();
        bool conModo = editor.sovrapposto();
        EditorRiga::Esito esito = editor.tasto(p, scritto);
        // What the editor writes is kept as the line itself, at its end.
        scriviNonRicordato(scritto);
        if (esito == EditorRiga::Esito::Continua) misuraLarghezze(editor);
        righeSottoIlCursore(editor.righeSotto());
        if (esito == EditorRiga::Esito::FineInput) fineInput();
        if (esito == EditorRiga::Esito::Ridisegna) ridisegnaConLaRiga();
        if (esito == EditorRiga::Esito::Elenca) elencaCandidati(prompt);
        if (esito == EditorRiga::Esito::Presa) {
            // The line taken from F7's list, entered as the console does.
            ridisegnaConLaRiga();
            Pressione invio;
            invio.quanti = 1;
            invio.codici[0] = '\r';
            scritto.clear();
            esito = editor.tasto(invio, scritto);
            scriviNonRicordato(scritto);
        }
        // A mode taken off is written out at once, keys still waiting or
        // not: until it is, the way out's prepared screen is all that
        // takes it off the screen.
        if (conModo && !editor.sovrapposto()) svuota();
        if (esito == EditorRiga::Esito::Invio) break;
        preparaUscita();
    }
    schermoSenzaModo("");
    righeSottoIlCursore(0);
    std::string testo = editor.testo();
    if (ecoInModoRighe()) ricordaSoltanto(testo + "\n");
    ricorda(testo);
    std::size_t tenuti = testo.size() < capienza ? testo.size() : capienza - 1;
    std::memcpy(riga, testo.data(), tenuti);
    riga[tenuti] = '\0';
    return editor.caratteri();
}
