#include "selMOVIMIENTO.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QLabel>
#include <QPlainTextEdit>

#include "Datos_bodega.h"
#include "Grid.h"
#include "Imprime_movimiento.h"
#include "Literales_SQL.h"
#include "Manejo_Grid.h"
#include "Resultado.h"
#include "Servicios.h"
#include "Sesion.h"
#include "Valores_SQL.h"

namespace {

Forma_documento_inventario::Descripcion Descripcion_movimiento()
{
    return {.titulo = QStringLiteral("Movimientos de mercadería"),
            .tabla = QStringLiteral("IN_MOVIMIENTO_ENC"),
            .columnaNumero = QStringLiteral("NUMERO_MOVIMIENTO"),
            .columnaFecha = QStringLiteral("FECHA_MOVIMIENTO"),
            .columnaEstado = QStringLiteral("ESTADO_MOVIMIENTO"),
            .etiquetaTipo = QStringLiteral("Tipo movimiento "),
            .etiquetaProducto = QStringLiteral("Producto a incluir en movimiento :"),
            .documento = QStringLiteral("movimiento"),
            .clase = QStringLiteral("MI"),
            .columnas = {.producto = 1, .descripcion = 2, .unidad = 3, .cantidad = 4, .ubicacion = 5, .graba = 6},
            .bloqueadas = QStringLiteral("1,2,3,5,")};
}

QString Empresa()
{
    return Texto_SQL(servicios().ID_EMPRESA());
}

} // namespace

selMOVIMIENTO::selMOVIMIENTO(QWidget* padre)
    : Forma_documento_inventario(QStringLiteral("selMOVIMIENTO"), Descripcion_movimiento(), padre)
{
}

QString selMOVIMIENTO::codigoBodega() const
{
    return Codigo(BODEGA);
}

QString selMOVIMIENTO::codigoTipo() const
{
    return Codigo(tipo());
}

void selMOVIMIENTO::Controles_seleccion(QFormLayout* capa)
{
    BODEGA = new QComboBox;
    BODEGA->setObjectName(QStringLiteral("BODEGA"));
    auto* etiqueta = new QLabel(QStringLiteral("Bodega "));
    etiqueta->setObjectName(QStringLiteral("lblBODEGA"));
    capa->addRow(etiqueta, BODEGA);
    connect(BODEGA, &QComboBox::currentIndexChanged, this, [this] { BODEGA_Click(); });
}

void selMOVIMIENTO::Llena_selectores()
{
    Llena_combo(BODEGA, Sql_bodegas_sucursal(servicios().ID_EMPRESA(), servicios().ID_SUCURSAL()),
                Configuracion(QStringLiteral("Bodega"), QString()));
    Llena_ubicaciones(codigoBodega());
    Llena_combo(tipo(),
                QStringLiteral("Select CODIGO_TIPO_MOVIMIENTO\r     , DESCRIPCION_TIPO_MOVIMIENTO\r  From IN_TIPO_MOVIMIENTO\r"
                               " Where CODIGO_EMPRESA         = ")
                    + Empresa() + QStringLiteral("\r   And ESTADO_TIPO_MOVIMIENTO = 'A'"),
                Configuracion(QStringLiteral("Tipo"), QString()));
}

void selMOVIMIENTO::Guarda_selectores()
{
    Guarda_configuracion(QStringLiteral("Bodega"), codigoBodega());
    Guarda_configuracion(QStringLiteral("Tipo"), codigoTipo());
}

void selMOVIMIENTO::BODEGA_Click()
{
    Llena_ubicaciones(codigoBodega());
    if (BODEGA->isVisible())
        ActualizaLista();
}

QList<QPair<QString, QString>> selMOVIMIENTO::Llaves_seleccion() const
{
    return {{QStringLiteral("CODIGO_EMPRESA"), servicios().ID_EMPRESA()},
            {QStringLiteral("CODIGO_BODEGA"), codigoBodega()},
            {QStringLiteral("CODIGO_TIPO_MOVIMIENTO"), codigoTipo()}};
}

QString selMOVIMIENTO::Llave_documento() const
{
    return QStringLiteral(" Where CODIGO_EMPRESA         = ") + Empresa()
        + QStringLiteral("\r   And CODIGO_BODEGA          = ") + Texto_SQL(codigoBodega())
        + QStringLiteral("\r   And CODIGO_TIPO_MOVIMIENTO = ") + Texto_SQL(codigoTipo());
}

// The counter's rule: past the highest number already used, whatever the counter says.
QString selMOVIMIENTO::Vista_numero()
{
    return Consulta_valor(QStringLiteral("SELECT in_siguiente_es(") + Empresa() + QStringLiteral(", ")
                              + Texto_SQL(codigoBodega()) + QStringLiteral(", ") + Texto_SQL(codigoTipo()) + QLatin1Char(')'),
                          true);
}

bool selMOVIMIENTO::CORR_Doc()
{
    Resultado rs;
    Agrega_SQL(QStringLiteral("SELECT numero FROM in_correlativo_es(") + Empresa() + QStringLiteral(", ")
               + Texto_SQL(codigoBodega()) + QStringLiteral(", ") + Texto_SQL(codigoTipo()) + QStringLiteral(", 'S')"));
    if (Lee_consulta(rs) != Lectura::Filas)
        return false;
    ponNumero(rs.texto(1));
    return true;
}

ParametrosABC selMOVIMIENTO::Parametros_encabezado()
{
    const bool contable = Literal_contabilidad() != QLatin1String("Null");
    return {{QStringLiteral("CODIGO_EMPRESA"), Texto_valor(servicios().ID_EMPRESA())},
            {QStringLiteral("CODIGO_BODEGA"), Texto_valor(codigoBodega())},
            {QStringLiteral("CODIGO_TIPO_MOVIMIENTO"), Texto_valor(codigoTipo())},
            {QStringLiteral("NUMERO_MOVIMIENTO"), Numero_valor(numeroDocumento())},
            {QStringLiteral("FECHA_MOVIMIENTO"), fecha()->date()},
            {QStringLiteral("FECHA_CONTABILIDAD"), contable ? QVariant(contabilidad()->date()) : QVariant()},
            {QStringLiteral("OBSERVACION"), Texto_valor(observacion()->toPlainText(), Apostrofes::Reemplaza)}};
}

bool selMOVIMIENTO::Elimina_DET()
{
    if (modo() != MODO_ELIMINAR)
        return true;
    Agrega_SQL(QStringLiteral("Delete From IN_MOVIMIENTO_DET"));
    return Ejecuta_SQL(Llave_documento() + QStringLiteral("\r   And NUMERO_MOVIMIENTO      = ") + Numero_SQL(numeroDocumento()));
}

bool selMOVIMIENTO::Graba_linea(int fila)
{
    Grid* g = grid();
    Agrega_SQL(QStringLiteral("CALL abc_in_movimiento_det(") + Empresa() + QStringLiteral(", ") + Texto_SQL(codigoBodega())
               + QStringLiteral(", ") + Texto_SQL(codigoTipo()) + QStringLiteral(", ") + Numero_SQL(numeroDocumento())
               + QStringLiteral(", ") + Texto_SQL(Codigo_celda(g, 5, fila)) + QStringLiteral(", ")
               + Texto_SQL(Codigo_celda(g, 1, fila)) + QStringLiteral(", ") + Texto_SQL(Codigo_celda(g, 3, fila))
               + QStringLiteral(", ") + Numero_SQL(Linea_Grid::Numero(g->texto(4, fila))) + QStringLiteral(")"));
    return Ejecuta_SQL();
}

bool selMOVIMIENTO::Borra_linea(int fila)
{
    Grid* g = grid();
    Agrega_SQL(QStringLiteral("Delete From IN_MOVIMIENTO_DET"));
    Agrega_SQL(Llave_documento());
    Agrega_SQL(QStringLiteral("   And NUMERO_MOVIMIENTO      = ") + Numero_SQL(numeroDocumento()));
    Agrega_SQL(QStringLiteral("   And CODIGO_UBICA           = ") + Texto_SQL(Codigo_celda(g, 5, fila)));
    Agrega_SQL(QStringLiteral("   And CODIGO_PRODUCTO        = ") + Texto_SQL(Codigo_celda(g, 1, fila)));
    return Ejecuta_SQL(QStringLiteral("   And CODIGO_UM              = ") + Texto_SQL(Codigo_celda(g, 3, fila)));
}

void selMOVIMIENTO::Define_Grid()
{
    Agrega_SQL(QStringLiteral("Select TIPO_MOVIMIENTO from IN_TIPO_MOVIMIENTO"));
    const QString sentido = Consulta_valor(QStringLiteral(" Where CODIGO_EMPRESA         = ") + Empresa()
                                               + QStringLiteral("\r   And CODIGO_TIPO_MOVIMIENTO = ") + Texto_SQL(codigoTipo()),
                                           true)
                                .trimmed();
    const QString cantidad = sentido == QLatin1String("E") ? QStringLiteral("Entrada") : QStringLiteral("Salida");
    Limpia_columnas_grid();
    Define_columna_grid(QStringLiteral("Producto"), QStringLiteral("8.25"), false, QStringLiteral("T"), false,
                        QStringLiteral("30"), QStringLiteral("0"), false, true, QString(), QString(), false, false, QColor(), false);
    Define_columna_grid(QStringLiteral("Descripción"), QStringLiteral("22.25"), false, QStringLiteral("T"), false,
                        QStringLiteral("80"), QStringLiteral("0"), false, true, QString(), QString(), false, false, QColor(), false);
    Define_columna_grid(QStringLiteral("UM"), QStringLiteral("3"), false, QStringLiteral("T"), false, QStringLiteral("5"),
                        QStringLiteral("0"), false, true, QString(), QString(), false, false, QColor(), false);
    Define_columna_grid(cantidad, QStringLiteral("6.875"), false, QStringLiteral("N"), false, QStringLiteral("10"),
                        QStringLiteral("5"), false, false, QString(), QString(), false, false, QColor(), false);
    Define_columna_grid(QStringLiteral("Ubicación"), QStringLiteral("8"), false, QStringLiteral("T"), false,
                        QStringLiteral("10"), QStringLiteral("0"), false, true, QString(), QString(), false, false, QColor(), false);
    Define_columna_grid(QStringLiteral("GRABA"), QStringLiteral("1"), false, QStringLiteral("T"), false, QStringLiteral("1"),
                        QStringLiteral("0"), true, true, QString(), QString(), false, false, QColor(), false);
    Configura_grid(grid(), objectName(), false, false, true, false, false, false, true, 0);
    Vacia_lineas();
    Bloquea_lineas();
}

void selMOVIMIENTO::LeerDatos()
{
    Grid* g = grid();
    Vacia_lineas();
    if (numeroMostrado().isEmpty())
        return;
    Resultado rs;
    Agrega_SQL(QStringLiteral("Select M.CODIGO_PRODUCTO, M.CODIGO_UM, M.ENTRADA_UM + M.SALIDA_UM, M.CODIGO_UBICA,"));
    Agrega_SQL(QStringLiteral("       P.DESCRIPCION_PRODUCTO, T.DECIMAL_EN_CANTIDAD"));
    Agrega_SQL(QStringLiteral("  From IN_MOVIMIENTO_DET M, IN_PRODUCTO P, IN_TIPO_PRODUCTO T"));
    Agrega_SQL(QStringLiteral(" Where M.CODIGO_EMPRESA         = ") + Empresa());
    Agrega_SQL(QStringLiteral("   And M.CODIGO_BODEGA          = ") + Texto_SQL(codigoBodega()));
    Agrega_SQL(QStringLiteral("   And M.CODIGO_TIPO_MOVIMIENTO = ") + Texto_SQL(codigoTipo()));
    Agrega_SQL(QStringLiteral("   And M.NUMERO_MOVIMIENTO      = ") + Numero_SQL(numeroMostrado()));
    Agrega_SQL(QStringLiteral("   And P.CODIGO_EMPRESA         = M.CODIGO_EMPRESA"));
    Agrega_SQL(QStringLiteral("   And P.CODIGO_PRODUCTO        = M.CODIGO_PRODUCTO"));
    Agrega_SQL(QStringLiteral("   And P.CODIGO_EMPRESA         = T.CODIGO_EMPRESA"));
    Agrega_SQL(QStringLiteral("   And P.CODIGO_TIPO_PROD       = T.CODIGO_TIPO_PROD"));
    // In the line key's order: without it PostgreSQL may give a line changed by the save last.
    if (Lee_consulta(rs, QStringLiteral(" Order By M.CODIGO_UBICA, M.CODIGO_PRODUCTO, M.CODIGO_UM")) != Lectura::Filas)
        return;
    for (; !rs.eof(); rs.siguiente()) {
        Nueva_fila(g, false);
        const int fila = g->filas();
        g->ponTexto(1, fila, rs.texto(1).trimmed());
        g->ponTexto(2, fila, rs.texto(5));
        g->ponTexto(3, fila, rs.texto(2).trimmed());
        g->modelo()->ponDecimales(4, fila, rs.texto(6).toInt());
        g->ponTexto(4, fila, rs.texto(3));
        g->ponTexto(5, fila, rs.texto(4).trimmed());
        g->ponTexto(6, fila, QString());
    }
    Bloquea_lineas();
}

bool selMOVIMIENTO::Autoriza_documento(const QString& numero)
{
    return Ejecuta_SQL(QStringLiteral("CALL in_autoriza_movimiento(") + Empresa() + QStringLiteral(", ")
                       + Texto_SQL(codigoBodega()) + QStringLiteral(", ") + Texto_SQL(codigoTipo()) + QStringLiteral(", ")
                       + Numero_SQL(numero) + QStringLiteral(")"));
}

void selMOVIMIENTO::Imprime_documento(const QString& destino)
{
    Imprime_movimiento(codigoBodega(), codigoTipo(), numeroDocumento(), destino);
}

QStringList selMOVIMIENTO::Llaves_intercambio() const
{
    return {codigoBodega(), codigoTipo(), numeroDocumento()};
}
