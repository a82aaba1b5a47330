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

void Condicion_linea(TipoLinea detalle, const QString& empresa, const QString& cabecera)
{
    const Tabla_detalle t = Tabla_de(detalle);
    Agrega_SQL(QStringLiteral(" Where CODIGO_EMPRESA = ") + Ligado(empresa));
    Agrega_SQL(QStringLiteral("   And ") + QLatin1String(t.cabecera) + QStringLiteral(" = ") + Ligado(cabecera));
}

} // namespace

int Codigo_repetido(const QStringList& codigos)
{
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
    Agrega_SQL(QStringLiteral("Select CODIGO_COLOR_STD, DESCRIPCION_COLOR_STD"));
    Agrega_SQL(QStringLiteral("  From GN_COLOR"));
    Agrega_SQL(QStringLiteral(" Where CODIGO_EMPRESA   = ") + Ligado(empresa));
    Agrega_SQL(QStringLiteral("   And ESTADO_COLOR_STD = 'A'"));
    Agrega_SQL(QStringLiteral(" Order By CODIGO_COLOR_STD"));
    Resultado rs;
    if (Lee_consulta(rs) != Lectura::Filas)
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
    return Agrega_upsert(QLatin1String(t.tabla), llaves, valores) && Ejecuta_SQL();
}

bool Existe_linea(TipoLinea detalle, const QString& empresa, const QString& cabecera, const QString& codigo, bool* error)
{
    Agrega_SQL(QStringLiteral("Select 1 From ") + QLatin1String(Tabla_de(detalle).tabla));
    Condicion_linea(detalle, empresa, cabecera);
    Agrega_SQL(QStringLiteral("   And ") + QLatin1String(Tabla_de(detalle).codigo) + QStringLiteral(" = ") + Ligado(codigo));
    Resultado rs;
    const Lectura lectura = Lee_consulta(rs);
    if (error)
        *error = lectura == Lectura::Error;
    return lectura == Lectura::Filas;
}

bool Elimina_linea(TipoLinea detalle, const QString& empresa, const QString& cabecera, const QString& codigo)
{
    Agrega_SQL(QStringLiteral("Delete From ") + QLatin1String(Tabla_de(detalle).tabla));
    Condicion_linea(detalle, empresa, cabecera);
    Agrega_SQL(QStringLiteral("   And ") + QLatin1String(Tabla_de(detalle).codigo) + QStringLiteral(" = ") + Ligado(codigo));
    return Ejecuta_SQL();
}
