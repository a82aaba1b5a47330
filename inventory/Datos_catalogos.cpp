#include "Datos_catalogos.h"

#include <QHash>

#include "Literales_SQL.h"
#include "Resultado.h"
#include "Sesion.h"

namespace {
// Codes and descriptions are never dates: no literal here takes the date flag.
QString Lit(const QString& texto)
{
    return Texto_SQL(texto);
}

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

void Condicion(TipoLinea detalle, const QString& empresa, const QString& cabecera)
{
    const Tabla_detalle t = Tabla_de(detalle);
    Agrega_SQL(QStringLiteral(" Where CODIGO_EMPRESA = ") + Lit(empresa));
    Agrega_SQL(QStringLiteral("   And ") + QLatin1String(t.cabecera) + QStringLiteral(" = ") + Lit(cabecera));
}

bool Elimina_detalle(TipoLinea detalle, const QString& empresa, const QString& cabecera)
{
    Agrega_SQL(QStringLiteral("Delete From ") + QLatin1String(Tabla_de(detalle).tabla));
    Condicion(detalle, empresa, cabecera);
    return Ejecuta_SQL();
}

template <class Linea, class Columnas>
FalloDetalle Graba_con_lineas(TipoLinea detalle, const QString& tabla, const ParametrosABC& cabecera,
                              const QString& empresa, const QString& codigo, const QList<Linea>& lineas,
                              Columnas columnas)
{
    const bool eliminando = sesion().modoActual == MODO_ELIMINAR;
    if (!Inicia_transaccion())
        return {FalloDetalle::Transaccion, -1};
    auto falla = [](FalloDetalle::Paso paso, int indice) {
        Revierte_transaccion();
        return FalloDetalle{paso, indice};
    };
    if (eliminando && !Elimina_detalle(detalle, empresa, codigo))
        return falla(FalloDetalle::Detalle, -1);
    if (!Ejecuta_ABC(tabla, cabecera))
        return falla(FalloDetalle::Cabecera, -1);
    if (!eliminando)
        for (int i = 0; i < lineas.size(); ++i)
            if (!Graba_linea(detalle, empresa, codigo, lineas.at(i).codigo, columnas(lineas.at(i))))
                return falla(FalloDetalle::Linea, i);
    if (!Confirma_transaccion())
        return falla(FalloDetalle::Transaccion, -1);
    return {};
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
    Agrega_SQL(QStringLiteral(" Where CODIGO_EMPRESA   = ") + Lit(empresa));
    Agrega_SQL(QStringLiteral("   And ESTADO_COLOR_STD = 'A'"));
    Agrega_SQL(QStringLiteral(" Order By CODIGO_COLOR_STD"));
    if (!Abre_consulta(QString()))
        return lista;
    for (Resultado& rs = sesion().rs; !rs.eof(); rs.siguiente())
        lista << qMakePair(Valor_campo(1).trimmed(), Valor_campo(2));
    return lista;
}

QList<ColorMarca> Lee_colores(const QString& empresa, const QString& marca)
{
    QList<ColorMarca> lista;
    Agrega_SQL(QStringLiteral("Select CODIGO_COLOR"));
    Agrega_SQL(QStringLiteral("     , DESCRIPCION_COLOR"));
    Agrega_SQL(QStringLiteral("     , DESCRIPCION_CORTA_COLOR"));
    Agrega_SQL(QStringLiteral("     , CODIGO_COLOR_STD"));
    Agrega_SQL(QStringLiteral("     , ESTADO_COLOR"));
    Agrega_SQL(QStringLiteral("  From IN_MARCA_COLOR"));
    Condicion(TipoLinea::Color, empresa, marca);
    Agrega_SQL(QStringLiteral("   And Exists(Select 1 from GN_COLOR"));
    Agrega_SQL(QStringLiteral("               Where GN_COLOR.CODIGO_EMPRESA   = IN_MARCA_COLOR.CODIGO_EMPRESA"));
    Agrega_SQL(QStringLiteral("                 And GN_COLOR.CODIGO_COLOR_STD = IN_MARCA_COLOR.CODIGO_COLOR_STD"));
    Agrega_SQL(QStringLiteral("                 And GN_COLOR.ESTADO_COLOR_STD = 'A')"));
    Agrega_SQL(QStringLiteral(" Order By CODIGO_COLOR"));
    if (!Abre_consulta(QString()))
        return lista;
    for (Resultado& rs = sesion().rs; !rs.eof(); rs.siguiente())
        lista << ColorMarca{Valor_campo(1).trimmed(), Valor_campo(2), Valor_campo(3), Valor_campo(4).trimmed(),
                            Valor_campo(5).trimmed()};
    return lista;
}

QList<Subfamilia> Lee_subfamilias(const QString& empresa, const QString& familia)
{
    QList<Subfamilia> lista;
    Agrega_SQL(QStringLiteral("Select CODIGO_SUBFAMILIA"));
    Agrega_SQL(QStringLiteral("     , DESCRIPCION_SUBFAMILIA"));
    Agrega_SQL(QStringLiteral("     , DESCRIPCION_CORTA_SUBFAMILIA"));
    Agrega_SQL(QStringLiteral("     , ESTADO_SUBFAMILIA"));
    Agrega_SQL(QStringLiteral("  From IN_SUBFAMILIA"));
    Condicion(TipoLinea::Subfamilia, empresa, familia);
    Agrega_SQL(QStringLiteral(" Order By CODIGO_SUBFAMILIA"));
    if (!Abre_consulta(QString()))
        return lista;
    for (Resultado& rs = sesion().rs; !rs.eof(); rs.siguiente())
        lista << Subfamilia{Valor_campo(1).trimmed(), Valor_campo(2), Valor_campo(3), Valor_campo(4).trimmed()};
    return lista;
}

QList<ValorComponente> Lee_valores(const QString& empresa, const QString& componente)
{
    QList<ValorComponente> lista;
    Agrega_SQL(QStringLiteral("Select VALOR_SUBCODIGO"));
    Agrega_SQL(QStringLiteral("     , DESCRIPCION_VALOR"));
    Agrega_SQL(QStringLiteral("     , ESTADO_VALOR"));
    Agrega_SQL(QStringLiteral("  From IN_VALOR_SUBCODIGO"));
    Condicion(TipoLinea::Valor, empresa, componente);
    Agrega_SQL(QStringLiteral(" Order By SECUENCIA_VALOR, VALOR_SUBCODIGO"));
    if (!Abre_consulta(QString()))
        return lista;
    for (Resultado& rs = sesion().rs; !rs.eof(); rs.siguiente())
        lista << ValorComponente{Valor_campo(1).trimmed(), Valor_campo(2), Valor_campo(3).trimmed(),
                                 static_cast<int>(lista.size()) + 1};
    return lista;
}

QString Dvalor(const QString& empresa, const QString& componente)
{
    if (componente.trimmed().isEmpty())
        return QString();
    Agrega_SQL(QStringLiteral("Select DESCRIPCION_TIPO_VALOR from IN_TIPO_VALOR Where CODIGO_EMPRESA = ") + Lit(empresa)
               + QStringLiteral(" And CODIGO_TIPO_VALOR = ") + Lit(componente));
    return Consulta_valor(QString(), true);
}

FalloDetalle Graba_marca(const ParametrosABC& marca, const QString& empresa, const QString& codigo,
                         const QList<ColorMarca>& colores)
{
    return Graba_con_lineas(TipoLinea::Color, QStringLiteral("IN_MARCA"), marca, empresa, codigo, colores,
                            [](const ColorMarca& c) {
                                return ParametrosABC{{QStringLiteral("DESCRIPCION_COLOR"), Lit(c.descripcion)},
                                                     {QStringLiteral("DESCRIPCION_CORTA_COLOR"), Lit(c.descripcionCorta)},
                                                     {QStringLiteral("CODIGO_COLOR_STD"), Lit(c.colorEstandar)},
                                                     {QStringLiteral("ESTADO_COLOR"), Lit(c.estado)}};
                            });
}

FalloDetalle Graba_familia(const ParametrosABC& familia, const QString& empresa, const QString& codigo,
                           const QList<Subfamilia>& subfamilias)
{
    return Graba_con_lineas(TipoLinea::Subfamilia, QStringLiteral("IN_FAMILIA"), familia, empresa, codigo, subfamilias,
                            [](const Subfamilia& s) {
                                return ParametrosABC{
                                    {QStringLiteral("DESCRIPCION_SUBFAMILIA"), Lit(s.descripcion)},
                                    {QStringLiteral("DESCRIPCION_CORTA_SUBFAMILIA"), Lit(s.descripcionCorta)},
                                    {QStringLiteral("ESTADO_SUBFAMILIA"), Lit(s.estado)}};
                            });
}

FalloDetalle Graba_componente(const ParametrosABC& componente, const QString& empresa, const QString& codigo,
                              const QList<ValorComponente>& valores)
{
    return Graba_con_lineas(TipoLinea::Valor, QStringLiteral("IN_TIPO_VALOR"), componente, empresa, codigo, valores,
                            [](const ValorComponente& v) {
                                return ParametrosABC{
                                    {QStringLiteral("SECUENCIA_VALOR"), QString::number(v.linea)},
                                    {QStringLiteral("DESCRIPCION_VALOR"), Lit(v.descripcion)},
                                    {QStringLiteral("ESTADO_VALOR"), Lit(v.estado)}};
                            });
}

bool Graba_linea(TipoLinea detalle, const QString& empresa, const QString& cabecera, const QString& codigo,
                 const ParametrosABC& columnas)
{
    const Tabla_detalle t = Tabla_de(detalle);
    QStringList nombres{QStringLiteral("CODIGO_EMPRESA"), QLatin1String(t.cabecera), QLatin1String(t.codigo)};
    QStringList valores{Lit(empresa), Lit(cabecera), Lit(codigo)};
    QStringList cambios;
    for (const auto& [columna, valor] : columnas) {
        nombres << columna;
        valores << valor;
        cambios << columna + QStringLiteral(" = Excluded.") + columna;
    }
    Agrega_SQL(QStringLiteral("Insert Into ") + QLatin1String(t.tabla));
    Agrega_SQL(QStringLiteral("     ( ") + nombres.join(QStringLiteral(", ")) + QStringLiteral(" )"));
    Agrega_SQL(QStringLiteral("Values( ") + valores.join(QStringLiteral(", ")) + QStringLiteral(" )"));
    Agrega_SQL(QStringLiteral("On Conflict (") + nombres.mid(0, 3).join(QStringLiteral(", ")) + QStringLiteral(") Do Update"));
    Agrega_SQL(QStringLiteral("   Set ") + cambios.join(QStringLiteral(", ")));
    return Ejecuta_SQL();
}

bool Existe_linea(TipoLinea detalle, const QString& empresa, const QString& cabecera, const QString& codigo, bool* error)
{
    Agrega_SQL(QStringLiteral("Select 1 From ") + QLatin1String(Tabla_de(detalle).tabla));
    Condicion(detalle, empresa, cabecera);
    Agrega_SQL(QStringLiteral("   And ") + QLatin1String(Tabla_de(detalle).codigo) + QStringLiteral(" = ") + Lit(codigo));
    const bool existe = Existe_registro(QString());
    if (error)
        *error = !existe && !sesion().rs.abierto();
    return existe;
}

bool Elimina_linea(TipoLinea detalle, const QString& empresa, const QString& cabecera, const QString& codigo)
{
    Agrega_SQL(QStringLiteral("Delete From ") + QLatin1String(Tabla_de(detalle).tabla));
    Condicion(detalle, empresa, cabecera);
    Agrega_SQL(QStringLiteral("   And ") + QLatin1String(Tabla_de(detalle).codigo) + QStringLiteral(" = ") + Lit(codigo));
    return Ejecuta_SQL();
}
