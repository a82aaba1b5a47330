#include "selMONEDA.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>

#include "Caja_codigo.h"
#include "ListaRegistros.h"
#include "Literales_SQL.h"
#include "Manejo_SQL.h"

namespace {
using Campo = Forma_catalogo::Campo;

const QString TASA = QStringLiteral("TASA_EQUIVALENTE_A_BASE");

Forma_catalogo::Descripcion Descripcion_MONEDA()
{
    Forma_catalogo::Descripcion d;
    d.titulo = QStringLiteral("Monedas");
    d.tabla = QStringLiteral("GN_MONEDA");
    d.entidad = QStringLiteral("MONEDA");
    d.reporte = QStringLiteral("GN_Moneda");
    d.tituloReporte = QStringLiteral("Catálogo de monedas por empresa");
    d.campos = {
        {.columna = "CODIGO_MONEDA", .etiqueta = "Código :", .largo = 5, .requerido = true, .mayusculas = true,
         .titulo = "Código", .ancho = 675},
        {.columna = "DESCRIPCION_MONEDA", .etiqueta = "Descripción :", .tipo = Campo::Multilinea, .largo = 80,
         .requerido = true, .titulo = "Descripción", .ancho = 3000},
        {.columna = "DESCRIPCION_CORTA_MONEDA", .etiqueta = "Descripción corta :", .largo = 20,
         .titulo = "Descripción corta", .ancho = 1455},
        {.columna = "SIMBOLO", .etiqueta = "Símbolo :", .largo = 3, .requerido = true, .titulo = "Símbolo", .ancho = 780},
        {.columna = TASA, .etiqueta = "Tasa de cambio :", .tipo = Campo::Numero, .largo = 6, .decimales = 7,
         .requerido = true, .noCero = true, .mensajeCero = "Ingrese un valor mayor a CERO (0)",
         .titulo = "Tasa a base", .ancho = 1095, .alineacion = 1},
    };
    return d;
}
} // namespace

selMONEDA::selMONEDA(QWidget* padre) : Forma_catalogo(QStringLiteral("selMONEDA"), Descripcion_MONEDA(), padre)
{
}

void selMONEDA::Controles_propios(QGridLayout* capa)
{
    // The rate's help icon at the right end of its caption.
    QWidget* tasa = control(TASA);
    for (int i = 0; i < capa->count(); ++i) {
        auto* etiqueta = qobject_cast<QLabel*>(capa->itemAt(i)->widget());
        if (!etiqueta || etiqueta->buddy() != tasa)
            continue;
        int fila = 0, columna = 0, filas = 0, columnas = 0;
        capa->getItemPosition(i, &fila, &columna, &filas, &columnas);
        auto* ayuda = Icono_ayuda(QStringLiteral("Ej. \" 7.90 Q/$ \" el uso de la tasa es: Valor en esta moneda * Tasa de "
                                                 "cambio = Valor en moneda base"),
                                  etiqueta->parentWidget());
        ayuda->setObjectName(QStringLiteral("Tip"));
        auto* linea = new QHBoxLayout;
        capa->removeWidget(etiqueta);
        linea->addWidget(etiqueta, 1);
        linea->addWidget(ayuda);
        capa->addLayout(linea, fila, columna);
        break;
    }
}

void selMONEDA::Muestra_propios()
{
    // The list shows the rate with 5 decimals; the box takes the stored rate, so that a currency
    // saved again keeps all 7.
    const int fila = lista()->seleccionada();
    if (fila == 0)
        return;
    const QString tasa = Consulta_valor(QStringLiteral("Select ") + TASA + QStringLiteral(" From GN_MONEDA Where CODIGO_EMPRESA = ")
                                            + Texto_SQL(servicios().ID_EMPRESA()) + QStringLiteral(" And CODIGO_MONEDA = ")
                                            + Texto_SQL(lista()->texto(fila, 1).trimmed()),
                                        true);
    if (!tasa.isEmpty())
        ponTexto(TASA, tasa);
}
