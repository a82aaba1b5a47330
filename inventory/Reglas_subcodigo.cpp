/*
 * Applies the level rules to `n` in place, level by level, and answers which fields stay editable.
 */
#include "Reglas_subcodigo.h"

EdicionNiveles Aplica_reglas_niveles(NivelesSubcodigo& n, int modo)
{
    EdicionNiveles edicion;
    const bool compuesto = n.tipo == QLatin1String("CO");
    const bool editable = modo != MODO_ELIMINAR;
    for (size_t i = 0; i < n.clases.size(); ++i) {
        if (!compuesto)
            n.clases[i].clear();
        edicion.clase[i] = compuesto && editable;
        // Read after the clearing above, so leaving type CO also clears the components.
        const bool deValores = n.clases[i] == QLatin1String("V");
        if (!deValores)
            n.componentes[i].clear();
        edicion.componente[i] = deValores && editable;
    }
    return edicion;
}
