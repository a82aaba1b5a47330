#include "selPRECIO.h"

#include <QGroupBox>
#include <QLabel>
#include <QHeaderView>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "Interaccion.h"
#include "Manejo_Reportes.h"
#include "ListaRegistros.h"
#include "Literales_SQL.h"
#include "Manejo_Listas.h"
#include "Manejo_SQL.h"
#include "Mensajes.h"
#include "Pila_valores.h"
#include "parNIVEL_PRECIO.h"
#include "Manejo_Grid.h"
#include "Resultado.h"
#include "Sesion.h"

namespace {
using Campo = Forma_catalogo::Campo;

const QString INF_GENERAL = QStringLiteral("Inf. General");

Forma_catalogo::Descripcion Descripcion_PRECIO()
{
    Forma_catalogo::Descripcion d;
    d.titulo = QStringLiteral("Listas de precio");
    d.tabla = QStringLiteral("GN_LISTA_PRECIO_ENC");
    d.entidad = QStringLiteral("LISTA");
    d.anchoMarco = 9000;
    d.pestanas = QStringLiteral("PRECIO");
    d.reporte = QStringLiteral("IN_Lista_Precio");   // its own listing below
    d.tituloReporte = QStringLiteral("Listado de precios");
    d.campos = {
        {.columna = "CODIGO_LISTA", .etiqueta = "Código :", .largo = 5, .requerido = true, .mayusculas = true,
         .titulo = "Código", .ancho = 705, .expresion = "RTrim(CODIGO_LISTA)", .edicion = Edicion::Llave,
         .pestana = INF_GENERAL},
        {.columna = "DESCRIPCION_LISTA", .etiqueta = "Descripción :", .largo = 80, .requerido = true,
         .titulo = "Descripción", .ancho = 3360, .pestana = INF_GENERAL},
        {.columna = "FECHA_INI", .etiqueta = "Fecha inicia vigencia :", .tipo = Campo::Fecha, .requerido = true,
         .titulo = "Fecha vigencia", .ancho = 1300, .edicion = Edicion::Llave, .pestana = INF_GENERAL},
        {.columna = "IVA_EN_PRECIO", .etiqueta = "Manejo de IVA en precios :", .tipo = Campo::Combo,
         .elementos = {"S: El precio SI incluye IVA", "N: El precio NO incluye IVA"}, .requerido = true,
         .titulo = "IVA en precio", .ancho = 1200,
         .expresion = "Case IVA_EN_PRECIO When 'N' Then 'N: No incluye' Else 'S: Si incluye' End",
         .pestana = INF_GENERAL, .inicial = "S"},
        {.columna = "VALOR_O_MARGEN", .etiqueta = "Precios en función de :", .tipo = Campo::Combo,
         .elementos = {"V: Valores monetarios", "M: Márgenes de utilidad"}, .requerido = true,
         .titulo = "En función de", .ancho = 1200,
         .expresion = "Case VALOR_O_MARGEN When 'V' Then 'V: Valor' Else 'M: Margen' End", .edicion = Edicion::Llave,
         .pestana = INF_GENERAL, .inicial = "V"},
    };
    return d;
}
} // namespace

selPRECIO::selPRECIO(QWidget* padre) : Forma_catalogo(QStringLiteral("selPRECIO"), Descripcion_PRECIO(), padre) {}

void selPRECIO::Controles_propios(QGridLayout*)
{
    QTabWidget* pestanas = Forma_catalogo::pestanas();
    QWidget* general = pestanas->widget(0);
    auto* marco = new QGroupBox(QStringLiteral("          Sucursales que utilizan los precios"));
    marco->setObjectName(QStringLiteral("frmSUC"));
    SUCURSAL = new QTreeWidget(marco);
    SUCURSAL->setObjectName(QStringLiteral("SUCURSAL"));
    SUCURSAL->setRootIsDecorated(false);
    SUCURSAL->setHeaderLabels({QStringLiteral("Código"), QStringLiteral("Nombre")});
    (new QVBoxLayout(marco))->addWidget(SUCURSAL);
    // The pattern the date is typed in, beside its picker.
    if (QWidget* fecha = control(QStringLiteral("FECHA_INI")); fecha && fecha->parentWidget()) {
        auto* mascara = new QLabel(QLatin1Char('(') + Formato_fecha_usuario().toUpper() + QLatin1Char(')'), fecha->parentWidget());
        mascara->setObjectName(QStringLiteral("MASK"));
        if (auto* capa = qobject_cast<QGridLayout*>(fecha->parentWidget()->layout())) {
            const int i = capa->indexOf(fecha);
            int fila = 0, columna = 0, filas = 0, columnas = 0;
            if (i >= 0) {
                capa->getItemPosition(i, &fila, &columna, &filas, &columnas);
                capa->addWidget(mascara, fila, columna + columnas);
            }
        }
    }
    if (auto* capa = qobject_cast<QGridLayout*>(general ? general->layout() : nullptr))
        capa->addWidget(marco, capa->rowCount(), 0, 1, qMax(capa->columnCount(), 1));
    else if (general && general->layout())
        general->layout()->addWidget(marco);
    Llena_sucursales();
}

// One item per active branch of the company, none ticked.
void selPRECIO::Llena_sucursales()
{
    SUCURSAL->clear();
    Agrega_SQL(QStringLiteral("Select CODIGO_SUCURSAL, NOMBRE_SUCURSAL From GN_SUCURSAL Where CODIGO_EMPRESA = ")
               + Texto_SQL(servicios().ID_EMPRESA()) + QStringLiteral(" And ESTADO_SUCURSAL = 'A' Order By CODIGO_SUCURSAL"));
    Resultado rs;
    if (Lee_consulta(rs) != Lectura::Filas)
        return;
    for (; !rs.eof(); rs.siguiente()) {
        auto* item = new QTreeWidgetItem(SUCURSAL, {rs.texto(1).trimmed(), rs.texto(2)});
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(0, Qt::Unchecked);
    }
}

void selPRECIO::Refresca_propios()
{
    Llena_sucursales();
}

void selPRECIO::Habilita_propios(int modo)
{
    SUCURSAL->parentWidget()->setEnabled(modo == MODO_AGREGAR || modo == MODO_MODIFICAR);
}

void selPRECIO::Limpia_propios()
{
    for (int i = 0; i < SUCURSAL->topLevelItemCount(); ++i)
        SUCURSAL->topLevelItem(i)->setCheckState(0, Qt::Unchecked);
}

void selPRECIO::Muestra_propios()
{
    Lee_sucursales();
}

void selPRECIO::Lee_sucursales()
{
    QStringList marcadas;
    Agrega_SQL(QStringLiteral("Select CODIGO_SUCURSAL From GN_LISTA_PRECIO_SUCURSAL Where CODIGO_EMPRESA = ")
               + Texto_SQL(servicios().ID_EMPRESA()) + QStringLiteral(" And CODIGO_LISTA = ")
               + Texto_SQL(texto(QStringLiteral("CODIGO_LISTA")).trimmed()));
    Resultado rs;
    if (Lee_consulta(rs) == Lectura::Filas)
        for (; !rs.eof(); rs.siguiente())
            marcadas << rs.texto(1).trimmed();
    for (int i = 0; i < SUCURSAL->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = SUCURSAL->topLevelItem(i);
        item->setCheckState(0, marcadas.contains(item->text(0)) ? Qt::Checked : Qt::Unchecked);
    }
}

ListaPrecio selPRECIO::Datos() const
{
    ListaPrecio l;
    l.empresa = servicios().ID_EMPRESA();
    l.codigo = texto(QStringLiteral("CODIGO_LISTA")).trimmed();
    l.descripcion = texto(QStringLiteral("DESCRIPCION_LISTA"));
    l.fechaIni = texto(QStringLiteral("FECHA_INI"));
    l.ivaEnPrecio = campos()->valor(QStringLiteral("IVA_EN_PRECIO"));
    l.valorOMargen = campos()->valor(QStringLiteral("VALOR_O_MARGEN"));
    l.estado = campos()->valor(QStringLiteral("ESTADO_LISTA"));
    for (int i = 0; i < SUCURSAL->topLevelItemCount(); ++i)
        if (SUCURSAL->topLevelItem(i)->checkState(0) == Qt::Checked)
            l.sucursales << SUCURSAL->topLevelItem(i)->text(0);
    return l;
}

// The header with its branch rows in one transaction; the prices stay as they are (all go in Eliminar).
bool selPRECIO::Guarda()
{
    const ListaPrecio datos = Datos();
    if (!Guarda_lista_precio(datos, nullptr))
        return false;
    if (modo() == MODO_AGREGAR)
        // Once the template has refilled the list: the new list on display, in Modificar.
        QMetaObject::invokeMethod(
            this,
            [this, codigo = datos.codigo] {
                Selecciona_item(lista(), codigo, 0, true, QString());
                Registros_ItemClick();
                Opciones_click(QStringLiteral("Modificar"));
            },
            Qt::QueuedConnection);
    return true;
}

bool selPRECIO::Permite_abrir()
{
    if (!Forma_catalogo::Permite_abrir())
        return false;
    monedaBase_ = Consulta_valor(QStringLiteral("Select MONEDA_BASE From GN_PARAMETRO Where CODIGO_EMPRESA = ")
                                     + Texto_SQL(servicios().ID_EMPRESA()),
                                 true)
                      .trimmed();
    if (monedaBase_.isEmpty()) {
        Mensaje_error(QStringLiteral("Para definir precios debe haber definido la moneda base del sistema y no lo ha "
                                     "realizado, DEFINALA EN GENERALES --> PARAMETROS"));
        return false;
    }
    return true;
}

void selPRECIO::Listado()
{
    if (lista()->cuenta() == 0) {
        Mensaje_aviso(QStringLiteral("No existen registros para imprimir"));
        return;
    }
    lista()->setFocus();
    const QString empresa = servicios().ID_EMPRESA();
    const QString codigo = texto(QStringLiteral("CODIGO_LISTA")).trimmed();
    if (!Existe_registro(QStringLiteral("Select 1 from GN_LISTA_PRECIO_DET Where CODIGO_EMPRESA = ") + Texto_SQL(empresa)
                         + QStringLiteral(" And CODIGO_LISTA = ") + Texto_SQL(codigo))) {
        Mensaje_aviso(QStringLiteral("Se detectó que no hay valores ingresados para la lista de precio seleccionada"));
        return;
    }
    if (Mensaje_confirmacion(QStringLiteral("Desea incluir imágenes?")) == RESPUESTA_SI) {
        Apila_valor(codigo);
        parNIVEL_PRECIO dialogo(this);
        interaccion().ejecutaModal(dialogo);
        return;
    }
    Imprime_reporte(QStringLiteral("IN_Lista_Precio"),
                    QStringLiteral("{GN_EMPRESA.CODIGO_EMPRESA} = ") + Texto_SQL(empresa)
                        + QStringLiteral(" And {GN_LISTA_PRECIO_ENC.CODIGO_LISTA} = ") + Texto_SQL(codigo),
                    QStringLiteral("Listado de precios"), QStringLiteral("P"), QString(), QStringLiteral("V"));
}
