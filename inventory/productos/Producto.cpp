/*
 * Reads a product's header and stock figures, and saves a whole product by checking it first and
 * then writing it inside one transaction. The steps of the save share one Producto_a_guardar:
 * child rows are deleted, the header is written, then the child rows are written. Valida_producto
 * has to run before them, because it settles the product code that the later statements carry. A
 * step that fails returns false, which stops the steps after it, while the optional Fallo_guardado
 * tells the form where to take the user.
 */
#include "Producto.h"

#include "Codigo_sugerido.h"
#include "Condicion_SQL.h"
#include "Manejo_imagen.h"
#include "Mensajes.h"
#include "Numeros.h"
#include "Resultado.h"
#include "Sesion.h"
#include "Valores_SQL.h"

// Any outcome other than rows returns false and leaves *c as it was, so a caller that reuses a
// record must not take its contents for the product it asked for.
bool Lee_cabecera(const QString& empresa, const QString& codigo, bool conCostos, Cabecera_producto* c)
{
    // Costs a user may not see never leave the database; they are read through their masked view,
    // which gives Null without the right.
    const QString costos = conCostos ? QStringLiteral("C.COSTO_PROMEDIO, C.COSTO_ACTIVO") : QStringLiteral("Null, Null");
    Sentencia_ligada s;
    s.agrega(QStringLiteral("Select rtrim(CODIGO_PRODUCTO), DESCRIPCION_PRODUCTO, DESCRIPCION_CORTA_PRODUCTO, CODIGO_BARRAS,"
                            " COD_PRODUCTO_PROVEEDOR, ESTADO_PRODUCTO, TIPO_COSTO, %1, ORIGEN_PRODUCTO, SUGERENCIA_COMPRA,"
                            " TPO_TIEMPO_DISPONIBLE, MIN_TIEMPO_DISPONIBLE, MAX_TIEMPO_DISPONIBLE, rtrim(CODIGO_TIPO_PROD),"
                            " rtrim(CODIGO_TIPO_SUBCODIGO), CODIGO_BARRAS_SUBCODIGO, rtrim(CODIGO_FAMILIA),"
                            " rtrim(CODIGO_SUBFAMILIA), rtrim(CODIGO_MARCA), IsNull(EXENTO_IVA, 'N'),"
                            " IsNull(DESCUENTO_PRODUCTO, 0), IsNull(PRODUCTO_COMPUESTO, 'N')")
                 .arg(costos));
    s.agrega(QStringLiteral("  From IN_PRODUCTO"));
    // The outer join keeps a product that has no cost row: it is still read, with null costs.
    // Without conCostos the select list names nothing from C, so the join is left out too.
    if (conCostos)
        s.agrega(QStringLiteral("  Left Join IN_PRODUCTO_COSTO C Using (CODIGO_EMPRESA, CODIGO_PRODUCTO)"));
    s.agrega(QStringLiteral(" Where CODIGO_EMPRESA = ") + s.texto_ligado(empresa) + QStringLiteral(" And CODIGO_PRODUCTO = ")
             + s.texto_ligado(codigo));
    Resultado rs;
    if (s.lee(rs) != Lectura::Filas)
        return false;
    // The pointers follow the select list position by position. %1 stands for two columns, so
    // costoPromedio and costoActivo are fields 8 and 9 and origen is field 10. A column inserted
    // in the select needs its field at the same place here, or the values after it land in the
    // wrong fields.
    QList<QString*> campos = {&c->codigo, &c->descripcion, &c->corta, &c->barras, &c->codigoProveedor, &c->estado,
                              &c->tipoCosto, &c->costoPromedio, &c->costoActivo, &c->origen, &c->sugerencia,
                              &c->tpoTiempo, &c->minTiempo, &c->maxTiempo, &c->tipoProducto, &c->tipoSubcodigo,
                              &c->barrasSubcodigo, &c->familia, &c->subfamilia, &c->marca, &c->exento, &c->descuento,
                              &c->compuesto};
    for (int i = 0; i < campos.size(); ++i)
        *campos.at(i) = Valor_campo(rs, i + 1);
    return true;
}

bool Pasa_costo_activo(const QString& tipoCosto, bool cajaHabilitada)
{
    // Blanks around the code are ignored but case is not: "S " with the box enabled gives true,
    // "s" gives false.
    return tipoCosto.trimmed() == QLatin1String("S") && cajaHabilitada;
}

const QList<Columna_producto>& Columnas_producto()
{
    using C = Cabecera_producto;
    // Built on the first call and kept, so the returned reference stays valid. costoPromedio has
    // no entry: Lee_cabecera reads it, but the save does not send it.
    static const QList<Columna_producto> columnas = {
        {"CODIGO_PRODUCTO", &C::codigo},
        {"DESCRIPCION_PRODUCTO", &C::descripcion},
        {"DESCRIPCION_CORTA_PRODUCTO", &C::corta},
        {"CODIGO_BARRAS", &C::barras},
        {"CODIGO_BARRAS_SUBCODIGO", &C::barrasSubcodigo},
        {"COD_PRODUCTO_PROVEEDOR", &C::codigoProveedor},
        {"ESTADO_PRODUCTO", &C::estado},
        {"CODIGO_TIPO_SUBCODIGO", &C::tipoSubcodigo},
        {"TIPO_COSTO", &C::tipoCosto},
        {"COSTO_ACTIVO", &C::costoActivo, true},
        {"ORIGEN_PRODUCTO", &C::origen},
        {"SUGERENCIA_COMPRA", &C::sugerencia},
        {"TPO_TIEMPO_DISPONIBLE", &C::tpoTiempo},
        {"MIN_TIEMPO_DISPONIBLE", &C::minTiempo, true},
        {"MAX_TIEMPO_DISPONIBLE", &C::maxTiempo, true},
        {"EXENTO_IVA", &C::exento},
        {"DESCUENTO_PRODUCTO", &C::descuento, true},
        {"CODIGO_TIPO_PROD", &C::tipoProducto},
        {"CODIGO_FAMILIA", &C::familia},
        {"CODIGO_SUBFAMILIA", &C::subfamilia},
        {"CODIGO_MARCA", &C::marca},
        {"PRODUCTO_COMPUESTO", &C::compuesto},
    };
    return columnas;
}

ParametrosABC Parametros_producto(const QString& empresa, const Cabecera_producto& c, bool pasaCosto)
{
    ParametrosABC p = {{QStringLiteral("CODIGO_EMPRESA"), Texto_valor(empresa, Apostrofes::Reemplaza)}};
    // The active cost is recognised by its member pointer, not by its column name, so that entry
    // must keep pointing at costoActivo. With pasaCosto the result holds 23 parameters, the
    // company and 22 columns; without it, 22.
    for (const Columna_producto& k : Columnas_producto())
        if (pasaCosto || k.valor != &Cabecera_producto::costoActivo)
            p << qMakePair(QString::fromLatin1(k.columna),
                           k.numero ? Numero_valor(c.*k.valor) : Texto_valor(c.*k.valor, Apostrofes::Reemplaza));
    return p;
}

QString Mascara_existencia(int decimales)
{
    // 2 decimals give "#,###,###,##0.00"; 0 or a negative number gives the mask without a point.
    return QStringLiteral("#,###,###,##0") + (decimales > 0 ? QLatin1Char('.') + QString(decimales, QLatin1Char('0')) : QString());
}

Existencia Lee_existencia(const QString& empresa, const QString& producto, int decimales)
{
    // These zeros stay when the read brings no row, and they pass through the same mask as real
    // figures.
    QStringList v = {QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0")};
    Sentencia_ligada s;
    s.agrega(QStringLiteral("Select DISPONIBLE_PRODUCTO, RESERVA_PRODUCTO, TRANSITO_PRODUCTO,"
                            " (DISPONIBLE_PRODUCTO + RESERVA_PRODUCTO + TRANSITO_PRODUCTO)"));
    s.agrega(QStringLiteral("  From IN_PRODUCTO_EXISTENCIA"));
    s.agrega(QStringLiteral(" Where CODIGO_EMPRESA = ") + s.texto_ligado(empresa) + QStringLiteral(" And CODIGO_PRODUCTO = ")
             + s.texto_ligado(producto));
    Resultado rs;
    if (s.lee(rs) == Lectura::Filas)
        for (int i = 0; i < 4; ++i)
            v[i] = rs.texto(i + 1);
    const QString m = Mascara_existencia(decimales);
    return Existencia{Formato_numero(v.at(0), m), Formato_numero(v.at(1), m), Formato_numero(v.at(2), m), Formato_numero(v.at(3), m)};
}

namespace {
// Runs the statements in list order and stops at the first failure. Those already run are not
// undone here; that is left to the surrounding transaction. An empty list counts as success.
bool Ejecuta_todas(const QStringList& sentencias)
{
    for (const QString& s : sentencias)
        if (!Sentencia_ligada{s}.ejecuta())
            return false;
    return true;
}

// The result is false in every case, so a check can show its message, record the place and refuse
// in a single return.
bool Refusa(Fallo_guardado* fallo, Parte_producto parte, const Celda_error& celda, const QString& mensaje)
{
    Mensaje_error(mensaje);
    if (fallo)
        *fallo = Fallo_guardado{parte, celda};
    return false;
}
} // namespace

bool Valida_producto(Producto_a_guardar& p, Fallo_guardado* fallo)
{
    // The code is settled before any check, in delete mode too. Valida_asociados needs the final
    // code to tell the product from its associated ones, and the statements written later use it;
    // this is why p is not const.
    p.cabecera.codigo = ObtieneCorrelativoProducto(p.empresa, p.cabecera.codigo);
    if (p.modo == MODO_ELIMINAR)
        return true;
    Celda_error celda;
    QString mensaje;
    // The message is only computed when the sub-codes are to be written, so a grid that does not
    // apply cannot block the save. This check gives no cell, so celda goes out as -1, -1.
    if (p.escribeSubcodigos && !(mensaje = Choque_subcodigos(p.subcodigos)).isEmpty())
        return Refusa(fallo, Parte_producto::Subcodigos, celda, mensaje);
    if (!(mensaje = Valida_unidades(p.unidades, &celda)).isEmpty())
        return Refusa(fallo, Parte_producto::Unidades, celda, mensaje);
    if (!(mensaje = Valida_asociados(p.empresa, p.cabecera.codigo, p.asociados, &celda)).isEmpty())
        return Refusa(fallo, Parte_producto::Asociados, celda, mensaje);
    if (!(mensaje = Valida_proveedores(p.proveedores, &celda)).isEmpty())
        return Refusa(fallo, Parte_producto::Proveedores, celda, mensaje);
    if (!p.imagen.isEmpty() && !Imagen_aceptable(p.imagen))
        return Refusa(fallo, Parte_producto::Imagen, celda, Mensaje_imagen_no_valida());
    return true;
}

bool Elimina_hijos_producto(const Producto_a_guardar& p)
{
    const int modo = p.modo;
    const QString& codigo = p.cabecera.codigo;
    if (modo == MODO_ELIMINAR
        && !Sentencia_ligada{QStringLiteral("Delete From IN_PRODUCTO_SUBCODIGO Where CODIGO_EMPRESA = $1 And CODIGO_PRODUCTO = $2"),
                             {Texto_valor(p.empresa, Apostrofes::Reemplaza), Texto_valor(codigo, Apostrofes::Reemplaza)}}
                .ejecuta())
        return false;
    // The use rows go in every mode, even when the product stays. Graba_hijos_producto adds them
    // again from the unit lines, so both steps must share a transaction or a failure in between
    // would lose the uses.
    if (!Sentencia_ligada{Sentencia_elimina_usos(p.empresa, codigo)}.ejecuta())
        return false;
    if (modo == MODO_ELIMINAR && !Sentencia_ligada{Sentencia_elimina_asociados(p.empresa, codigo)}.ejecuta())
        return false;
    return Ejecuta_todas(Sentencias_elimina_proveedores(modo, p.empresa, codigo, p.proveedores));
}

bool Guarda_cabecera_producto(const Producto_a_guardar& p)
{
    return Ejecuta_ABC(QStringLiteral("IN_PRODUCTO"), p.modo, Parametros_producto(p.empresa, p.cabecera, p.pasaCosto));
}

bool Graba_hijos_producto(const Producto_a_guardar& p, Fallo_guardado* fallo)
{
    if (p.modo == MODO_ELIMINAR)
        return true;
    const QString& empresa = p.empresa;
    const QString& codigo = p.cabecera.codigo;
    // A failed statement has no grid cell to point at, so only the part is reported and the cell
    // is reset to -1, -1.
    auto falla = [fallo](Parte_producto parte) {
        if (fallo)
            *fallo = Fallo_guardado{parte, Celda_error{}};
        return false;
    };
    if (p.escribeSubcodigos)
        for (const Subcodigo& s : p.subcodigos)
            if (!Sentencia_ligada{Sentencia_subcodigo(1, empresa, codigo, s, p.nivelesTipo, p.cabecera.barras, p.cabecera.barrasSubcodigo)}
                     .ejecuta())
                return falla(Parte_producto::Subcodigos);
    if (!Ejecuta_todas(Sentencias_unidades(empresa, codigo, p.unidades)))
        return falla(Parte_producto::Unidades);
    if (!Ejecuta_todas(Sentencias_asociados(empresa, codigo, p.asociados)))
        return falla(Parte_producto::Asociados);
    if (!Ejecuta_todas(Sentencias_proveedores(empresa, codigo, p.proveedores)))
        return falla(Parte_producto::Proveedores);
    if (!p.imagen.isEmpty()) {
        QString archivoIlegible;
        const Condicion condicion = Condicion::igual(QStringLiteral("CODIGO_EMPRESA"), empresa)
                                        .y(Condicion::igual(QStringLiteral("CODIGO_PRODUCTO"), codigo));
        const bool guardada = Guarda_imagen(QStringLiteral("IN_PRODUCTO_IMAGEN"), condicion, p.imagen, QStringLiteral("1,2,"),
                                            {{1, empresa}, {2, codigo}}, &archivoIlegible);
        // The text is shown whether or not the picture was stored; only a false guardada fails the
        // save.
        if (!archivoIlegible.isEmpty())
            Mensaje_error(archivoIlegible);
        if (!guardada)
            return falla(Parte_producto::Imagen);
    }
    return true;
}

bool Guarda_producto(Producto_a_guardar& p, Fallo_guardado* fallo)
{
    if (!Valida_producto(p, fallo))
        return false;
    // Set beforehand because the deletions and the header step take no fallo: if one of them
    // fails, the header is what gets reported. Graba_hijos_producto overwrites it with its own
    // part. It still says Cabecera after a successful save, so only the return value tells
    // success.
    if (fallo)
        *fallo = Fallo_guardado{Parte_producto::Cabecera, Celda_error{}};
    // The && chain fixes the order and skips the remaining steps after a failure. The header
    // precedes the child rows, so a new product's row is there before its units are written.
    return En_transaccion([&] { return Elimina_hijos_producto(p) && Guarda_cabecera_producto(p) && Graba_hijos_producto(p, fallo); });
}
