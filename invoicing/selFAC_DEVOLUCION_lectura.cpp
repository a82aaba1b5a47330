// The return shown: read (with what it applies and the invoice it refers to) and cleared.
#include "selFAC_DEVOLUCION.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QScopedValueRollback>

#include "Lineas_documento.h"
#include "Manejo_SQL.h"
#include "Manejo_combo.h"
#include "Numeros.h"
#include "Resultado.h"
#include "Servicios.h"

namespace {

QString Dinero(const QString& valor)
{
    return Formato_numero(Linea_Grid::Numero(valor), QStringLiteral("###,###,###,###,##0.00"));
}

} // namespace

// --- The document shown --------------------------------------------------------------------------

void selFAC_DEVOLUCION::LeerDatos()
{
    // Raised for the whole read, and put back to its earlier value (not simply to false) on
    // leaving, so a clearing nested in the read does not lower it early.
    const QScopedValueRollback<bool> leyendo(leyendoDev_, true);
    {
        // The old invoice is emptied without running the boxes' own handlers. The block closes
        // before the base reads, so signals are live again there.
        const QSignalBlocker b1(FACTURA_SERIE), b2(FACTURA_SUCURSAL), b3(FACTURA_NUMERO);
        FACTURA_SUCURSAL->clear();
        FACTURA_SERIE->setCurrentIndex(-1);
        FACTURA_NUMERO->clear();
        FACTURA_NUMERO->setEditText(QString());
    }
    Forma_venta::LeerDatos();
    Lee_aplicados();
}

// Reads the return's header row straight from the table. The joins are left ones: a return without
// invoice or reason still gives its row. With no number, a failed query or no row it leaves what
// is on the form as it is.
void selFAC_DEVOLUCION::Lee_aplicados()
{
    Resultado rs;
    if (encabezado()->numeroDocumento().isEmpty()
        || !Sentencia_ligada{QStringLiteral("Select E.COSTO_A_DEVOLVER, rtrim(E.FACTURA_SUCURSAL), S.NOMBRE_SUCURSAL, E.FACTURA_NUMERO,"
                                            " rtrim(E.FACTURA_SERIE), E.BRUTO_APLICADO, E.DP_APLICADO, E.DC_APLICADO, E.NETO_APLICADO,"
                                            " E.IVA_APLICADO, E.TOTAL_APLICADO, rtrim(E.VALOR_MOTIVO), M.DESCRIPCION_MOTIVO"
                                            " From FA_DEVOLUCION_ENC E"
                                            " Left Join GN_SUCURSAL S On S.CODIGO_EMPRESA = E.CODIGO_EMPRESA"
                                            " And S.CODIGO_SUCURSAL = E.FACTURA_SUCURSAL"
                                            " Left Join GN_MOTIVO M On M.CODIGO_EMPRESA = E.CODIGO_EMPRESA And M.TIPO_MOTIVO = 'ANDEV'"
                                            " And M.VALOR_MOTIVO = E.VALOR_MOTIVO"
                                            " Where E.CODIGO_EMPRESA = $1 And E.CODIGO_SUCURSAL = $2 And E.NUMERO_DEVOLUCION = $3"),
                             {servicios().ID_EMPRESA(), servicios().ID_SUCURSAL(), encabezado()->numeroDocumento()}, &rs}.ejecuta()
        || rs.eof())
        return;
    // These last to the end of the method, so the invoice boxes stay silent during
    // Analiza_devolucion_pendiente too.
    const QSignalBlocker b1(FACTURA_SERIE), b2(FACTURA_SUCURSAL), b3(FACTURA_NUMERO);
    Busca_combo(COSTO_A_DEVOLVER, rs.texto(1).trimmed(), true);
    if (!rs.texto(2).isEmpty()) {
        // Index 0 is the item just added because LeerDatos emptied the box before; without that
        // clearing an older branch would be chosen.
        FACTURA_SUCURSAL->addItem(rs.texto(2) + QStringLiteral(": ") + rs.texto(3).trimmed());
        FACTURA_SUCURSAL->setCurrentIndex(0);
    }
    FACTURA_NUMERO->setEditText(rs.texto(4).trimmed());
    FACTURA_SERIE->setCurrentIndex(rs.texto(5).isEmpty() ? -1 : FACTURA_SERIE->findText(rs.texto(5)));
    if (FACTURA_SERIE->currentIndex() < 0 && !rs.texto(5).isEmpty()) {
        // A series the branch no longer lists still shows.
        FACTURA_SERIE->addItem(rs.texto(5));
        FACTURA_SERIE->setCurrentIndex(FACTURA_SERIE->count() - 1);
    }
    // The order here must follow the Select: i = 0 reads column 6 (BRUTO_APLICADO) and i = 5
    // column 11 (TOTAL_APLICADO). A label not found by its name is skipped.
    const QStringList aplicados{"BRUTO_APLICADO", "DP_APLICADO", "DC_APLICADO", "NETO_APLICADO", "IVA_APLICADO", "TOTAL_APLICADO"};
    for (int i = 0; i < aplicados.size(); ++i)
        if (auto* l = findChild<QLabel*>(aplicados.at(i)))
            l->setText(Dinero(rs.texto(6 + i)));
    if (!rs.texto(12).isEmpty())
        cuadros().etiqueta(QStringLiteral("VALOR_MOTIVO"))->setText(rs.texto(12) + QStringLiteral(": ") + rs.texto(13).trimmed());
    Analiza_devolucion_pendiente();
}

void selFAC_DEVOLUCION::Limpiar()
{
    const QScopedValueRollback<bool> leyendo(leyendoDev_, true);
    Forma_venta::Limpiar();
    // The form's own widgets may not exist yet when the base clears; then the base's part is all
    // there is to do.
    if (!FACTURA_SERIE)
        return;
    {
        const QSignalBlocker b1(FACTURA_SERIE), b2(FACTURA_SUCURSAL), b3(FACTURA_NUMERO);
        // A new return starts at the first series; in the other modes none is chosen until a
        // document is read.
        FACTURA_SERIE->setCurrentIndex(modo() == MODO_AGREGAR ? 0 : -1);
        FACTURA_SUCURSAL->clear();
        FACTURA_NUMERO->clear();
        FACTURA_NUMERO->setEditText(QString());
    }
    // With costoOmision_ below zero nothing is chosen, the same case in which Aplica_modo opens
    // the box while adding.
    COSTO_A_DEVOLVER->setCurrentIndex(costoOmision_);
    for (const char* n : {"BRUTO_APLICADO", "DP_APLICADO", "DC_APLICADO", "NETO_APLICADO", "IVA_APLICADO", "TOTAL_APLICADO"})
        if (auto* l = findChild<QLabel*>(QString::fromLatin1(n)))
            l->setText(QStringLiteral("0.00"));
    Limpia_entrada();
}

// Empties the entry row but not the grid: the goods' state goes back to none and the percentage to
// its default text.
void selFAC_DEVOLUCION::Limpia_entrada()
{
    lineas()->Limpiar_Det();
    if (VALOR_MOTIVO_DET)
        VALOR_MOTIVO_DET->setCurrentIndex(-1);
    if (PORCENTAJE_APLICADO)
        PORCENTAJE_APLICADO->setText(porcentajeOmision_);
}
