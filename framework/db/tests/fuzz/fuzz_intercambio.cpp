// Fuzz target: an off-line exchange file (SQLite) as QEV_IN's import and QEV_INF open it: the
// checks of its identity and format (Archivo_intercambio::abre), then every row of every table of
// the format read back, as values and as texts, the way the import reads the readings.
#include <cstddef>
#include <cstdint>

#include "Archivo_fuzz.h"
#include "Archivo_intercambio.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t tamano)
{
    const QString ruta = Archivo_fuzz(datos, tamano);
    if (ruta.isEmpty())
        return 0;
    Archivo_intercambio archivo;
    if (archivo.abre(ruta) != Estado_intercambio::Correcto)
        return 0;
    for (const QString& tabla : Tablas_intercambio()) {
        const QString consulta =
            QStringLiteral("SELECT ") + Columnas_intercambio(tabla).join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + tabla;
        QList<QVariantList> valores;
        QStringList columnas;
        QList<QStringList> textos;
        (void)archivo.consulta(consulta, {}, valores, columnas);
        (void)archivo.consulta(consulta + QStringLiteral(" WHERE rowid > ?"), {0}, textos);
    }
    return 0;
}
