// The sales document shown: its header, lines and rates read in one round trip, each tab's own rows
// read on its first visit, and the form cleared.
#include "Forma_venta.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QTabWidget>
#include <QTextEdit>

#include <utility>

#include "Forma_venta_interno.h"
#include "Grid.h"
#include "Manejo_combo.h"
#include "Manejo_SQL.h"
#include "Pagos_documento.h"
#include "Resultado.h"
#include "Servicios.h"
#include "Sesion.h"

using namespace Forma_venta_interno;

void Forma_venta::LeerDatos()
{
    const QScopedValueRollback<bool> leyendo(leyendo_, true);
    // The currency boxes the read sets have their rates read once: with the totals, or at the end
    // when a box changed after them.
    const Montos_venta::Diferidas diferidas(montos_);
    pestanas_.olvida();
    lineas()->Vacia_lineas();
    Resultado rs;
    // A stored document shown on its lines' tab has them read in the same round trip (the lines'
    // read takes them).
    const bool conLineas = pestanas_.actual() == MERCADERIA && modo() != MODO_AGREGAR && !encabezado()->numeroDocumento().isEmpty();
    const bool leido = cabecera_.lee(rs, conLineas);
    if (!leido) {
        cabecera_.olvida_lineas();
        Aplica_derechos(QString(), QString());
        pestanas_.muestra(pestanas_.tabs()->currentIndex());
        return;
    }
    Muestra_cabecera(rs);
    pestanas_.muestra(pestanas_.tabs()->currentIndex());
    cabecera_.olvida_lineas();
    montos_.olvida_tasas();
}

bool Forma_venta::Muestra_encabezado_solo(Resultado& rs)
{
    // A document whose list row (read again) is no longer in a state that may change is shown again whole.
    const int fila = Registros->seleccionada();
    if (rs.eof() || fila < 1 || !v_.editables.contains(Registros->texto(fila, columnaEstadoLista_).left(1)))
        return false;
    // As LeerDatos shows it, but for the lines and the tabs' rows, which stay.
    const QScopedValueRollback<bool> leyendo(leyendo_, true);
    const Montos_venta::Diferidas diferidas(montos_);
    montos_.olvida_tasas();
    Muestra_cabecera(rs);
    montos_.olvida_tasas();
    return true;
}

QList<Sentencia_ligada> Forma_venta::Lectura_encabezado_solo()
{
    // Only while the list's dates keep the document (a save outside them widens them and fills
    // the list again) and the payment condition is the stored one (a change to credit deleted the
    // payments, whose tab then shows none).
    if (!v_.encabezadoSolo || !seleccion_.contiene(encabezado()->fecha()->date())
        || (cobros_.pagos() && cobros_.condicion().difiere(Codigo(cuadros_.lista(QStringLiteral("CODIGO_CONDICION"))))))
        return {};
    const QList<Sentencia_ligada> lecturas = cabecera_.lecturas(encabezado()->numeroDocumento());
    if (lecturas.isEmpty())
        return {};
    return {lecturas.first()};
}

void Forma_venta::Muestra_cabecera(Resultado& rs)
{
    // The date and the state first, under the declaration's names.
    const QStringList columnas = cabecera_.columnas();
    const bool nitEnEncabezado = v_.tablaNit.isEmpty();
    const QString patron = sesion().patronFecha;
    QHash<QString, QString> e;
    for (int i = 0; i < columnas.size(); ++i)
        e.insert(columnas.at(i), Formatea_campo(rs, i + 1, false, patron));
    const int extra = int(columnas.size());
    // The rates read for another document are not this one's.
    montos_.documento(encabezado()->numeroDocumento());
    Encabezado_leido(rs, extra + 5);
    const QString letra = e.value(descripcion().columnaEstado).trimmed().left(1);
    encabezado()->fecha()->setDate(QDate::fromString(e.value(descripcion().columnaFecha), Formato_fecha(patron)));
    Busca_combo(encabezado()->estado(), letra, false);
    const QString cliente = e.value("CODIGO_CLIENTE").trimmed().remove(QLatin1Char(','));
    cliente_.toma(QStringLiteral("CODIGO_CLIENTE"), cliente);
    cuadros_.campo(QStringLiteral("CODIGO_CLIENTE"))->setText(cliente);
    cuadros_.etiqueta(QStringLiteral("desCLIENTE"))->setText(rs.texto(extra + 1).trimmed());
    cuadros_.lista(QStringLiteral("EXPORTACION"))->setEnabled(rs.texto(extra + 2).trimmed() != QLatin1String("L"));
    cuadros_.campo(QStringLiteral("CODIGO_VENDEDOR"))->setText(e.value("CODIGO_VENDEDOR").trimmed());
    cuadros_.etiqueta(QStringLiteral("desVENDEDOR"))->setText(rs.texto(extra + 3).trimmed());
    cuadros_.etiqueta(QStringLiteral("NUMERO_PEDIDO"))->setText(rs.texto(extra + 4).trimmed());
    Busca_combo(cuadros_.lista(QStringLiteral("EXPORTACION")), e.value("EXPORTACION").trimmed(), true);
    cliente_.toma(QStringLiteral("EXPORTACION"), e.value("EXPORTACION").trimmed());
    Busca_combo(cuadros_.lista(QStringLiteral("CODIGO_NIVEL_PRECIO")), e.value("CODIGO_NIVEL_PRECIO").trimmed() + QLatin1Char(':'), true);
    Busca_combo(cuadros_.lista(QStringLiteral("CODIGO_CONDICION")), e.value("CODIGO_CONDICION").trimmed() + QLatin1Char(':'), true);
    cobros_.condicion().recuerda(e.value("CODIGO_CONDICION").trimmed());
    for (const char* n : {"DESCUENTO_CLIENTE", "DESCUENTO_DISPOSITIVO", "DESCUENTO_TRANSACCION"})
        cuadros_.campo(QString::fromLatin1(n))->setText(Porcentaje(e.value(QString::fromLatin1(n))));
    const QString moneda = e.value("CODIGO_MONEDA").trimmed();
    // The customer's currency before the document's, as when the customer is chosen (a customer
    // the catalogue lacks: the document's own).
    QString monedaCliente = e.value("MONEDA_CLIENTE").trimmed();
    if (monedaCliente.isEmpty())
        monedaCliente = moneda;
    Busca_combo(cuadros_.lista(QStringLiteral("MON_CLIENTE")), monedaCliente.leftJustified(5, QLatin1Char(' ')), true);
    cliente_.toma(QStringLiteral("CODIGO_MONEDA"), moneda);
    Busca_combo(cuadros_.lista(QStringLiteral("CODIGO_MONEDA")), moneda.leftJustified(5, QLatin1Char(' ')), true);
    cuadros_.etiqueta(QStringLiteral("PORCENTAJE_IVA"))->setText(Porcentaje_iva(e.value("PORCENTAJE_IVA")));
    cuadros_.etiqueta(QStringLiteral("CORR_RESERVA"))->setText(e.value("CORR_RESERVA").trimmed());
    const QStringList audit{"FECHA_CREACION", "USUARIO_CREACION", "FECHA_AUTORIZACION", "USUARIO_AUTORIZACION"};
    // A member that declares its own audit columns may have fewer.
    for (int i = 0; i < audit.size(); ++i)
        if (QLabel* a = encabezado()->auditoria(i))
            a->setText(e.value(audit.at(i)).trimmed());
    for (const char* n : {"FECHA_CANCELO", "USUARIO_CANCELO", "VALOR_MOTIVO", "OBS_CANCELACION"})
        cuadros_.etiqueta(QString::fromLatin1(n))->setText(e.value(QString::fromLatin1(n)).trimmed());
    montos_.muestra(e);
    if (nitEnEncabezado) {
        const QString nit = e.value("NIT_CLIENTE").trimmed();
        cliente_.toma(QStringLiteral("NIT_CLIENTE"), nit);
        cuadros_.campo(QStringLiteral("NIT_CLIENTE"))->setText(nit);
        cuadros_.campo(QStringLiteral("NOMBRE_FACTURA"))->setText(e.value("NOMBRE_FACTURA"));
        cuadros_.campo(QStringLiteral("DIRECCION_FACTURA"))->setText(e.value("DIRECCION_FACTURA"));
        pestanas_.marca(FACTURACION);
    }
    if (cobros_.pagos())
        cobros_.pagos()->Pon_montos(e.value("MONTO_EFECTIVO"), e.value("MONTO_CHEQUE"), e.value("MONTO_TC"),
                                    e.value("MONTO_OTROS"), e.value("MONTO_DEVOLUCION"));
    pestanas_.habilita(modo());
    Aplica_derechos(letra, e.value("USUARIO_CREACION"));
}

QList<Sentencia_ligada> Forma_venta::Lecturas_documento(const QString& numero)
{
    return cabecera_.lecturas(numero);
}

QList<Sentencia_ligada> Forma_venta::Lecturas_nuevo(Resultado* vendedor)
{
    return QList<Sentencia_ligada>{{QStringLiteral("Select CODIGO_VENDEDOR, NOMBRE_VENDEDOR From ") + v_.catalogos.vendedores
                                        + QStringLiteral(" Where USUARIO = suser_sname() And CODIGO_EMPRESA = $1 Order By CODIGO_VENDEDOR"),
                                    {servicios().ID_EMPRESA()}, vendedor}}
           + Lecturas_al_agregar();
}

void Forma_venta::Limpiar()
{
    const QScopedValueRollback<bool> leyendo(leyendo_, true);
    Forma_documento::Limpiar();
    if (!pestanas_.tabs())
        return;
    cuadros_.campo(QStringLiteral("NUMERO_FACTURA"))->setText(encabezado()->numeroDocumento());
    cliente_.Limpia();
    cliente_.olvida();
    cuadros_.campo(QStringLiteral("CODIGO_CLIENTE"))->clear();
    for (const char* n : {"NIT_CLIENTE", "NOMBRE_FACTURA", "DIRECCION_FACTURA", "CODIGO_DESCUENTO"})
        cuadros_.campo(QString::fromLatin1(n))->clear();
    cobros_.condicion().olvida();
    if (cobros_.pagos())
        cobros_.pagos()->Limpia();
    for (const char* n : {"NUMERO_PEDIDO", "CORR_RESERVA", "FECHA_CANCELO", "USUARIO_CANCELO", "VALOR_MOTIVO", "OBS_CANCELACION"})
        cuadros_.etiqueta(QString::fromLatin1(n))->clear();
    pestanas_.observacion()->clear();
    for (int i : {2, 3})
        if (QLabel* a = encabezado()->auditoria(i))
            a->clear();
    // The salesperson whose login is the user's proposes itself for a new document (not for one
    // about to be shown as saved), read with its name and the member's own reads.
    QString vendedor, nombreVendedor;
    if (modo() == MODO_AGREGAR) {
        Resultado rs;
        if (!Limpia_para_mostrar() && Consultas_propias(Lecturas_nuevo(&rs)) && !rs.eof()) {
            vendedor = rs.texto(1).trimmed();
            nombreVendedor = rs.texto(2).trimmed();
        }
        // A new document takes the company's IVA %, not the one of the document shown before.
        cuadros_.etiqueta(QStringLiteral("PORCENTAJE_IVA"))->setText(ivaEmpresa_);
    }
    cuadros_.campo(QStringLiteral("CODIGO_VENDEDOR"))->setText(vendedor);
    cuadros_.etiqueta(QStringLiteral("desVENDEDOR"))->setText(nombreVendedor);
    // A new document reads the rates afresh (a rate changed since the last one is seen).
    if (modo() == MODO_AGREGAR && !Limpia_para_mostrar())
        montos_.documento(QString());
    montos_.limpia();
}
