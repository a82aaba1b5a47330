/*
 * Adds the two exchange tools to the inquiry bar that the line entry makes, and runs what each
 * tool does. A press goes out through the `pulsa` hook with the tool's key, and ejecuta carries
 * out the action for a key. por_estado enables the exchange tools, while intercambio checks the
 * mode and number again before it opens the dialog. Arguments and the dialog's answer travel on
 * the shared value stack, so pushes and pops have to balance.
 */
#include "Consultas_documento.h"

#include <QAction>
#include <QDialog>
#include <QToolBar>

#include <tuple>

#include "Catalogo_iconos.h"
#include "Dialogos.h"
#include "Entrada_linea.h"
#include "Mensajes.h"
#include "Pila_valores.h"
#include "Servicios.h"
#include "Sesion.h"

Consultas_documento::Consultas_documento(Declaracion declaracion, Ganchos ganchos, Entrada_linea* entrada, QWidget* marco,
                                         const QStringList& formas)
    : QObject(marco), d_(std::move(declaracion)), g_(std::move(ganchos)), entrada_(entrada)
{
    // g_ is used here and not `ganchos`, which has already been moved from.
    barra_ = entrada_->barra_consultas(marco, d_.consultaProducto, formas, g_.pulsa);
    // The off-line exchange, enabled by the state (por_estado).
    for (const auto& [texto, clave, imagen] : {std::tuple{"&3", "exportar", "CUSTOM12"}, std::tuple{"&4", "importar", "CUSTOM11"}}) {
        QAction* a = barra_->addAction(QString::fromLatin1(texto));
        a->setObjectName(QString::fromLatin1(clave));
        a->setEnabled(false);
        QString i = QString::fromLatin1(imagen);
        Imagen_boton(a, i);
        connect(a, &QAction::triggered, this, [this, a] { g_.pulsa(a->objectName()); });
    }
}

void Consultas_documento::ejecuta(const QString& clave)
{
    // The tools' names differ in case ("Movimiento", "exportar"), so keys are compared in lower
    // case.
    const QString c = clave.toLower();
    if (c == QLatin1String("producto")) {
        entrada_->consulta_producto(d_.consultaProducto);
    } else if (c == QLatin1String("movimiento")) {
        if (g_.numero().isEmpty()) {
            Mensaje_aviso(QStringLiteral("No existe documento que consultar, seleccione uno de la lista"));
            return;
        }
        g_.movimientos();
    } else if (c == QLatin1String("exportar") || c == QLatin1String("importar")) {
        intercambio(c);
    }
}

void Consultas_documento::movimientos() const
{
    if (d_.referencias) {
        // The movements the document made, one chosen from their list.
        entrada_->consulta_movimientos(d_.tipoReferencia.isEmpty() ? d_.clase : d_.tipoReferencia, g_.llaves());
        return;
    }
    const QStringList llaves = g_.llaves();
    // At most the first three key values are pushed, in their order; a shorter key pushes what it
    // has.
    for (int i = 0; i < 3 && i < llaves.size(); ++i)
        Apila_valor(llaves.at(i));
    if (QWidget* forma = servicios().Nueva_forma(QStringLiteral("conIN_MOVIMIENTO")))
        servicios().Muestra_forma(forma);
}

void Consultas_documento::por_estado(const QString& estado)
{
    // When the exchange form is not available the tools stay disabled and their tooltip says so,
    // whatever the state and mode.
    const bool disponible = servicios().Forma_disponible(QStringLiteral("parMOV_INVE_EI"));
    const int modo = g_.modo();
    const bool intercambia = estado == QLatin1String("P") && (modo == MODO_AGREGAR || modo == MODO_MODIFICAR) && disponible;
    for (const char* clave : {"exportar", "importar"})
        if (QAction* a = g_.boton(QString::fromLatin1(clave))) {
            a->setEnabled(intercambia);
            a->setToolTip(disponible ? QString() : QStringLiteral("Disponible próximamente"));
        }
    // The movements a document made by reference exist once it is authorised.
    if (QAction* a = g_.boton(QStringLiteral("Movimiento")); a && d_.referencias)
        a->setEnabled(estado == QLatin1String("A"));
}

void Consultas_documento::intercambio(const QString& clave)
{
    if (g_.modo() == MODO_CONSULTAR)
        return;
    if (g_.numero().isEmpty()) {
        const bool femenino = d_.articulo == QLatin1String("la");
        Mensaje_error(QStringLiteral("Debe utilizar ") + (femenino ? QStringLiteral("una ") : QStringLiteral("un ")) + d_.documento
                      + (femenino ? QStringLiteral(" válida") : QStringLiteral(" válido")) + QStringLiteral(", para poder ") + clave
                      + QStringLiteral(" información."));
        return;
    }
    if (g_.modo() == MODO_AGREGAR) {
        // Any answer but 6 leaves with nothing saved or exchanged.
        if (Mensaje_confirmacion(QStringLiteral("Se detectó que no ha grabado ") + d_.articulo + QLatin1Char(' ') + d_.documento
                                 + QStringLiteral(", para ")
                                 + clave + QStringLiteral(" tienen que grabar la información, desea hacerlo ahora?"))
            != 6)
            return;
        g_.acepta();
        // The save hook returns nothing, so its result is read from the mode: still MODO_AGREGAR
        // means the document was not saved.
        if (g_.modo() == MODO_AGREGAR) {
            Mensaje_aviso(QStringLiteral("Se detecto que NO logró grabar la información, ingrese todos los valores y vuelva "
                                         "a intentar"));
            return;
        }
    }
    // The dialog pops its arguments as it is built: they go on the stack first, and whatever a
    // dialog that could not be made left there is taken off again.
    const int antes = Valores_en_pila();
    Apila_valor(d_.clase);
    QStringList llaves = g_.llaves();
    // Missing key parts are pushed as empty texts so that the later ones keep their place. A key
    // of three values gives six pushes: the kind, the three, one empty and the letter.
    while (llaves.size() < 4)
        llaves << QString();
    for (const QString& l : std::as_const(llaves))
        Apila_valor(l);
    // "exportar" goes as "E" and "importar" as "I", on top of the stack.
    Apila_valor(clave.left(1).toUpper());
    QWidget* forma = servicios().Nueva_forma(QStringLiteral("parMOV_INVE_EI"));
    auto* dialogo = qobject_cast<QDialog*>(forma);
    // The cast is null both when no form was made and when the form is not a dialog; deleting a
    // null form does nothing.
    if (!dialogo) {
        delete forma;
        while (Valores_en_pila() > antes)
            Saca_valor();
        return;
    }
    dialogos().ejecutaModal(*dialogo);
    delete dialogo;
    // The answer is popped first in the test, so an export takes it off the stack too. With the
    // operands swapped it would stay there for the next reader.
    if (Saca_valor().toBool() && clave == QLatin1String("importar"))
        g_.relee();
}
