// The sales document's totals and currencies: the rates of the currencies chosen, the totals shown
// and converted, read again from the database after a line is deleted.
#include "Forma_venta.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>

#include <utility>

#include "Forma_venta_interno.h"
#include "Manejo_SQL.h"
#include "Pagos_documento.h"
#include "Resultado.h"
#include "Servicios.h"

using namespace Forma_venta_interno;

void Forma_venta::Lee_totales(const QHash<QString, QString>& e)
{
    for (const char* n : {"MONTO_BRUTO", "MONTO_DESCUENTO_P", "MONTO_DESCUENTO_C", "MONTO_NETO", "MONTO_IVA"})
        etiqueta(QString::fromLatin1(n))->setText(Dinero(e.value(QString::fromLatin1(n))));
    etiqueta(QStringLiteral("MONTO_TOTAL"))->setText(Dinero(e.value("MONTO_TOTAL")));
    etiqueta(QStringLiteral("TOTAL_DOC"))->setText(Dinero(e.value("MONTO_TOTAL")));
    Moneda_cambio();
}

void Forma_venta::Limpia_totales()
{
    for (const char* n : {"MONTO_TOTAL", "MONTO_BRUTO", "MONTO_DESCUENTO_P", "MONTO_DESCUENTO_C", "MONTO_NETO", "MONTO_IVA",
                          "TOTAL_DOC", "BRUTO_MC", "DESC_MC_P", "DESC_MC_C", "NETO_MC", "IVA_MC", "TOTAL_MC", "BRUTO_MD",
                          "DESC_MD_P", "DESC_MD_C", "NETO_MD", "IVA_MD", "TOTAL_MD"})
        etiqueta(QString::fromLatin1(n))->setText(QStringLiteral("0.00"));
    Moneda_cambio();
}

QString Forma_venta::Lectura_tasas(const QString& cliente, const QString& dolar) const
{
    // The rate to the base currency, and to the customer's and the dollar's currency (the values
    // named), of the currencies D; then D's code.
    return QStringLiteral("Select D.TASA_EQUIVALENTE_A_BASE,"
                          " round(D.TASA_EQUIVALENTE_A_BASE / coalesce((Select C.TASA_EQUIVALENTE_A_BASE From %1 C"
                          " Where C.CODIGO_EMPRESA = D.CODIGO_EMPRESA And C.CODIGO_MONEDA = %2), D.TASA_EQUIVALENTE_A_BASE), 7),"
                          " round(D.TASA_EQUIVALENTE_A_BASE / coalesce((Select U.TASA_EQUIVALENTE_A_BASE From %1 U"
                          " Where U.CODIGO_EMPRESA = D.CODIGO_EMPRESA And U.CODIGO_MONEDA = %3), D.TASA_EQUIVALENTE_A_BASE), 7),"
                          " D.CODIGO_MONEDA From %1 D")
        .arg(v_.catalogos.moneda, cliente, dolar);
}

void Forma_venta::Moneda_cambio()
{
    // The document's rate to the base currency and the rates to the customer's and the dollar's;
    // the converted figures are only shown.
    monedaPendiente_ = false;
    const auto codigo = [this](const char* n) { return lista_(QString::fromLatin1(n))->currentText().left(5).trimmed(); };
    // A frame in the document's own currency would only repeat it (the dollar's then takes the
    // customer's place).
    if (marcoCliente_)
        marcoCliente_->setVisible(codigo("MON_CLIENTE") != codigo("CODIGO_MONEDA"));
    if (marcoDolar_)
        marcoDolar_->setVisible(codigo("MON_DOLAR") != codigo("CODIGO_MONEDA"));
    const std::optional<Tasas_leidas> leidas = std::exchange(tasasLeidas_, std::nullopt);
    Resultado rs;
    QString base = QStringLiteral("1"), cliente = QStringLiteral("1"), dolar = QStringLiteral("1");
    if (leidas && !leidas->moneda.isEmpty() && leidas->moneda == codigo("CODIGO_MONEDA") && leidas->cliente == codigo("MON_CLIENTE")
        && leidas->dolar == codigo("MON_DOLAR")) {
        // Read with the document's header.
        base = leidas->base;
        cliente = leidas->tasaCliente;
        dolar = leidas->tasaDolar;
    } else if (!codigo("CODIGO_MONEDA").isEmpty()
               && Sentencia_ligada({Lectura_tasas(QStringLiteral("$3"), QStringLiteral("$4"))
                                      + QStringLiteral(" Where D.CODIGO_EMPRESA = $1 And D.CODIGO_MONEDA = $2"), {servicios().ID_EMPRESA(), codigo("CODIGO_MONEDA"), codigo("MON_CLIENTE"), codigo("MON_DOLAR")}, &rs}).ejecuta(false)
               && !rs.eof()) {
        base = rs.texto(1);
        cliente = rs.texto(2);
        dolar = rs.texto(3);
    }
    etiqueta(QStringLiteral("TASA_MONEDA_BASE"))->setText(Tasa(base));
    etiqueta(QStringLiteral("TASA_CLIENTE"))->setText(Tasa(cliente));
    etiqueta(QStringLiteral("TASA_DOLAR"))->setText(Tasa(dolar));
    Convierte_montos();
}

namespace {

// The labels monto() finds, by their place: the header's totals, the document's (TOTAL_DOC last), in
// the customer's currency, in the dollar, then the two rates.
enum { MONTO_ENCABEZADO = 0, MONTO_DOC = 6, MONTO_CLIENTE = 12, MONTO_DOLAR = 18 };

constexpr int MONTO_TASA_CLIENTE = 24, MONTO_TASA_DOLAR = 25;

const char* const NOMBRES_MONTOS[] = {
    "MONTO_BRUTO", "MONTO_DESCUENTO_P", "MONTO_DESCUENTO_C", "MONTO_NETO", "MONTO_IVA", "MONTO_TOTAL",
    "MONTO_BRUTO", "MONTO_DESCUENTO_P", "MONTO_DESCUENTO_C", "MONTO_NETO", "MONTO_IVA", "TOTAL_DOC",
    "BRUTO_MC",    "DESC_MC_P",         "DESC_MC_C",         "NETO_MC",    "IVA_MC",    "TOTAL_MC",
    "BRUTO_MD",    "DESC_MD_P",         "DESC_MD_C",         "NETO_MD",    "IVA_MD",    "TOTAL_MD",
    "TASA_CLIENTE", "TASA_DOLAR"};

} // namespace

QLabel* Forma_venta::monto(int i)
{
    QLabel*& l = montos_[std::size_t(i)];
    if (!l)
        l = etiqueta(QString::fromLatin1(NOMBRES_MONTOS[i]));
    return l;
}

void Forma_venta::Convierte_montos()
{
    // Every save of a line shows them again: each rate read once (the labels: see monto()).
    const double cliente = Linea_Grid::Numero(monto(MONTO_TASA_CLIENTE)->text()).toDouble();
    const double dolar = Linea_Grid::Numero(monto(MONTO_TASA_DOLAR)->text()).toDouble();
    for (int i = 0; i < 6; ++i) {
        const double valor = Linea_Grid::Numero(monto(MONTO_DOC + i)->text()).toDouble();
        monto(MONTO_CLIENTE + i)->setText(Dinero(QString::number(valor * cliente, 'f', 2)));
        monto(MONTO_DOLAR + i)->setText(Dinero(QString::number(valor * dolar, 'f', 2)));
    }
}

QString Forma_venta::Lee_montos()
{
    // The totals as the database now holds them, converted at the rates shown.
    Sentencia_ligada sql;
    sql.texto = QStringLiteral("Select MONTO_BRUTO, MONTO_DESCUENTO_P, MONTO_DESCUENTO_C, MONTO_NETO, MONTO_IVA, MONTO_TOTAL From ")
                + v_.catalogos.encabezado + Donde_documento(sql);
    Resultado rs;
    if (sql.lee(rs) != Lectura::Filas)
        return QString();
    QStringList montos;
    for (int i = 1; i <= 6; ++i)
        montos << rs.texto(i);
    Pon_montos(montos);
    return rs.texto(6);
}

void Forma_venta::Pon_montos(const QStringList& montos)
{
    for (int i = 0; i < 6 && i < montos.size(); ++i)
        monto(MONTO_ENCABEZADO + i)->setText(Dinero(montos.at(i)));
    monto(MONTO_DOC + 5)->setText(Dinero(montos.value(5)));
    Convierte_montos();
    // The payments' difference is against the total just shown.
    if (pagos_)
        pagos_->Calcula_Pagos();
}
