/*
 * Describes the sub-code types to Forma_catalogo, with a kind and a component for five levels, and
 * keeps those levels consistent while the user edits. The fields run Reglas when the type or a
 * level's kind is set; it copies the controls into a NivelesSubcodigo, lets Aplica_reglas_niveles
 * decide, and carries the outcome back to the controls. Setting a combo there can run the rules
 * again, so controls are touched only where they differ.
 */
#include "selTIPOSUBCODIGO.h"

#include <QComboBox>

#include "Reglas_subcodigo.h"
#include "lisCOMPONENTE.h"

namespace {
using Campo = Forma_catalogo::Campo;

constexpr int NIVELES = 5;

Forma_catalogo::Descripcion Descripcion_TIPOSUBCODIGO()
{
    Forma_catalogo::Descripcion d;
    d.titulo = QStringLiteral("Tipos de subcódigo de producto");
    d.tabla = QStringLiteral("IN_TIPO_SUBCODIGO");
    d.entidad = QStringLiteral("TIPO_SUBCODIGO");
    d.anchoEstado = 1000;
    d.masculino = true;
    d.campos = {
        Campo_codigo("CODIGO_TIPO_SUBCODIGO"),
        Campo_descripcion("DESCRIPCION_TIPO_SUBCODIGO", "Descripción tipo subcódigo", 3000),
        {.columna = "TIPO_SUBCODIGO", .etiqueta = "Tipo de subcódigos :", .tipo = Campo::Combo,
         .elementos = {"CO: Compuestos", "NO: No utiliza", "NS: Número de serie"}, .requerido = true,
         .titulo = "Tipo subcódigos", .ancho = 1665,
         .expresion = "Case TIPO_SUBCODIGO When 'NO' Then 'NO: No utiliza' When 'CO' Then 'CO: Compuestos' "
                      "Else 'NS: Número de serie' End",
         .inicial = "NO"},
        {.columna = "GENERO", .etiqueta = "Género :", .tipo = Campo::Combo,
         .elementos = {"F: Femenino", "M: Masculino", "U: Unisex", " "}, .titulo = "Género", .ancho = 1155,
         .expresion = "Case GENERO When 'M' Then 'M: Masculino' When 'F' Then 'F: Femenino' When 'U' Then 'U: Unisex' "
                      "Else 'N/D' End",
         .enBlanco = " "},
    };
    // This relies on the code being the first field of the list above; a field put before it would
    // receive the expression instead.
    d.campos[0].expresion = QStringLiteral("RTrim(CODIGO_TIPO_SUBCODIGO)");
    // Levels count from 1 in the column names: n = 1 adds TPO_NIVEL1 and then NIVEL1, up to
    // NIVEL5.
    for (int n = 1; n <= NIVELES; ++n) {
        // The blank item must stay first, because Reglas clears a level's kind by choosing index
        // 0.
        Campo clase{.columna = selTIPOSUBCODIGO::Clase(n), .etiqueta = QStringLiteral("Nivel %1 :").arg(n),
                    .tipo = Campo::Combo, .elementos = {"", "C: Color", "L: Libre", "V: Valor"}};
        Campo componente{.columna = selTIPOSUBCODIGO::Nivel(n), .etiqueta = QStringLiteral("Valor :"), .tipo = Campo::Codigo,
                         .largo = 5, .mayusculas = true,
                         .consulta = "Select DESCRIPCION_TIPO_VALOR From IN_TIPO_VALOR"
                                     " Where CODIGO_EMPRESA = $2 And CODIGO_TIPO_VALOR = $1",
                         .lista = [] { return Lista_seleccion::muestra<lisCOMPONENTE>(); }};
        d.campos << clase << componente;
    }
    return d;
}
} // namespace

selTIPOSUBCODIGO::selTIPOSUBCODIGO(QWidget* padre)
    : Forma_catalogo(QStringLiteral("selTIPOSUBCODIGO"), Descripcion_TIPOSUBCODIGO(), padre)
{
}

void selTIPOSUBCODIGO::Controles_propios(QGridLayout*)
{
    // Six names run the rules: the type and the five kinds. The components are left out, so typing
    // one does not start them.
    QStringList nombres{QStringLiteral("TIPO_SUBCODIGO")};
    for (int n = 1; n <= NIVELES; ++n)
        nombres << Clase(n);
    campos()->ponReglas(nombres, [this] { Reglas(); });
}

void selTIPOSUBCODIGO::Reglas()
{
    NivelesSubcodigo n;
    n.tipo = campos()->valor(QStringLiteral("TIPO_SUBCODIGO"));
    // The arrays count from 0 and the columns from 1: clases[0] holds TPO_NIVEL1.
    for (int i = 0; i < NIVELES; ++i) {
        n.clases[i] = campos()->valor(Clase(i + 1));
        n.componentes[i] = campos()->valor(Nivel(i + 1));
    }
    const EdicionNiveles edicion = Aplica_reglas_niveles(n, modo());
    // Consulting, the frame shows the record as it is; adding and modifying follow the rules.
    const bool editando = modo() == MODO_AGREGAR || modo() == MODO_MODIFICAR;
    for (int i = 0; i < NIVELES; ++i) {
        auto* clase = qobject_cast<QComboBox*>(control(Clase(i + 1)));
        QWidget* componente = control(Nivel(i + 1));
        // The index test ends the recursion: once the combo is at 0, a second pass has nothing to
        // set.
        if (clase && n.clases[i].isEmpty() && clase->currentIndex() != 0)
            clase->setCurrentIndex(0);
        if (n.componentes[i].isEmpty() && !texto(Nivel(i + 1)).isEmpty())
            ponTexto(Nivel(i + 1), QString());
        // Outside editing, deleting disables the control, while the other modes leave it as
        // enabled or disabled as it was.
        if (clase)
            clase->setEnabled(editando ? edicion.clase[i] : modo() != MODO_ELIMINAR && clase->isEnabled());
        if (componente)
            componente->setEnabled(editando ? edicion.componente[i]
                                            : modo() != MODO_ELIMINAR && componente->isEnabled());
    }
}
