/*
 * Puts a single-row form over GN_CLIENTE_OMISION by handing the maintenance template a
 * description: title, table, access right and fields. The constructor passes it on and starts the
 * load; from there the template works through the overridden hooks. A change of customer type
 * locks or frees two other lists, a failed code check stops the save, and both a save and a
 * refresh end by reloading the program's defaults.
 */
#include "manCLIENTE_OMISION.h"

#include <QComboBox>

#include "Campos_cliente.h"
#include "Datos_cliente.h"
#include "Servicios.h"

namespace {
const QString TABLA = QStringLiteral("GN_CLIENTE_OMISION");

Forma_mantenimiento::Descripcion Descripcion_omision()
{
    using Campo = Campo_forma;
    auto combo = [](const char* columna, const char* etiqueta, QStringList elementos, bool requerido, const char* grupo, int lado) {
        return Campo{.columna = QString::fromLatin1(columna), .etiqueta = QString::fromUtf8(etiqueta), .tipo = Campo::Combo,
                     .elementos = std::move(elementos), .requerido = requerido, .grupo = QString::fromLatin1(grupo),
                     .lado = lado, .tabla = TABLA};
    };
    Forma_mantenimiento::Descripcion d;
    d.titulo = QStringLiteral("Características en nuevos clientes");
    d.tablas = {{.tabla = TABLA}};
    d.ayudaAceptar = QStringLiteral("Grabar los parámetros");
    d.ayudaCancelar = QStringLiteral("Regresar a pantalla anterior");
    d.acceso = Acceso::Derecho_ADM;
    d.campos = {
        {.columna = "LIMITE_CREDITO_CLIENTE", .etiqueta = "Límite crédito :", .tipo = Campo::Numero, .largo = 17,
         .decimales = 2, .requerido = true, .grupo = "frmFACTURA", .tituloGrupo = "Información para facturas",
         .tabla = TABLA},
        combo("EXENTO_IVA", "Exento IVA :", Items_cliente::SiNo(), true, "frmFACTURA", 0),
        combo("IVA_EN_PRECIO", "IVA en precio :", Items_cliente::SiNo(), true, "frmFACTURA", 0),
        combo("PAGA_EN_CHEQUES", "Maneja cheque :", Items_cliente::SiNo(), true, "frmFACTURA", 0),
        combo("UBICACION_CLIENTE", "Ubicación :", Items_cliente::Ubicacion(), true, "frmFACTURA", 0),
        {.columna = "DESCUENTO_CLIENTE", .etiqueta = "% Descuento :", .tipo = Campo::Numero, .largo = 3, .decimales = 3,
         .requerido = true, .grupo = "frmFACTURA", .tabla = TABLA, .porcentaje = true},
    };
    // The codes that Valida_propios reads have no entry of their own above; they come with these
    // boxes. The first one is indexed directly, so the list must not be empty.
    QList<Campo> cajas = Cajas_codigo_cliente(TABLA, QString(), QStringLiteral("frmCATEGORIA"), 1);
    cajas[0].tituloGrupo = QStringLiteral("Categoría");
    d.campos << cajas;
    // Gender and civil status are not required because Tipo_cambiado empties them for types other
    // than I, and such a row must still be savable.
    d.campos << combo("TIPO_CLIENTE", "Tipo :", Items_cliente::Tipo(), true, "frmCATEGORIA", 1)
             << combo("GENERO_PERSONA", "Género :", Items_cliente::Genero(), false, "frmCATEGORIA", 1)
             << combo("ESTADO_CIVIL", "Estado civil :", Items_cliente::Estado_civil(), false, "frmCATEGORIA", 1);
    return d;
}
} // namespace

manCLIENTE_OMISION::manCLIENTE_OMISION(QWidget* padre)
    : Forma_mantenimiento(QStringLiteral("manCLIENTE_OMISION"), Descripcion_omision(), padre)
{
    // Called in the body, once the base is built, so that virtual calls reach this class's hooks;
    // from the base constructor they would not.
    Carga();
}

void manCLIENTE_OMISION::Controles_propios()
{
    connect(campos(), &Campos_forma::cambiado, this, [this](const QString& nombre) {
        if (nombre == QLatin1String("TIPO_CLIENTE"))
            Tipo_cambiado();
    });
}

void manCLIENTE_OMISION::Tipo_cambiado()
{
    // Gender and civil status belong to a person: for the other types they are empty and locked.
    const bool persona = valor(QStringLiteral("TIPO_CLIENTE")) == QLatin1String("I");
    for (const QString& nombre : {QStringLiteral("GENERO_PERSONA"), QStringLiteral("ESTADO_CIVIL")}) {
        auto* combo = qobject_cast<QComboBox*>(control(nombre));
        if (!combo)
            continue;
        // Index -1 means no choice, so a value left from an earlier type does not stay in the
        // form. An empty type counts as not a person too.
        if (!persona)
            combo->setCurrentIndex(-1);
        combo->setEnabled(persona);
    }
}

bool manCLIENTE_OMISION::Valida_propios()
{
    // The result is the name of the box whose code fails, or empty when the codes pass; control()
    // takes that name to place the cursor.
    const QString campo = Codigo_inexistente(servicios().ID_EMPRESA(), valor(QStringLiteral("CODIGO_CLASE")),
                                             valor(QStringLiteral("CODIGO_MONEDA")), valor(QStringLiteral("CODIGO_NIVEL_PRECIO")),
                                             valor(QStringLiteral("CODIGO_CONDICION")));
    if (campo.isEmpty())
        return true;
    if (QWidget* w = control(campo))
        w->setFocus();
    return false;
}

void manCLIENTE_OMISION::Despues_de_guardar()
{
    Carga_Omision_Cliente();
}

void manCLIENTE_OMISION::Refresh_data()
{
    // Another company: its own row here, and its own defaults for the customers added from now on.
    Forma_mantenimiento::Refresh_data();
    // Has to follow the base refresh, since it judges the type now in the form; earlier, the locks
    // would follow the previous company's type.
    Tipo_cambiado();
    Carga_Omision_Cliente();
}
