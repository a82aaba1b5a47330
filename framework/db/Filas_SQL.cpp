/*
 * Copies a statement's rows into lists of texts, either trimmed or in display format. An empty
 * list covers both no rows and a failed read.
 */
#include "Filas_SQL.h"

#include "Manejo_SQL.h"
#include "Resultado.h"
#include "Sesion.h"

namespace {

QList<QStringList> Filas_de(Resultado& rs, Texto_fila texto)
{
    QList<QStringList> filas;
    const QString& patron = sesion().patronFecha;
    // The loop starts without moving because lee has already placed the result on its first row.
    for (; !rs.eof(); rs.siguiente()) {
        QStringList fila;
        for (int c = 1; c <= rs.columnas(); ++c)
            fila << (texto == Texto_fila::Pantalla ? Formatea_campo(rs, c, false, patron) : rs.texto(c).trimmed());
        filas << fila;
    }
    return filas;
}

} // namespace

QList<QStringList> Lee_filas(const Sentencia_ligada& sentencia, Texto_fila texto)
{
    Resultado rs;
    return sentencia.lee(rs) == Lectura::Filas ? Filas_de(rs, texto) : QList<QStringList>();
}

QStringList Primeras(const QList<QStringList>& filas)
{
    QStringList primeras;
    for (const QStringList& f : filas)
        primeras << f.value(0);
    return primeras;
}
