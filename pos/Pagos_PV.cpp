/*
 * Adapts the shared payments component to the till and writes a sale's payments as a short text.
 * Pagos_PV returns a function that fills in the component's description, including two callbacks
 * that go back to the sale form for the current customer. Texto_pagos stands apart and works on
 * the amounts it is given.
 */
#include "Pagos_PV.h"

#include <QLineEdit>
#include <QMap>

#include "Forma_venta.h"
#include "Manejo_SQL.h"
#include "Mensajes.h"
#include "lisRECIBO_PV.h"
#include "lisVALE_DEV_PV.h"
#include "Numeros.h"
#include "Resultado.h"
#include "Servicios.h"

std::function<void(Pagos_documento::Descripcion&)> Pagos_PV(Forma_venta* forma)
{
    // Only the form's pointer is captured, here and in the callbacks, so the form must outlive
    // them all. Its fields are read when a callback runs, not when it is set up.
    return [forma](Pagos_documento::Descripcion& d) {
        d.catalogos = QStringLiteral("PV_");
        d.estadoTipos = false;
        d.tituloDevolucion = QStringLiteral("Mercadería ");
        d.documentos = true;
        d.eligeDocumento = [forma](const QString& especial, QString& numero, QString& saldo) {
            if (especial == QLatin1String("V"))
                return Elige_vale_PV(forma->cuadros().campo(QStringLiteral("CODIGO_CLIENTE"))->text(), numero, saldo);
            if (especial == QLatin1String("R"))
                return Elige_recibo_PV(numero, saldo);
            Mensaje_aviso(QStringLiteral("Disponible próximamente"));
            return false;
        };
        // The till's customers are their tax numbers (code 0 for those added here).
        d.lecturaCheques = [forma] {
            const QString nit = forma->cuadros().campo(QStringLiteral("NIT_CLIENTE"))->text().trimmed();
            QString codigo = forma->cuadros().campo(QStringLiteral("CODIGO_CLIENTE"))->text().trimmed();
            // A blank or non-numeric code becomes 0, so the tax number alone identifies such a
            // customer.
            if (!Es_numero(codigo))
                codigo = QStringLiteral("0");
            return Sentencia_ligada{QStringLiteral("Select PAGA_EN_CHEQUES From PV_CLIENTE Where CODIGO_EMPRESA = $1"
                                                  " And NIT_CLIENTE = $2 And CODIGO_CLIENTE = $3"), {servicios().ID_EMPRESA(), nit, codigo}};
        };
    };
}

QString Texto_pagos(const QString& efectivo, const QString& cheques, const QString& tarjetas, const QString& devolucion,
                    const QList<QPair<QString, QString>>& otros)
{
    QString texto;
    const auto agrega = [&texto](const QString& nombre, const QString& monto) {
        const QString m = monto.trimmed();
        // Amounts that are zero, negative or not numeric leave no trace in the text.
        if (Es_numero(m) && Compara_decimal(m, QStringLiteral("0")) > 0)
            texto += nombre + QLatin1Char(':') + Redondea_decimal(m, 2) + QLatin1Char(' ');
    };
    agrega(QStringLiteral("EF"), efectivo);
    agrega(QStringLiteral("CH"), cheques);
    agrega(QStringLiteral("TC"), tarjetas);
    agrega(QStringLiteral("MERC"), devolucion);
    QMap<QString, QString> grupos;
    for (const auto& [nombre, monto] : otros) {
        // Names differing in case or outer spaces share a group: " vale " with 10 and "VALE" with
        // 5 give VALE 15. An invalid amount counts as 0, so it can't spoil the sum.
        const QString clave = nombre.trimmed().toUpper();
        const QString m = Es_numero(monto.trimmed()) ? monto.trimmed() : QStringLiteral("0");
        grupos[clave] = grupos.contains(clave) ? Suma_decimal(grupos.value(clave), m) : m;
    }
    // Groups come out in the map's key order, not the order received, and the positive test
    // applies to each total.
    for (auto i = grupos.cbegin(); i != grupos.cend(); ++i)
        agrega(i.key(), i.value());
    return texto;
}
