/*
 * The first call makes a private folder and registers its removal at exit; later calls reuse it
 * and overwrite its one file.
 */
#include "Archivo_fuzz.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {
std::string& Carpeta()
{
    static std::string carpeta = [] {
        const char* base = std::getenv("TMPDIR");
        std::string plantilla = std::string(base && *base ? base : "/tmp") + "/qev_fuzz.XXXXXX";
        if (!mkdtemp(plantilla.data()))
            return std::string();
        // Removed at exit, with the files the targets wrote in it.
        static const std::string quitar = plantilla;
        // atexit takes no captures, hence the static `quitar`; constructed before this
        // registration, it is destroyed only after the handler runs.
        std::atexit([] {
            for (const char* n : {"archivo", "archivo-journal", "archivo-wal", "archivo-shm"})
                std::remove((quitar + '/' + n).c_str());
            // Fails unless the folder is empty, so any other file name written there must join the
            // list above.
            rmdir(quitar.c_str());
        });
        return plantilla;
    }();
    return carpeta;
}
} // namespace

QString Archivo_fuzz(const uint8_t* datos, size_t tamano)
{
    if (Carpeta().empty())
        return QString();
    const std::string ruta = Carpeta() + "/archivo";
    FILE* f = std::fopen(ruta.c_str(), "wb");
    if (!f)
        return QString();
    const bool ok = std::fwrite(datos, 1, tamano, f) == tamano;
    // fclose comes first so that a short write still closes the file; its flush can fail too.
    if (std::fclose(f) != 0 || !ok)
        return QString();
    return QString::fromStdString(ruta);
}
