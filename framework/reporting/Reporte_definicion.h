#pragma once
// A report file (<reports folder><name>.rpt): its page, data source, formula fields, groups and
// bands, as read from our XML format (docs/REPORTES.md). Sizes are kept in points.
#include <QColor>
#include <QLineF>
#include <QList>
#include <QMarginsF>
#include <QPageLayout>
#include <QRectF>
#include <QString>
#include <QStringList>

#include "Formula_reporte.h"

struct ElementoReporte {
    enum class Tipo { Texto, Campo, Total, Linea, Caja, Imagen, CodigoBarras, Grafica };
    Tipo tipo = Tipo::Texto;
    QRectF caja;                 // within the band
    QLineF linea;                // Linea
    QString texto;               // Texto: the words; CodigoBarras: a fixed value
    QString columna;             // Campo, Total, Imagen, CodigoBarras: a column of the query
    QString formula;             // Campo, CodigoBarras: a formula field
    QString especial;            // Campo: pagina, paginas, pagina-de-paginas, fecha-impresion, hora-impresion, titulo
    QString archivo;             // Imagen: a picture file beside the report
    QString funcion;             // Total: suma or cuenta
    QString grupo;               // Total: the group it sums (empty: the band's own scope)
    QString formato;             // dinero, cantidad, tasa, fecha, fechahora, hora, texto or a mask "###,##0.00"
    QString familia;
    double tamano = 0;           // font size in points (0: the report's)
    bool negrita = false;
    bool cursiva = false;
    bool subrayado = false;
    QColor color = Qt::black;
    Qt::Alignment alineacion = Qt::AlignLeft;
    bool ajuste = false;         // word wrap, the band grows
    double grosor = 0.5;         // lines and borders, points
    QColor borde = Qt::black;    // invalid: no border
    QColor relleno;              // invalid: no fill
    QString simbologia;          // CodigoBarras
    bool textoLegible = true;    // CodigoBarras: the value printed under the bars
    QString suprimir;            // a formula field that hides the element when true
    QString mostrar;             // a formula field that shows the element only when true
    // Grafica: barras, barras-horizontales or lineas, over the rows of its group (or of the report):
    // one point per row, `valor` at `categoria`, one series per value of `serie` (one when empty).
    QString grafica;
    QString categoria;
    QString valor;
    QString serie;
};

struct BandaReporte {
    enum class Tipo { EncabezadoReporte, EncabezadoPagina, EncabezadoGrupo, Detalle, PieGrupo, PiePagina, PieReporte };
    Tipo tipo = Tipo::Detalle;
    QString grupo;
    double alto = 0;
    QString suprimir;
    QString mostrar;
    QList<ElementoReporte> elementos;
};

struct GrupoReporte {
    QString nombre;
    QString columna;
};

struct FormulaCampo {
    enum class Tipo { Texto, Numero, Fecha, FechaHora, Logico };
    QString nombre;
    Tipo tipo = Tipo::Texto;
    ValorReporte defecto;
};

struct ParametroProcedimiento {
    QString nombre;
    QString tipo;                // SQL type the value is cast to
};

class Reporte_definicion {
public:
    QString archivo;
    QPageLayout pagina;
    QString familia = QStringLiteral("Liberation Sans");
    double tamano = 9;

    QStringList tablas;          // upper case; the tables a selection formula may name
    QString procedimiento;       // empty when none
    QList<ParametroProcedimiento> parametros;
    QString consulta;            // holds {SELECCION} and may hold {?FORMULA}

    QList<FormulaCampo> formulas;
    QList<GrupoReporte> grupos;  // outermost first
    QList<BandaReporte> bandas;

    // Reads and checks a report file. When refused, `error` is the message to show: "No se puede
    // leer el archivo <ruta>: <razón>", or "El archivo de reporte no es válido: <ruta>" and, on a
    // second line, the line and what is wrong with it.
    bool lee(const QString& ruta, QString& error);

    const FormulaCampo* formula(const QString& nombre) const;
    int indiceGrupo(const QString& nombre) const;
    const BandaReporte* banda(BandaReporte::Tipo tipo, const QString& grupo = QString()) const;
};

// Millimetres of the file to points.
constexpr double PUNTOS_POR_MM = 72.0 / 25.4;
