/*
 * Builds the payments tab of a sales document and decides when its payments can be used. The tab
 * is a Pagos_documento fed by callbacks into the form, so it reads the form's current total,
 * currency and customer at each call. A one-row read tells cash conditions from credit ones, and a
 * gate query tells whether the document is still waiting. Changing the condition relies on the tab
 * having been built first; until then it does nothing.
 */
#include "Pagos_venta.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include <utility>

#include "Cuadros_venta.h"
#include "Forma_venta_interno.h"
#include "Manejo_combo.h"
#include "Manejo_SQL.h"
#include "Mensajes.h"
#include "Resultado.h"
#include "Servicios.h"
#include "Sesion.h"

using namespace Forma_venta_interno;

QWidget* Pagos_venta::pestana(const QString& forma)
{
    // A document without payment tables takes its payments with the cash documents to come.
    if (f_.cheques.isEmpty())
        return Proximamente();
    Cuadros_venta& c = f_.cuadros;
    // The callbacks hold a reference to the form's Cuadros_venta, which must outlive the tab.
    Pagos_documento::Descripcion d{.encabezado = f_.encabezado,
                                  .cheques = f_.cheques,
                                  .tarjetas = f_.tarjetas,
                                  .otros = f_.otros,
                                  .forma = forma,
                                  .llave = f_.llave,
                                  .modo = f_.modo,
                                  .total = [&c] { return c.etiqueta(QStringLiteral("MONTO_TOTAL"))->text(); },
                                  .moneda = [&c] { return c.codigo(QStringLiteral("CODIGO_MONEDA")); },
                                  .cliente = [&c] { return c.campo(QStringLiteral("CODIGO_CLIENTE"))->text(); },
                                  .distribuye = {}};
    // Runs after the defaults are filled in, so a form can replace any of them, distribuye
    // included.
    if (f_.opciones)
        f_.opciones(d);
    pagos_ = new Pagos_documento(std::move(d));
    return pagos_;
}

bool Pagos_venta::contado(const QString& condicion) const
{
    if (!f_.conCondiciones)
        return true;
    Resultado rs;
    // An empty condition, a failed read or an unknown code all count as not cash; only a term of
    // "0" is cash.
    return !condicion.isEmpty() && Sentencia_ligada({f_.plazo, {servicios().ID_EMPRESA(), condicion}, &rs}).ejecuta() && !rs.eof()
        && rs.texto(1).trimmed() == QLatin1String("0");
}

bool Pagos_venta::contado() const
{
    return contado(Codigo_combo(f_.cuadros.lista(QStringLiteral("CODIGO_CONDICION"))).trimmed());
}

bool Pagos_venta::en_espera(bool* fallo, const QList<Sentencia_ligada>& con, bool* enviadas) const
{
    if (fallo)
        *fallo = false;
    if (enviadas)
        *enviadas = false;
    const auto llave = f_.llave();
    // With no gate or no document number yet, nothing is sent, `con` included: `enviadas` stays
    // false and the caller's reads have not run.
    if (f_.puerta.isEmpty() || llave.isEmpty() || llave.last().second.toString().isEmpty())
        return false;
    QList<QVariant> valores;
    for (const auto& [columna, valor] : llave)
        valores << valor;
    Resultado rs;
    // A failed read keeps the gate closed (its error already shown), also when it was one of the
    // reads sent with it.
    if (!Consultas_propias(QList<Sentencia_ligada>{{f_.puerta, valores, &rs}} + con)) {
        if (fallo)
            *fallo = true;
        return true;
    }
    if (enviadas)
        *enviadas = !con.isEmpty();
    return !rs.eof();
}

bool Pagos_venta::puerta(const QList<Sentencia_ligada>& con, bool* enviadas) const
{
    bool fallo = false;
    if (!en_espera(&fallo, con, enviadas))
        return true;
    if (fallo)
        return false;
    // The notice is only for a document that waits; a failed read returned above.
    Mensaje_aviso(f_.aviso);
    return false;
}

void Pagos_venta::condicion_cambio()
{
    if (f_.leyendo() || !pagos_)
        return;
    QComboBox* lista = f_.cuadros.lista(QStringLiteral("CODIGO_CONDICION"));
    const QString nueva = Codigo_combo(lista).trimmed();
    // The cheap tests come first, so the conditions are read from the database only for a real
    // change in Modificar.
    if (f_.modo() == MODO_MODIFICAR && condicion_.difiere(nueva) && contado(condicion_.valor) && !contado(nueva)) {
        // The payments go with the save that stores the credit condition, inside its transaction.
        if (Mensaje_confirmacion(QStringLiteral("Con este cambio perderá la información del desgloce de pagos, está seguro de "
                                                "efectuar el cambio?"))
            != 6) {
            Busca_combo(lista, condicion_.valor + QLatin1Char(':'), true);
            return;
        }
        // Kept before the box is zeroed, because the save takes the cash from the box; a failed
        // save puts back both the amount and the old condition.
        const QString efectivo = pagos_->efectivo();
        pagos_->caja(QStringLiteral("MONTO_EFECTIVO"))->setText(QStringLiteral("0.00"));
        if (!f_.guarda())
            f_.como_lectura([&] {
                Busca_combo(lista, condicion_.valor + QLatin1Char(':'), true);
                pagos_->caja(QStringLiteral("MONTO_EFECTIVO"))->setText(Dinero(efectivo));
            });
    }
    f_.habilita();
}
