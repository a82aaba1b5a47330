/*
 * Asks for an authorisation code, checks it in the database and leaves the outcome on the value
 * stack. The constructor pops the type, which decides the fields built; Aceptar checks the
 * percentage if there is one, then the code, and closes the box or offers another try. Accept and
 * cancel both end in done, the one place that pushes results, guided by ok_, which only a right
 * code sets.
 */
#include "parPWD_PV.h"

#include <QAction>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolBar>

#include "Catalogo_iconos.h"
#include "Manejo_SQL.h"
#include "Mensajes.h"
#include "Numeros.h"
#include "Pila_valores.h"
#include "Resultado.h"
#include "Sesion.h"
#include "Teclado.h"

namespace {
constexpr int TIPO_ANULACION = 2;
constexpr int TIPO_DESCUENTO_PRODUCTO = 3;

// A percentage between 0 and 100 with at most 3 decimals; no sign.
bool Porcentaje_valido(const QString& texto)
{
    const QString t = texto.trimmed();
    if (t.isEmpty() || t.startsWith(QLatin1Char('-')) || !Es_numero(t))
        return false;
    // With "12.345" the point is at 2, so 6 - 2 - 1 = 3 decimals pass; "12.3456" has 4 and fails.
    const int punto = t.indexOf(QLatin1Char('.'));
    if (punto >= 0 && t.size() - punto - 1 > 3)
        return false;
    return Compara_decimal(t, QStringLiteral("100")) <= 0;
}
} // namespace

parPWD_PV::parPWD_PV(QWidget* padre) : QDialog(padre)
{
    setObjectName(QStringLiteral("parPWD_PV"));
    setWindowTitle(QStringLiteral("Contraseña"));
    setModal(true);
    // Popped before any field is built, since the type decides whether DESCUENTO exists; for the
    // other types the pointer stays null, and the later tests of it rely on that.
    tipo_ = Saca_valor().toInt();

    auto* capa = new QGridLayout(this);
    int fila = 0;
    if (tipo_ == TIPO_DESCUENTO_PRODUCTO) {
        DESCUENTO = new QLineEdit(this);
        DESCUENTO->setObjectName(QStringLiteral("DESCUENTO"));
        DESCUENTO->setMaxLength(7);
        DESCUENTO->setAlignment(Qt::AlignRight);
        capa->addWidget(new QLabel(QStringLiteral("% Descuento :"), this), fila, 0);
        capa->addWidget(DESCUENTO, fila++, 1);
    }
    PWD = new QLineEdit(this);
    PWD->setObjectName(QStringLiteral("PWD"));
    PWD->setEchoMode(QLineEdit::Password);
    PWD->setMaxLength(80);
    capa->addWidget(new QLabel(QStringLiteral("Contraseña :"), this), fila, 0);
    capa->addWidget(PWD, fila++, 1);

    auto* botones = new QToolBar(this);
    botones->setObjectName(QStringLiteral("Botones"));
    botones->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    Aceptar_ = botones->addAction(QStringLiteral("&Aceptar"));
    Aceptar_->setObjectName(QStringLiteral("Aceptar"));
    Cancelar_ = botones->addAction(QStringLiteral("&Cancelar"));
    Cancelar_->setObjectName(QStringLiteral("Cancelar"));
    connect(Aceptar_, &QAction::triggered, this, &parPWD_PV::Aceptar);
    connect(Cancelar_, &QAction::triggered, this, &QDialog::reject);
    Prepara_botones(botones, 24);
    capa->addWidget(botones, fila, 0, 1, 2, Qt::AlignRight);
    Instala_teclado(this, {[this] { Aceptar(); }, [this] { reject(); }, nullptr, nullptr});
    (DESCUENTO ? DESCUENTO : PWD)->setFocus();
}

void parPWD_PV::Aceptar()
{
    if (DESCUENTO && !Porcentaje_valido(DESCUENTO->text())) {
        Mensaje_error(QStringLiteral("Debe ingresar un descuento valido (0% - 100%)"));
        DESCUENTO->setFocus();
        return;
    }
    Resultado rs;
    const bool anulacion = tipo_ == TIPO_ANULACION;
    // The Select has no table behind it: a true answer gives one row, a false or null one gives
    // none, so eof() tells the result. If the statement itself fails, the box stays open with ok_
    // still false.
    if (!Sentencia_ligada{QStringLiteral("Select 1 Where pv_codigo_valido($1, $2)"), {anulacion ? QStringLiteral("A") : QStringLiteral("D"), PWD->text()}, &rs}.ejecuta())
        return;
    if (!rs.eof()) {
        // Set before accept(), because accept() runs done(), which reads it to choose what to
        // push.
        ok_ = true;
        accept();
        return;
    }
    if (Mensaje_confirmacion(QStringLiteral("La contraseña ingresada no corresponde a la autorizada para: ")
                             + (anulacion ? QStringLiteral("anular documentos,") : QStringLiteral("otorgar descuentos,"))
                             + QStringLiteral(" Desea intentar nuevamente?"))
        == RESPUESTA_SI) {
        // Only the code is cleared; a typed percentage stays for the next try.
        PWD->clear();
        PWD->setFocus();
        return;
    }
    reject();
}

// descargada_ lets the results be pushed once even if done runs again; extra values would be taken
// by later pops as their own. For a product discount, a right code with 12.5 pushes "12.5" and
// then true; a cancelled box pushes just false.
void parPWD_PV::done(int resultado)
{
    if (!descargada_) {
        descargada_ = true;
        if (ok_ && DESCUENTO)
            Apila_valor(DESCUENTO->text().trimmed());
        // The cancellation's routine checks the code again.
        if (ok_ && tipo_ == TIPO_ANULACION)
            Apila_valor(PWD->text());
        Apila_valor(ok_);
    }
    QDialog::done(resultado);
}
