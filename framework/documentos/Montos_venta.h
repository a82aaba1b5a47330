#pragma once
// The sales document's currencies, rates and totals: the Totales tab (the document's, the
// customer's and the dollar's currency with their rates and converted totals), the rates read when
// a currency box changes (or taken from the header's read), and the totals shown, converted and
// read again from the header. It sees of the form only its boxes and what the Forma below gives.
#include <QHash>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <optional>

class Cuadros_venta;
class QComboBox;
class QGroupBox;
class QLabel;
class QWidget;
class Resultado;
struct Sentencia_ligada;

class Montos_venta {
public:
    struct Forma {
        Cuadros_venta& cuadros;
        QString monedas;      // the currencies table, with CODIGO_MONEDA and TASA_EQUIVALENTE_A_BASE
        QString dolar;        // the dollar's currency ($1 the company)
        QString encabezado;   // the header table, whose totals are read again
        // Appends " Where ..." of the document shown, its values bound in the statement.
        std::function<QString(Sentencia_ligada&)> donde;
        // After totals are shown (the payments' difference is against them).
        std::function<void()> mostrados;
        // The document's currency chosen in its box by the user.
        std::function<void(QComboBox*)> elegida;
    };
    // The rates a stored document was saved with, in its currency: shown by the next rate read
    // while the document's currency box still says so.
    struct Tasas {
        QString moneda;
        QString base, tasaCliente, tasaDolar;
    };

    explicit Montos_venta(Forma forma) : f_(std::move(forma)) {}

    // The Totales tab, its boxes registered.
    QWidget* pestana();
    // The dollar's currency read, and the three currency boxes filled with the company's currencies.
    void lee_dolar();
    void llena_monedas();
    // The totals of the header's values (MONTO_BRUTO ... MONTO_TOTAL) shown, at rates read again.
    void muestra(const QHash<QString, QString>& encabezado);
    void limpia();
    // The rates of the document's currency ($2), the customer's ($3) and the dollar's ($4) to the
    // base currency, of the company $1 (1 for a currency the table lacks), then the document's
    // rate divided by the customer's and by the dollar's, to seven decimals.
    QString lectura_tasas() const;
    void olvida_tasas() { tasas_.reset(); }
    // The same rates for a document and a customer both in the currency an SQL expression of the
    // company ($1) gives, and for the dollar's box, led by that currency and the dollar's: for a
    // new document's rates read with its defaults, in their round trip, before its boxes are set.
    // toma_tasas keeps its row as read for those currencies (after documento() forgot the last
    // document's): boxes then set to them read nothing; set to others, they read their own.
    Sentencia_ligada lectura_tasas_de(const QString& moneda, Resultado* destino) const;
    void toma_tasas(const Resultado& rs);
    // The rates read are kept for the document worked on, by the company and the three currencies:
    // boxes set again to currencies already read (the form cleared, a save read back) read nothing.
    // They are read again for another document (documento: an empty number is a new one, always
    // read afresh), after the company's currencies are refilled and when the totals are shown.
    void documento(const QString& numero);
    void olvida_leidas() { leidas_.clear(); }
    // The rates of the boxes read (or the stored document's taken) and shown, the totals converted.
    void cambio();
    // The reference rate a stored conversion rate came from: base / conversion, seven decimals.
    static QString Referencia(const QString& base, const QString& conversion);
    // The totals as the header now holds them, shown; the total, empty when the header is gone.
    QString lee();
    // The six totals given (gross, product and customer discounts, net, IVA, total) shown and converted.
    void pon(const QStringList& montos);

    // While one lives, a currency box changed reads the rates once, when the outermost one ends.
    class Diferidas {
    public:
        explicit Diferidas(Montos_venta& m) : m_(m), antes_(std::exchange(m.difiere_, true)) {}
        ~Diferidas();
        Diferidas(const Diferidas&) = delete;
        Diferidas& operator=(const Diferidas&) = delete;

    private:
        Montos_venta& m_;
        bool antes_;
    };

private:
    QLabel* monto(int i);
    // The figure label i shows, as a number.
    double numero(int i);
    // Label i set to the figure given, as money.
    void muestra_monto(int i, const QString& cifra);
    void convierte();
    // lectura_tasas for the three currencies given as SQL.
    QString tasas_de(const QString& documento, const QString& cliente, const QString& dolar) const;

    Forma f_;
    std::optional<Tasas> tasas_;
    // The rates read for the document worked on: base, the two reference rates, the two conversions.
    QString documento_;
    QHash<QString, std::array<QString, 5>> leidas_;
    QString monedaDolar_;
    bool difiere_ = false;
    bool pendiente_ = false;
    // The frames of the customer's currency and of the dollar: each shown only when its currency
    // is not the document's.
    QGroupBox* marcoCliente_ = nullptr;
    QGroupBox* marcoDolar_ = nullptr;
    // The totals' labels and their converted ones, found once (every line saved shows them again).
    std::array<QLabel*, 26> montos_{};
    // Of each label, the text last parsed and its number, and the figure last shown and the text it
    // gave: a label whose text is still that one is neither parsed nor formatted again.
    struct Leido {
        QString texto;
        double numero = 0.0;
        bool valido = false;
    };
    struct Mostrado {
        QString cifra, texto;
        bool valido = false;
    };
    std::array<Leido, 26> leidos_{};
    std::array<Mostrado, 26> mostrados_{};
};
