#include "Datos_bodega.h"

#include <QSet>

#include "Datos_catalogos.h"
#include "Imprime_etiqueta.h"
#include "Literales_SQL.h"
#include "Manejo_SQL.h"
#include "Mensajes.h"
#include "Resultado.h"
#include "Sesion.h"
#include "Valores_SQL.h"

namespace {
QString Numero(const QString& numero)
{
    return numero.trimmed().isEmpty() ? QStringLiteral("0") : numero.trimmed();
}

void Condicion_bodega(const QString& empresa, const QString& bodega)
{
    Agrega_SQL(QStringLiteral(" Where CODIGO_EMPRESA = ") + Ligado(empresa));
    Agrega_SQL(QStringLiteral("   And CODIGO_BODEGA  = ") + Ligado(bodega));
}

// Runs the statement in the buffer, which returns a row when it wrote one. Tells an error (already
// shown) from a statement that found nothing to write.
enum class Escritura { Escrita, Nada, Error };
Escritura Escribe()
{
    Resultado escrita;
    switch (Lee_consulta(escrita)) {
    case Lectura::Filas:
        return Escritura::Escrita;
    case Lectura::SinFilas:
        return Escritura::Nada;
    case Lectura::Error:
        break;
    }
    return Escritura::Error;
}

bool Escrito_o_movido(const QString& tipo)
{
    switch (Escribe()) {
    case Escritura::Escrita:
        return true;
    case Escritura::Nada:
        Mensaje_error(Mensaje_correlativo_bodega(tipo));
        return false;
    case Escritura::Error:
        break;
    }
    return false;
}

// Numbers as the form shows them may carry thousands separators.
bool Mismo_numero(const QString& a, const QString& b)
{
    bool okA = false, okB = false;
    const qlonglong x = QString(a).remove(QLatin1Char(',')).trimmed().toLongLong(&okA);
    const qlonglong y = QString(b).remove(QLatin1Char(',')).trimmed().toLongLong(&okB);
    return okA && okB ? x == y : a.trimmed() == b.trimmed();
}

// The counters are the database's: its routines write them only while they hold the number read.
bool Graba_traslado(const DatosBodega& d, bool nueva)
{
    const QString numero = Numero(d.traslado);
    if (nueva) {
        // The row was just inserted in this transaction with 0.
        if (Mismo_numero(numero, QStringLiteral("0")))
            return true;
    } else if (Mismo_numero(d.trasladoLeido, numero)) {
        return true;   // untouched: a transfer may have advanced it meanwhile
    }
    Agrega_SQL(QStringLiteral("Select * From in_fija_correlativo_tras(codigo_empresa => ") + Ligado(d.empresa));
    Agrega_SQL(QStringLiteral("                                     , codigo_bodega  => ") + Ligado(d.codigo));
    Agrega_SQL(QStringLiteral("                                     , numero         => ") + Numero_ligado(numero));
    Agrega_SQL(QStringLiteral("                                     , numero_leido   => ")
               + (nueva ? QStringLiteral("Null") : Numero_ligado(Numero(d.trasladoLeido))) + QStringLiteral(")"));
    return Escrito_o_movido(QStringLiteral("traslados"));
}

// A new warehouse has no counters yet: each is inserted with the number given, whatever was read
// (a clicked model warehouse's numbers are only what the grid started with).
bool Graba_correlativo(const DatosBodega& d, const CorrelativoBodega& c, bool nueva)
{
    const QString numero = Numero(c.numero);
    const bool hayFila = c.hayFila && !nueva;
    if (hayFila && Mismo_numero(c.leido, numero))
        return true;
    Agrega_SQL(QStringLiteral("Select * From in_fija_correlativo_es(codigo_empresa         => ") + Ligado(d.empresa));
    Agrega_SQL(QStringLiteral("                                   , codigo_bodega          => ") + Ligado(d.codigo));
    Agrega_SQL(QStringLiteral("                                   , codigo_tipo_movimiento => ") + Ligado(c.tipo));
    Agrega_SQL(QStringLiteral("                                   , numero                 => ") + Numero_ligado(numero));
    Agrega_SQL(QStringLiteral("                                   , numero_leido           => ")
               + (hayFila ? Numero_ligado(c.leido.trimmed()) : QStringLiteral("Null")) + QStringLiteral(")"));
    return Escrito_o_movido(c.tipo);
}

bool Graba_sucursal(const DatosBodega& d, const QString& sucursal)
{
    Agrega_SQL(QStringLiteral("Insert Into IN_BODEGA_SUCURSAL ( CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_SUCURSAL )"));
    Agrega_SQL(QStringLiteral("Values( ") + Ligado(d.empresa) + QStringLiteral(", ") + Ligado(d.codigo) + QStringLiteral(", ")
               + Ligado(sucursal) + QStringLiteral(" )"));
    Agrega_SQL(QStringLiteral("On Conflict Do Nothing"));
    return Ejecuta_SQL();
}

bool Graba_ubicacion(const DatosBodega& d, const Ubicacion& u)
{
    return Graba_linea(TipoLinea::Ubicacion, d.empresa, d.codigo, u.codigo,
                       {{QStringLiteral("DESCRIPCION_UBICA"), Val(u.descripcion)},
                        {QStringLiteral("CODIGO_BARRAS"), Val(u.barras)},
                        {QStringLiteral("ESTADO_UBICA"), Val(u.estado)}});
}

bool Elimina_de_bodega(const QString& tabla, const QString& empresa, const QString& bodega)
{
    Agrega_SQL(QStringLiteral("Delete From ") + tabla);
    Condicion_bodega(empresa, bodega);
    return Ejecuta_SQL();
}

struct Etiqueta {
    QString identificador, barras, descripcion;
};

// The rows of the query in the buffer, read before any label prints. False when the query failed
// (its error has been shown).
bool Lee_etiquetas(QList<Etiqueta>& lista)
{
    Resultado rs;
    const Lectura lectura = Lee_consulta(rs);
    for (; lectura == Lectura::Filas && !rs.eof(); rs.siguiente())
        lista << Etiqueta{rs.texto(1), rs.texto(2), rs.texto(3)};
    return lectura != Lectura::Error;
}

// One copy of each label in turn; the run ends at the first that does not print.
void Imprime_todas(const Etiqueta& titulo, const QList<Etiqueta>& etiquetas)
{
    QList<Etiqueta> todas{titulo};
    todas += etiquetas;
    for (const Etiqueta& e : std::as_const(todas)) {
        QString archivo = QStringLiteral("Datamax.txt");
        if (!Imprime_etiqueta(e.identificador, e.barras, e.descripcion, 1, archivo))
            return;
    }
}
} // namespace

QString Mensaje_correlativo_bodega(const QString& tipo)
{
    return QStringLiteral("El correlativo de ") + tipo
           + QStringLiteral(" cambió mientras se editaba la bodega, vuelva a leerla.");
}

QStringList Lee_sucursales_bodega(const QString& empresa, const QString& bodega)
{
    QStringList lista;
    Agrega_SQL(QStringLiteral("Select CODIGO_SUCURSAL"));
    Agrega_SQL(QStringLiteral("  From IN_BODEGA_SUCURSAL"));
    Condicion_bodega(empresa, bodega);
    Agrega_SQL(QStringLiteral(" Order By CODIGO_SUCURSAL"));
    Resultado rs;
    if (Lee_consulta(rs) != Lectura::Filas)
        return lista;
    for (; !rs.eof(); rs.siguiente())
        lista << rs.texto(1).trimmed();
    return lista;
}

QList<Ubicacion> Lee_ubicaciones(const QString& empresa, const QString& bodega)
{
    QList<Ubicacion> lista;
    Agrega_SQL(QStringLiteral("Select CODIGO_UBICA"));
    Agrega_SQL(QStringLiteral("     , DESCRIPCION_UBICA"));
    Agrega_SQL(QStringLiteral("     , Rtrim(CODIGO_BARRAS)"));
    Agrega_SQL(QStringLiteral("     , ESTADO_UBICA"));
    Agrega_SQL(QStringLiteral("  From IN_UBICACION"));
    Condicion_bodega(empresa, bodega);
    Agrega_SQL(QStringLiteral(" Order By CODIGO_UBICA"));
    Resultado rs;
    if (Lee_consulta(rs) != Lectura::Filas)
        return lista;
    for (; !rs.eof(); rs.siguiente())
        lista << Ubicacion{rs.texto(1).trimmed(), rs.texto(2), rs.texto(3), rs.texto(4).trimmed()};
    return lista;
}

QList<CorrelativoBodega> Lee_correlativos_bodega(const QString& empresa, const QString& bodega)
{
    // One query for the types and their counters: a type without a counter row shows no number.
    QList<CorrelativoBodega> lista;
    Agrega_SQL(QStringLiteral("Select T.CODIGO_TIPO_MOVIMIENTO"));
    Agrega_SQL(QStringLiteral("     , T.DESCRIPCION_TIPO_MOVIMIENTO"));
    Agrega_SQL(QStringLiteral("     , C.ULTIMO_NUM_MOVIMIENTO"));
    Agrega_SQL(QStringLiteral("  From IN_TIPO_MOVIMIENTO T"));
    Agrega_SQL(QStringLiteral("  Left Join IN_CORRELATIVO_MOVIMIENTO C"));
    Agrega_SQL(QStringLiteral("    On C.CODIGO_EMPRESA         = T.CODIGO_EMPRESA"));
    Agrega_SQL(QStringLiteral("   And C.CODIGO_TIPO_MOVIMIENTO = T.CODIGO_TIPO_MOVIMIENTO"));
    Agrega_SQL(QStringLiteral("   And C.CODIGO_BODEGA          = ") + Ligado(bodega));
    Agrega_SQL(QStringLiteral(" Where T.CODIGO_EMPRESA         = ") + Ligado(empresa));
    Agrega_SQL(QStringLiteral("   And T.ESTADO_TIPO_MOVIMIENTO = 'A'"));
    Agrega_SQL(QStringLiteral(" Order By T.CODIGO_TIPO_MOVIMIENTO"));
    Resultado rs;
    if (Lee_consulta(rs) != Lectura::Filas)
        return lista;
    for (; !rs.eof(); rs.siguiente()) {
        CorrelativoBodega c;
        c.tipo = rs.texto(1).trimmed();
        c.descripcion = rs.texto(2).trimmed();
        c.hayFila = !rs.esNulo(3);
        c.leido = c.hayFila ? rs.texto(3).trimmed() : QString();
        c.numero = c.leido;
        lista << c;
    }
    return lista;
}

QString Sql_bodegas_sucursal(const QString& empresa, const QString& sucursal)
{
    return QStringLiteral("Select BS.CODIGO_BODEGA\r     , BO.DESCRIPCION_BODEGA\r  From IN_BODEGA_SUCURSAL BS\r"
                          "     , IN_BODEGA          BO\r Where BS.CODIGO_EMPRESA  = ")
        + Texto_SQL(empresa) + QStringLiteral("\r   And BS.CODIGO_SUCURSAL = ") + Texto_SQL(sucursal)
        + QStringLiteral("\r   And BS.CODIGO_EMPRESA  = BO.CODIGO_EMPRESA\r   And BS.CODIGO_BODEGA   = BO.CODIGO_BODEGA"
                         "\r   And BO.ESTADO_BODEGA   = 'A'");
}

QString Lee_traslado(const QString& empresa, const QString& bodega)
{
    Agrega_SQL(QStringLiteral("Select ULTIMO_TRASLADO From IN_BODEGA"));
    Condicion_bodega(empresa, bodega);
    Resultado rs;
    return Lee_consulta(rs) == Lectura::Filas ? rs.texto(1).trimmed() : QString();
}

FalloBodega Graba_pasos_bodega(const DatosBodega& d, int modo)
{
    const bool eliminando = modo == MODO_ELIMINAR;
    if (!Elimina_de_bodega(QStringLiteral("IN_BODEGA_SUCURSAL"), d.empresa, d.codigo)
        || (eliminando && !Elimina_de_bodega(QStringLiteral("IN_UBICACION"), d.empresa, d.codigo)))
        return {FalloBodega::Detalle, -1};

    const ParametrosABC parametros{
        {QStringLiteral("CODIGO_EMPRESA"), Val(d.empresa)},
        {QStringLiteral("CODIGO_BODEGA"), Val(d.codigo)},
        {QStringLiteral("DESCRIPCION_BODEGA"), Val(d.descripcion)},
        {QStringLiteral("DIRECCION_BODEGA"), Val(d.direccion)},
        {QStringLiteral("TELEFONO_BODEGA"), Val(d.telefono)},
        {QStringLiteral("RESPONSABLE_BODEGA"), Val(d.responsable)},
        {QStringLiteral("CODIGO_BARRAS"), Val(d.barras)},
        {QStringLiteral("ESTADO_BODEGA"), Val(d.estado)},
        {QStringLiteral("BODEGA_PARA_FACTURAR"), Val(d.paraFacturar)},
    };
    if (!Ejecuta_ABC(QStringLiteral("IN_BODEGA"), modo, parametros))
        return {FalloBodega::Bodega, -1};
    if (eliminando)
        return {};

    const bool nueva = modo == MODO_AGREGAR;
    if (!Graba_traslado(d, nueva))
        return {FalloBodega::Traslado, -1};
    for (int i = 0; i < d.sucursales.size(); ++i)
        if (!Graba_sucursal(d, d.sucursales.at(i)))
            return {FalloBodega::Sucursal, i};
    for (int i = 0; i < d.ubicaciones.size(); ++i)
        if (!Graba_ubicacion(d, d.ubicaciones.at(i)))
            return {FalloBodega::Ubicacion, i};
    for (int i = 0; i < d.correlativos.size(); ++i)
        if (!Graba_correlativo(d, d.correlativos.at(i), nueva))
            return {FalloBodega::Correlativo, i};
    return {};
}

FalloBodega Graba_bodega(const DatosBodega& d, int modo)
{
    FalloBodega fallo;
    const bool ok = En_transaccion([&] {
        fallo = Graba_pasos_bodega(d, modo);
        return fallo.ok();
    });
    if (!ok && fallo.ok())
        fallo = {FalloBodega::Transaccion, -1};   // BEGIN or COMMIT failed
    return fallo;
}

void Imprime_CBAR_BOD(const QString& empresa)
{
    Agrega_SQL(QStringLiteral("Select Ltrim(Rtrim(CODIGO_BODEGA))"));
    Agrega_SQL(QStringLiteral("     , Ltrim(RTrim(CODIGO_BARRAS))"));
    Agrega_SQL(QStringLiteral("     , DESCRIPCION_BODEGA"));
    Agrega_SQL(QStringLiteral("  From IN_BODEGA"));
    Agrega_SQL(QStringLiteral(" Where CODIGO_EMPRESA = ") + Ligado(empresa));
    Agrega_SQL(QStringLiteral("   And ESTADO_BODEGA  = 'A'"));
    Agrega_SQL(QStringLiteral(" Order By CODIGO_BODEGA"));
    QList<Etiqueta> bodegas;
    if (!Lee_etiquetas(bodegas))
        return;
    const Etiqueta titulo{QString(), QString(), QStringLiteral("      CATALOGO DE BODEGAS")};
    QString archivo = QStringLiteral("Datamax.txt");
    if (bodegas.isEmpty()) {
        // The title goes first all the same.
        if (Imprime_etiqueta(titulo.identificador, titulo.barras, titulo.descripcion, 1, archivo))
            Mensaje_error(QStringLiteral("No existen bodegas activas para imprimir los códigos de barras"));
        return;
    }
    Imprime_todas(titulo, bodegas);
}

void Imprime_CBAR_UBI(const QString& empresa, const QString& bodega)
{
    Agrega_SQL(QStringLiteral("Select Ltrim(Rtrim(CODIGO_UBICA))"));
    Agrega_SQL(QStringLiteral("     , Ltrim(RTrim(CODIGO_BARRAS))"));
    Agrega_SQL(QStringLiteral("     , DESCRIPCION_UBICA"));
    Agrega_SQL(QStringLiteral("  From IN_UBICACION"));
    Agrega_SQL(QStringLiteral(" Where CODIGO_EMPRESA = ") + Ligado(empresa));
    Agrega_SQL(QStringLiteral("   And CODIGO_BODEGA  = ") + Ligado(bodega));
    Agrega_SQL(QStringLiteral("   And ESTADO_UBICA   = 'A'"));
    Agrega_SQL(QStringLiteral("   And CODIGO_BARRAS Is Not Null"));
    Agrega_SQL(QStringLiteral(" Order By CODIGO_UBICA"));
    QList<Etiqueta> ubicaciones;
    if (!Lee_etiquetas(ubicaciones))
        return;
    if (ubicaciones.isEmpty()) {
        Mensaje_error(QStringLiteral("No existen ubicaciones que tengan código de barras y que esten activas para poder "
                                     "imprimirlas"));
        return;
    }
    Imprime_todas({QString(), QString(), QStringLiteral("    UBICACIONES BODEGA: ") + bodega}, ubicaciones);
}
