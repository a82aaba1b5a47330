/*
 * Edits a payment type made of four kind and title pairs, of which a special kind can take over
 * the first. Regla_especial is the centre: it empties the pairs, fills column 1 when the special
 * kind asks for it and sets the lock that Bloquea_columnas applies. It runs when the special kind
 * changes, when a currency is looked up under "M", on clearing and while a record is shown. As it
 * wipes the pairs, the stored columns have to be copied in after it.
 */
#include "Forma_otro_tipo_pago.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include "ListaRegistros.h"
#include "Valores_SQL.h"
#include "Manejo_combo.h"
#include "Reglas_comerciales.h"

namespace {
using Campo = Forma_catalogo::Campo;

const QString ESPECIAL = QStringLiteral("TIPO_PAGO_ESPECIAL");
const QString MONEDA = QStringLiteral("CODIGO_MONEDA");
const QStringList TIPOS = {QStringLiteral("C: Alfanumérico"), QStringLiteral("N: Numérico"), QStringLiteral("F: Fecha")};

QString Tipo(int n) { return QStringLiteral("TIPO_COL%1").arg(n); }
QString Titulo(int n) { return QStringLiteral("TITULO_COL%1").arg(n); }

} // namespace

void Forma_otro_tipo_pago::Campos_tipo_pago(Descripcion& d, const QString& consultaMoneda, std::function<int()> listaMoneda)
{
    // Each pass appends a kind and then its title, and the special kind follows the eighth field.
    // Muestra_propios reads the list by these offsets, so a field added in between, or one left
    // without a list title, would shift what it shows. Columns 2 to 4 get a blank item so that
    // their kind can be taken back.
    for (int n = 1; n <= 4; ++n) {
        d.campos << Campo{.columna = Tipo(n), .etiqueta = "Tipo de dato :", .tipo = Campo::Combo,
                          .elementos = n == 1 ? TIPOS : TIPOS + QStringList{QStringLiteral(" ")}, .requerido = n == 1,
                          .titulo = QStringLiteral("Columna %1").arg(n), .ancho = 1290,
                          .expresion = QStringLiteral("Case %1 When 'C' Then 'C: Alfanumérico' When 'N' Then 'N: Numérico' "
                                                      "When 'F' Then 'F: Fecha' End").arg(Tipo(n))};
        d.campos << Campo{.columna = Titulo(n), .etiqueta = "Título :", .largo = LARGO_TITULO_COLUMNA, .requerido = n == 1,
                          .titulo = QStringLiteral("Título %1").arg(n), .ancho = 1440};
    }
    d.campos << Campo{.columna = ESPECIAL, .etiqueta = "Tipo especial :", .tipo = Campo::Combo,
                      .elementos = {QString(), QStringLiteral("M: Otra moneda"), QStringLiteral("R: Recibo caja"),
                                    QStringLiteral("V: Vales")},
                      .titulo = "Tipo Especial", .ancho = 1160,
                      .expresion = "Case TIPO_PAGO_ESPECIAL When 'M' Then 'Moneda' When 'R' Then 'Recibo' When 'V' Then 'Vale' Else ' ' End"};
    // The currency's description beside its code; its state is not looked at.
    d.campos << Campo{.columna = MONEDA, .etiqueta = "Moneda :", .tipo = Campo::Codigo, .largo = 5, .titulo = "Moneda",
                      .ancho = 860, .consulta = consultaMoneda, .lista = std::move(listaMoneda)};
}

Forma_otro_tipo_pago::Forma_otro_tipo_pago(const QString& nombre, Descripcion descripcion, QWidget* padre)
    : Forma_catalogo(nombre, std::move(descripcion), padre)
{
}

QComboBox* Forma_otro_tipo_pago::tipo(int n) const { return qobject_cast<QComboBox*>(control(Tipo(n))); }
QLineEdit* Forma_otro_tipo_pago::titulo(int n) const { return qobject_cast<QLineEdit*>(control(Titulo(n))); }
QComboBox* Forma_otro_tipo_pago::especial() const { return qobject_cast<QComboBox*>(control(ESPECIAL)); }
QLineEdit* Forma_otro_tipo_pago::moneda() const { return qobject_cast<QLineEdit*>(control(MONEDA)); }

QLabel* Forma_otro_tipo_pago::descripcionMoneda() const
{
    return campos()->descripcion(MONEDA);
}

void Forma_otro_tipo_pago::Controles_propios(QGridLayout*)
{
    // The signal also comes from setCurrentIndex in code, so clearing the form or showing a record
    // triggers the rule as a user's choice does.
    connect(especial(), &QComboBox::currentIndexChanged, this, [this] { Regla_especial(); });
    // A currency looked up under kind "M" gives column 1 its title.
    connect(campos(), &Campos_forma::cambiado, this, [this](const QString& nombre) {
        if (nombre == MONEDA && !moneda()->text().isEmpty() && Codigo_combo(especial()) == QLatin1String("M"))
            Regla_especial();
    });
    // Column 1 is required and has no blank item, so it is left out. An index of -1 also gives an
    // empty text, which means that a title must be set after its kind or it would be cleared
    // again.
    for (int n = 2; n <= 4; ++n)
        connect(tipo(n), &QComboBox::currentIndexChanged, this, [this, n] {
            if (tipo(n)->currentText().trimmed().isEmpty())
                titulo(n)->clear();
        });
}

void Forma_otro_tipo_pago::Regla_especial()
{
    const Columnas_especiales r = Regla_tipo_especial(Codigo_combo(especial()), descripcionMoneda() ? descripcionMoneda()->text() : QString());
    for (int n = 1; n <= 4; ++n) {
        tipo(n)->setCurrentIndex(-1);
        titulo(n)->clear();
    }
    // Without a special rule the four pairs stay empty and open for typing. With one, only column
    // 1 is filled, and the lock is stored before Bloquea_columnas reads it.
    if (r.soloLectura) {
        Busca_combo(tipo(1), r.tipo1, true);
        titulo(1)->setText(r.titulo1);
    }
    soloLectura_ = r.soloLectura;
    Bloquea_columnas(modo());
}

void Forma_otro_tipo_pago::Bloquea_columnas(int modo)
{
    // Under a special kind the eight kind and title controls are not edited. A view locks the
    // whole frame by itself.
    if (modo == MODO_CONSULTAR)
        return;
    for (int n = 1; n <= 4; ++n) {
        titulo(n)->setReadOnly(soloLectura_);
        // A combo box has no read-only state, so it is disabled where the title is merely made
        // read-only.
        tipo(n)->setEnabled(modo != MODO_ELIMINAR && !soloLectura_);
    }
}

void Forma_otro_tipo_pago::Habilita_propios(int modo)
{
    Bloquea_columnas(modo);
}

void Forma_otro_tipo_pago::Limpia_propios()
{
    // Setting -1 on a combo already at -1 sends no signal, hence the explicit call below: without
    // it the pairs of the previous record could remain.
    especial()->setCurrentIndex(-1);
    Regla_especial();
}

// Counts just the fields that have a list title, up to the one asked for. A field that is absent
// or has no title gives 0, which is no valid column.
int Forma_otro_tipo_pago::Columna_lista(const QString& columna) const
{
    int n = 0;
    for (const Campo& c : descripcion().campos) {
        if (c.titulo.isEmpty())
            continue;
        ++n;
        if (c.columna == columna)
            return n;
    }
    return 0;
}

void Forma_otro_tipo_pago::Muestra_propios()
{
    const int fila = lista()->seleccionada();
    if (fila == 0)
        return;
    // In the order a record is shown: the special kind (its rule), then the columns as stored; the
    // currency, already looked up, gives kind "M" its title anew when it is not the last record's.
    const int primera = Columna_lista(Tipo(1));
    // If the first kind is list column 3, the kinds are at 3, 5, 7 and 9, the titles at 4, 6, 8
    // and 10, and the special kind at 11. The list shows a word there, whose first letter is the
    // code: "Recibo" gives "R", which then finds the item starting with "R:".
    const QString codigoEspecial = lista()->texto(fila, primera + 8).trimmed().left(1);
    especial()->setCurrentIndex(codigoEspecial.isEmpty() ? -1 : especial()->findText(codigoEspecial + QLatin1Char(':'), Qt::MatchStartsWith));
    Regla_especial();
    for (int n = 1; n <= 4; ++n) {
        Busca_combo(tipo(n), lista()->texto(fila, primera - 2 + 2 * n), true);
        titulo(n)->setText(lista()->texto(fila, primera - 1 + 2 * n));
    }
    const QString codigoMoneda = moneda()->text();
    if (codigoMoneda != monedaMostrada_ && Codigo_combo(especial()) == QLatin1String("M"))
        Regla_especial();
    monedaMostrada_ = codigoMoneda;
}

bool Forma_otro_tipo_pago::Valida_propios()
{
    if (modo() != MODO_AGREGAR && modo() != MODO_MODIFICAR)
        return true;
    QStringList tipos, titulos;
    for (int n = 1; n <= 4; ++n) {
        tipos << tipo(n)->currentText();
        titulos << titulo(n)->text();
    }
    // A column number of 0 means that no pair lacks a half. Otherwise the focus goes to the
    // missing half and false is returned.
    const Falta_par falta = Revisa_pares(tipos, titulos);
    if (falta.columna == 0)
        return true;
    if (falta.titulo)
        titulo(falta.columna)->setFocus();
    else
        tipo(falta.columna)->setFocus();
    return false;
}

void Forma_otro_tipo_pago::Parametros_propios(ParametrosABC& parametros)
{
    // Kinds and titles go trimmed: a blank kind, no kind and an empty title are Null.
    for (auto& [columna, valor] : parametros) {
        // The prefix covers the four kinds and TIPO_PAGO_ESPECIAL, which are combos. TIPO_PAGO
        // shares the prefix but keeps the value it came with.
        if (columna.startsWith(QLatin1String("TIPO_")) && columna != QLatin1String("TIPO_PAGO"))
            valor = Texto_valor(Codigo_combo(qobject_cast<QComboBox*>(control(columna))).trimmed());
        else if (columna.startsWith(QLatin1String("TITULO_COL")))
            valor = Texto_valor(texto(columna).trimmed());
    }
}
