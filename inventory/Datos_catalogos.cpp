/*
 * Saves, finds and deletes single detail lines that hang from a header record, and checks a list
 * of codes for repeats. Tabla_de maps the kind of line to its table and key columns, so the same
 * statements serve four tables keyed by company, header and code. Condicion_linea adds the part of
 * the key that lookup and delete share, and both append the code after it. Each statement is built
 * and run within one function, so nothing is kept between calls.
 */
#include "Datos_catalogos.h"

#include <QHash>

#include "Literales_SQL.h"
#include "Resultado.h"
#include "Sesion.h"
#include "Manejo_SQL.h"
#include "Valores_SQL.h"

namespace {
// Where each kind of line lives: its table, the header's column and the line's code column.
struct Tabla_detalle {
    const char* tabla;
    const char* cabecera;
    const char* codigo;
};

// Valor leaves the switch and takes the final return, so there is a result on every path. With no
// default label, a compiler can warn when a new kind is added without its table.
Tabla_detalle Tabla_de(TipoLinea detalle)
{
    switch (detalle) {
    case TipoLinea::Ubicacion:
        return {"IN_UBICACION", "CODIGO_BODEGA", "CODIGO_UBICA"};
    case TipoLinea::Color:
        return {"IN_MARCA_COLOR", "CODIGO_MARCA", "CODIGO_COLOR"};
    case TipoLinea::Subfamilia:
        return {"IN_SUBFAMILIA", "CODIGO_FAMILIA", "CODIGO_SUBFAMILIA"};
    case TipoLinea::Valor:
        break;
    }
    return {"IN_VALOR_SUBCODIGO", "CODIGO_TIPO_VALOR", "VALOR_SUBCODIGO"};
}

// Covers company and header but not the line itself. The caller must append the code condition, or
// a delete built on this would remove all the lines of the header.
void Condicion_linea(Sentencia_ligada& s, TipoLinea detalle, const QString& empresa, const QString& cabecera)
{
    const Tabla_detalle t = Tabla_de(detalle);
    s.agrega(QStringLiteral(" Where CODIGO_EMPRESA = ") + s.ligado(empresa));
    s.agrega(QStringLiteral("   And ") + QLatin1String(t.cabecera) + QStringLiteral(" = ") + s.ligado(cabecera));
}

} // namespace

int Codigo_repetido(const QStringList& codigos)
{
    // For A, B, A the third code is already in vistos and 2 is returned. Nothing is trimmed or
    // folded here, so a and A differ, while two empty codes count as a repeat.
    QHash<QString, int> vistos;
    for (int i = 0; i < codigos.size(); ++i) {
        if (vistos.contains(codigos.at(i)))
            return i;
        vistos.insert(codigos.at(i), i);
    }
    return -1;
}

QString Mensaje_repetido(TipoLinea detalle, const QString& codigo)
{
    switch (detalle) {
    case TipoLinea::Ubicacion:
        return QStringLiteral("La ubicación ") + codigo + QStringLiteral(" está repetida.");
    case TipoLinea::Color:
        return QStringLiteral("El color ") + codigo + QStringLiteral(" está repetido.");
    case TipoLinea::Subfamilia:
        return QStringLiteral("La subfamilia ") + codigo + QStringLiteral(" está repetida.");
    case TipoLinea::Valor:
        break;
    }
    return QStringLiteral("El valor ") + codigo + QStringLiteral(" está repetido.");
}

QList<QPair<QString, QString>> Colores_estandar(const QString& empresa)
{
    QList<QPair<QString, QString>> lista;
    Sentencia_ligada s;
    s.agrega(QStringLiteral("Select CODIGO_COLOR_STD, DESCRIPCION_COLOR_STD"));
    s.agrega(QStringLiteral("  From GN_COLOR"));
    s.agrega(QStringLiteral(" Where CODIGO_EMPRESA   = ") + s.ligado(empresa));
    s.agrega(QStringLiteral("   And ESTADO_COLOR_STD = 'A'"));
    s.agrega(QStringLiteral(" Order By CODIGO_COLOR_STD"));
    Resultado rs;
    // No rows and a failed query both give the empty list.
    if (s.lee(rs) != Lectura::Filas)
        return lista;
    for (; !rs.eof(); rs.siguiente())
        lista << qMakePair(rs.texto(1).trimmed(), rs.texto(2));
    return lista;
}

bool Graba_linea(TipoLinea detalle, const QString& empresa, const QString& cabecera, const QString& codigo,
                 const ParametrosABC& columnas)
{
    const Tabla_detalle t = Tabla_de(detalle);
    const QStringList llaves{QStringLiteral("CODIGO_EMPRESA"), QLatin1String(t.cabecera), QLatin1String(t.codigo)};
    ParametrosABC valores{{llaves.at(0), Texto_valor(empresa, Apostrofes::Reemplaza)},
                          {llaves.at(1), Texto_valor(cabecera, Apostrofes::Reemplaza)},
                          {llaves.at(2), Texto_valor(codigo, Apostrofes::Reemplaza)}};
    valores += columnas;
    Sentencia_ligada s;
    // The statement runs only if the upsert could be built, so false covers a failure in either
    // step.
    return s.agrega_upsert(QLatin1String(t.tabla), llaves, valores) && s.ejecuta();
}

bool Existe_linea(TipoLinea detalle, const QString& empresa, const QString& cabecera, const QString& codigo, bool* error)
{
    Sentencia_ligada s;
    s.agrega(QStringLiteral("Select 1 From ") + QLatin1String(Tabla_de(detalle).tabla));
    Condicion_linea(s, detalle, empresa, cabecera);
    s.agrega(QStringLiteral("   And ") + QLatin1String(Tabla_de(detalle).codigo) + QStringLiteral(" = ") + s.ligado(codigo));
    Resultado rs;
    const Lectura lectura = s.lee(rs);
    // Written on success as well as on failure, so the caller need not set it first. Without it,
    // false may mean a missing line or a failed query.
    if (error)
        *error = lectura == Lectura::Error;
    return lectura == Lectura::Filas;
}

bool Elimina_linea(TipoLinea detalle, const QString& empresa, const QString& cabecera, const QString& codigo)
{
    Sentencia_ligada s;
    s.agrega(QStringLiteral("Delete From ") + QLatin1String(Tabla_de(detalle).tabla));
    Condicion_linea(s, detalle, empresa, cabecera);
    s.agrega(QStringLiteral("   And ") + QLatin1String(Tabla_de(detalle).codigo) + QStringLiteral(" = ") + s.ligado(codigo));
    return s.ejecuta();
}
