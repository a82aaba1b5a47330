#include "Montos_venta.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

#include <charconv>
#include <utility>

#include "Caja_codigo.h"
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

// A label's figure as a number: what QString::toDouble gives for it (both parse to the nearest
// double), without its locale machinery, which every line saved paid for each total shown.
double Numero_etiqueta(const QString& texto)
{
    const QString n = Linea_Grid::Numero(texto);
    char cifras[64];
    const qsizetype largo = n.size();
    if (largo == 0 || largo >= qsizetype(sizeof cifras))
        return n.toDouble();
    for (qsizetype i = 0; i < largo; ++i) {
        const char16_t c = n.at(i).unicode();
        if (c > 0x7f)
            return n.toDouble();
        cifras[i] = char(c);
    }
    const char* inicio = cifras[0] == '+' ? cifras + 1 : cifras;
    double valor = 0;
    const auto [fin, error] = std::from_chars(inicio, cifras + largo, valor);
    return error == std::errc() && fin == cifras + largo ? valor : n.toDouble();
}

} // namespace

Montos_venta::Diferidas::~Diferidas()
{
    // An inner one leaves the change to the outermost: what it would read now (a form cleared
    // before the document is shown again) is not what is shown at the end.
    if (!antes_ && m_.pendiente_)
        m_.cambio();
    m_.difiere_ = antes_;
}

QWidget* Montos_venta::pestana()
{
    auto* w = new QWidget;
    auto* capa = new QHBoxLayout(w);
    // A rate: its caption with its help at the caption's right end, then its label.
    struct Tasa_marco {
        const char* nombre;
        const char* titulo;
        QString ayuda;
    };
    int tip = 0;
    const auto marco = [&](const char* titulo, const char* moneda, const QList<Tasa_marco>& tasas, QStringList montos) {
        auto* g = new QGroupBox(QString::fromUtf8(titulo), w);
        g->setObjectName(QStringLiteral("lbl") + QString::fromLatin1(moneda));
        auto* c = new QGridLayout(g);
        auto* combo = new QComboBox(g);
        combo->setObjectName(QString::fromLatin1(moneda));
        combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        combo->setMinimumContentsLength(10);
        f_.cuadros.pon(combo);
        c->addWidget(combo, 0, 0, 1, 2);
        int fila = 1;
        for (const Tasa_marco& r : tasas) {
            const QString nombre = QString::fromLatin1(r.nombre);
            auto* t = Etiqueta_documento(Tasa(QStringLiteral("1")), nombre, g);
            t->setAlignment(Qt::AlignRight);
            f_.cuadros.pon(t);
            auto* caption = new QHBoxLayout;
            caption->setSpacing(2);
            auto* lbl = new QLabel(QString::fromUtf8(r.titulo), g);
            // The document's rate keeps its caption's historic name.
            lbl->setObjectName(QStringLiteral("lbl") + (nombre == QLatin1String("TASA_MONEDA_BASE") ? QStringLiteral("TASA_MONEDA") : nombre));
            caption->addWidget(lbl);
            QLabel* ayuda = Icono_ayuda(r.ayuda, g);
            ayuda->setObjectName(QStringLiteral("Tip_%1").arg(tip++));
            caption->addWidget(ayuda);
            caption->addStretch(1);
            c->addLayout(caption, fila, 0);
            c->addWidget(t, fila++, 1);
        }
        const QStringList titulos{QStringLiteral("Valor bruto :"), QStringLiteral("Desc. producto :"),
                                  QStringLiteral("Desc. cliente :"), QStringLiteral("Sub-total :"), QStringLiteral("IVA :"),
                                  QStringLiteral("Total :")};
        // The frames' amounts stand on the same rows whatever the frame's rates.
        fila = 3;
        for (int i = 0; i < montos.size(); ++i) {
            auto* l = Etiqueta_documento(QStringLiteral("0.00"), montos.at(i), g);
            l->setAlignment(Qt::AlignRight);
            f_.cuadros.pon(l);
            c->addWidget(new QLabel(titulos.at(i), g), fila + i, 0);
            c->addWidget(l, fila + i, 1);
        }
        c->setRowStretch(fila + int(montos.size()), 1);
        capa->addWidget(g, 1);
        return combo;
    };
    // The rates' helps: what each rate is and how the document's amounts use it.
    const auto ejemplo = [](const char* tasa) {
        return QStringLiteral("Ej. \" 7.90 Q/$ \" el uso de la tasa es: Valor en esta moneda * %1 = Valor en moneda base")
            .arg(QLatin1String(tasa));
    };
    const auto conversion = [](const char* moneda, const char* tasa) {
        return QStringLiteral("Tasa para convertir moneda del documento a monenda %1; Forma de cálculo: Tasa Documento / %2")
            .arg(QString::fromUtf8(moneda), QString::fromUtf8(tasa));
    };
    QComboBox* doc = marco("Valores en moneda de documento :", "CODIGO_MONEDA",
                           {{"TASA_MONEDA_BASE", "Tasa de cambio :", ejemplo("Tasa de cambio")}},
                           {"MONTO_BRUTO", "MONTO_DESCUENTO_P", "MONTO_DESCUENTO_C", "MONTO_NETO", "MONTO_IVA", "TOTAL_DOC"});
    marcoCliente_ = qobject_cast<QGroupBox*>(marco("Valores en moneda de cliente :", "MON_CLIENTE",
                                                   {{"TASA_MC", "Tasa Ref. :", ejemplo("Tasa referencia")},
                                                    {"TASA_CLIENTE", "Doc. <--> Cliente :", conversion("cliente", "Tasa Cliente")}},
                                                   {"BRUTO_MC", "DESC_MC_P", "DESC_MC_C", "NETO_MC", "IVA_MC", "TOTAL_MC"})
                                                 ->parentWidget());
    marcoDolar_ = qobject_cast<QGroupBox*>(marco("Valores en moneda dólar :", "MON_DOLAR",
                                                 {{"TASA_MD", "Tasa Ref. :", ejemplo("Tasa referencia")},
                                                  {"TASA_DOLAR", "Doc. <--> Dólar :", conversion("dólar", "Tasa Dólar")}},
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
    leidas_.clear();
    Busca_combo(f_.cuadros.lista(QStringLiteral("MON_DOLAR")), monedaDolar_.leftJustified(5, QLatin1Char(' ')), true);
}

void Montos_venta::muestra(const QHash<QString, QString>& e)
{
    for (const char* n : {"MONTO_BRUTO", "MONTO_DESCUENTO_P", "MONTO_DESCUENTO_C", "MONTO_NETO", "MONTO_IVA"})
        f_.cuadros.etiqueta(QString::fromLatin1(n))->setText(Dinero(e.value(QString::fromLatin1(n))));
    f_.cuadros.etiqueta(QStringLiteral("MONTO_TOTAL"))->setText(Dinero(e.value("MONTO_TOTAL")));
    f_.cuadros.etiqueta(QStringLiteral("TOTAL_DOC"))->setText(Dinero(e.value("MONTO_TOTAL")));
    // A stored document shows the rates it was saved with, the reference rates derived from them.
    if (!e.value("TASA_MONEDA_BASE").trimmed().isEmpty())
        tasas_ = Tasas{.moneda = f_.cuadros.codigo(QStringLiteral("CODIGO_MONEDA")),
                       .base = e.value("TASA_MONEDA_BASE"),
                       .tasaCliente = e.value("TASA_CLIENTE"),
                       .tasaDolar = e.value("TASA_DOLAR")};
    cambio();
}

void Montos_venta::limpia()
{
    for (const char* n : {"MONTO_TOTAL", "MONTO_BRUTO", "MONTO_DESCUENTO_P", "MONTO_DESCUENTO_C", "MONTO_NETO", "MONTO_IVA",
                          "TOTAL_DOC", "BRUTO_MC", "DESC_MC_P", "DESC_MC_C", "NETO_MC", "IVA_MC", "TOTAL_MC", "BRUTO_MD",
                          "DESC_MD_P", "DESC_MD_C", "NETO_MD", "IVA_MD", "TOTAL_MD"})
        f_.cuadros.etiqueta(QString::fromLatin1(n))->setText(QStringLiteral("0.00"));
    if (difiere_)
        pendiente_ = true;
    else
        cambio();
}

void Montos_venta::documento(const QString& numero)
{
    if (numero.isEmpty() || numero != documento_)
        leidas_.clear();
    documento_ = numero;
}

QString Montos_venta::Referencia(const QString& base, const QString& conversion)
{
    // base / conversion to seven decimals; 1 when it cannot be derived.
    const double b = Linea_Grid::Numero(base).toDouble(), c = Linea_Grid::Numero(conversion).toDouble();
    if (b == 0.0 || c == 0.0)
        return QStringLiteral("1");
    return QString::number(b / c, 'f', 7);
}

void Montos_venta::cambio()
{
    // The document's rate to the base currency, the customer's and the dollar's (reference rates)
    // and the rates from the document's currency to those two; the converted figures are only shown.
    pendiente_ = false;
    const auto codigo = [this](const char* n) { return f_.cuadros.codigo(QString::fromLatin1(n)); };
    // A frame in the document's own currency would only repeat it (the dollar's then takes the
    // customer's place).
    if (marcoCliente_)
        marcoCliente_->setVisible(codigo("MON_CLIENTE") != codigo("CODIGO_MONEDA"));
    if (marcoDolar_)
        marcoDolar_->setVisible(codigo("MON_DOLAR") != codigo("CODIGO_MONEDA"));
    const std::optional<Tasas> guardadas = std::exchange(tasas_, std::nullopt);
    QString base = QStringLiteral("1"), refCliente = QStringLiteral("1"), refDolar = QStringLiteral("1"),
            cliente = QStringLiteral("1"), dolar = QStringLiteral("1");
    Resultado rs;
    if (guardadas && guardadas->moneda == codigo("CODIGO_MONEDA")) {
        // As the document was saved.
        base = guardadas->base;
        cliente = guardadas->tasaCliente;
        dolar = guardadas->tasaDolar;
        refCliente = Referencia(base, cliente);
        refDolar = Referencia(base, dolar);
    } else {
        // Read once per document and currencies (documento()); a currency the table lacks (or none
        // chosen) counts at 1.
        const QStringList claves{servicios().ID_EMPRESA(), codigo("CODIGO_MONEDA"), codigo("MON_CLIENTE"),
                                 codigo("MON_DOLAR")};
        const QString llave = claves.join(QLatin1Char('\n'));
        auto leidas = leidas_.constFind(llave);
        if (leidas == leidas_.cend()
            && Sentencia_ligada({lectura_tasas(), {claves.cbegin(), claves.cend()}, &rs}).ejecuta()
            && !rs.eof())
            leidas = leidas_.insert(llave, {rs.texto(1), rs.texto(2), rs.texto(3), rs.texto(4), rs.texto(5)});
        if (leidas != leidas_.cend()) {
            base = (*leidas)[0];
            refCliente = (*leidas)[1];
            refDolar = (*leidas)[2];
            cliente = (*leidas)[3];
            dolar = (*leidas)[4];
        }
    }
    f_.cuadros.etiqueta(QStringLiteral("TASA_MONEDA_BASE"))->setText(Tasa(base));
    f_.cuadros.etiqueta(QStringLiteral("TASA_MC"))->setText(Tasa(refCliente));
    f_.cuadros.etiqueta(QStringLiteral("TASA_MD"))->setText(Tasa(refDolar));
    f_.cuadros.etiqueta(QStringLiteral("TASA_CLIENTE"))->setText(Tasa(cliente));
    f_.cuadros.etiqueta(QStringLiteral("TASA_DOLAR"))->setText(Tasa(dolar));
    convierte();
}

QString Montos_venta::lectura_tasas() const
{
    // $1 the company, $2 the document's currency, $3 the customer's, $4 the dollar's.
    return tasas_de(QStringLiteral("$2"), QStringLiteral("$3"), QStringLiteral("$4"));
}

QString Montos_venta::tasas_de(const QString& documento, const QString& cliente, const QString& dolar) const
{
    // Each currency's rate to the base currency (1 when the table lacks it), then the document's
    // rate divided by the customer's and by the dollar's, to seven decimals.
    const QString tasa = QStringLiteral("(Select TASA_EQUIVALENTE_A_BASE From %1 Where CODIGO_EMPRESA = $1 And CODIGO_MONEDA = %2)")
                             .arg(f_.monedas, QStringLiteral("%1"));
    return QStringLiteral("Select d, c, u, round(d / nullif(c, 0), 7), round(d / nullif(u, 0), 7) From (Select coalesce(%1, 1) d,"
                          " coalesce(%2, 1) c, coalesce(%3, 1) u) t")
        .arg(tasa.arg(documento), tasa.arg(cliente), tasa.arg(dolar));
}

Sentencia_ligada Montos_venta::lectura_tasas_de(const QString& moneda, Resultado* destino) const
{
    // $2 the dollar box's currency.
    return {QStringLiteral("Select o.m, $2::text, t.* From (Select %1 m) o Cross Join Lateral (%2) t")
                .arg(moneda, tasas_de(QStringLiteral("o.m"), QStringLiteral("o.m"), QStringLiteral("$2"))),
            {servicios().ID_EMPRESA(), f_.cuadros.codigo(QStringLiteral("MON_DOLAR"))}, destino};
}

void Montos_venta::toma_tasas(const Resultado& rs)
{
    if (!rs.abierto() || rs.eof())
        return;
    const QString moneda = rs.texto(1).trimmed();
    if (moneda.isEmpty())
        return;
    const QStringList claves{servicios().ID_EMPRESA(), moneda, moneda, rs.texto(2).trimmed()};
    leidas_.insert(claves.join(QLatin1Char('\n')), {rs.texto(3), rs.texto(4), rs.texto(5), rs.texto(6), rs.texto(7)});
}

QLabel* Montos_venta::monto(int i)
{
    QLabel*& l = montos_[std::size_t(i)];
    if (!l)
        l = f_.cuadros.etiqueta(QString::fromLatin1(NOMBRES_MONTOS[i]));
    return l;
}

double Montos_venta::numero(int i)
{
    // The figure a label shows, parsed again only when its text changed.
    Leido& l = leidos_[std::size_t(i)];
    const QString texto = monto(i)->text();
    if (!l.valido || texto != l.texto) {
        l.numero = Numero_etiqueta(texto);
        l.texto = texto;
        l.valido = true;
    }
    return l.numero;
}

void Montos_venta::muestra_monto(int i, const QString& cifra)
{
    // A label still showing what the same figure gave it keeps it: every line saved shows the
    // totals again, and most of them (discounts, the customer's and the dollar's IVA) stay.
    Mostrado& m = mostrados_[std::size_t(i)];
    QLabel* l = monto(i);
    if (m.valido && cifra == m.cifra && l->text() == m.texto)
        return;
    m.texto = Dinero(cifra);
    m.cifra = cifra;
    m.valido = true;
    l->setText(m.texto);
}

void Montos_venta::convierte()
{
    // Every save of a line shows them again: each rate read once (the labels: see monto()).
    const double cliente = numero(MONTO_TASA_CLIENTE);
    const double dolar = numero(MONTO_TASA_DOLAR);
    for (int i = 0; i < 6; ++i) {
        const double valor = numero(MONTO_DOC + i);
        muestra_monto(MONTO_CLIENTE + i, QString::number(valor * cliente, 'f', 2));
        muestra_monto(MONTO_DOLAR + i, QString::number(valor * dolar, 'f', 2));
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
        muestra_monto(MONTO_ENCABEZADO + i, montos.at(i));
    muestra_monto(MONTO_DOC + 5, montos.value(5));
    convierte();
    if (f_.mostrados)
        f_.mostrados();
}
