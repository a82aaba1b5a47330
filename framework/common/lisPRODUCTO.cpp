/*
 * Shows products under a filter the caller chooses, and returns a code whose kind depends on a
 * flag. tomaArgumentos pops both arguments, sets condicionLlamador and keeps the flag in
 * codigoConfigurado_; llaves reads that flag later to pick the column to return. The arguments
 * must therefore be taken before the keys are asked for.
 */
#include "lisPRODUCTO.h"

#include "Literales_SQL.h"
#include "Manejo_SQL.h"
#include "Pila_valores.h"
#include "Servicios.h"

// No fixed condition is given here: the active test lives in tomaArgumentos because a
// Condicion_productos has to be able to replace it.
lisPRODUCTO::lisPRODUCTO()
    : Lista_seleccion(QStringLiteral("lisPRODUCTO"),
                      {.titulo = QStringLiteral("Lista de productos"),
                       .ayudaAceptar = QStringLiteral("Seleccionar el producto"),
                       .tablas = QStringLiteral("IN_PRODUCTO"),
                       .columnaEmpresa = QStringLiteral("CODIGO_EMPRESA"),
                       .columnas = {{QStringLiteral("RTrim(CODIGO_PRODUCTO)"), QStringLiteral("Código"), 1500, 0, QStringLiteral("C"), 30, 0},
                                    {QStringLiteral("DESCRIPCION_PRODUCTO"), QStringLiteral("Descripción"), 3360, 0, QStringLiteral("C"), 80, 0},
                                    {QStringLiteral("DESCRIPCION_CORTA_PRODUCTO"), QStringLiteral("Descripción corta"), 1440, 0, QStringLiteral("C"), 20, 0},
                                    {QStringLiteral("RTrim(CODIGO_BARRAS)"), QStringLiteral("Código barras"), 1500, 0, QStringLiteral("C"), 30, 0},
                                    {QStringLiteral("RTrim(COD_PRODUCTO_PROVEEDOR)"), QStringLiteral("Código proveedor"), 1500, 0, QStringLiteral("C"), 30, 0}}})
{
}

void lisPRODUCTO::tomaArgumentos()
{
    // The stack gives back the last value pushed first, so the restriction comes off before the
    // flag.
    const QVariant argumento = Saca_valor();
    codigoConfigurado_ = Saca_valor().toBool();
    if (argumento.metaType() == QMetaType::fromType<Condicion_productos>()) {
        condicionLlamador = argumento.value<Condicion_productos>().condicion;
        return;
    }
    condicionLlamador = Condicion::sql("ESTADO_PRODUCTO = 'A'");
    const QString excluido = Texto_de(argumento);
    // Blanks alone leave no product out. Otherwise the text is compared as pushed, untrimmed, and
    // is added to the active test.
    if (!excluido.trimmed().isEmpty())
        condicionLlamador = condicionLlamador.y(Condicion::distinto(QStringLiteral("CODIGO_PRODUCTO"), excluido));
}

QString lisPRODUCTO::llaves() const
{
    if (!codigoConfigurado_)
        return QStringLiteral("1;");
    Sentencia_ligada s;
    s.agrega(QStringLiteral("Select CODIGO_UTILIZA"));
    s.agrega(QStringLiteral("  From IN_PARAMETRO"));
    s.agrega(QStringLiteral(" Where CODIGO_EMPRESA = ") + s.texto_ligado(servicios().ID_EMPRESA()));
    const QString utiliza = s.valor_unico();
    // The keys are positions in the column list above, counted from 1: 1 is the product code, 4
    // the barcode.
    if (utiliza == QLatin1String("S"))
        return QStringLiteral("1;");
    if (utiliza == QLatin1String("B"))
        return QStringLiteral("4;");
    // Column 5 is the supplier's code; an empty answer, as for a company without parameters, also
    // ends here.
    return QStringLiteral("5;");
}
