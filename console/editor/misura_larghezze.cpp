// Asking the terminal how wide it draws a character, the first time a line
// holds one.
#include "misura_larghezze.h"

#include <string>

#include "canale.h"
#include "console.h"
#include "grafemi.h"
#include "larghezze.h"
#include "sistema.h"

namespace {

// The cells a cluster can take at most, at any terminal: two for each of
// its code points.
int celleAlPiu(const std::string& grafema) {
    return 2 * static_cast<int>(codiciDi(grafema).size());
}

}  // namespace

void misuraLarghezze(EditorRiga& editor) {
    if (!misureAttive() || !editor.misurabile()) return;
    if (!bufferVuoto() || prontoSistema(canale.in, 0)) return;
    int colonne = editor.colonneRiga();
    bool chiesto = false;
    for (std::size_t i = editor.daMisurare(); i != EditorRiga::NESSUNO;
         i = editor.daMisurare(i + 1)) {
        const std::string grafema = editor.carattere(i);
        if (celleAlPiu(grafema) >= colonne) continue;  // a window too narrow to tell
        std::string mossa;
        editor.aInizioRiga(mossa);
        scriviNonRicordato(mossa);
        chiesto = true;
        PosizioneCursore davanti, dietro;  // the cursor before the character, after it
        if (!posizioniIntorno(grafema, davanti, dietro)) {
            senzaMisure();  // widths stay utf8proc's
            break;
        }
        if (dietro.riga == davanti.riga && dietro.colonna > davanti.colonna)
            misurata(grafema, dietro.colonna - davanti.colonna);
    }
    if (!chiesto) return;
    std::string scritto;
    editor.aInizioRiga(scritto);
    editor.ridisegnaColPrompt(scritto);
    scriviNonRicordato(scritto);
}
