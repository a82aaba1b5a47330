/*
 * Describes a maintenance form over one table as data and leaves the loading and saving to
 * Forma_mantenimiento. The overrides add one step to it: calling Lee_Cliente_Omision after the
 * base class has done its part.
 */
#include "manCLIENTE_OMISION_PV.h"

#include "Campos_PV.h"
#include "Omision_cliente_PV.h"

namespace {
const QString TABLA = QStringLiteral("PV_CLIENTE_OMISION");

Forma_mantenimiento::Descripcion Descripcion_omision()
{
    using Campo = Campo_forma;
    // Builds a required yes/no field of the invoice group, so that its callers give only column
    // and label.
    auto combo = [](const char* columna, const char* etiqueta) {
        return Campo{.columna = QString::fromLatin1(columna), .etiqueta = QString::fromUtf8(etiqueta), .tipo = Campo::Combo,
                     .elementos = SiNo_PV(), .requerido = true, .grupo = "frmFACTURA", .tabla = TABLA};
    };
    Forma_mantenimiento::Descripcion d;
    d.titulo = QStringLiteral("Características en nuevos clientes");
    d.tablas = {{.tabla = TABLA}};
    d.ayudaAceptar = QStringLiteral("Grabar los parámetros");
    d.ayudaCancelar = QStringLiteral("Regresar a pantalla anterior");
    // Only the first field of a group carries the group's title; moneda does so for the second
    // group.
    Campo exento = combo("EXENTO_IVA", "Exento IVA :");
    exento.tituloGrupo = QStringLiteral("Información para facturas");
    // The shared builders return a complete field; group and side are then set here to place it in
    // this form.
    Campo moneda = Caja_moneda_PV(TABLA, true, true);
    moneda.grupo = QStringLiteral("frmCATEGORIA");
    moneda.tituloGrupo = QStringLiteral("Categoría");
    moneda.lado = 1;
    Campo nivel = Caja_nivel_PV(TABLA, false, true);
    nivel.grupo = QStringLiteral("frmCATEGORIA");
    nivel.lado = 1;
    d.campos = {
        exento,
        combo("IVA_EN_PRECIO", "IVA en precio :"),
        combo("PAGA_EN_CHEQUES", "Maneja cheque :"),
        {.columna = "DESCUENTO_CLIENTE", .etiqueta = "% Descuento :", .tipo = Campo::Numero, .largo = 3, .decimales = 3,
         .requerido = true, .grupo = "frmFACTURA", .tabla = TABLA},
        moneda,
        nivel,
    };
    return d;
}
} // namespace

manCLIENTE_OMISION_PV::manCLIENTE_OMISION_PV(QWidget* padre)
    : Forma_mantenimiento(QStringLiteral("manCLIENTE_OMISION_PV"), Descripcion_omision(), padre)
{
    Carga();
}

void manCLIENTE_OMISION_PV::Despues_de_guardar()
{
    Lee_Cliente_Omision();
}

// The base refresh runs first, so the form has already changed company when the defaults are read.
void manCLIENTE_OMISION_PV::Refresh_data()
{
    // Another company: its row here, and its defaults for the customers added from now on.
    Forma_mantenimiento::Refresh_data();
    Lee_Cliente_Omision();
}
