/*
 * Drives the sheet counter form through its own controls and checks both the messages it gives and
 * the rows left in TMP_CORR_HOJA_VTA. One form and one database serve the whole test, so what a
 * step leaves is where the next one starts, and the steps cannot be reordered or removed alone.
 * The focus and deletion checks at the end work on the two rows the table of steps leaves behind.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>

#include <functional>
#include <vector>

#include "PruebaForma.h"
#include "RespuestasGuionadas.h"
#include "ServiciosPrueba.h"
#include "Sesion.h"
#include "selCORR_VTA.h"

namespace prueba_selCORR_VTA {

namespace {
// Company E01 with branches S1 (its counter at 120, level PUB) and S2, levels PUB and MAY; the
// company's price level does not follow the quantity sold.
class FormaCorrVta : public PruebaCatalogo {
protected:
    void SetUp() override
    {
        PruebaCatalogo::SetUp();
        // The counter's INSERT names no columns, so its values depend on the table's column order:
        // company, branch, level, last sheet.
        Datos(QStringLiteral(
            "INSERT INTO GN_EMPRESA (CODIGO_EMPRESA, NOMBRE_EMPRESA, NIT_EMPRESA) VALUES ('E01', 'Una', '1');"
            "INSERT INTO GN_SUCURSAL (CODIGO_EMPRESA, CODIGO_SUCURSAL, NOMBRE_SUCURSAL)"
            " VALUES ('E01', 'S1', 'Central'), ('E01', 'S2', 'Mixco');"
            "INSERT INTO GN_NIVEL_PRECIO (CODIGO_EMPRESA, CODIGO_NIVEL_PRECIO, DESCRIPCION_NIVEL_PRECIO, JERARQUIA_NIVEL)"
            " VALUES ('E01', 'PUB', 'Público', 10), ('E01', 'MAY', 'Mayoreo', 5);"
            "INSERT INTO IN_PARAMETRO (CODIGO_EMPRESA, CODIGO_UTILIZA, INFORMACION_CONTABLE, UNIDAD_MEDIDA_ST,"
            " CANT_BASE_DE_PRECIO, DEDUCE_PRECIO_UM, SUGIERE_COMPRA_DIARIO, EXISTENCIA_TF)"
            " VALUES ('E01', 'P', 'N', 'UNI', 'N', 'N', 'N', 'I');"
            "INSERT INTO TMP_CORR_HOJA_VTA VALUES ('E01', 'S1', 'PUB', 120);"));
    }
    // Puts the whole table in one string ordered by branch, "S1 PUB 120" after SetUp. A null level
    // has to become '-': concatenating a null gives null, and string_agg would then drop that
    // branch unnoticed.
    QString Contadores()
    {
        return Valor(QStringLiteral("SELECT string_agg(rtrim(CODIGO_SUCURSAL) || ' ' || coalesce(rtrim(CODIGO_NIVEL_PRECIO), '-')"
                                    " || ' ' || ULTIMA_HOJA_CTRL, ', ' ORDER BY CODIGO_SUCURSAL) FROM TMP_CORR_HOJA_VTA"));
    }
};
} // namespace

// The listed counter shown, changed, refused when it moved meanwhile, a new one needing its level,
// and the listed row deleted.
TEST_F(FormaCorrVta, GuardaYRechaza)
{
    selCORR_VTA forma;
    forma.Carga();
    auto* sucursal = qobject_cast<QComboBox*>(forma.control(QStringLiteral("CODIGO_SUCURSAL")));
    ASSERT_NE(sucursal, nullptr);
    EXPECT_EQ(sucursal->currentText(), QStringLiteral("S1: Central"));
    EXPECT_EQ(forma.texto(QStringLiteral("ULTIMA_HOJA_CTRL")), QStringLiteral("120"));

    // An error text must be among those shown, while an empty one demands that none was shown.
    // queda is the whole table after the step, so a refused step repeats the previous rows.
    struct Paso {
        const char* nombre;
        std::function<void()> prepara;
        const char* modo;
        const char* sucursal;   // Agregar only
        const char* nivel;
        const char* hoja;
        const char* error;      // empty: saved
        const char* queda;
    };
    // The first step saves 130, the second's UPDATE makes it 131, and the 140 typed there is
    // refused. That is why 131 stays in every later expectation.
    const std::vector<Paso> pasos{
        {"changed", [] {}, "Modificar", "", "MAY: Mayoreo", "130", "", "S1 MAY 130"},
        {"a sheet taken meanwhile",
         [this] { Datos(QStringLiteral("UPDATE TMP_CORR_HOJA_VTA SET ULTIMA_HOJA_CTRL = ULTIMA_HOJA_CTRL + 1")); },
         "Modificar", "", "MAY: Mayoreo", "140",
         "El correlativo de hojas de la sucursal S1 cambió mientras se editaba (ahora 131), vuelva a leerlo", "S1 MAY 131"},
        {"a new branch without level", [] {}, "Agregar", "S2: Mixco", "", "45",
         "Se detectó que el nivel de precio no está en función de CANTIDAD DE VENTA, por lo que debe definir el nivel de la sucursal",
         "S1 MAY 131"},
        {"a new branch with neither level nor sheet: the level first", [] {}, "Agregar", "S2: Mixco", "", "",
         "Se detectó que el nivel de precio no está en función de CANTIDAD DE VENTA, por lo que debe definir el nivel de la sucursal",
         "S1 MAY 131"},
        {"a new branch", [] {}, "Agregar", "S2: Mixco", "PUB: Público", "45", "", "S1 MAY 131, S2 PUB 45"},
    };
    for (const Paso& p : pasos) {
        SCOPED_TRACE(p.nombre);
        // Forgets the previous step's messages, so a refusal already checked does not count
        // against this step.
        guion().limpia();
        forma.Opciones_click(QString::fromUtf8(p.modo));
        // It has to run after the mode is entered and before Aceptar, or the row would not change
        // during the edit.
        p.prepara();   // another user, while this one edits
        if (*p.sucursal)
            forma.ponTexto(QStringLiteral("CODIGO_SUCURSAL"), QString::fromUtf8(p.sucursal));
        forma.ponTexto(QStringLiteral("CODIGO_NIVEL_PRECIO"), QString::fromUtf8(p.nivel));
        forma.ponTexto(QStringLiteral("ULTIMA_HOJA_CTRL"), QString::fromUtf8(p.hoja));
        forma.Aceptar();
        const QStringList errores = guion().textos(TipoMensaje::Error);
        // The else without braces belongs to this if, as gtest's macros are written to avoid
        // capturing it.
        if (*p.error)
            EXPECT_TRUE(errores.contains(QString::fromUtf8(p.error))) << errores.join(QLatin1Char('\n')).toStdString();
        else
            EXPECT_TRUE(errores.isEmpty()) << errores.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(Contadores(), QString::fromUtf8(p.queda));
        // Leaves the edit after a refusal as well as after a save, so each step enters its mode
        // from Consultar.
        forma.Opciones_click(QStringLiteral("Consultar"));
    }

    // Modifying, the focus goes to the sheet number.
    forma.show();
    // focusWidget() gives null while the application has no active window.
    QApplication::setActiveWindow(&forma);
    forma.Opciones_click(QStringLiteral("Primero"));
    forma.Opciones_click(QStringLiteral("Modificar"));
    EXPECT_EQ(QApplication::focusWidget(), forma.control(QStringLiteral("ULTIMA_HOJA_CTRL")));
    forma.Opciones_click(QStringLiteral("Consultar"));

    // Eliminar deletes the listed row.
    forma.Opciones_click(QStringLiteral("Primero"));
    forma.Opciones_click(QStringLiteral("Eliminar"));
    forma.Aceptar();
    EXPECT_TRUE(guion().textos(TipoMensaje::Error).isEmpty()) << guion().textos(TipoMensaje::Error).join(QLatin1Char('\n')).toStdString();
    // S1 was the first row, and S2 remaining shows that only the listed one was deleted.
    EXPECT_EQ(Contadores(), QStringLiteral("S2 PUB 45"));
}

} // namespace prueba_selCORR_VTA
