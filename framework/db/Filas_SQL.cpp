#include "Filas_SQL.h"

#include "Manejo_SQL.h"
#include "Resultado.h"
#include "Sesion.h"

QList<QStringList> Lee_filas(const QString& sentencia, const QList<QVariant>& valores, Texto_fila texto)
{
    for (const QVariant& v : valores)
        Valor_SQL(v);
    Resultado rs;
    QList<QStringList> filas;
    if (Lee_consulta(rs, sentencia) != Lectura::Filas)
        return filas;
    const QString& patron = sesion().patronFecha;
    for (; !rs.eof(); rs.siguiente()) {
        QStringList fila;
        for (int c = 1; c <= rs.columnas(); ++c)
            fila << (texto == Texto_fila::Pantalla ? Formatea_campo(rs, c, false, patron) : rs.texto(c).trimmed());
        filas << fila;
    }
    return filas;
}

QStringList Primeras(const QList<QStringList>& filas)
{
    QStringList primeras;
    for (const QStringList& f : filas)
        primeras << f.value(0);
    return primeras;
}

QString Lee_valor(const QString& sentencia, const QList<QVariant>& valores)
{
    const QList<QStringList> filas = Lee_filas(sentencia, valores, Texto_fila::Pantalla);
    return filas.isEmpty() ? QString() : filas.last().value(0);
}
