// The till's sale form: the invoice issued and printed, its reprint, its cancellation, and the cash
// receipt made from a pending order's payments. The database decides (pv_facturacion,
// pv_anula_factura, pv_genera_recibo: state, rights, reservation, coverage, numbering); the form
// asks, reports and prints after the commit.
#include "Dialogos.h"
#include "Ventanas_programa.h"
#include "selPV_FACTURA.h"

#include <QAction>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include "Devolucion_PV.h"
#include "Numeros.h"
#include "ListaRegistros.h"
#include "Lista_seleccion.h"
#include "Literales_SQL.h"
#include "Manejo_Listas.h"
#include "Manejo_Reportes.h"
#include "Manejo_SQL.h"
#include "Mensajes.h"
#include "Pagos_PV.h"
#include "Pila_valores.h"
#include "Resultado.h"
#include "Servicios.h"
#include "Sesion.h"
#include "frmMenu_PV.h"
#include "parMOTIVO_PV.h"
#include "parPWD_PV.h"

namespace {
constexpr int TIPO_ANULACION = 2;

QList<QVariant> Llave_PV(const QString& secuencia)
{
    return {servicios().ID_EMPRESA(), servicios().ID_SUCURSAL(), secuencia.trimmed()};
}

// The first row's value of a read (a failed read or no row: none).
QString Texto_leido(const Resultado& rs, int columna)
{
    return rs.abierto() && !rs.eof() ? rs.texto(columna).trimmed() : QString();
}

// What the print of an issued document reads first, in one round trip: its header with its own
// series (whatever the series box shows), that series' print format and the change given (what was paid beyond the total, as the count takes it
// off the cash), then its other payments.
QList<Sentencia_ligada> Lecturas_impresion(const QString& secuencia, Resultado* e, Resultado* o)
{
    return {{QStringLiteral("Select rtrim(E.CODIGO_SERIE), E.NUMERO_FACTURA, E.MONTO_EFECTIVO, E.MONTO_CHEQUE, E.MONTO_TC,"
                            " E.MONTO_DEVOLUCION, S.FORMATO_FA,"
                            " greatest(0, E.MONTO_EFECTIVO + E.MONTO_CHEQUE + E.MONTO_TC + E.MONTO_OTROS + E.MONTO_DEVOLUCION"
                            " - E.MONTO_TOTAL) From PV_FACTURA_ENC E Left Join PV_SERIE S"
                            " On S.CODIGO_EMPRESA = E.CODIGO_EMPRESA And S.CODIGO_SUCURSAL = E.CODIGO_SUCURSAL"
                            " And S.CODIGO_SERIE = E.CODIGO_SERIE Where E.CODIGO_EMPRESA = $1 And E.CODIGO_SUCURSAL = $2"
                            " And E.SECUENCIA_INGRESO = $3 And E.ESTADO_FACTURA <> 'P'"),
             Llave_PV(secuencia), e},
            {QStringLiteral("Select coalesce(T.DESCRIPCION_CORTA_TIPO_PAGO, F.CODIGO_TIPO_PAGO), F.MONTO_OTRO"
                            " From PV_FACTURA_OTROS F Left Join PV_OTRO_TIPO_PAGO T On T.CODIGO_EMPRESA = F.CODIGO_EMPRESA"
                            " And T.CODIGO_TIPO_PAGO = F.CODIGO_TIPO_PAGO Where F.CODIGO_EMPRESA = $1"
                            " And F.CODIGO_SUCURSAL = $2 And F.SECUENCIA_INGRESO = $3"),
             Llave_PV(secuencia), o}};
}

// A series' print format as read; none is said.
QString Formato_leido(const QString& formato)
{
    if (formato.isEmpty())
        Mensaje_error(QStringLiteral("Se detectó que la serie que está utilizando NO TIENE formato de facturación, UTILICE una serie que "
                                     "tenga formato para impresión del documento. DEFINALO O UTILICE OTRA SERIE"));
    return formato;
}

// The print of an issued document from its reads (Lecturas_impresion; unopened when they failed).
// The print is counted when it goes out (to the printer, or from the preview to a printer or a
// PDF), after the report was read: the first one out is the original, every later one says
// "COPIA"; a print that reaches no printer counts nothing.
void Imprime_factura(const QString& secuencia, const QString& destino, Resultado& e, Resultado& o)
{
    if (!e.abierto() || e.eof()) {
        Mensaje_error(QStringLiteral("Se detectó que la factura esta PENDIENTE por lo que no podrá emitir la impresión o reimpresión del "
                                     "documento."));
        return;
    }
    const QString serie = e.texto(1).trimmed();
    const QString numero = e.texto(2).trimmed();
    const QString formato = Formato_leido(e.texto(7).trimmed());
    if (formato.isEmpty() || !o.abierto())
        return;
    QList<QPair<QString, QString>> otros;
    for (; !o.eof(); o.siguiente())
        otros << qMakePair(o.texto(1), o.texto(2));
    const QString pagos = Texto_pagos(e.texto(3), e.texto(4), e.texto(5), e.texto(6), otros);
    Dimensiona_parametros(6);
    Parametros_reporte().lista[0] = QStringLiteral("_empresa=") + Texto_SQL(servicios().ID_EMPRESA());
    Parametros_reporte().lista[1] = QStringLiteral("_sucursal=") + Texto_SQL(servicios().ID_SUCURSAL());
    Parametros_reporte().lista[2] = QStringLiteral("_serie=") + Texto_SQL(serie);
    Parametros_reporte().lista[3] = QStringLiteral("_num_docto=") + Numero_SQL(numero);
    Parametros_reporte().lista[4] = QStringLiteral("_pagos=") + Texto_SQL(pagos);
    Parametros_reporte().lista[5] =
        QStringLiteral("_cambio=") + Texto_SQL(QStringLiteral("Cambio: ") + Formato_numero(e.texto(8), QStringLiteral("###,###,##0.00")));
    Imprime_reporte(formato, QString(), QStringLiteral("Factura legal"), destino, QString(), QStringLiteral("V"),
                    {.archivo = QStringLiteral("Factura ") + serie + QLatin1Char('-') + numero,
                     .alSalir = [llave = Llave_PV(secuencia)] {
                         return Consultas_propias({{QStringLiteral("Update PV_FACTURA_ENC Set CORR_IMPRESION = CORR_IMPRESION + 1"
                                                                   " Where CODIGO_EMPRESA = $1 And CODIGO_SUCURSAL = $2"
                                                                   " And SECUENCIA_INGRESO = $3 And ESTADO_FACTURA <> 'P'"),
                                                    llave}});
                     }});
}
} // namespace

void selPV_FACTURA::Prepara_facturacion()
{
    QComboBox* serie = seleccion()->selector(QStringLiteral("SERIE"));
    NUM_FACTURA = new QLineEdit(serie ? serie->parentWidget() : this);
    NUM_FACTURA->setObjectName(QStringLiteral("NUM_FACTURA"));
    NUM_FACTURA->setMaxLength(9);
    NUM_FACTURA->setPlaceholderText(QStringLiteral("No. factura"));
    NUM_FACTURA->setToolTip(QStringLiteral("Número de factura de la serie manual"));
    NUM_FACTURA->setVisible(false);
    if (serie) {
        if (auto* capa = qobject_cast<QBoxLayout*>(serie->parentWidget()->layout()))
            capa->insertWidget(capa->indexOf(serie) + 1, NUM_FACTURA);
        connect(serie, &QComboBox::currentIndexChanged, this, [this] { Muestra_numero_factura(); });
    }
}

QWidget* selPV_FACTURA::Crea_devolucion()
{
    devolucion_ = new Devolucion_PV(
        {.secuencia = [this] { return encabezado()->numeroDocumento().trimmed(); },
         .modo = [this] { return modo(); },
         .moneda = [this] { return cuadros().lista(QStringLiteral("CODIGO_MONEDA"))->currentText().left(5).trimmed(); },
         .nivel = [this] { return Codigo(cuadros().lista(QStringLiteral("CODIGO_NIVEL_PRECIO"))); },
         .monto =
             [this](const QString& monto) {
                 if (!cobros().pagos())
                     return;
                 cobros().pagos()->etiqueta(QStringLiteral("MONTO_DEVOLUCION"))
                     ->setText(Formato_numero(monto, QStringLiteral("###,###,###,###,##0.00")));
                 cobros().pagos()->Calcula_Pagos();
             }});
    return devolucion_;
}

void selPV_FACTURA::Muestra_numero_factura()
{
    Resultado rs;
    const bool manual = !numeracion().codigo().isEmpty()
                        && Sentencia_ligada{QStringLiteral("Select 1 From PV_SERIE Where CODIGO_EMPRESA = $1 And CODIGO_SUCURSAL = $2"
                                                          " And CODIGO_SERIE = $3 And TIPO_CORRELATIVO = 'M'"), {servicios().ID_EMPRESA(), servicios().ID_SUCURSAL(), numeracion().codigo()}, &rs}.ejecuta()
                        && !rs.eof();
    NUM_FACTURA->setVisible(manual);
    if (!manual)
        NUM_FACTURA->clear();
}

void selPV_FACTURA::Ajusta_reimpresion()
{
    auto* menu = qobject_cast<frmMenu_PV*>(formaPrincipal().data());
    if (QAction* a = boton(QStringLiteral("Listado")); a && (!menu || !menu->Reimprime_Factura())) {
        // Its key (Alt+Y) reaches a hidden action too.
        a->setVisible(false);
        a->setEnabled(false);
    }
}

bool selPV_FACTURA::Mostrado_es_elegido() const
{
    const int fila = lista()->seleccionada();
    return modo() != MODO_AGREGAR && fila > 0 && !encabezado()->numeroDocumento().isEmpty()
           && lista()->texto(fila, 1).remove(QLatin1Char(',')).trimmed() == encabezado()->numeroDocumento();
}

void selPV_FACTURA::Genera_Factura()
{
    const QString secuencia = encabezado()->numeroDocumento().trimmed();
    const QString serie = numeracion().codigo();
    if (!NUM_FACTURA->isHidden() && NUM_FACTURA->text().trimmed().isEmpty()) {
        Mensaje_error(QStringLiteral("Se detectó que la serie que ha especificado maneja MANUALMENTE el correlativo de factura, POR FAVOR "
                                     "INGRESE EL NUMERO DE FACTURA A GENERAR"));
        NUM_FACTURA->setFocus();
        return;
    }
    if (NUM_FACTURA->isHidden())
        NUM_FACTURA->clear();
    if (serie.isEmpty()) {
        Mensaje_error(QStringLiteral("Se detectó que no ha especificado la serie con la que generará la factura, POR FAVOR SELECCIONE UNA."));
        if (QComboBox* s = seleccion()->selector(QStringLiteral("SERIE")))
            s->setFocus();
        return;
    }
    // The reservation and the series' format in one round trip; a failed read stops what follows.
    Resultado rs, formato;
    Consultas_propias({{QStringLiteral("Select 1 Where pv_factura_por_reservar($1, $2, $3)"), Llave_PV(secuencia), &rs},
                       {QStringLiteral("Select FORMATO_FA From PV_SERIE Where CODIGO_EMPRESA = $1 And CODIGO_SUCURSAL = $2"
                                       " And CODIGO_SERIE = $3"),
                        {servicios().ID_EMPRESA(), servicios().ID_SUCURSAL(), serie}, &formato}});
    if (!rs.abierto())
        return;
    if (!rs.eof()) {
        Mensaje_error(QStringLiteral("No se permite dejar productos reservados parcialmente. POR FAVOR COMPLETE LA RESERVA O CAMBIE LA "
                                     "CANTIDAD PEDIDA PARA PODER GENERAR LA FACTURA"));
        return;
    }
    if (Formato_leido(Texto_leido(formato, 1)).isEmpty())
        return;
    if (Mensaje_confirmacion(QStringLiteral("Está seguro de generar la factura correspondiente?")) != RESPUESTA_SI)
        return;
    auto* menu = qobject_cast<frmMenu_PV*>(formaPrincipal().data());
    QList<QVariant> valores = Llave_PV(secuencia);
    valores.insert(2, menu ? QVariant(menu->ID_PUNTO_VENTA()) : QVariant());
    valores << serie << NUM_FACTURA->text().trimmed();
    // The issue and what its print reads, in one round trip and one transaction: the reads see the
    // issued document; a refusal stops them, and the routine's own message was shown. Only a
    // missing number is told here.
    Resultado numero, e, o;
    QList<Sentencia_ligada> sentencias{{QStringLiteral("Select numero From pv_facturacion($1, $2, $3, $4, $5, $6)"), valores, &numero}};
    sentencias << Lecturas_impresion(secuencia, &e, &o);
    if (!Consultas_propias(sentencias))
        return;
    if (numero.eof()) {
        Mensaje_error(QStringLiteral("No se pudo generar la factura del correlativo: ") + secuencia);
        return;
    }
    Mensaje_aviso(QStringLiteral("Se generó correctamente la factura: ") + numero.texto(1).trimmed());
    NUM_FACTURA->clear();
    // Without a printer the print opens in the preview, from which it is printed or kept as a PDF
    // (and counted then).
    Imprime_factura(secuencia, QStringLiteral("I"), e, o);
    // Ready for the next customer: the list refilled and a new transaction, empty; without the
    // right to add, the issued one stays shown.
    QAction* agregar = boton(QStringLiteral("Agregar"));
    if (!agregar || !agregar->isEnabled()) {
        Refresca(secuencia, findChild<QCheckBox*>(QStringLiteral("Facturado")));
        return;
    }
    // The issued document is no longer worked on: in Consultar the refill only chooses the first
    // row, which the new transaction replaces at once, so that one is not read to be shown. The
    // new transaction's first reads go with the list's, in one round trip: the refill takes the
    // list's rows, the clearing that follows the rest, while nothing else was sent between.
    Pon_modo(MODO_CONSULTAR);
    if (!Columnas_propias())
        Datos_seleccion();
    Sentencia_ligada lista;
    Lectura_llena(lista);
    Anticipa(QList<Sentencia_ligada>{lista} << Lecturas_nuevo());
    ActualizaLista(false);
    Opciones_click(QStringLiteral("Agregar"));
    Olvida_anticipadas();
    // Agregar refused: the row chosen is shown, as the refill shows it.
    if (modo() != MODO_AGREGAR)
        Consulta_Registro();
}

void selPV_FACTURA::Formato_Factura(const QString& destino)
{
    const QString secuencia = encabezado()->numeroDocumento().trimmed();
    Resultado e, o;
    Consultas_propias(Lecturas_impresion(secuencia, &e, &o));
    Imprime_factura(secuencia, destino, e, o);
}

void selPV_FACTURA::Anula_Doc()
{
    const QString secuencia = encabezado()->numeroDocumento().trimmed();
    Resultado e;
    if (!Sentencia_ligada{QStringLiteral("Select ESTADO_FACTURA, rtrim(CODIGO_SERIE) || '-' || NUMERO_FACTURA From PV_FACTURA_ENC"
                                        " Where CODIGO_EMPRESA = $1 And CODIGO_SUCURSAL = $2 And SECUENCIA_INGRESO = $3"), Llave_PV(secuencia), &e}.ejecuta(true))
        return;
    if (e.eof() || e.texto(1).trimmed() != QLatin1String("F")) {
        Mensaje_error(QStringLiteral("La transacción ") + secuencia + QStringLiteral(" no está facturada, IMPOSIBLE ANULARLA"));
        return;
    }
    const QString factura = e.texto(2).trimmed();
    // A failed question refuses: the cancellation is never let through unauthorised.
    Resultado c;
    if (!Sentencia_ligada{QStringLiteral("Select pv_existe_codigo_anulacion()"), {}, &c}.ejecuta(true) || c.eof())
        return;
    QVariant codigo;
    if (c.texto(1).trimmed() == QLatin1String("t") || c.texto(1).trimmed() == QLatin1String("true")) {
        Apila_valor(TIPO_ANULACION);
        parPWD_PV dialogo;
        dialogos().ejecutaModal(dialogo);
        if (!Saca_valor().toBool())
            return;
        codigo = Saca_valor();
    } else if (Mensaje_confirmacion(QStringLiteral("Está seguro de anular la factura: ") + factura
                                    + QStringLiteral("?  Esta operación NO TIENE REVERSION."))
               != RESPUESTA_SI) {
        return;
    }
    Apila_valor(true);
    Apila_valor(QStringLiteral("ANFAC"));
    Lista_seleccion::muestra<parMOTIVO_PV>();
    // The dialog declared its own list columns: the form's come back.
    Form_Activate(true);
    if (!Saca_valor().toBool())
        return;
    const QString observacion = Saca_valor().toString();
    const QString motivo = Saca_valor().toString().trimmed();
    QList<QVariant> valores = Llave_PV(secuencia);
    valores << motivo << (observacion.trimmed().isEmpty() ? QVariant() : QVariant(observacion)) << codigo;
    if (!Sentencia_ligada{QStringLiteral("CALL pv_anula_factura($1, $2, $3, $4, $5, $6)"), valores}.ejecuta())
        return;
    Refresca(secuencia, findChild<QCheckBox*>(QStringLiteral("Anulado")));
}

void selPV_FACTURA::Genera_Recibo()
{
    const QString secuencia = encabezado()->numeroDocumento().trimmed();
    Resultado rs;
    if (!Sentencia_ligada{QStringLiteral("Select pv_genera_recibo($1, $2, $3)"), Llave_PV(secuencia), &rs}.ejecuta() || rs.eof())
        return;
    const QString recibo = rs.texto(1).trimmed();
    Dimensiona_parametros(3);
    Parametros_reporte().lista[0] = QStringLiteral("_empresa=") + Texto_SQL(servicios().ID_EMPRESA());
    Parametros_reporte().lista[1] = QStringLiteral("_sucursal=") + Texto_SQL(servicios().ID_SUCURSAL());
    Parametros_reporte().lista[2] = QStringLiteral("_recibo=") + Numero_SQL(recibo);
    Imprime_reporte(QStringLiteral("PV_Recibo_Caja"), QString(), QStringLiteral("Recibos de caja"), QStringLiteral("I"), QString(),
                    QStringLiteral("V"));
    Refresca(secuencia, seleccion()->pendiente());
}

void selPV_FACTURA::Refresca(const QString& secuencia, const QCheckBox* marca)
{
    // Shown in Consultar already when the refill ended so; else here, once.
    if (!ActualizaLista(false))
        Consulta_Registro();
    if (!marca || !marca->isChecked())
        return;
    Selecciona_item(lista(), secuencia, 0, true, QString());
    if (lista()->seleccionada() > 0 && lista()->texto(lista()->seleccionada(), 1).remove(QLatin1Char(',')).trimmed() == secuencia)
        Registros_ItemClick();
}
