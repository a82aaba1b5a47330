// The document's inquiry bar: the product, the movements the document made, and the off-line
// exchange of a pending document.
#include "Forma_documento.h"

#include <QAction>
#include <QDialog>

#include "Interaccion.h"
#include "Mensajes.h"
#include "Pila_valores.h"
#include "Servicios.h"

void Forma_documento::CONPROD_click(const QString& clave)
{
    QAction* accion = boton(clave);
    if (!accion || !accion->isEnabled())
        return;
    const QString c = clave.toLower();
    if (c == QLatin1String("producto")) {
        entrada_->consulta_producto(d_.consultaProducto);
    } else if (c == QLatin1String("movimiento")) {
        if (numeroDocumento().isEmpty()) {
            Mensaje_aviso(QStringLiteral("No existe documento que consultar, seleccione uno de la lista"));
            return;
        }
        Consulta_documento();
    } else if (c == QLatin1String("exportar") || c == QLatin1String("importar")) {
        Intercambio(c);
    }
}

QStringList Forma_documento::Formas_consulta() const
{
    if (d_.referencias)
        return {QStringLiteral("lisMOVXREFERENCIA"), QStringLiteral("conIN_MOVIMIENTO")};
    return {QStringLiteral("conIN_MOVIMIENTO")};
}

void Forma_documento::Consulta_documento()
{
    if (d_.referencias) {
        // The movements the document made, one chosen from their list.
        entrada_->consulta_movimientos(d_.tipoReferencia.isEmpty() ? d_.clase : d_.tipoReferencia, Llaves_intercambio());
        return;
    }
    const QStringList llaves = Llaves_intercambio();
    for (int i = 0; i < 3 && i < llaves.size(); ++i)
        Apila_valor(llaves.at(i));
    if (QWidget* forma = servicios().Nueva_forma(QStringLiteral("conIN_MOVIMIENTO")))
        servicios().Muestra_forma(forma);
}

QStringList Forma_documento::Llaves_intercambio() const
{
    QStringList llaves;
    const auto llave = Llave();
    for (int i = 1; i < llave.size(); ++i)
        llaves << llave.at(i).second.toString();
    return llaves << numeroDocumento();
}

void Forma_documento::Intercambio(const QString& clave)
{
    if (modo() == MODO_CONSULTAR)
        return;
    if (numeroDocumento().isEmpty()) {
        const bool femenino = d_.articulo == QLatin1String("la");
        Mensaje_error(QStringLiteral("Debe utilizar ") + (femenino ? QStringLiteral("una ") : QStringLiteral("un ")) + d_.documento
                      + (femenino ? QStringLiteral(" válida") : QStringLiteral(" válido")) + QStringLiteral(", para poder ") + clave
                      + QStringLiteral(" información."));
        return;
    }
    if (modo() == MODO_AGREGAR) {
        if (Mensaje_confirmacion(QStringLiteral("Se detectó que no ha grabado ") + d_.articulo + QLatin1Char(' ') + d_.documento
                                 + QStringLiteral(", para ")
                                 + clave + QStringLiteral(" tienen que grabar la información, desea hacerlo ahora?"))
            != 6)
            return;
        Aceptar();
        if (modo() == MODO_AGREGAR) {
            Mensaje_aviso(QStringLiteral("Se detecto que NO logró grabar la información, ingrese todos los valores y vuelva "
                                         "a intentar"));
            return;
        }
    }
    // The dialog pops its arguments as it is built: they go on the stack first, and whatever a
    // dialog that could not be made left there is taken off again.
    const int antes = Valores_en_pila();
    Apila_valor(d_.clase);
    QStringList llaves = Llaves_intercambio();
    while (llaves.size() < 4)
        llaves << QString();
    for (const QString& l : std::as_const(llaves))
        Apila_valor(l);
    Apila_valor(clave.left(1).toUpper());
    QWidget* forma = servicios().Nueva_forma(QStringLiteral("parMOV_INVE_EI"));
    auto* dialogo = qobject_cast<QDialog*>(forma);
    if (!dialogo) {
        delete forma;
        while (Valores_en_pila() > antes)
            Saca_valor();
        return;
    }
    interaccion().ejecutaModal(*dialogo);
    delete dialogo;
    if (Saca_valor().toBool() && clave == QLatin1String("importar"))
        LeerDatos();
}
