// Fuzz target: the report formulas as report files and the forms pass them: a formula field's
// value, a "NAME=value" entry and a selection formula turned into an SQL condition.
#include <cstddef>
#include <cstdint>

#include "Formula_reporte.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t tamano)
{
    const QString texto = QString::fromUtf8(reinterpret_cast<const char*>(datos), qsizetype(tamano));
    ValorReporte valor;
    QString nombre, error;
    (void)Formula_reporte::leeValor(texto, valor, error);
    (void)valor.parametro();
    (void)Formula_reporte::leeAsignacion(texto, nombre, valor, error);
    CondicionSQL condicion;
    (void)Formula_reporte::traduceSeleccion(texto, 1, condicion, error);
    return 0;
}
