/*
 * Defines a pick list of vouchers narrowed to one customer. The value stack carries data both
 * ways: Elige_vale_PV pushes the customer, tomaArgumentos pops it to build the condition, and the
 * chosen row comes back under a flag.
 */
#include "lisVALE_DEV_PV.h"

#include "Numeros.h"
#include "Pila_valores.h"
#include "Servicios.h"

lisVALE_DEV_PV::lisVALE_DEV_PV()
    : Lista_seleccion(QStringLiteral("lisVALE_DEV_PV"),
                      {.titulo = QStringLiteral("Lista de vales disponibles para pago por cliente"),
                       .ayudaAceptar = QStringLiteral("Seleccionar el vale"),
                       .tablas = QStringLiteral("PV_VALE_DEV_ENC"),
                       .columnaEmpresa = QStringLiteral("CODIGO_EMPRESA"),
                       .condicion = Condicion::sql("ESTADO_VALE = 'A' And SALDO_VALE > 0"),
                       .columnas = {{QStringLiteral("NUMERO_VALE"), QStringLiteral("No. Vale"), 900, 0, QStringLiteral("N"), 10, 0},
                                    {QStringLiteral("FECHA_VALE"), QStringLiteral("Fecha"), 1080, 0, QStringLiteral("T"), 10, 0},
                                    {QStringLiteral("VALOR_VALE"), QStringLiteral("Monto"), 1180, 1, QStringLiteral("N"), 15, 2},
                                    {QStringLiteral("SALDO_VALE"), QStringLiteral("Saldo"), 1180, 1, QStringLiteral("N"), 15, 2}},
                       .llaves = QStringLiteral("1;4;"),
                       .aceptarSinFilaCierra = true})
{
}

void lisVALE_DEV_PV::tomaArgumentos()
{
    // Kept as typed, only trimmed, for cliente(); the commas are removed from a copy.
    cliente_ = Texto_de(Saca_valor()).trimmed();
    // A code typed with thousands commas is taken without them; no code (or no number) lists nothing.
    QString codigo = cliente_;
    codigo.remove(QLatin1Char(','));
    // A code of 1,024 is compared as 1024, while text such as abc becomes a null value, which
    // equals no customer.
    condicionLlamador = Condicion::igual(QStringLiteral("CODIGO_SUCURSAL"), servicios().ID_SUCURSAL())
                            .y(Condicion::igual(QStringLiteral("CODIGO_CLIENTE"), Es_numero(codigo) ? QVariant(codigo) : QVariant()));
}

bool Elige_vale_PV(const QString& cliente, QString& numero, QString& saldo)
{
    // Must be pushed before the list is shown, because tomaArgumentos pops it.
    Apila_valor(cliente);
    Lista_seleccion::muestra<lisVALE_DEV_PV>();
    if (!Saca_valor().toBool())
        return false;
    // The keys "1;4;" push number and then balance, so the balance is popped first; swapping these
    // two lines would exchange the results.
    saldo = Texto_de(Saca_valor());
    numero = Texto_de(Saca_valor());
    return true;
}
