#include "selOTRO_TIPO_PAGO.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include "ListaRegistros.h"
#include "Valores_SQL.h"
#include "Manejo_combo.h"
#include "Reglas_comerciales.h"
#include "lisMONEDA.h"

namespace {
using Campo = Forma_catalogo::Campo;

const QString ESPECIAL = QStringLiteral("TIPO_PAGO_ESPECIAL");
const QString MONEDA = QStringLiteral("CODIGO_MONEDA");
const QStringList TIPOS = {QStringLiteral("C: Alfanumérico"), QStringLiteral("N: Numérico"), QStringLiteral("F: Fecha")};

QString Tipo(int n) { return QStringLiteral("TIPO_COL%1").arg(n); }
QString Titulo(int n) { return QStringLiteral("TITULO_COL%1").arg(n); }

Forma_catalogo::Descripcion Descripcion_OTRO_TIPO_PAGO()
{
    Forma_catalogo::Descripcion d;
    d.titulo = QStringLiteral("Otros tipos de pago");
    d.tabla = QStringLiteral("GN_OTRO_TIPO_PAGO");
    d.entidad = QStringLiteral("TIPO_PAGO");
    d.anchoEstado = 1000;
    d.masculino = true;
    d.campos = {
        Campo_codigo("CODIGO_TIPO_PAGO"),
        Campo_descripcion("DESCRIPCION_TIPO_PAGO"),
        Campo_corta("DESCRIPCION_CORTA_TIPO_PAGO"),
    };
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
    // The currency's short description beside its code; its state is not looked at.
    d.campos << Campo{.columna = MONEDA, .etiqueta = "Moneda :", .tipo = Campo::Codigo, .largo = 5, .titulo = "Moneda",
                      .ancho = 860,
                      .consulta = "Select DESCRIPCION_CORTA_MONEDA From GN_MONEDA Where CODIGO_MONEDA = $1 And CODIGO_EMPRESA = $2",
                      .lista = [] { return Lista_seleccion::muestra<lisMONEDA>(); }};
    return d;
}
} // namespace

selOTRO_TIPO_PAGO::selOTRO_TIPO_PAGO(QWidget* padre)
    : Forma_catalogo(QStringLiteral("selOTRO_TIPO_PAGO"), Descripcion_OTRO_TIPO_PAGO(), padre)
{
}

QComboBox* selOTRO_TIPO_PAGO::tipo(int n) const { return qobject_cast<QComboBox*>(control(Tipo(n))); }
QLineEdit* selOTRO_TIPO_PAGO::titulo(int n) const { return qobject_cast<QLineEdit*>(control(Titulo(n))); }
QComboBox* selOTRO_TIPO_PAGO::especial() const { return qobject_cast<QComboBox*>(control(ESPECIAL)); }
QLineEdit* selOTRO_TIPO_PAGO::moneda() const { return qobject_cast<QLineEdit*>(control(MONEDA)); }

QLabel* selOTRO_TIPO_PAGO::descripcionMoneda() const
{
    return campos()->descripcion(MONEDA);
}

void selOTRO_TIPO_PAGO::Controles_propios(QGridLayout*)
{
    connect(especial(), &QComboBox::currentIndexChanged, this, [this] { Regla_especial(); });
    // A currency looked up under kind "M" gives column 1 its title.
    connect(campos(), &Campos_forma::cambiado, this, [this](const QString& nombre) {
        if (nombre == MONEDA && !moneda()->text().isEmpty() && Codigo_combo(especial()) == QLatin1String("M"))
            Regla_especial();
    });
    for (int n = 2; n <= 4; ++n)
        connect(tipo(n), &QComboBox::currentIndexChanged, this, [this, n] {
            if (tipo(n)->currentText().trimmed().isEmpty())
                titulo(n)->clear();
        });
}

void selOTRO_TIPO_PAGO::Regla_especial()
{
    const Columnas_especiales r = Regla_tipo_especial(Codigo_combo(especial()), descripcionMoneda() ? descripcionMoneda()->text() : QString());
    for (int n = 1; n <= 4; ++n) {
        tipo(n)->setCurrentIndex(-1);
        titulo(n)->clear();
    }
    if (r.soloLectura) {
        Busca_combo(tipo(1), r.tipo1, true);
        titulo(1)->setText(r.titulo1);
    }
    soloLectura_ = r.soloLectura;
    Bloquea_columnas(modo());
}

void selOTRO_TIPO_PAGO::Bloquea_columnas(int modo)
{
    // Under a special kind the eight kind and title controls are not edited. A view locks the
    // whole frame by itself.
    if (modo == MODO_CONSULTAR)
        return;
    for (int n = 1; n <= 4; ++n) {
        titulo(n)->setReadOnly(soloLectura_);
        tipo(n)->setEnabled(modo != MODO_ELIMINAR && !soloLectura_);
    }
}

void selOTRO_TIPO_PAGO::Habilita_propios(int modo)
{
    Bloquea_columnas(modo);
}

void selOTRO_TIPO_PAGO::Limpia_propios()
{
    especial()->setCurrentIndex(-1);
    Regla_especial();
}

void selOTRO_TIPO_PAGO::Muestra_propios()
{
    const int fila = lista()->seleccionada();
    if (fila == 0)
        return;
    // In the order a record is shown: the special kind (its rule), then the columns as stored; the
    // currency, already looked up, gives kind "M" its title anew when it is not the last record's.
    const QString codigoEspecial = lista()->texto(fila, 12).trimmed().left(1);
    especial()->setCurrentIndex(codigoEspecial.isEmpty() ? -1 : especial()->findText(codigoEspecial + QLatin1Char(':'), Qt::MatchStartsWith));
    Regla_especial();
    for (int n = 1; n <= 4; ++n) {
        Busca_combo(tipo(n), lista()->texto(fila, 2 + 2 * n), true);
        titulo(n)->setText(lista()->texto(fila, 3 + 2 * n));
    }
    const QString codigoMoneda = moneda()->text();
    if (codigoMoneda != monedaMostrada_ && Codigo_combo(especial()) == QLatin1String("M"))
        Regla_especial();
    monedaMostrada_ = codigoMoneda;
}

bool selOTRO_TIPO_PAGO::Valida_propios()
{
    if (modo() != MODO_AGREGAR && modo() != MODO_MODIFICAR)
        return true;
    QStringList tipos, titulos;
    for (int n = 1; n <= 4; ++n) {
        tipos << tipo(n)->currentText();
        titulos << titulo(n)->text();
    }
    const Falta_par falta = Revisa_pares(tipos, titulos);
    if (falta.columna == 0)
        return true;
    if (falta.titulo)
        titulo(falta.columna)->setFocus();
    else
        tipo(falta.columna)->setFocus();
    return false;
}

void selOTRO_TIPO_PAGO::Parametros_propios(ParametrosABC& parametros)
{
    // Kinds and titles go trimmed: a blank kind, no kind and an empty title are Null.
    for (auto& [columna, valor] : parametros) {
        if (columna.startsWith(QLatin1String("TIPO_")) && columna != QLatin1String("TIPO_PAGO"))
            valor = Texto_valor(Codigo_combo(qobject_cast<QComboBox*>(control(columna))).trimmed());
        else if (columna.startsWith(QLatin1String("TITULO_COL")))
            valor = Texto_valor(texto(columna).trimmed());
    }
}
