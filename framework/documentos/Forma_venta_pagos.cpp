// The sales document's payments: their tab, the cash condition that opens it and the gate that keeps it
// closed, and the change of condition that drops them.
#include "Forma_venta.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QTabWidget>

#include <utility>

#include "Forma_venta_interno.h"
#include "Manejo_combo.h"
#include "Manejo_SQL.h"
#include "Mensajes.h"
#include "Pagos_documento.h"
#include "Resultado.h"
#include "Servicios.h"

using namespace Forma_venta_interno;

QWidget* Forma_venta::Pestana_pagos()
{
    // A document without payment tables takes its payments with the cash documents to come.
    if (v_.tablaCheques.isEmpty())
        return Proximamente();
    Pagos_documento::Descripcion d{.encabezado = v_.catalogos.encabezado,
                                  .cheques = v_.tablaCheques,
                                  .tarjetas = v_.tablaTarjetas,
                                  .otros = v_.tablaOtros,
                                  .forma = objectName(),
                                  .llave =
                                      [this] {
                                          auto llave = Llave();
                                          llave << qMakePair(descripcion().columnaNumero, QVariant(numeroDocumento()));
                                          return llave;
                                      },
                                  .modo = [this] { return modo(); },
                                  .total = [this] { return etiqueta(QStringLiteral("MONTO_TOTAL"))->text(); },
                                  .moneda = [this] { return lista_(QStringLiteral("CODIGO_MONEDA"))->currentText().left(5).trimmed(); },
                                  .cliente = [this] { return campo(QStringLiteral("CODIGO_CLIENTE"))->text(); },
                                  .distribuye = {}};
    if (v_.pagos)
        v_.pagos(d);
    pagos_ = new Pagos_documento(std::move(d));
    return pagos_;
}

bool Forma_venta::Es_contado(const QString& condicion) const
{
    if (v_.catalogos.condiciones.isEmpty())
        return true;
    Resultado rs;
    return !condicion.isEmpty() && Sentencia_ligada({v_.catalogos.plazo, {servicios().ID_EMPRESA(), condicion}, &rs}).ejecuta() && !rs.eof()
        && rs.texto(1).trimmed() == QLatin1String("0");
}

void Forma_venta::Habilita_pagos(int modo)
{
    // A stored document of a cash condition; never while it is being added. The reservation goes
    // with it: a new document is saved before it is reserved.
    const bool guardado = modo != MODO_AGREGAR && !numeroDocumento().isEmpty();
    FAC_FACTURA->setTabEnabled(indice(PAGOS), guardado && Es_contado(Codigo(lista_(QStringLiteral("CODIGO_CONDICION")))));
    if (indice(RESERVA) >= 0)
        FAC_FACTURA->setTabEnabled(indice(RESERVA), guardado);
    if (indice(DEVOLUCION) >= 0 && v_.devolucionContenido)
        FAC_FACTURA->setTabEnabled(indice(DEVOLUCION), guardado);
}

bool Forma_venta::Pagos_en_espera(bool* fallo)
{
    if (fallo)
        *fallo = false;
    if (v_.puertaPagos.isEmpty() || numeroDocumento().isEmpty())
        return false;
    QList<QVariant> valores;
    for (const auto& [columna, valor] : Llave())
        valores << valor;
    valores << QVariant(numeroDocumento());
    Resultado rs;
    // A failed read keeps the gate closed (its error already shown).
    if (!Sentencia_ligada({v_.puertaPagos, valores, &rs}).ejecuta()) {
        if (fallo)
            *fallo = true;
        return true;
    }
    return !rs.eof();
}

bool Forma_venta::Puerta_pagos()
{
    bool fallo = false;
    if (!Pagos_en_espera(&fallo))
        return true;
    if (fallo)
        return false;
    Mensaje_aviso(v_.avisoPagos);
    return false;
}

bool Forma_venta::Contado() const
{
    return Es_contado(Codigo(lista_(QStringLiteral("CODIGO_CONDICION"))));
}

void Forma_venta::Condicion_cambio()
{
    if (leyendo_ || !pagos_)
        return;
    const QString nueva = Codigo(lista_(QStringLiteral("CODIGO_CONDICION")));
    if (modo() == MODO_MODIFICAR && condicion_.difiere(nueva) && Es_contado(condicion_.valor) && !Es_contado(nueva)) {
        // The payments go with the save that stores the credit condition, inside its transaction.
        if (Mensaje_confirmacion(QStringLiteral("Con este cambio perderá la información del desgloce de pagos, está seguro de "
                                                "efectuar el cambio?"))
            != 6) {
            Busca_combo(lista_(QStringLiteral("CODIGO_CONDICION")), condicion_.valor + QLatin1Char(':'), true);
            return;
        }
        const QString efectivo = pagos_->efectivo();
        pagos_->caja(QStringLiteral("MONTO_EFECTIVO"))->setText(QStringLiteral("0.00"));
        guardado_ = false;
        Aceptar();
        if (!guardado_) {
            const QScopedValueRollback<bool> leyendo(leyendo_, true);
            Busca_combo(lista_(QStringLiteral("CODIGO_CONDICION")), condicion_.valor + QLatin1Char(':'), true);
            pagos_->caja(QStringLiteral("MONTO_EFECTIVO"))->setText(Dinero(efectivo));
        }
    }
    Habilita_pagos(modo());
}
