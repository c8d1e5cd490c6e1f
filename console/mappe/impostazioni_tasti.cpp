/*
 * Builds the default settings once, at first call, and shares them.
 */
#include "impostazioni_tasti.h"

const ImpostazioniTasti& impostazioniPredefinite() {
    static const ImpostazioniTasti predefinite;
    return predefinite;
}
