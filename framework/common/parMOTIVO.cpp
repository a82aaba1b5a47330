/*
 * Turns the pick list into a dialog that returns a reason and a comment. tomaArgumentos prepares
 * it for one document type, alCerrar may refuse to close while the comment is blank, and
 * alDescargar pushes the comment after the reason code is already on the stack. The caller depends
 * on that order when popping.
 */
#include "parMOTIVO.h"

#include <QAction>
#include <QGroupBox>
#include <QLineEdit>
#include <QVBoxLayout>

#include "Caja_codigo.h"
#include "ListaRegistros.h"
#include "Mensajes.h"
#include "Pila_valores.h"
#include "Posicion_ventana.h"

parMOTIVO::parMOTIVO() : parMOTIVO(QStringLiteral("parMOTIVO"), QStringLiteral("GN_MOTIVO"), Condicion::sql("ESTADO_MOTIVO = 'A'"))
{
}

// The condition passed in covers only which reasons are active; the restriction to the document's
// type is added in tomaArgumentos, so a derived dialog need not repeat it.
parMOTIVO::parMOTIVO(const QString& nombre, const QString& tabla, const Condicion& activos)
    : Lista_seleccion(nombre,
                      {.titulo = QStringLiteral("Anulación de: "),
                       .ayudaAceptar = QStringLiteral("Procesar cancelación de documento"),
                       .tablas = tabla,
                       .columnaEmpresa = QStringLiteral("CODIGO_EMPRESA"),
                       .condicion = activos,
                       .columnas = {{QStringLiteral("VALOR_MOTIVO"), QStringLiteral("Código"), 705, 0, QStringLiteral("C"), 5, 0},
                                    {QStringLiteral("DESCRIPCION_MOTIVO"), QStringLiteral("Descripción motivo"), 3930, 0, QStringLiteral("C"), 80, 0}},
                       .enterSiempre = true})
{
    // A fixed dialog: the reason list in its frame, the comment under it, the buttons at the foot.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setSizeGripEnabled(false);
    botonCancelar()->setToolTip(QStringLiteral("Detener cancelación de documento"));

    // The cast is unchecked: it relies on the base class having given the window a QVBoxLayout.
    auto* capa = static_cast<QVBoxLayout*>(layout());
    // Removing the list from the layout does not delete it; adding it to the frame's own layout
    // gives it the frame as its new parent.
    capa->removeWidget(lista());
    auto* FrmMOTIVO = new QGroupBox(QStringLiteral("Seleccione un motivo por el cual está cancelando la transacción"), this);
    (new QVBoxLayout(FrmMOTIVO))->addWidget(lista());
    auto* frmOBS = new QGroupBox(QStringLiteral("Comentarios adicionales en cancelación"), this);
    OBS = new QLineEdit(frmOBS);
    OBS->setObjectName(QStringLiteral("OBS"));
    OBS->setMaxLength(80);
    OBS->setFrame(false);
    Caja_selecciona(OBS);
    (new QVBoxLayout(frmOBS))->addWidget(OBS);
    // Positions 0 and 1 put both frames ahead of what the layout still holds. The stretch of 1
    // lets the list frame take the spare height.
    capa->insertWidget(0, FrmMOTIVO, 1);
    capa->insertWidget(1, frmOBS);
    resize(6720 / TWIPS_POR_PIXEL, 3495 / TWIPS_POR_PIXEL);
}

QString parMOTIVO::Texto_tipo(const QString& tipo)
{
    static const QList<std::pair<QString, QString>> textos = {
        {QStringLiteral("TRASB"), QStringLiteral("Traslado entre bodegas")},
        {QStringLiteral("TOMAF"), QStringLiteral("Toma física")},
        {QStringLiteral("SOLVT"), QStringLiteral("Solicitud de venta")},
        {QStringLiteral("ANFAC"), QStringLiteral("Factura")},
        {QStringLiteral("ANDEV"), QStringLiteral("Devolución")},
    };
    for (const auto& [codigo, texto] : textos)
        if (codigo == tipo)
            return texto;
    return QString();
}

void parMOTIVO::tomaArgumentos()
{
    // Popped in reverse of the caller's pushes: the type first, then the keep-apostrophes flag.
    tipo_ = Texto_de(Saca_valor());
    conservaApostrofes_ = Saca_valor().toBool();
    // A comment left from an earlier showing must not be returned with this one.
    OBS->clear();
    condicionLlamador = Condicion::igual(QStringLiteral("TIPO_MOTIVO"), tipo_);
}

bool parMOTIVO::alCerrar()
{
    // A cancelled dialog closes without a question. A comment of blanks alone counts as none, so
    // it is asked about too.
    if (!ok() || !OBS->text().trimmed().isEmpty())
        return true;
    if (Mensaje_confirmacion(QStringLiteral("Está seguro de no ampliar con comentarios, la cancelación?")) == RESPUESTA_SI)
        return true;
    // The acceptance is taken back: its reason code comes off the stack again.
    Saca_valor();
    retiraAceptacion();
    OBS->setFocus();
    return false;
}

void parMOTIVO::alDescargar()
{
    // Nothing is pushed without an acceptance; the caller then finds no comment to pop.
    if (!ok())
        return;
    QString texto = OBS->text();
    // One blank replaces one apostrophe, so the length stays within the box's 80 characters:
    // "d'oro" becomes "d oro".
    if (!conservaApostrofes_ && texto.contains(QLatin1Char('\''))) {
        texto.replace(QLatin1Char('\''), QLatin1Char(' '));
        Mensaje_aviso(QStringLiteral("Se reemplazaron los apóstrofes (') por espacios en blanco"));
    }
    Apila_valor(texto);
}
