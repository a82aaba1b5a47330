/*
 * Defines a pick list as data for Lista_seleccion, with a fixed condition in the constructor and
 * the branch added by tomaArgumentos. Elige_recibo_PV shows it and collects the answer from the
 * value stack.
 */
#include "lisRECIBO_PV.h"

#include "Pila_valores.h"
#include "Servicios.h"

lisRECIBO_PV::lisRECIBO_PV()
    : Lista_seleccion(QStringLiteral("lisRECIBO_PV"),
                      {.titulo = QStringLiteral("Lista de recibos de caja disponibles"),
                       .ayudaAceptar = QStringLiteral("Seleccionar el recibo de caja"),
                       .tablas = QStringLiteral("PV_RECIBO_CAJA_ENC"),
                       .columnaEmpresa = QStringLiteral("CODIGO_EMPRESA"),
                       // A receipt pays only while authorised and with a balance (the payment's
                       // check refuses any other).
                       .condicion = Condicion::sql("SECUENCIA_INGRESO_ORIGEN = 0 And ESTADO_RECIBO = 'A' And SALDO_RECIBO > 0"),
                       .columnas = {{QStringLiteral("NUMERO_RECIBO"), QStringLiteral("No. Recibo"), 1125, 0, QStringLiteral("N"), 10, 0},
                                    {QStringLiteral("Cast(FECHA_RECIBO As date)"), QStringLiteral("Fecha"), 1080, 0, QStringLiteral("T"), 10, 0},
                                    {QStringLiteral("MONTO_TOTAL"), QStringLiteral("Monto"), 1180, 1, QStringLiteral("N"), 15, 2},
                                    {QStringLiteral("SALDO_RECIBO"), QStringLiteral("Saldo"), 1180, 1, QStringLiteral("N"), 15, 2}},
                       .llaves = QStringLiteral("1;4;"),
                       .aceptarSinFilaCierra = true})
{
}

void lisRECIBO_PV::tomaArgumentos()
{
    // The branch is read here and not in the constructor's fixed description, next to which it
    // acts as a further condition.
    condicionLlamador = Condicion::igual(QStringLiteral("CODIGO_SUCURSAL"), servicios().ID_SUCURSAL());
}

bool Elige_recibo_PV(QString& numero, QString& saldo)
{
    Lista_seleccion::muestra<lisRECIBO_PV>();
    // The flag was pushed last, so it comes off first. When it is False nothing more is popped and
    // both output arguments keep their values.
    if (!Saca_valor().toBool())
        return false;
    // Values come off in reverse of the keys "1;4;": column 4, the balance, and then column 1, the
    // number. A number shown as 1,024 is returned as 1024.
    saldo = Texto_de(Saca_valor());
    numero = Texto_de(Saca_valor()).trimmed().remove(QLatin1Char(','));
    return true;
}
