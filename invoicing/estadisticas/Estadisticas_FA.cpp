#include "Estadisticas_FA.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include "Caja_codigo.h"
#include "Caja_fecha.h"
#include "Configuracion_usuario.h"
#include "Manejo_combo.h"
#include "Literales_SQL.h"
#include "Manejo_Reportes.h"
#include "Servicios.h"
#include "Sesion.h"
#include "frmMenu.h"

namespace {

// "DateTime(2024,3,1,00,00,00)", or the day's last second.
QString Momento(const QDate& fecha, bool fin)
{
    return QStringLiteral("DateTime(%1,%2,%3,%4)")
        .arg(fecha.year())
        .arg(fecha.month())
        .arg(fecha.day())
        .arg(fin ? QStringLiteral("23,59,59") : QStringLiteral("00,00,00"));
}

void Imprime_formulas(const QStringList& formulas, const QString& reporte, const QString& seleccion, const QString& titulo)
{
    Dimensiona_parametros(static_cast<int>(formulas.size()));
    for (int i = 0; i < formulas.size(); ++i)
        sesion().parametrosReporte[i] = formulas.at(i);
    Imprime_reporte(reporte, seleccion, titulo, QStringLiteral("P"), QString(), QStringLiteral("V"));
}

} // namespace

void Registra_estadisticas(frmMenu& menu)
{
    menu.Registra_fabrica(QStringLiteral("pcrDESCUADRES"), [] { return new pcrDESCUADRES; });
    menu.Registra_fabrica(QStringLiteral("pcrMARGEN_UTILIDAD"), [] { return new pcrMARGEN_UTILIDAD; });
    menu.Registra_fabrica(QStringLiteral("pcrCOMISION"), [] { return new pcrCOMISION; });
}

pcrDESCUADRES::pcrDESCUADRES(QWidget* padre)
    : Forma_reporte(QStringLiteral("pcrDESCUADRES"),
                    {.titulo = QStringLiteral("Descuadres en registro de ventas"),
                     .fechas = {{.nombre = QStringLiteral("FEC_INI"), .etiqueta = QStringLiteral("Fecha inicial :"),
                                 .inicioMes = true},
                                {.nombre = QStringLiteral("FEC_FIN"), .etiqueta = QStringLiteral("Fecha final :"),
                                 .lado = true}}},
                    padre)
{
}

QStringList pcrDESCUADRES::Formulas() const
{
    return {QStringLiteral("_fechai=") + Momento(fecha(QStringLiteral("FEC_INI"))->date(), false),
            QStringLiteral("_fechaf=") + Momento(fecha(QStringLiteral("FEC_FIN"))->date(), true)};
}

QString pcrDESCUADRES::Seleccion() const
{
    return QStringLiteral("{GN_EMPRESA.CODIGO_EMPRESA} = ") + Texto_SQL(servicios().ID_EMPRESA());
}

void pcrDESCUADRES::Imprime_miembro()
{
    Imprime_formulas(Formulas(), QStringLiteral("FA_Descuadre_Venta"), Seleccion(), QStringLiteral("Descuadres en ventas"));
}

pcrMARGEN_UTILIDAD::pcrMARGEN_UTILIDAD(QWidget* padre)
    : Forma_reporte(QStringLiteral("pcrMARGEN_UTILIDAD"),
                    {.titulo = QStringLiteral("Márgenes de utilidad"),
                     .pares = {Par::Sucursales, Par::Familias},
                     .fechas = {{.nombre = QStringLiteral("FECHAI"), .etiqueta = QStringLiteral("Fecha inicial :"),
                                 .inicioMes = true},
                                {.nombre = QStringLiteral("FECHAF"), .etiqueta = QStringLiteral("Fecha final :"),
                                 .lado = true}}},
                    padre)
{
}

QStringList pcrMARGEN_UTILIDAD::Formulas() const
{
    QStringList f{QStringLiteral("FINI=") + Fecha_reporte(fecha(QStringLiteral("FECHAI"))->date()),
                  QStringLiteral("FFIN=") + Fecha_reporte(fecha(QStringLiteral("FECHAF"))->date()), Suprime_costo()};
    // The branches named as their whole entries, or '' when none is chosen ("No utilizar").
    const QComboBox* inicial = lista(QStringLiteral("SUCURSALI"));
    const bool conSucursal = inicial && inicial->currentIndex() >= 0 && inicial->currentIndex() + 1 < inicial->count();
    f << QStringLiteral("SUC_INI=") + (conSucursal ? Texto_SQL(inicial->currentText()) : QStringLiteral("''"))
      << QStringLiteral("SUC_FIN=") + (conSucursal ? Texto_SQL(lista(QStringLiteral("SUCURSALF"))->currentText())
                                                   : QStringLiteral("''"));
    return f;
}

QString pcrMARGEN_UTILIDAD::Seleccion() const
{
    QString s = QStringLiteral("{FA_RESUMENDIA_PR.CODIGO_EMPRESA}        = ") + Texto_SQL(servicios().ID_EMPRESA());
    const QComboBox* inicial = lista(QStringLiteral("SUCURSALI"));
    if (inicial && inicial->currentIndex() >= 0 && inicial->currentIndex() + 1 < inicial->count())
        s += QStringLiteral(" And {FA_RESUMENDIA_PR.CODIGO_SUCURSAL} >= ") + Texto_SQL(codigo(QStringLiteral("SUCURSALI")))
             + QStringLiteral(" And {FA_RESUMENDIA_PR.CODIGO_SUCURSAL} <= ") + Texto_SQL(codigo(QStringLiteral("SUCURSALF")));
    const QString productoI = caja(QStringLiteral("PRODUCTOI"))->text();
    const QString productoF = caja(QStringLiteral("PRODUCTOF"))->text();
    if (!productoI.trimmed().isEmpty() && !productoF.trimmed().isEmpty())
        s += QStringLiteral(" And {IN_PRODUCTO.CODIGO_PRODUCTO} >=") + Texto_SQL(productoI)
             + QStringLiteral(" And {IN_PRODUCTO.CODIGO_PRODUCTO} <=") + Texto_SQL(productoF);
    const QString familiaI = codigo(QStringLiteral("FAMILIAI"));
    const QString familiaF = codigo(QStringLiteral("FAMILIAF"));
    if (!familiaI.isEmpty() && !familiaF.isEmpty())
        s += QStringLiteral(" And {IN_PRODUCTO.CODIGO_FAMILIA} >=") + Texto_SQL(familiaI)
             + QStringLiteral(" And {IN_PRODUCTO.CODIGO_FAMILIA} <=") + Texto_SQL(familiaF);
    s += QStringLiteral(" And {FA_RESUMENDIA_PR.FECHA_RESUMEN} >= ") + Fecha_reporte(fecha(QStringLiteral("FECHAI"))->date())
         + QStringLiteral(" And {FA_RESUMENDIA_PR.FECHA_RESUMEN} <= ") + Fecha_reporte(fecha(QStringLiteral("FECHAF"))->date());
    return s;
}

void pcrMARGEN_UTILIDAD::Imprime_miembro()
{
    Imprime_formulas(Formulas(), QStringLiteral("FA_Venta_Margen"), Seleccion(), QStringLiteral("Margen de utilidades"));
}

pcrCOMISION::pcrCOMISION(QWidget* padre)
    : Forma_reporte(QStringLiteral("pcrCOMISION"),
                    {.titulo = QStringLiteral("Comisión directa por vendedor"),
                     .fechas = {{.nombre = QStringLiteral("FEC_INI"), .etiqueta = QStringLiteral("Fecha inicial :"),
                                 .inicioMes = true},
                                {.nombre = QStringLiteral("FEC_FIN"), .etiqueta = QStringLiteral("Fecha final :"),
                                 .lado = true}},
                     .propios = [this](QGridLayout& capa, int& fila) { Controles(capa, fila); }},
                    padre)
{
}

void pcrCOMISION::Controles(QGridLayout& capa, int& fila)
{
    auto* tipo = new QGroupBox(QStringLiteral("Tipo de información a imprimir"), this);
    tipo->setObjectName(QStringLiteral("frmTIPO_REPORTE"));
    auto* opciones = new QHBoxLayout(tipo);
    optDETALLE = new QRadioButton(QStringLiteral("&Detallada"), tipo);
    optDETALLE->setObjectName(QStringLiteral("optDETALLE"));
    optRESUMEN = new QRadioButton(QStringLiteral("Resumi&da"), tipo);
    optRESUMEN->setObjectName(QStringLiteral("optRESUMEN"));
    optRESUMEN->setChecked(true);
    opciones->addWidget(optDETALLE);
    opciones->addWidget(optRESUMEN);
    capa.addWidget(tipo, fila++, 0, 1, 2);

    capa.addWidget(new QLabel(QStringLiteral("Valores expresados en :"), this), fila, 0);
    MONEDA = new QComboBox(this);
    MONEDA->setObjectName(QStringLiteral("MONEDA"));
    MONEDA->addItems({QStringLiteral("C: Moneda de comparación"), QStringLiteral("L: Moneda local")});
    MONEDA->setCurrentIndex(1);
    capa.addWidget(MONEDA, fila++, 1);

    capa.addWidget(new QLabel(QStringLiteral("Comisión ( 0.00% - 100.00% ) :"), this), fila, 0);
    COMISION = new QLineEdit(this);
    COMISION->setObjectName(QStringLiteral("COMISION"));
    COMISION->setMaxLength(6);
    COMISION->setAlignment(Qt::AlignRight);
    Caja_numero(COMISION, {.decimales = 2, .esPorcentaje = true});
    Caja_selecciona(COMISION);
    capa.addWidget(COMISION, fila++, 1);

    capa.addWidget(new QLabel(QStringLiteral("Base para comisión :"), this), fila, 0);
    BASE = new QComboBox(this);
    BASE->setObjectName(QStringLiteral("BASE"));
    BASE->addItems({QStringLiteral("B: Venta bruta (valores con IVA)"), QStringLiteral("N: Venta neta")});
    capa.addWidget(BASE, fila++, 1);
}

void pcrCOMISION::Al_cargar()
{
    Forma_reporte::Al_cargar();
    COMISION->setText(Lee_config(windowTitle(), QStringLiteral("COMISION"), QStringLiteral("2.00")).toString());
    Busca_combo(BASE, Lee_config(windowTitle(), QStringLiteral("BASE"), QStringLiteral("N")).toString().trimmed(), true);
}

void pcrCOMISION::Al_descargar()
{
    Forma_reporte::Al_descargar();
    Graba_config(windowTitle(), QStringLiteral("COMISION"), COMISION->text());
    Graba_config(windowTitle(), QStringLiteral("BASE"), Codigo_combo(BASE).trimmed());
}

QStringList pcrCOMISION::Formulas() const
{
    const QDate inicial = fecha(QStringLiteral("FEC_INI"))->date();
    const QDate final_ = fecha(QStringLiteral("FEC_FIN"))->date();
    return {QStringLiteral("_EMPRESA=") + Texto_SQL(servicios().ID_EMPRESA()),
            QStringLiteral("_FECHA_INI=") + Fecha_reporte(inicial), QStringLiteral("_FECHA_FIN=") + Fecha_reporte(final_),
            QStringLiteral("_LOCAL_COMPARACION=") + Texto_SQL(Codigo_combo(MONEDA).trimmed()),
            QStringLiteral("_COMISION=") + Numero_SQL(COMISION->text()),
            QStringLiteral("_BRUTA_NETA=") + Texto_SQL(Codigo_combo(BASE).trimmed())};
}

QString pcrCOMISION::Reporte() const
{
    return optDETALLE->isChecked() ? QStringLiteral("FA_Comision_Detalle") : QStringLiteral("FA_Comision_Resumen");
}

void pcrCOMISION::Imprime_miembro()
{
    Imprime_formulas(Formulas(), Reporte(), QString(), QStringLiteral("Comisiones sobre ventas"));
}
