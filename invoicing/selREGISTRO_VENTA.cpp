// The form: its description (captions, table, fields, buttons), the lines' grid, what it reads once
// set up and keeps when it closes, the list and the key. Its jobs live in files named for them:
// the design (selREGISTRO_VENTA_diseno), the day shown (_lectura), the save (_guardar), the lines
// (_lineas), the control sheets (_hojas), the authorisation and the printing (_autoriza).
#include "selREGISTRO_VENTA.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QLabel>

#include "Campos_forma.h"
#include "Configuracion_usuario.h"
#include "Entrada_linea.h"
#include "Filas_SQL.h"
#include "Grid.h"
#include "Lineas_documento.h"
#include "ListaRegistros.h"
#include "Manejo_Grid.h"
#include "Posicion_ventana.h"
#include "Resultado.h"
#include "Servicios.h"
#include "Sesion.h"
#include "selREGISTRO_VENTA_comun.h"

using namespace selREGISTRO_VENTA_comun;

namespace {
using Campo = Forma_catalogo::Campo;

// The list shows the sale date as the date boxes do, so a saved day is found again by its text.
QString Fecha_lista()
{
    QString patron = Formato_fecha(sesion().patronFecha);
    patron.replace(QStringLiteral("dd"), QStringLiteral("DD")).replace(QStringLiteral("yyyy"), QStringLiteral("YYYY"));
    return QStringLiteral("to_char(TMP_HOJA_CTRL_ENC.FECHA_VENTA, '") + patron + QStringLiteral("')");
}

// An amount of the cash breakdown, with its help icon.
Campo Monto(const char* columna, const char* etiqueta, const char* ayuda)
{
    return {.columna = QString::fromLatin1(columna), .etiqueta = QString::fromUtf8(etiqueta), .tipo = Campo::Numero,
            .largo = 15, .decimales = 2, .grupo = QStringLiteral("DESGLOSE"), .tituloGrupo = QStringLiteral("Desglose de valores"),
            .ayuda = QString::fromUtf8(ayuda), .miles = true};
}

// A total the database computes: shown, never typed nor sent.
Campo Total(const char* columna, const char* etiqueta, bool seLee = true)
{
    return {.columna = QString::fromLatin1(columna), .etiqueta = QString::fromUtf8(etiqueta), .tipo = Campo::Numero,
            .largo = 15, .decimales = 2, .soloLectura = true, .seGuarda = false, .seLee = seLee, .edicion = Edicion::Nunca,
            .grupo = QStringLiteral("DESGLOSE")};
}

Forma_catalogo::Descripcion Descripcion_registro()
{
    Forma_catalogo::Descripcion d;
    d.titulo = QStringLiteral("Registro de ventas");
    d.tabla = QStringLiteral("TMP_HOJA_CTRL_ENC");
    d.proporcion = true;
    // The database checks the operation and authorisation rights of every change.
    d.acceso = Acceso::Libre;
    d.orden = QStringLiteral("TMP_HOJA_CTRL_ENC.FECHA_VENTA");
    d.botones = {{QStringLiteral("Autori&zar"), QStringLiteral("Autorizar"), QStringLiteral("CUSTOM1")},
                 {QStringLiteral("Imp &Doc."), QStringLiteral("Listado")}};
    d.campos = {
        {.columna = FECHA, .etiqueta = "Fecha de venta :", .tipo = Campo::Fecha, .requerido = true, .titulo = "Fecha",
         .ancho = 1070, .expresion = Fecha_lista(), .edicion = Edicion::Llave},
        // The branch's active warehouses (filled at set-up).
        {.columna = BODEGA, .etiqueta = "Bodega de venta :", .tipo = Campo::Combo, .requerido = true, .titulo = "Bodega",
         .ancho = 735, .edicion = Edicion::Llave},
        // The comparison currency's rate when the day was added, kept by the day.
        {.columna = "TASA_DOLAR", .etiqueta = "Tasa a ( ) :", .tipo = Campo::Numero, .largo = 6, .decimales = 7,
         .edicion = Edicion::Nunca},
        {.columna = "OBS_DIA", .etiqueta = "Observaciones :", .largo = 255, .titulo = "Observaciones", .ancho = 4230},
        // The day's state: shown, never typed nor sent (the database keeps it).
        {.columna = "ESTADO_VENTA", .etiqueta = "Estado :", .tipo = Campo::Combo, .elementos = {"P: Pendiente", "A: Autorizado"},
         .soloLectura = true, .seGuarda = false, .titulo = "Estado", .ancho = 1180,
         .expresion = "Case TMP_HOJA_CTRL_ENC.ESTADO_VENTA When 'P' Then 'P: Pendiente' Else 'A: Autorizado' End",
         .edicion = Edicion::Nunca, .inicial = "P"},
        Monto("MNT_EFECTIVO", " (+) Efectivo    ", "Ingrese el efectivo con el cual cerro el día de venta"),
        Monto("MNT_CHEQUE", " (+) Cheques    ", "Ingrese la cantidad en cheques con el cual cerro el día de venta"),
        Monto("MNT_TC", " (+) T.Crédito    ", "Ingrese la cantidad en vouchers de TC con el cual cerro el día de venta"),
        Monto("MNT_GASTO", " (+) Gastos    ", "Ingrese el efectivo gastado para el día de venta"),
        Monto("MNT_ANTICIPO", " (+) Anticipos    ", "Ingrese la cantidad para anticipos en el día de venta"),
        Monto("MNT_OTRO", " (+) Otros    ", "Ingrese la cantidad gastada por otro concepto para el día de venta"),
        Total("TOTAL_MNT", " (=) Total Caja"),
        Total("TOTAL_DET", "TOTAL VENTA"),
        Total("SOBRA_FALTA", " (+) Sobrante"),
        Total("CUADRE", "* * TOTAL CALCULADO * *", false),
    };
    return d;
}
} // namespace

selREGISTRO_VENTA::selREGISTRO_VENTA(QWidget* padre)
    : Forma_catalogo(QStringLiteral("selREGISTRO_VENTA"), Descripcion_registro(), padre)
{
}

Condicion selREGISTRO_VENTA::Cond_seleccion()
{
    // The branch's days of the ticked states (a blank state always).
    Condicion_documentos c{.columnaEstado = QStringLiteral("ESTADO_VENTA"),
                           .llaves = {{QStringLiteral("CODIGO_EMPRESA"), servicios().ID_EMPRESA()},
                                      {QStringLiteral("CODIGO_SUCURSAL"), servicios().ID_SUCURSAL()}},
                           .pendientes = !Pendiente || Pendiente->isChecked(),
                           .autorizados = !Autorizado || Autorizado->isChecked()};
    return c.condicion();
}

void selREGISTRO_VENTA::Define_Grid()
{
    Limpia_columnas_grid();
    for (const Columna_registro& c : LINEAS)
        Define_columna_grid(c.titulo, c.ancho, false, c.tipo, false, c.largo, c.decimales, c.oculta, c.bloqueada, QString(),
                            QString(), false, false, QColor(), false);
    Configura_grid(DETALLE, objectName(), false, false, true, false, false, false, true, 0);
    DETALLE->ponFilas(0);
    // Every salesperson of the company, active or not, for every line.
    Limpia_lista_combo();
    const QList<QStringList> vendedores = Lee_filas(Sentencia_ligada{
        QStringLiteral("Select Upper(RTrim(CODIGO_VENDEDOR)), NOMBRE_VENDEDOR From GN_VENDEDOR Where CODIGO_EMPRESA = $1"),
        {servicios().ID_EMPRESA()}});
    if (vendedores.isEmpty())
        return;
    for (const QStringList& v : vendedores)
        Agrega_lista_combo(v.value(0), v.value(1));
    Asigna_lista_combo(DETALLE, VENDEDOR, true, 0, false);
}

void selREGISTRO_VENTA::Define_propios()
{
    // The boxes as the user left them, before the list's condition reads them.
    const QString seccion = Seccion_ventana(this);
    Pendiente->setChecked(Lee_config(seccion, QStringLiteral("Pnd"), QStringLiteral("1")).toString() == QLatin1String("1"));
    Autorizado->setChecked(Lee_config(seccion, QStringLiteral("Aut"), QStringLiteral("0")).toString() == QLatin1String("1"));
    Acumula->setChecked(Lee_config(seccion, QStringLiteral("Acum"), QStringLiteral("0")).toString() == QLatin1String("1"));
    Forma_catalogo::Define_propios();
    // The branch's active warehouses.
    if (auto* bodega = qobject_cast<QComboBox*>(control(BODEGA))) {
        bodega->clear();
        bodega->addItems(Primeras(Lee_filas(Sentencia_ligada{
            QStringLiteral("Select RTrim(BS.CODIGO_BODEGA) || ': ' || BO.DESCRIPCION_BODEGA"
                           "  From IN_BODEGA_SUCURSAL BS"
                           "  Join IN_BODEGA BO On BO.CODIGO_EMPRESA = BS.CODIGO_EMPRESA And BO.CODIGO_BODEGA = BS.CODIGO_BODEGA"
                           " Where BS.CODIGO_EMPRESA = $1 And BS.CODIGO_SUCURSAL = $2 And BO.ESTADO_BODEGA = 'A'"
                           " Order By BS.CODIGO_BODEGA"),
            {servicios().ID_EMPRESA(), servicios().ID_SUCURSAL()}})));
        bodega->setCurrentIndex(-1);
    }
    // The comparison currency: its symbol in the rate's caption, its rate for a new day. Without
    // one the caption shows empty parentheses and nothing can be saved.
    const QList<QStringList> moneda = Lee_filas(Sentencia_ligada{QStringLiteral("Select RTrim(M.SIMBOLO), M.TASA_EQUIVALENTE_A_BASE::text"
                                                                                "  From GN_PARAMETRO P"
                                                                                "  Join GN_MONEDA M On M.CODIGO_EMPRESA = P.CODIGO_EMPRESA"
                                                                                "   And M.CODIGO_MONEDA = P.MONEDA_DOLAR"
                                                                                " Where P.CODIGO_EMPRESA = $1"),
                                                                 {servicios().ID_EMPRESA()}});
    tasaOmision_ = moneda.isEmpty() ? QString() : moneda.first().value(1);
    if (QLabel* tasa = campos()->etiqueta(QStringLiteral("TASA_DOLAR")))
        tasa->setText(QStringLiteral("Tasa a (") + (moneda.isEmpty() ? QString() : moneda.first().value(0).trimmed())
                      + QStringLiteral(") :"));
    Define_Grid();
    entrada_->vendedorOmision =
        Sentencia_ligada{QStringLiteral("Select RTrim(VENDEDOR_REGISTRO) From TMP_PARAMETRO Where CODIGO_EMPRESA = $1"),
                         {servicios().ID_EMPRESA()}}.valor_unico()
            .trimmed();
    entrada_->vendedor()->setText(entrada_->vendedorOmision);
}

void selREGISTRO_VENTA::Descarga_propia()
{
    Forma_catalogo::Descarga_propia();
    // No question: lines not yet accepted are lost (sheets taken stay).
    if (DETALLE->columnas() > 0)
        Graba_anchos(DETALLE, objectName(), true);
    const QString seccion = Seccion_ventana(this);
    Graba_config(seccion, QStringLiteral("Bodega_") + servicios().ID_SUCURSAL().trimmed(), campos()->valor(BODEGA));
    for (const auto& [clave, casilla] : {qMakePair(QStringLiteral("Pnd"), Pendiente), qMakePair(QStringLiteral("Aut"), Autorizado),
                                         qMakePair(QStringLiteral("Acum"), Acumula)})
        Graba_config(seccion, clave, casilla->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
}

void selREGISTRO_VENTA::ActualizaLista()
{
    Rellena_lista();
    if (lista()->cuenta() == 0 || !Pendiente->isChecked())
        Consulta_Registro();
}

void selREGISTRO_VENTA::Llave_propia(QList<QPair<QString, QVariant>>& llave)
{
    // The listed date is text in the user's pattern: bound as a date; the day is the branch's.
    for (auto& [columna, valor] : llave)
        if (columna == FECHA)
            valor = QDate::fromString(valor.toString(), Formato_fecha_usuario());
    llave << qMakePair(QStringLiteral("CODIGO_SUCURSAL"), QVariant(servicios().ID_SUCURSAL()));
}

QList<QVariant> selREGISTRO_VENTA::Dia() const
{
    return {servicios().ID_EMPRESA(), servicios().ID_SUCURSAL(), campos()->dato(campos()->campos().first())};
}
