#pragma once
// Round trips a connection makes, counted from libpq's trace of what it sends: a simple query, or
// the sync point of extended-protocol statements (one pipeline), each.
#include <QRegularExpression>
#include <QString>

#include <cstdio>

#include <libpq-fe.h>

class Viajes_prueba {
public:
    explicit Viajes_prueba(PGconn* conexion)
        : conexion_(conexion)
    {
        if (conexion_ && archivo_) {
            PQtrace(conexion_, archivo_);
            PQsetTraceFlags(conexion_, PQTRACE_SUPPRESS_TIMESTAMPS);
        }
    }
    ~Viajes_prueba()
    {
        if (conexion_)
            PQuntrace(conexion_);
        if (archivo_)
            std::fclose(archivo_);
    }
    Viajes_prueba(const Viajes_prueba&) = delete;
    Viajes_prueba& operator=(const Viajes_prueba&) = delete;

    bool activa() const { return conexion_ && archivo_; }
    // Those made since the last call (or since tracing began).
    int nuevos()
    {
        if (!activa())
            return -1;
        static const QRegularExpression viaje(QStringLiteral("^F\\t\\d+\\t(Sync|Query)\\b"));
        std::fflush(archivo_);
        std::rewind(archivo_);
        int total = 0;
        char linea[4096];
        while (std::fgets(linea, sizeof linea, archivo_))
            if (viaje.match(QString::fromUtf8(linea)).hasMatch())
                ++total;
        std::fseek(archivo_, 0, SEEK_END);
        const int n = total - contados_;
        contados_ = total;
        return n;
    }

private:
    PGconn* conexion_;
    FILE* archivo_ = std::tmpfile();
    int contados_ = 0;
};
