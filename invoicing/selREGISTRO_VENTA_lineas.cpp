// The day's lines: Shift+Del's delete of a stored line, the pick lists, the inquiries of the lines' bar.
#include "selREGISTRO_VENTA.h"

#include <QAction>
#include <QDate>

#include "Campos_forma.h"
#include "Entrada_linea.h"
#include "Grid.h"
#include "Manejo_Grid.h"
#include "Manejo_SQL.h"
#include "Mensajes.h"
#include "Servicios.h"
#include "selREGISTRO_VENTA_comun.h"

using namespace selREGISTRO_VENTA_comun;

// --- Lines -------------------------------------------------------------------------------------

void selREGISTRO_VENTA::Grid_tecla(int* tecla, Qt::KeyboardModifiers modificadores)
{
    if (modo() == MODO_CONSULTAR)
        return;
    // Adding, the line only leaves the grid; a stored line goes at once, after the question.
    entrada_->borra_fila(tecla, modificadores, modo() == MODO_AGREGAR, [this](int) { return Del_DET(); });
}

bool selREGISTRO_VENTA::Del_DET()
{
    const int fila = DETALLE->filaActiva();
    if (fila < 1)
        return false;
    const QString producto = Codigo_celda(DETALLE, PRODUCTO, fila).trimmed();
    if (Mensaje_confirmacion(QStringLiteral("Está seguro de eliminar el producto: ") + producto + QStringLiteral("?")) != RESPUESTA_SI)
        return false;
    // One call: the line as shown (its sequence, product and unit), the later ones moved up, the
    // day priced again; refused when the day changed since it was read.
    QList<QVariant> valores = Dia();
    valores << fila << producto << Codigo_celda(DETALLE, UM, fila).trimmed()
            << (versionLeida_.isEmpty() ? QVariant() : QVariant(versionLeida_.toInt()));
    if (!Sentencia_ligada{
            QStringLiteral("CALL tmp_hoja_ctrl_det_elimina($1, $2, $3::date, $4::integer, $5, $6, $7::integer)"), valores}.ejecuta())
        return false;
    QList<QPair<QString, QVariant>> llave{{QStringLiteral("CODIGO_EMPRESA"), servicios().ID_EMPRESA()},
                                          {QStringLiteral("CODIGO_SUCURSAL"), servicios().ID_SUCURSAL()},
                                          {FECHA, Dia().at(2)}};
    campos()->lee(QStringLiteral("TMP_HOJA_CTRL_ENC"), llave, QString(),
                  {QStringLiteral("TOTAL_DET"), QStringLiteral("SOBRA_FALTA")});
    Lee_ENC();
    return true;
}

void selREGISTRO_VENTA::CONLIS(int indice)
{
    if (modo() == MODO_ELIMINAR || modo() == MODO_CONSULTAR)
        return;
    entrada_->lista(indice);
}

void selREGISTRO_VENTA::CONPROD_click(const QString& clave)
{
    QAction* accion = boton(clave);
    if (!accion || !accion->isEnabled())
        return;
    const QString c = clave.toLower();
    if (c == QLatin1String("producto"))
        entrada_->consulta_producto(QStringLiteral("conPRODUCTO"));
    else if (c == QLatin1String("movimiento"))
        // The movements of the day's authorisation: reference 'RV', the branch and the sale date as stored.
        entrada_->consulta_movimientos(QStringLiteral("RV"), {servicios().ID_SUCURSAL().trimmed(),
                                                              Dia().at(2).toDate().toString(QStringLiteral("MM/dd/yyyy"))});
}
