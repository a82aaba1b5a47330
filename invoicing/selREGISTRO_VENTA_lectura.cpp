// The day shown: its sheets, version, state and totals, its lines, the over/short caption; the day
// cleared for a new one; what each mode enables and focuses.
#include "selREGISTRO_VENTA.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QTreeWidget>

#include "Campos_forma.h"
#include "Configuracion_usuario.h"
#include "Entrada_linea.h"
#include "Filas_SQL.h"
#include "Grid.h"
#include "Manejo_Grid.h"
#include "Manejo_SQL.h"
#include "Manejo_Texto.h"
#include "Mensajes.h"
#include "Posicion_ventana.h"
#include "Resultado.h"
#include "Servicios.h"
#include "Valores_SQL.h"
#include "selREGISTRO_VENTA_comun.h"

using namespace selREGISTRO_VENTA_comun;

void selREGISTRO_VENTA::Muestra_propios()
{
    LeerDatos();
    // An authorised day is only consulted; while adding, a day chosen in the list is not the new one.
    if (modo() != MODO_CONSULTAR && !versionLeida_.isEmpty() && estadoLeido_ != QLatin1String("P")) {
        Mensaje_aviso(QStringLiteral("Se detectó que estas ventas ya estan autorizadas, solo puede consultarlas"));
        Consulta_Registro();
    } else if (modo() == MODO_AGREGAR) {
        Limpiar();
    }
}

namespace {

// The rows of a read sent with others, each as its columns' texts, trimmed (as Lee_filas gives them).
QList<QStringList> Filas_leidas(Resultado& rs)
{
    QList<QStringList> filas;
    for (; !rs.eof(); rs.siguiente()) {
        QStringList fila;
        for (int c = 1; c <= rs.columnas(); ++c)
            fila << rs.texto(c).trimmed();
        filas << fila;
    }
    return filas;
}

} // namespace

void selREGISTRO_VENTA::Lee_ENC()
{
    Lee_dia(nullptr);
}

void selREGISTRO_VENTA::Lee_dia(QList<QStringList>* lineas)
{
    // The day's sheets, its header and, asked for, its lines: one round trip.
    const QList<QVariant> dia = Dia();
    Resultado rsHojas, rsEncabezado, rsLineas;
    QList<Sentencia_ligada> lecturas{
        {QStringLiteral("Select HOJA_CONTROL::text From TMP_HOJA_CTRL_NUM"
                        " Where CODIGO_EMPRESA = $1 And CODIGO_SUCURSAL = $2 And FECHA_VENTA = $3 Order By HOJA_CONTROL"),
         dia, &rsHojas},
        {QStringLiteral("Select VERSION_REGISTRO::text, ESTADO_VENTA, (TOTAL_DET + SOBRA_FALTA)::text From TMP_HOJA_CTRL_ENC"
                        " Where CODIGO_EMPRESA = $1 And CODIGO_SUCURSAL = $2 And FECHA_VENTA = $3"),
         dia, &rsEncabezado}};
    if (lineas)
        lecturas << Sentencia_ligada{
            QStringLiteral("Select D.CANTIDAD_VENTA_UM::text, RTrim(D.CODIGO_PRODUCTO), RTrim(D.CODIGO_UM), D.PRECIO_VENTA::text,"
                           " D.TOTAL_LINEA::text, P.DESCRIPCION_PRODUCTO, T.DECIMAL_EN_CANTIDAD::text, T.DECIMAL_EN_PRECIO::text,"
                           " Upper(RTrim(D.CODIGO_VENDEDOR))"
                           "  From TMP_HOJA_CTRL_DET D"
                           "  Join IN_PRODUCTO P On P.CODIGO_EMPRESA = D.CODIGO_EMPRESA And P.CODIGO_PRODUCTO = D.CODIGO_PRODUCTO"
                           "  Join IN_TIPO_PRODUCTO T On T.CODIGO_EMPRESA = P.CODIGO_EMPRESA And T.CODIGO_TIPO_PROD = P.CODIGO_TIPO_PROD"
                           " Where D.CODIGO_EMPRESA = $1 And D.CODIGO_SUCURSAL = $2 And D.FECHA_VENTA = $3"
                           " Order By D.SECUENCIA"),
            dia, &rsLineas};
    // A read that fails is reported, and it and the later ones come back empty.
    Consultas_propias(lecturas);
    NUMERO->clear();
    for (const QString& hoja : Primeras(Filas_leidas(rsHojas)))
        NUMERO->addTopLevelItem(new QTreeWidgetItem(NUMERO, {hoja}));
    const QList<QStringList> filas = Filas_leidas(rsEncabezado);
    versionLeida_ = filas.isEmpty() ? QString() : filas.first().value(0).trimmed();
    estadoLeido_ = filas.isEmpty() ? QString() : filas.first().value(1).trimmed();
    // The cash-up total the lines and the over/short make (a day gone keeps what was shown).
    if (!filas.isEmpty()) {
        campos()->ponValor(QStringLiteral("CUADRE"), filas.first().value(2));
        // The amounts and totals as the amounts show themselves when left: "1,234.50".
        for (const QString& columna : MONTOS + QStringList{QStringLiteral("TOTAL_MNT"), QStringLiteral("TOTAL_DET"),
                                                           QStringLiteral("SOBRA_FALTA"), QStringLiteral("CUADRE")})
            if (auto* caja = qobject_cast<QLineEdit*>(control(columna)))
                Redondea_texto(caja, 2, false, true);
    }
    Pinta_sobra_falta();
    Estado_consultas();
    if (lineas)
        *lineas = Filas_leidas(rsLineas);
}

void selREGISTRO_VENTA::LeerDatos()
{
    QList<QStringList> lineas;
    Lee_dia(&lineas);
    DETALLE->ponFilas(0);
    for (const QStringList& l : lineas) {
        Nueva_fila(DETALLE, false);
        const int fila = DETALLE->filas();
        DETALLE->modelo()->ponDecimales(CANTIDAD, fila, l.value(6).toInt());
        DETALLE->ponTexto(CANTIDAD, fila, l.value(0));
        DETALLE->ponTexto(PRODUCTO, fila, l.value(1));
        DETALLE->ponTexto(DESCRIPCION, fila, l.value(5));
        DETALLE->ponTexto(UM, fila, l.value(2));
        DETALLE->modelo()->ponDecimales(PRECIO, fila, l.value(7).toInt());
        DETALLE->ponTexto(PRECIO, fila, l.value(3));
        DETALLE->ponTexto(SUBTOTAL, fila, l.value(4));
        Pon_codigo_celda(DETALLE, VENDEDOR, fila, l.value(8));
        DETALLE->ponTexto(GRABA, fila, QString());
    }
    Habilita_propios(modo());
}

void selREGISTRO_VENTA::Pinta_sobra_falta()
{
    // Over (zero included) in blue, short in red.
    const bool falta = Numero_valor(campos()->valor(QStringLiteral("SOBRA_FALTA"))).toDouble() < 0;
    const QColor color = falta ? QColor(Qt::red) : QColor(Qt::blue);
    if (QLabel* etiqueta = campos()->etiqueta(QStringLiteral("SOBRA_FALTA")))
        etiqueta->setText(falta ? QStringLiteral(" (-) Faltante") : QStringLiteral(" (+) Sobrante"));
    if (QWidget* caja = control(QStringLiteral("SOBRA_FALTA"))) {
        QPalette paleta = caja->palette();
        paleta.setColor(QPalette::Text, color);
        caja->setPalette(paleta);
    }
}

bool selREGISTRO_VENTA::Permite_cambio(bool elimina)
{
    // An authorised day (any state but pending, a blank one too) can only be consulted and printed.
    if (versionLeida_.isEmpty() || estadoLeido_ == QLatin1String("P"))
        return true;
    Mensaje_error(elimina ? QStringLiteral("Las ventas que desea eliminar ya estan autorizadas, IMPOSIBLE EFECTUAR LA OPERACION")
                          : QStringLiteral("Las ventas que desea modificar ya estan autorizadas, IMPOSIBLE EFECTUAR LA OPERACION"));
    return false;
}

void selREGISTRO_VENTA::Limpia_propios()
{
    versionLeida_.clear();
    estadoLeido_.clear();
    if (!NUMERO)
        return;
    NUMERO->clear();
    // A new day is today's, the server's, at the comparison currency's rate; adding, its warehouse
    // is the one last chosen at the branch (else the first).
    campos()->ponValor(FECHA, Sentencia_ligada{QStringLiteral("Select current_date::text")}.valor_unico());
    campos()->ponValor(QStringLiteral("TASA_DOLAR"), tasaOmision_);
    if (modo() == MODO_AGREGAR)
        if (auto* bodega = qobject_cast<QComboBox*>(control(BODEGA))) {
            const QString recordada =
                Lee_config(Seccion_ventana(this), QStringLiteral("Bodega_") + servicios().ID_SUCURSAL().trimmed(), QString())
                    .toString();
            int i = recordada.isEmpty() ? -1 : bodega->findText(recordada + QLatin1Char(':'), Qt::MatchStartsWith);
            bodega->setCurrentIndex(i >= 0 ? i : (bodega->count() > 0 ? 0 : -1));
        }
    entrada_->limpia();
    DETALLE->ponFilas(0);
    // The next keypad digit starts a new quantity.
    entrada_->primeraTecla = true;
    Estado_consultas();
}

void selREGISTRO_VENTA::Estado_consultas()
{
    // The movement of an authorised day (any state but pending).
    if (QAction* a = boton(QStringLiteral("Movimiento")); a && !a->property("qev_proximamente").toBool())
        a->setEnabled(!versionLeida_.isEmpty() && estadoLeido_ != QLatin1String("P"));
}

void selREGISTRO_VENTA::Habilita_propios(int modo)
{
    if (!entrada_)
        return;
    const bool edita = modo == MODO_AGREGAR || modo == MODO_MODIFICAR;
    entrada_->habilita(edita);
    Acumula->setEnabled(edita);
    // Only the quantity and the salesperson of a line are typed in the grid.
    Bloquea_grid(DETALLE, !edita, Columnas_bloqueadas(LINEAS), QString());
}

void selREGISTRO_VENTA::Enfoca(int modo)
{
    Forma_catalogo::Enfoca(modo);
    if (modo == MODO_MODIFICAR)
        entrada_->producto()->setFocus();
}
