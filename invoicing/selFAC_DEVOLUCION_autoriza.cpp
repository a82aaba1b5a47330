// The return's authorisation (the goods into stock), its cancellation and its printing.
#include "selFAC_DEVOLUCION.h"

#include <QAction>

#include "Devolucion_impresion.h"
#include "ListaRegistros.h"
#include "Manejo_SQL.h"
#include "Mensajes.h"
#include "Servicios.h"

// --- Authorisation, cancellation, printing ----------------------------------------------------------

void selFAC_DEVOLUCION::Opcion(const QString& clave, QAction* accion)
{
    // The branch is chosen by clave alone. A key other than the two below does nothing here.
    Q_UNUSED(accion);
    if (clave == QLatin1String("Autorizar")) {
        if (Sin_documento(QStringLiteral("generar autorizar")))
            return;
        // Autoriza_Devolucion takes its number from the header, not from the list, so the chosen
        // return is consulted first.
        Consulta_elegido();
        Autoriza_Devolucion();
    } else if (clave == QLatin1String("Anular")) {
        if (Sin_documento(QStringLiteral("anular")))
            return;
        const int fila = lista()->seleccionada();
        // Only a selected row (above 0) is tested, by the first letter of its state: "PENDIENTE"
        // passes, a text starting with X is refused. With no row selected, Anula_Doc goes by the
        // header's number.
        if (fila > 0 && !lista()->texto(fila, columnaEstadoLista()).startsWith(QLatin1Char('P'))) {
            Mensaje_error(QStringLiteral("Se detectó que la devolución no está disponible para: ANULAR, porque no está PENDIENTE"));
            return;
        }
        Anula_Doc();
    }
}

void selFAC_DEVOLUCION::Autoriza_Devolucion()
{
    const QString numero = encabezado()->numeroDocumento().trimmed();
    // The empty test comes first, so no question is asked without a number. An answer other than
    // yes leaves everything as it was.
    if (numero.isEmpty()
        || Mensaje_confirmacion(QStringLiteral("Está seguro de autorizar la devolución: ") + numero
                                + QStringLiteral("?  Esta operación NO TIENE REVERSION."))
            != RESPUESTA_SI)
        return;
    const QList<QVariant> llave{servicios().ID_EMPRESA(), servicios().ID_SUCURSAL(), numero};
    // A refusal is the routine's own message, already shown.
    if (!En_transaccion([&] { return Sentencia_ligada{QStringLiteral("CALL fa_autoriza_devolucion($1, $2, $3)"), llave}.ejecuta(); }))
        return;
    // Asked only once the transaction has succeeded. The answer decides just the printing:
    // conserva runs after either one.
    if (Mensaje_confirmacion(QStringLiteral("Se autorizó correctamente la devolución, desea imprimir el documento autorizado?"))
        == RESPUESTA_SI)
        Formato_DEV({servicios().ID_EMPRESA(), servicios().ID_SUCURSAL(), numero}, QStringLiteral("I"));
    posteo().conserva(numero);
}

void selFAC_DEVOLUCION::Anula_Doc()
{
    const QString numero = encabezado()->numeroDocumento().trimmed();
    QString motivo, observacion;
    // pide_anulacion fills motivo and observacion, which become $4 and $5 of the update. When it
    // returns false, nothing has been written.
    if (numero.isEmpty() || !posteo().pide_anulacion(numero, QStringLiteral("ANDEV"), true, motivo, observacion))
        return;
    // The database stamps who and when, and lets only a pending return be cancelled.
    if (!Sentencia_ligada{QStringLiteral("Update FA_DEVOLUCION_ENC Set ESTADO_DEVOLUCION = 'X', VALOR_MOTIVO = $4,"
                                         " OBS_CANCELACION = $5 Where CODIGO_EMPRESA = $1 And CODIGO_SUCURSAL = $2"
                                         " And NUMERO_DEVOLUCION = $3"),
                          {servicios().ID_EMPRESA(), servicios().ID_SUCURSAL(), numero, motivo,
                           observacion.trimmed().isEmpty() ? QVariant() : QVariant(observacion)}}.ejecuta())
        return;
    // Reached only when the update ran, so a refused cancellation does not refresh the row as
    // "Anulada".
    posteo().refresca(numero, QStringLiteral("Anulada"));
}

void selFAC_DEVOLUCION::Imprime_documento(const QString& destino)
{
    lista()->setFocus();
    // destino goes on to Formato_DEV unchanged; the authorisation passes "I" in that place.
    Formato_DEV({servicios().ID_EMPRESA(), servicios().ID_SUCURSAL(), encabezado()->numeroDocumento().trimmed()}, destino);
}
