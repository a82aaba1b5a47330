// Fuzz target: an end-of-day or start-of-day manifest as the synchroniser reads it from the
// shared folder or the FTP directory (Lee_manifiesto), and what is read written back as the text
// its signature covers (Texto_manifiesto).
#include <cstddef>
#include <cstdint>

#include "Archivo_fuzz.h"
#include "Archivo_sync.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t tamano)
{
    const QString ruta = Archivo_fuzz(datos, tamano);
    if (ruta.isEmpty())
        return 0;
    Manifiesto m;
    QString error;
    if (Lee_manifiesto(ruta, m, &error))
        (void)Texto_manifiesto(m);
    return 0;
}
