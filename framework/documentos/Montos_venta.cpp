#include "Montos_venta.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

#include <utility>

#include "Cuadros_venta.h"
#include "Entrada_linea.h"
#include "Forma_venta_interno.h"
#include "Manejo_combo.h"
#include "Manejo_SQL.h"
#include "Resultado.h"
#include "Servicios.h"

using namespace Forma_venta_interno;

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

Montos_venta::Diferidas::~Diferidas()
{
    if (m_.pendiente_)
        m_.cambio();
    m_.difiere_ = antes_;
}

QWidget* Montos_venta::pestana()
{
    auto* w = new QWidget;
    auto* capa = new QHBoxLayout(w);
    const auto marco = [&](const char* titulo, const char* moneda, const char* tasa, const char* tituloTasa,
                           QStringList montos) {
        auto* g = new QGroupBox(QString::fromUtf8(titulo), w);
        g->setObjectName(QStringLiteral("lbl") + QString::fromLatin1(moneda));
        auto* c = new QGridLayout(g);
        auto* combo = new QComboBox(g);
        combo->setObjectName(QString::fromLatin1(moneda));
        combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        combo->setMinimumContentsLength(10);
        f_.cuadros.pon(combo);
        c->addWidget(combo, 0, 0, 1, 2);
        auto* t = Etiqueta_documento(Tasa(QStringLiteral("1")), QString::fromLatin1(tasa), g);
        t->setAlignment(Qt::AlignRight);
        f_.cuadros.pon(t);
        c->addWidget(new QLabel(QString::fromUtf8(tituloTasa), g), 1, 0);
        c->addWidget(t, 1, 1);
        const QStringList titulos{QStringLiteral("Valor bruto :"), QStringLiteral("Desc. producto :"),
                                  QStringLiteral("Desc. cliente :"), QStringLiteral("Sub-total :"), QStringLiteral("IVA :"),
                                  QStringLiteral("Total :")};
        for (int i = 0; i < montos.size(); ++i) {
            auto* l = Etiqueta_documento(QStringLiteral("0.00"), montos.at(i), g);
            l->setAlignment(Qt::AlignRight);
            f_.cuadros.pon(l);
            c->addWidget(new QLabel(titulos.at(i), g), 2 + i, 0);
            c->addWidget(l, 2 + i, 1);
        }
        c->setRowStretch(2 + int(montos.size()), 1);
        capa->addWidget(g, 1);
        return combo;
    };
    QComboBox* doc = marco("Valores en moneda de documento :", "CODIGO_MONEDA", "TASA_MONEDA_BASE", "Tasa base :",
                           {"MONTO_BRUTO", "MONTO_DESCUENTO_P", "MONTO_DESCUENTO_C", "MONTO_NETO", "MONTO_IVA", "TOTAL_DOC"});
    marcoCliente_ = qobject_cast<QGroupBox*>(marco("Valores en moneda de cliente :", "MON_CLIENTE", "TASA_CLIENTE", "Doc. <--> Cliente :",
                                                   {"BRUTO_MC", "DESC_MC_P", "DESC_MC_C", "NETO_MC", "IVA_MC", "TOTAL_MC"})
                                                 ->parentWidget());
    marcoDolar_ = qobject_cast<QGroupBox*>(marco("Valores en moneda dólar :", "MON_DOLAR", "TASA_DOLAR", "Doc. <--> Dólar :",
                                                 {"BRUTO_MD", "DESC_MD_P", "DESC_MD_C", "NETO_MD", "IVA_MD", "TOTAL_MD"})
                                               ->parentWidget());
    auto* iva = Etiqueta_documento(SIN_IVA, QStringLiteral("PORCENTAJE_IVA"), w);
    f_.cuadros.pon(iva);
    auto* capaIva = new QVBoxLayout;
    capaIva->addWidget(new QLabel(QStringLiteral("% IVA :"), w));
    capaIva->addWidget(iva);
    capaIva->addStretch(1);
    capa->addLayout(capaIva);
    QObject::connect(doc, &QComboBox::activated, doc, [this, doc] { f_.elegida(doc); });
    for (const char* n : {"CODIGO_MONEDA", "MON_CLIENTE", "MON_DOLAR"}) {
        QComboBox* c = f_.cuadros.lista(QString::fromLatin1(n));
        QObject::connect(c, &QComboBox::currentIndexChanged, c, [this] {
            if (difiere_)
                pendiente_ = true;
            else
                cambio();
        });
    }
    return w;
}

void Montos_venta::lee_dolar()
{
    Resultado dolar;
    monedaDolar_.clear();
    if (Sentencia_ligada({f_.dolar, {servicios().ID_EMPRESA()}, &dolar}).ejecuta() && !dolar.eof())
        monedaDolar_ = dolar.texto(1).trimmed();
}

void Montos_venta::llena_monedas()
{
    Resultado rs;
    QStringList monedas;
    if (Sentencia_ligada({QStringLiteral("Select CODIGO_MONEDA, DESCRIPCION_MONEDA, SIMBOLO From ") + f_.monedas
                              + QStringLiteral(" Where CODIGO_EMPRESA = $1 Order By CODIGO_MONEDA"),
                          {servicios().ID_EMPRESA()}, &rs})
            .ejecuta())
        for (; !rs.eof(); rs.siguiente())
            monedas << rs.texto(1).trimmed().leftJustified(5, QLatin1Char(' ')) + QStringLiteral(": ") + rs.texto(2).trimmed()
                    + QStringLiteral(" (") + rs.texto(3).trimmed() + QLatin1Char(')');
    for (const char* n : {"CODIGO_MONEDA", "MON_CLIENTE", "MON_DOLAR"}) {
        QComboBox* c = f_.cuadros.lista(QString::fromLatin1(n));
        const QSignalBlocker bloqueo(c);
        c->clear();
        c->addItems(monedas);
        c->setCurrentIndex(-1);
    }
    Busca_combo(f_.cuadros.lista(QStringLiteral("MON_DOLAR")), monedaDolar_.leftJustified(5, QLatin1Char(' ')), true);
}

void Montos_venta::muestra(const QHash<QString, QString>& e)
{
    for (const char* n : {"MONTO_BRUTO", "MONTO_DESCUENTO_P", "MONTO_DESCUENTO_C", "MONTO_NETO", "MONTO_IVA"})
        f_.cuadros.etiqueta(QString::fromLatin1(n))->setText(Dinero(e.value(QString::fromLatin1(n))));
    f_.cuadros.etiqueta(QStringLiteral("MONTO_TOTAL"))->setText(Dinero(e.value("MONTO_TOTAL")));
    f_.cuadros.etiqueta(QStringLiteral("TOTAL_DOC"))->setText(Dinero(e.value("MONTO_TOTAL")));
    cambio();
}

void Montos_venta::limpia()
{
    for (const char* n : {"MONTO_TOTAL", "MONTO_BRUTO", "MONTO_DESCUENTO_P", "MONTO_DESCUENTO_C", "MONTO_NETO", "MONTO_IVA",
                          "TOTAL_DOC", "BRUTO_MC", "DESC_MC_P", "DESC_MC_C", "NETO_MC", "IVA_MC", "TOTAL_MC", "BRUTO_MD",
                          "DESC_MD_P", "DESC_MD_C", "NETO_MD", "IVA_MD", "TOTAL_MD"})
        f_.cuadros.etiqueta(QString::fromLatin1(n))->setText(QStringLiteral("0.00"));
    cambio();
}

QString Montos_venta::lectura_tasas(const QString& cliente, const QString& dolar) const
{
    // The rate to the base currency, and to the customer's and the dollar's currency (the values
    // named), of the currencies D; then D's code.
    return QStringLiteral("Select D.TASA_EQUIVALENTE_A_BASE,"
                          " round(D.TASA_EQUIVALENTE_A_BASE / coalesce((Select C.TASA_EQUIVALENTE_A_BASE From %1 C"
                          " Where C.CODIGO_EMPRESA = D.CODIGO_EMPRESA And C.CODIGO_MONEDA = %2), D.TASA_EQUIVALENTE_A_BASE), 7),"
                          " round(D.TASA_EQUIVALENTE_A_BASE / coalesce((Select U.TASA_EQUIVALENTE_A_BASE From %1 U"
                          " Where U.CODIGO_EMPRESA = D.CODIGO_EMPRESA And U.CODIGO_MONEDA = %3), D.TASA_EQUIVALENTE_A_BASE), 7),"
                          " D.CODIGO_MONEDA From %1 D")
        .arg(f_.monedas, cliente, dolar);
}

void Montos_venta::cambio()
{
    // The document's rate to the base currency and the rates to the customer's and the dollar's;
    // the converted figures are only shown.
    pendiente_ = false;
    const auto codigo = [this](const char* n) { return f_.cuadros.codigo(QString::fromLatin1(n)); };
    // A frame in the document's own currency would only repeat it (the dollar's then takes the
    // customer's place).
    if (marcoCliente_)
        marcoCliente_->setVisible(codigo("MON_CLIENTE") != codigo("CODIGO_MONEDA"));
    if (marcoDolar_)
        marcoDolar_->setVisible(codigo("MON_DOLAR") != codigo("CODIGO_MONEDA"));
    const std::optional<Tasas> leidas = std::exchange(tasas_, std::nullopt);
    Resultado rs;
    QString base = QStringLiteral("1"), cliente = QStringLiteral("1"), dolar = QStringLiteral("1");
    if (leidas && !leidas->moneda.isEmpty() && leidas->moneda == codigo("CODIGO_MONEDA") && leidas->cliente == codigo("MON_CLIENTE")
        && leidas->dolar == codigo("MON_DOLAR")) {
        // Read with the document's header.
        base = leidas->base;
        cliente = leidas->tasaCliente;
        dolar = leidas->tasaDolar;
    } else if (!codigo("CODIGO_MONEDA").isEmpty()
               && Sentencia_ligada({lectura_tasas(QStringLiteral("$3"), QStringLiteral("$4"))
                                        + QStringLiteral(" Where D.CODIGO_EMPRESA = $1 And D.CODIGO_MONEDA = $2"),
                                    {servicios().ID_EMPRESA(), codigo("CODIGO_MONEDA"), codigo("MON_CLIENTE"), codigo("MON_DOLAR")}, &rs})
                      .ejecuta(false)
               && !rs.eof()) {
        base = rs.texto(1);
        cliente = rs.texto(2);
        dolar = rs.texto(3);
    }
    f_.cuadros.etiqueta(QStringLiteral("TASA_MONEDA_BASE"))->setText(Tasa(base));
    f_.cuadros.etiqueta(QStringLiteral("TASA_CLIENTE"))->setText(Tasa(cliente));
    f_.cuadros.etiqueta(QStringLiteral("TASA_DOLAR"))->setText(Tasa(dolar));
    convierte();
}

QLabel* Montos_venta::monto(int i)
{
    QLabel*& l = montos_[std::size_t(i)];
    if (!l)
        l = f_.cuadros.etiqueta(QString::fromLatin1(NOMBRES_MONTOS[i]));
    return l;
}

void Montos_venta::convierte()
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

QString Montos_venta::lee()
{
    // The totals as the database now holds them, converted at the rates shown.
    Sentencia_ligada sql;
    sql.texto = QStringLiteral("Select MONTO_BRUTO, MONTO_DESCUENTO_P, MONTO_DESCUENTO_C, MONTO_NETO, MONTO_IVA, MONTO_TOTAL From ")
                + f_.encabezado + f_.donde(sql);
    Resultado rs;
    if (sql.lee(rs) != Lectura::Filas)
        return QString();
    QStringList montos;
    for (int i = 1; i <= 6; ++i)
        montos << rs.texto(i);
    pon(montos);
    return rs.texto(6);
}

void Montos_venta::pon(const QStringList& montos)
{
    for (int i = 0; i < 6 && i < montos.size(); ++i)
        monto(MONTO_ENCABEZADO + i)->setText(Dinero(montos.at(i)));
    monto(MONTO_DOC + 5)->setText(Dinero(montos.value(5)));
    convierte();
    if (f_.mostrados)
        f_.mostrados();
}
