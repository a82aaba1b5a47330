/*
 * Lets the user pick one of the inventory movements that a source document generated. The
 * constructor describes the query and its columns to the base class and puts a box for the source
 * document above the list. tomaArgumentos takes the document's type and its five reference values
 * from the value stack and turns them into the condition on the list, so it has to run before the
 * list is read. alActivar then looks at the number of rows: none gives a warning, a single one is
 * accepted at once, and with several the dialog stays for the user to choose.
 */
#include "lisMOVXREFERENCIA.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QVBoxLayout>

#include "ListaRegistros.h"
#include "Mensajes.h"
#include "Pila_valores.h"
#include "Referencia_origen.h"
#include "Servicios.h"
#include "Valores_SQL.h"

// The reference table is joined to the movement header on company, warehouse, type and number,
// because notes and date are only in the header; a reference without its header is not listed.
// Columns 1 to 3 identify the movement, and alActivar reads them by these positions, so reordering
// the columns means changing it as well.
lisMOVXREFERENCIA::lisMOVXREFERENCIA()
    : Lista_seleccion(QStringLiteral("lisMOVXREFERENCIA"),
                      {.titulo = QStringLiteral("Movimientos generados por otra transacción"),
                       .ayudaAceptar = QStringLiteral("Seleccionar movimiento"),
                       .tablas = QStringLiteral("IN_MOVIMIENTO_REFERENCIA Join IN_MOVIMIENTO_ENC"
                                                " On IN_MOVIMIENTO_ENC.CODIGO_EMPRESA = IN_MOVIMIENTO_REFERENCIA.CODIGO_EMPRESA"
                                                " And IN_MOVIMIENTO_ENC.CODIGO_BODEGA = IN_MOVIMIENTO_REFERENCIA.CODIGO_BODEGA"
                                                " And IN_MOVIMIENTO_ENC.CODIGO_TIPO_MOVIMIENTO = IN_MOVIMIENTO_REFERENCIA.CODIGO_TIPO_MOVIMIENTO"
                                                " And IN_MOVIMIENTO_ENC.NUMERO_MOVIMIENTO = IN_MOVIMIENTO_REFERENCIA.NUMERO_MOVIMIENTO"),
                       .columnaEmpresa = QStringLiteral("IN_MOVIMIENTO_REFERENCIA.CODIGO_EMPRESA"),
                       .columnas = {{QStringLiteral("IN_MOVIMIENTO_REFERENCIA.CODIGO_BODEGA"), QStringLiteral("Bodega"), 735, 0,
                                     QStringLiteral("C"), 5, 0},
                                    {QStringLiteral("IN_MOVIMIENTO_REFERENCIA.CODIGO_TIPO_MOVIMIENTO"), QStringLiteral("Tipo mov."), 885,
                                     0, QStringLiteral("C"), 5, 0},
                                    {QStringLiteral("IN_MOVIMIENTO_REFERENCIA.NUMERO_MOVIMIENTO"), QStringLiteral("Número"), 1050, 1,
                                     QStringLiteral("N"), 10, 0},
                                    {QStringLiteral("IN_MOVIMIENTO_ENC.OBSERVACION"), QStringLiteral("Observaciones"), 4230, 0,
                                     QStringLiteral("C"), 80, 0},
                                    {QStringLiteral("IN_MOVIMIENTO_ENC.FECHA_MOVIMIENTO"), QStringLiteral("Fecha transacción"), 1500, 0,
                                     QStringLiteral("C"), 10, 0}},
                       .llaves = QStringLiteral("1;2;3;"),
                       .ordenInicial = QStringLiteral("3")})
{
    auto* frmREF = new QGroupBox(QStringLiteral("Documento origen"), this);
    frmREF->setObjectName(QStringLiteral("frmREF"));
    // tomaArgumentos finds the boxes for the type and the five references by object name, so they
    // must exist under this dialog before it runs.
    Disena_referencia(frmREF);
    // Position 0 places the group above everything the base class has already laid out.
    if (auto* capa = qobject_cast<QVBoxLayout*>(layout()))
        capa->insertWidget(0, frmREF);
}

// Takes the caller's arguments off the stack and builds the filter. Values come off in reverse
// order, so the caller has to push the type first and then references 1 to 5; all six are taken
// even when some are empty.
void lisMOVXREFERENCIA::tomaArgumentos()
{
    valores_ = QStringList(5, QString());
    // Counts down because the fifth reference was pushed last and comes off first.
    for (int i = 4; i >= 0; --i)
        valores_[i] = Saca_valor().toString();
    tipo_ = Saca_valor().toString();
    findChild<QLineEdit*>(QStringLiteral("TIPO_REFERENCIA"))->setText(tipo_);
    // The type is always part of the condition. With references "A", empty and "7", and the last
    // two empty, the filter compares the type, REFERENCIA1 and REFERENCIA3.
    condicionLlamador = Condicion::igual(QStringLiteral("IN_MOVIMIENTO_REFERENCIA.TIPO_REFERENCIA"), tipo_.trimmed());
    for (int i = 0; i < 5; ++i) {
        findChild<QLineEdit*>(QStringLiteral("REFERENCIA%1").arg(i + 1))->setText(valores_.at(i));
        // The values go bound and compared as the documents stored them; an empty one adds nothing.
        if (!valores_.at(i).isEmpty())
            condicionLlamador = condicionLlamador.y(
                Condicion::igual(QStringLiteral("IN_MOVIMIENTO_REFERENCIA.REFERENCIA%1").arg(i + 1), valores_.at(i).trimmed()));
    }
}

// Returns true only when there is a choice to make, that is, with two or more movements. It counts
// the rows of the list, so the list must be loaded by then.
bool lisMOVXREFERENCIA::alActivar()
{
    ListaRegistros* l = lista();
    if (l->cuenta() == 0) {
        Mensaje_aviso(QStringLiteral("El documento origen que ha indicado no posee ningún movimiento relacionado"));
        return false;
    }
    // Aceptar takes no argument, so the row is selected before it is called; with several rows
    // this also leaves the first one selected for the user.
    l->selecciona(1);
    if (l->cuenta() == 1) {
        Aceptar();
        return false;
    }
    bool esNumero = false;
    // The list text may carry thousands separators: "1,234" becomes 1234. If the rest is not a
    // whole number, a null value is passed on instead of 0.
    const qlonglong numero = l->texto(1, 3).remove(QLatin1Char(',')).trimmed().toLongLong(&esNumero);
    // The first row's warehouse, type and number stand for the whole list, since every row met the
    // same condition on the source document.
    Describe_origen(this, servicios().ID_EMPRESA(), l->texto(1, 1).trimmed(), l->texto(1, 2).trimmed(),
                    esNumero ? QVariant(numero) : QVariant());
    return true;
}
