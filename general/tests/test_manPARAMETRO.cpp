// The system parameters form against a real server: the four tables read and saved together, the
// working period copied, the checks of Accept, the pick lists and look-ups of the code boxes,
// a company without parameter rows, and the QEV_GN tool that opens it only with the right ADM.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QSettings>
#include <QTabWidget>
#include <ostream>

#include "Derechos_prueba.h"
#include "Configuracion_usuario.h"
#include "Inicio_sistema.h"
#include "ListaRegistros.h"
#include "Lista_seleccion.h"
#include "Pila_valores.h"
#include "Parametros_sistema.h"
#include "PruebaForma.h"
#include "PruebaVentanaPrincipal.h"
#include "RespuestasGuionadas.h"
#include "ServiciosPrueba.h"
#include "Sesion.h"
#include "Ventanas_programa.h"
#include "frmMenu_GN.h"
#include "manPARAMETRO.h"
#include "Impresion_prueba.h"

namespace prueba_manPARAMETRO {


namespace {

// Fixture for the parameters form. Reference codes are loaded once for the suite, while the four
// parameter tables are rewritten before each test. The helpers reach controls by object name, so a
// test works through the widgets and then compares the result with SQL run outside the form.
class Parametros : public PruebaForma {
protected:
    BaseDatosPrueba& bd = BaseDatosPrueba::instancia();
    ServiciosPrueba ventana;

    static void SetUpTestSuite()
    {
        // The three companies get identical codes, so a test can change company without new
        // reference data. Some rows are there to catch loose matching: currency GT is a prefix of
        // GTQ, while currency EUR and movement type VIE are inactive.
        BaseDatosPrueba::instancia().superusuario(QStringLiteral(R"SQL(
INSERT INTO GN_EMPRESA (CODIGO_EMPRESA, NOMBRE_EMPRESA, NIT_EMPRESA)
SELECT e, 'Empresa ' || e, '1' FROM unnest(ARRAY['E1', 'E2', 'E3']) AS e;
INSERT INTO GN_MONEDA (CODIGO_EMPRESA, CODIGO_MONEDA, DESCRIPCION_MONEDA, SIMBOLO, TASA_EQUIVALENTE_A_BASE, ESTADO_MONEDA)
SELECT e, m.c, m.d, m.s, 1, m.estado FROM unnest(ARRAY['E1', 'E2', 'E3']) AS e
 CROSS JOIN (VALUES ('GTQ', 'Quetzal', 'Q', 'A'), ('GT', 'Corto', 'G', 'A'), ('USD', 'Dólar', '$', 'A'),
                    ('EUR', 'Euro', 'E', 'I')) AS m(c, d, s, estado);
INSERT INTO GN_IMPUESTO (CODIGO_EMPRESA, CODIGO_IMPUESTO, DESCRIPCION_IMPUESTO, PORCENTAJE_IMPUESTO)
SELECT e, 'IVA', 'Impuesto al valor agregado', 12 FROM unnest(ARRAY['E1', 'E2', 'E3']) AS e;
INSERT INTO IN_TIPO_MOVIMIENTO (CODIGO_EMPRESA, CODIGO_TIPO_MOVIMIENTO, DESCRIPCION_TIPO_MOVIMIENTO, TIPO_MOVIMIENTO,
                                SUGERENCIA_DE_COMPRA, ESTADO_TIPO_MOVIMIENTO)
SELECT e, t.c, t.d, t.k, 0, t.estado FROM unnest(ARRAY['E1', 'E2', 'E3']) AS e
 CROSS JOIN (VALUES ('SVT', 'Salida por venta', 'S', 'A'), ('ENT', 'Entrada', 'E', 'A'),
                    ('VIE', 'Vieja', 'S', 'I')) AS t(c, d, k, estado);
INSERT INTO IN_TIPO_INGRESO (CODIGO_EMPRESA, CODIGO_TIPO_INGRESO, DESCRIPCION_TIPO_INGRESO)
SELECT e, 'DEV', 'Devolución' FROM unnest(ARRAY['E1', 'E2', 'E3']) AS e;
)SQL"));
        // Rows follow the codes they name: supplier 7 uses condition CON and currency GTQ, and
        // customer 1 also needs class CL1. Keep that order when adding data.
        BaseDatosPrueba::instancia().superusuario(QStringLiteral(R"SQL(
INSERT INTO GN_CONDICION_PAGO (CODIGO_EMPRESA, CODIGO_CONDICION, DESCRIPCION_CONDICION, DIAS_PLAZO)
SELECT e, 'CON', 'Contado', 0 FROM unnest(ARRAY['E1', 'E2', 'E3']) AS e;
INSERT INTO GN_PROVEEDOR (CODIGO_EMPRESA, CODIGO_PROVEEDOR, DESCRIPCION_PROVEEDOR, CODIGO_CONDICION, CODIGO_MONEDA)
SELECT e, 7, 'Proveedor siete', 'CON', 'GTQ' FROM unnest(ARRAY['E1', 'E2', 'E3']) AS e;
INSERT INTO GN_VENDEDOR (CODIGO_EMPRESA, CODIGO_VENDEDOR, NOMBRE_VENDEDOR)
SELECT e, 'V01', 'Vera' FROM unnest(ARRAY['E1', 'E2', 'E3']) AS e;
INSERT INTO GN_CLASE_CLIENTE (CODIGO_EMPRESA, CODIGO_CLASE, DESCRIPCION_CLASE)
SELECT e, 'CL1', 'Clase uno' FROM unnest(ARRAY['E1', 'E2', 'E3']) AS e;
INSERT INTO GN_CLIENTE (CODIGO_EMPRESA, CODIGO_CLIENTE, NOMBRE_CLIENTE, FECHA_INICIO_RELACION, LIMITE_CREDITO_CLIENTE,
                        EXENTO_IVA, IVA_EN_PRECIO, UBICACION_CLIENTE, TIPO_CLIENTE, CODIGO_CLASE, CODIGO_MONEDA,
                        CODIGO_CONDICION, PAGA_EN_CHEQUES)
SELECT e, 1, 'Consumidor final', '2020-01-01', 0, 'N', 'S', 'L', 'I', 'CL1', 'GTQ', 'CON', 'N'
  FROM unnest(ARRAY['E1', 'E2', 'E3']) AS e;
INSERT INTO GN_CLIENTE_NIT (CODIGO_EMPRESA, CODIGO_CLIENTE, NIT_CLIENTE)
SELECT e, 1, 'CF' FROM unnest(ARRAY['E1', 'E2', 'E3']) AS e;
)SQL"));
    }

    void SetUp() override
    {
        Define_programa(QStringLiteral("QEV_GN"), QStringLiteral("Definiciones generales"));
        PruebaBD::SetUp();
        Con_todos_los_derechos();
        // Settings stored by an earlier test would otherwise carry over into this one.
        Almacen_usuario()->clear();
        ventana.empresa = QStringLiteral("E1");
        // The global main form points at a member of this fixture, so the company a form works
        // with is changed in a test by assigning ventana.empresa.
        formaPrincipal() = &ventana;
        // Every test starts from the same parameters: E1 has its four rows, the others none.
        ASSERT_TRUE(bd.superusuario(QStringLiteral(R"SQL(
DELETE FROM GN_PARAMETRO; DELETE FROM IN_PARAMETRO; DELETE FROM TMP_PARAMETRO; DELETE FROM FA_PARAMETRO;
INSERT INTO GN_PARAMETRO VALUES ('E1', 'GTQ', 'USD');
INSERT INTO IN_PARAMETRO (CODIGO_EMPRESA, CODIGO_UTILIZA, INFORMACION_CONTABLE, UNIDAD_MEDIDA_ST, TMOV_SAL_TRASLADO,
                          CANT_BASE_DE_PRECIO, DEDUCE_PRECIO_UM, SUGIERE_COMPRA_DIARIO, PERMITE_COSTO_CERO, EXISTENCIA_TF,
                          MES_TRABAJO, ANIO_TRABAJO, HOLGURA_TRABAJO)
VALUES ('E1', 'B', 'S', 'UNI', 'SVT', 'S', 'N', 'S', 'S', 'F', 3, 2024, 2);
INSERT INTO TMP_PARAMETRO VALUES ('E1', 'SVT', 'V01', 1);
INSERT INTO FA_PARAMETRO (CODIGO_EMPRESA, IMPUESTO_IVA, DESPACHO_AUTOMATICO, MES_TRABAJO, ANIO_TRABAJO, HOLGURA_TRABAJO,
                          INFORMACION_CONTABLE, TMOV_ENT_DEVOL, COSTO_A_DEVOLVER, FACTURA_EN_DEVOLUCION,
                          PORCENTAJE_DEVOLUCION, PORCENTAJE_OPCIONAL, TIPO_INGRESO_DEVOL, PROV_INGRESO_DEVOL, DATOS_TC_OPCIONAL)
VALUES ('E1', 'IVA', 'M', 4, 2025, 5, 'S', 'ENT', 'O', 'O', 50, 'N', 'DEV', 7, 'N');
)SQL")));
    }

    // Reads through the superuser connection, so the answer does not depend on the form or on the
    // rights of the login being tested.
    QString valor(const QString& sql) { return bd.valorSuperusuario(sql); }
    // One company's row of a table, its columns joined by "|" (Null as "-").
    QString fila(const QString& tabla, const QString& empresa, const QString& columnas)
    {
        // Each column becomes coalesce(rtrim(col::text), '-'). The rtrim drops the padding of
        // fixed-width codes, and the coalesce is needed because concat_ws skips Nulls, which would
        // shift the later values. For E1 in IN_PARAMETRO, "MES_TRABAJO, ANIO_TRABAJO" gives
        // "3|2024"; with a Null month it gives "-|2024" and not just "2024".
        QStringList partes;
        for (const QString& c : columnas.split(QLatin1Char(',')))
            partes << QStringLiteral("coalesce(rtrim(%1::text), '-')").arg(c.trimmed());
        return valor(QStringLiteral("SELECT concat_ws('|', %1) FROM %2 WHERE CODIGO_EMPRESA = '%3'")
                         .arg(partes.join(QStringLiteral(", ")), tabla, empresa));
    }

    // T has to match the control's real class, since findChild looks for both type and name: a
    // label asked for as QLineEdit is not found. The failure is recorded without ending the test
    // and null is still returned, so use it with names known to exist.
    template <class T>
    static T* De(manPARAMETRO& f, const QString& nombre)
    {
        T* w = f.findChild<T*>(nombre);
        EXPECT_NE(w, nullptr) << nombre.toStdString();
        return w;
    }
    // Reads a control of any of four kinds as text, so one table of expectations can cover them
    // all. Check boxes come back as S or N, the same letters their columns hold. qobject_cast
    // accepts null, so a missing control falls through the casts to the failure at the end.
    static QString Texto(manPARAMETRO& f, const QString& nombre)
    {
        QWidget* w = f.findChild<QWidget*>(nombre);
        if (auto* c = qobject_cast<QComboBox*>(w))
            return c->currentText();
        if (auto* l = qobject_cast<QLineEdit*>(w))
            return l->text();
        if (auto* e = qobject_cast<QLabel*>(w))
            return e->text();
        if (auto* m = qobject_cast<QCheckBox*>(w))
            return m->isChecked() ? QStringLiteral("S") : QStringLiteral("N");
        ADD_FAILURE() << "no existe " << nombre.toStdString();
        return QString();
    }
    // Sets a control directly, without key events, so values that typing would refuse can still
    // reach the checks of Accept. Combo boxes take the first item that starts with the text, which
    // lets a test pass just the code. An empty text, or one that matches no item, leaves index -1,
    // that is, no selection.
    static void Pon(manPARAMETRO& f, const QString& nombre, const QString& valor)
    {
        QWidget* w = f.findChild<QWidget*>(nombre);
        if (auto* c = qobject_cast<QComboBox*>(w))
            c->setCurrentIndex(valor.isEmpty() ? -1 : c->findText(valor, Qt::MatchStartsWith));
        else if (auto* l = qobject_cast<QLineEdit*>(w))
            l->setText(valor);
        else if (auto* m = qobject_cast<QCheckBox*>(w))
            m->setChecked(valor == QLatin1String("S"));
        else
            ADD_FAILURE() << "no existe " << nombre.toStdString();
    }
};

} // namespace

TEST_F(Parametros, LeeLasCuatroTablas)
{
    // The constructor already loads the rows of the current company; no separate read is called
    // before the controls are checked.
    manPARAMETRO f;
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Parámetros del sistema  (manPARAMETRO)"));
    // Inventory and invoicing have columns with the same names, so the invoicing controls carry a
    // suffix: MES_TRABAJO shows 3 from IN_PARAMETRO and MES_TRABAJO_FAC shows 4 from FA_PARAMETRO.
    // The "des" entries are descriptions looked up from the code. TMOV_ENT_TRASLADO is not set in
    // the test row and must appear as an empty box.
    const QList<std::pair<const char*, const char*>> esperado = {
        {"MONEDA_BASE", "GTQ: (Q) - Quetzal"},   // "GT" is another currency, not the start of this one
        {"MONEDA_DOLAR", "USD: ($) - Dólar"},
        {"CODIGO_UTILIZA", "B: Código de barras"},
        {"INFORMACION_CONTABLE", "S: Si"},
        {"UNIDAD_MEDIDA_ST", "UNI"},
        {"TMOV_SAL_TRASLADO", "SVT"},
        {"desTMOV_SAL_TRASLADO", "Salida por venta"},
        {"TMOV_ENT_TRASLADO", ""},
        {"CANT_BASE_DE_PRECIO", "S: La cantidad de venta"},
        {"EXISTENCIA_TF", "F: Disponibilidad al FINALIZAR el día"},
        {"PERMITE_COSTO_CERO", "S"},
        {"MES_TRABAJO", "3"},
        {"ANIO_TRABAJO", "2024"},
        {"HOLGURA_TRABAJO", "2"},
        {"SAL_VTA", "SVT"},
        {"desVENDEDOR", "Vera"},
        {"desCLIENTE", "Consumidor final"},
        {"IMPUESTO_IVA", "IVA: Impuesto al valor agregado"},
        {"DESPACHO_AUTOMATICO", "M: Manual, usuario identifica disponibilidad"},
        {"MES_TRABAJO_FAC", "4"},
        {"INFORMACION_CONTABLE_FA", "S: Si"},
        {"desTMOV_ENT_DEVOL", "Entrada"},
        {"PORCENTAJE_DEVOLUCION", "50.000"},
        {"PORCENTAJE_OPCIONAL", "N"},
        {"desTIPO_INGRESO_DEVOL", "Devolución"},
        {"PROV_INGRESO_DEVOL", "7"},
        {"desPROV_INGRESO_DEVOL", "Proveedor siete"},
        {"DATOS_TC_OPCIONAL", "N: Requerida"},
    };
    // Control names are plain ASCII, but the expected texts have accents and must be decoded as
    // UTF-8 to compare equal.
    for (const auto& [nombre, texto] : esperado)
        EXPECT_EQ(Texto(f, QLatin1String(nombre)), QString::fromUtf8(texto)) << nombre;
    // Inactive currencies are not offered.
    EXPECT_EQ(De<QComboBox>(f, QStringLiteral("MONEDA_BASE"))->count(), 3);
    // Loading has to be silent: a message from a failed read or look-up would be recorded here,
    // and its text is printed with the failure.
    EXPECT_TRUE(guion().mostrados.isEmpty()) << guion().textos().join(u'\n').toStdString();
}

TEST_F(Parametros, GuardaLasCuatroTablasYLasLeeDeNuevo)
{
    {
        // The form lives in an inner block so that it is gone before the values are read back.
        // What the second form shows can then come just from the database.
        manPARAMETRO f;
        Pon(f, QStringLiteral("MONEDA_BASE"), QStringLiteral("USD"));
        // The colon matters: "GT" alone also matches the start of "GTQ: (Q) - Quetzal", and
        // findText returns the first match.
        Pon(f, QStringLiteral("MONEDA_DOLAR"), QStringLiteral("GT:"));
        Pon(f, QStringLiteral("CODIGO_UTILIZA"), QStringLiteral("P"));
        Pon(f, QStringLiteral("UNIDAD_MEDIDA_ST"), QStringLiteral("CAJ"));
        // An emptied optional box must be saved as Null. The row read below shows "-" in its
        // place, where an empty string would show nothing between the bars.
        Pon(f, QStringLiteral("TMOV_SAL_TRASLADO"), QString());
        Pon(f, QStringLiteral("TMOV_INGRESO_BONO"), QStringLiteral("ENT"));
        Pon(f, QStringLiteral("PERMITE_COSTO_CERO"), QStringLiteral("N"));
        Pon(f, QStringLiteral("MES_TRABAJO"), QStringLiteral("12"));
        Pon(f, QStringLiteral("ANIO_TRABAJO"), QStringLiteral("2026"));
        Pon(f, QStringLiteral("HOLGURA_TRABAJO"), QString());
        Pon(f, QStringLiteral("CODIGO_VENDEDOR"), QString());
        Pon(f, QStringLiteral("CODIGO_CLIENTE"), QString());
        Pon(f, QStringLiteral("IMPUESTO_IVA"), QString());
        // Zero slack is a real value, unlike the empty HOLGURA_TRABAJO above: the invoicing row
        // must hold 0 and the inventory row Null.
        Pon(f, QStringLiteral("HOLGURA_TRABAJO_FAC"), QStringLiteral("0"));
        // 100 is the highest percentage Accept lets through, so this also tests the upper edge of
        // the range.
        Pon(f, QStringLiteral("PORCENTAJE_DEVOLUCION"), QStringLiteral("100.000"));
        Pon(f, QStringLiteral("PORCENTAJE_OPCIONAL"), QStringLiteral("S"));
        Pon(f, QStringLiteral("PROV_INGRESO_DEVOL"), QString());
        Pon(f, QStringLiteral("COSTO_A_DEVOLVER"), QStringLiteral("S"));
        f.botonAceptar()->trigger();
        ASSERT_TRUE(guion().mostrados.isEmpty()) << guion().textos().join(u'\n').toStdString();
    }
    EXPECT_EQ(fila(QStringLiteral("GN_PARAMETRO"), QStringLiteral("E1"), QStringLiteral("MONEDA_BASE, MONEDA_DOLAR")),
              QStringLiteral("USD|GT"));
    EXPECT_EQ(fila(QStringLiteral("IN_PARAMETRO"), QStringLiteral("E1"),
                   QStringLiteral("CODIGO_UTILIZA, UNIDAD_MEDIDA_ST, TMOV_SAL_TRASLADO, TMOV_INGRESO_BONO, PERMITE_COSTO_CERO, "
                                  "MES_TRABAJO, ANIO_TRABAJO, HOLGURA_TRABAJO")),
              QStringLiteral("P|CAJ|-|ENT|N|12|2026|-"));
    // SAL_VTA was not touched and must survive the save, while the emptied salesperson and
    // customer become Null in the same row.
    EXPECT_EQ(fila(QStringLiteral("TMP_PARAMETRO"), QStringLiteral("E1"), QStringLiteral("SAL_VTA, VENDEDOR_REGISTRO, CLIENTE_REGISTRO")),
              QStringLiteral("SVT|-|-"));
    // These are table columns, not control names: HOLGURA_TRABAJO here was filled from the box
    // HOLGURA_TRABAJO_FAC.
    EXPECT_EQ(fila(QStringLiteral("FA_PARAMETRO"), QStringLiteral("E1"),
                   QStringLiteral("IMPUESTO_IVA, HOLGURA_TRABAJO, PORCENTAJE_DEVOLUCION, PORCENTAJE_OPCIONAL, "
                                  "PROV_INGRESO_DEVOL, COSTO_A_DEVOLVER")),
              QStringLiteral("-|0|100.000|S|-|S"));

    // Read back by a new form as they were saved.
    manPARAMETRO f;
    EXPECT_EQ(Texto(f, QStringLiteral("MONEDA_DOLAR")), QStringLiteral("GT: (G) - Corto"));
    EXPECT_EQ(Texto(f, QStringLiteral("CODIGO_UTILIZA")), QStringLiteral("P: Código del proveedor"));
    EXPECT_EQ(Texto(f, QStringLiteral("MES_TRABAJO")), QStringLiteral("12"));
    EXPECT_EQ(Texto(f, QStringLiteral("IMPUESTO_IVA")), QString());
    EXPECT_EQ(Texto(f, QStringLiteral("PORCENTAJE_DEVOLUCION")), QStringLiteral("100.000"));
}

TEST_F(Parametros, UnaEmpresaSinFilasMuestraCamposVaciosYLaPrimeraGrabacionLasCrea)
{
    manPARAMETRO f;
    // Shows that the form holds E1's values first; otherwise the empty boxes expected after the
    // change of company would prove nothing.
    ASSERT_EQ(Texto(f, QStringLiteral("SAL_VTA")), QStringLiteral("SVT"));
    ventana.empresa = QStringLiteral("E2");
    // The same form is reused for E2, which has no parameter rows. Refresh_data therefore has to
    // clear what E1 left, looked-up descriptions included, and not just fill in the columns it
    // finds.
    f.Refresh_data();
    for (const char* nombre : {"MONEDA_BASE", "CODIGO_UTILIZA", "UNIDAD_MEDIDA_ST", "MES_TRABAJO", "SAL_VTA", "desSAL_VTA",
                               "CODIGO_VENDEDOR", "desVENDEDOR", "IMPUESTO_IVA", "PORCENTAJE_DEVOLUCION", "PROV_INGRESO_DEVOL"})
        EXPECT_EQ(Texto(f, QLatin1String(nombre)), QString()) << nombre;
    // The check boxes go back to their design states, not to another company's values.
    EXPECT_EQ(Texto(f, QStringLiteral("PERMITE_COSTO_CERO")), QStringLiteral("N"));
    // E1 stores the opposite in both check boxes, S for PERMITE_COSTO_CERO and N for
    // PORCENTAJE_OPCIONAL, so a value left over from E1 would fail one of these two lines.
    EXPECT_EQ(Texto(f, QStringLiteral("PORCENTAJE_OPCIONAL")), QStringLiteral("S"));

    // Accept stops at the first empty required field, on its tab, and names it.
    f.botonAceptar()->trigger();
    EXPECT_EQ(f.pestanas()->currentIndex(), manPARAMETRO::GENERAL);
    // One message is expected although many required fields are empty. It names the field by its
    // caption and not by the control name MONEDA_BASE.
    EXPECT_EQ(guion().textos(), QStringList{QStringLiteral("No puede dejar de ingresar valor en: MONEDA BASE DEL SISTEMA")});
    guion().limpia();
    // Fills what Accept requires and leaves the working period, salesperson, customer and tax
    // empty, which shows that those are optional. The percentage 0.000 is the lower edge of the
    // allowed range.
    for (const auto& [nombre, valor] : QList<std::pair<QString, QString>>{
             {"MONEDA_BASE", "GTQ"}, {"MONEDA_DOLAR", "USD"}, {"CODIGO_UTILIZA", "S"}, {"INFORMACION_CONTABLE", "N"},
             {"UNIDAD_MEDIDA_ST", "UNI"}, {"CANT_BASE_DE_PRECIO", "N"}, {"DEDUCE_PRECIO_UM", "S"},
             {"SUGIERE_COMPRA_DIARIO", "N"}, {"EXISTENCIA_TF", "I"}, {"SAL_VTA", "SVT"}, {"INFORMACION_CONTABLE_FA", "N"},
             {"DESPACHO_AUTOMATICO", "A"}, {"FACTURA_EN_DEVOLUCION", "R"}, {"COSTO_A_DEVOLVER", "A"},
             {"PORCENTAJE_DEVOLUCION", "0.000"}, {"DATOS_TC_OPCIONAL", "S"}})
        Pon(f, nombre, valor);
    f.botonAceptar()->trigger();
    ASSERT_TRUE(guion().mostrados.isEmpty()) << guion().textos().join(u'\n').toStdString();
    // Exactly one row per table: the first save has to insert where an update would find nothing
    // to change.
    for (const char* tabla : {"GN_PARAMETRO", "IN_PARAMETRO", "TMP_PARAMETRO", "FA_PARAMETRO"})
        EXPECT_EQ(valor(QStringLiteral("SELECT count(*) FROM %1 WHERE CODIGO_EMPRESA = 'E2'").arg(QLatin1String(tabla))),
                  QStringLiteral("1"))
            << tabla;
    EXPECT_EQ(fila(QStringLiteral("IN_PARAMETRO"), QStringLiteral("E2"), QStringLiteral("PERMITE_COSTO_CERO, MES_TRABAJO")),
              QStringLiteral("N|-"));
}

TEST_F(Parametros, UnaFallaNoGuardaNingunaTabla)
{
    manPARAMETRO f;
    // This box and SAL_VTA belong to two tables other than the invoicing one. Their new values,
    // LIB and ENT, are what must not remain in the database after the failure.
    Pon(f, QStringLiteral("UNIDAD_MEDIDA_ST"), QStringLiteral("LIB"));
    Pon(f, QStringLiteral("SAL_VTA"), QStringLiteral("ENT"));
    // The invoicing row is saved last; a movement type deleted after it was typed is refused there.
    bd.superusuario(QStringLiteral("INSERT INTO IN_TIPO_MOVIMIENTO (CODIGO_EMPRESA, CODIGO_TIPO_MOVIMIENTO,"
                                   " DESCRIPCION_TIPO_MOVIMIENTO, TIPO_MOVIMIENTO, SUGERENCIA_DE_COMPRA)"
                                   " VALUES ('E1', 'BOR', 'Borrada', 'S', 0)"));
    // Setting the text already runs the look-up, as the description on the next line confirms. The
    // type has to exist at this moment and disappear later, without the form noticing.
    Pon(f, QStringLiteral("TMOV_SAL_FACT"), QStringLiteral("BOR"));
    EXPECT_EQ(Texto(f, QStringLiteral("desTMOV_SAL_FACT")), QStringLiteral("Borrada"));
    bd.superusuario(QStringLiteral("DELETE FROM IN_TIPO_MOVIMIENTO WHERE CODIGO_TIPO_MOVIMIENTO = 'BOR'"));
    f.botonAceptar()->trigger();
    EXPECT_EQ(guion().textos(TipoMensaje::Error).size(), 1) << guion().textos().join(u'\n').toStdString();
    // The inventory and sales rows still hold UNI and SVT although their own new values were
    // valid, so the four saves stand or fall together. Moving one of them out of the common
    // transaction would break this.
    EXPECT_EQ(fila(QStringLiteral("IN_PARAMETRO"), QStringLiteral("E1"), QStringLiteral("UNIDAD_MEDIDA_ST")), QStringLiteral("UNI"));
    EXPECT_EQ(fila(QStringLiteral("TMP_PARAMETRO"), QStringLiteral("E1"), QStringLiteral("SAL_VTA")), QStringLiteral("SVT"));
    EXPECT_EQ(Texto(f, QStringLiteral("UNIDAD_MEDIDA_ST")), QStringLiteral("LIB"));   // the form keeps what it shows
}

TEST_F(Parametros, ComprobacionesDeAceptar)
{
    const QString ventaNoExiste = QStringLiteral("El tipo de movimiento por venta de mercadería no existe");
    const QString mes = QStringLiteral("El mes de trabajo debe ser un número del 1 al 12.");
    const QString anio = QStringLiteral("El año de trabajo debe ser un número del 2000 al 2099.");
    const QString porcentaje = QStringLiteral("El porcentaje de valor a reconocer en devoluciones debe ser desde 0% hasta "
                                              "100%, por favor ingrese un valor dentro del rango indicado");
    // One value put in one control and the result expected from Accept. An empty mensaje means
    // that the value must be accepted, and pestana is then not compared.
    struct Caso {
        const char* control;
        QString valor;
        QString mensaje;
        int pestana;
    };
    // The numeric cases sit just outside their ranges: 100.001 over 100, months 00 and 13, years
    // 1999 and 2100. The accepted cases use codes that exist, which shows that the look-ups do not
    // refuse everything.
    const QList<Caso> casos = {
        {"SAL_VTA", QStringLiteral("VIE"), QString(), manPARAMETRO::REGISTRO},   // inactive types still exist
        {"SAL_VTA", QStringLiteral("NOX"), ventaNoExiste, manPARAMETRO::REGISTRO},
        {"CODIGO_VENDEDOR", QStringLiteral("V99"), QStringLiteral("Debe asignar un código de vendedor que exista"),
         manPARAMETRO::REGISTRO},
        {"CODIGO_CLIENTE", QStringLiteral("99"), QStringLiteral("Debe asignar un código de cliente que exista"),
         manPARAMETRO::REGISTRO},
        {"PORCENTAJE_DEVOLUCION", QStringLiteral("100.001"), porcentaje, manPARAMETRO::FACTURACION},
        {"MES_TRABAJO", QStringLiteral("13"), mes, manPARAMETRO::INVENTARIO},
        {"MES_TRABAJO", QStringLiteral("00"), mes, manPARAMETRO::INVENTARIO},
        {"ANIO_TRABAJO", QStringLiteral("1999"), anio, manPARAMETRO::INVENTARIO},
        {"MES_TRABAJO_FAC", QStringLiteral("13"), mes, manPARAMETRO::FACTURACION},
        {"ANIO_TRABAJO_FAC", QStringLiteral("2100"), anio, manPARAMETRO::FACTURACION},
        // Optional codes that do not exist are refused before anything is written.
        {"TMOV_SAL_TRASLADO", QStringLiteral("NOX"), QStringLiteral("No existe TMOV_SAL_TRASLADO: NOX"),
         manPARAMETRO::INVENTARIO},
        {"TMOV_INGRESO_BONO", QStringLiteral("NOX"), QStringLiteral("No existe TMOV_INGRESO_BONO: NOX"),
         manPARAMETRO::INVENTARIO},
        {"TMOV_ENT_DEVOL", QStringLiteral("NOX"), QStringLiteral("No existe TMOV_ENT_DEVOL: NOX"), manPARAMETRO::FACTURACION},
        {"TIPO_INGRESO_DEVOL", QStringLiteral("NOX"), QStringLiteral("No existe TIPO_INGRESO_DEVOL: NOX"),
         manPARAMETRO::FACTURACION},
        {"PROV_INGRESO_DEVOL", QStringLiteral("99"), QStringLiteral("No existe PROV_INGRESO_DEVOL: 99"),
         manPARAMETRO::FACTURACION},
        {"PROV_INGRESO_DEVOL", QStringLiteral("7"), QString(), manPARAMETRO::FACTURACION},
    };
    for (const Caso& c : casos) {
        // A new form per case keeps a refused value from reaching the next one. Accepted values do
        // stay in the database: the first case saves VIE in SAL_VTA, and the later cases load it
        // and still pass that check.
        manPARAMETRO f;
        guion().limpia();
        const QString antes = fila(QStringLiteral("IN_PARAMETRO"), QStringLiteral("E1"), QStringLiteral("MES_TRABAJO"));
        Pon(f, QLatin1String(c.control), c.valor);
        f.botonAceptar()->trigger();
        if (c.mensaje.isEmpty()) {
            EXPECT_TRUE(guion().mostrados.isEmpty()) << c.control << guion().textos().join(u'\n').toStdString();
            continue;
        }
        // The whole list is compared, so Accept must stop at the first fault and report it once.
        EXPECT_EQ(guion().textos(TipoMensaje::Error), QStringList{c.mensaje}) << c.control;
        // Accept also has to bring the tab with the faulty box to the front, because boxes on the
        // other tabs are disabled and could not be corrected.
        EXPECT_EQ(f.pestanas()->currentIndex(), c.pestana) << c.control;
        EXPECT_EQ(fila(QStringLiteral("IN_PARAMETRO"), QStringLiteral("E1"), QStringLiteral("MES_TRABAJO")), antes);
    }
}

TEST_F(Parametros, CopiaDelPeriodo)
{
    manPARAMETRO f;
    auto caja = [&](const char* n) { return De<QLineEdit>(f, QLatin1String(n)); };
    const QString tres = QStringLiteral("Debe especificar los tres valores: Mes, año y días de holgura");
    const QString pregunta = QStringLiteral("Está seguro de aplicar esta información a todos los meses? Podría limitar la "
                                            "operación en algunos módulos.");
    // One or two of the three: refused.
    caja("GEN_MES")->setText(QStringLiteral("6"));
    // With just the month filled, Aplicar must refuse. Three empty boxes are a different and valid
    // request, tried at the end of this test.
    f.botonAplicar()->click();
    EXPECT_EQ(guion().textos(), QStringList{tres});
    // Out of range, or slack that is not a whole number: refused before the question.
    for (const auto& [mes, anio, holgura, mensaje] :
         QList<std::tuple<QString, QString, QString, QString>>{
             {"13", "2025", "1", "El mes de trabajo debe ser un número del 1 al 12."},
             {"6", "1999", "1", "El año de trabajo debe ser un número del 2000 al 2099."},
             {"6", "2025", "1.5", "Los días de holgura deben ser un número entero, sin signo ni decimales."},
             {"6", "2025", "-1", "Los días de holgura deben ser un número entero, sin signo ni decimales."},
             {"x", "2025", "1", "El mes de trabajo debe ser un número del 1 al 12."}}) {
        // Clearing the record lets the comparison below demand a single message, which also proves
        // that the confirmation question was not reached.
        guion().limpia();
        caja("GEN_MES")->setText(mes);
        caja("GEN_ANIO")->setText(anio);
        caja("GEN_HOLGURA")->setText(holgura);
        f.botonAplicar()->click();
        EXPECT_EQ(guion().textos(), QStringList{mensaje}) << mes.toStdString() << anio.toStdString() << holgura.toStdString();
    }
    // No to the question: nothing changes.
    guion().limpia();
    caja("GEN_MES")->setText(QStringLiteral("6"));
    caja("GEN_ANIO")->setText(QStringLiteral("2025"));
    caja("GEN_HOLGURA")->setText(QStringLiteral("3"));
    // No answer is queued in confirmaciones, and the script then does not confirm. The question is
    // shown, but the month in the table stays at 3.
    f.botonAplicar()->click();
    EXPECT_EQ(guion().textos(), QStringList{pregunta});
    EXPECT_EQ(fila(QStringLiteral("IN_PARAMETRO"), QStringLiteral("E1"), QStringLiteral("MES_TRABAJO")), QStringLiteral("3"));

    // Yes: both modules, the boxes emptied and the form read again.
    guion().limpia();
    // Queues the Yes for the next question. One entry serves one question, so it is queued again
    // before each later click that needs it.
    guion().confirmaciones << 6;
    // The boxes are not filled again: after a No they must still hold 6, 2025 and 3, and these are
    // the values expected in both rows.
    f.botonAplicar()->click();
    EXPECT_EQ(guion().textos(), QStringList{pregunta});
    const QString periodo = QStringLiteral("MES_TRABAJO, ANIO_TRABAJO, HOLGURA_TRABAJO");
    EXPECT_EQ(fila(QStringLiteral("IN_PARAMETRO"), QStringLiteral("E1"), periodo), QStringLiteral("6|2025|3"));
    EXPECT_EQ(fila(QStringLiteral("FA_PARAMETRO"), QStringLiteral("E1"), periodo), QStringLiteral("6|2025|3"));
    EXPECT_EQ(caja("GEN_MES")->text(), QString());
    // This box showed 4 when the form was opened; 6 proves that the form was read again after the
    // copy.
    EXPECT_EQ(Texto(f, QStringLiteral("MES_TRABAJO_FAC")), QStringLiteral("6"));

    // A failure in the invoicing row leaves the inventory row as it was.
    bd.superusuario(QStringLiteral("CREATE FUNCTION prueba_rechaza() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                                   "RAISE EXCEPTION 'fila bloqueada'; END $$;"
                                   "CREATE TRIGGER rechaza BEFORE UPDATE ON FA_PARAMETRO FOR EACH ROW "
                                   "EXECUTE FUNCTION prueba_rechaza();"));
    // The trigger rejects updates of the invoicing row alone, so the inventory update would
    // succeed by itself and has to be undone. The boxes were emptied by the last successful copy.
    guion().limpia();
    guion().confirmaciones << 6;
    f.botonAplicar()->click();   // all three empty: the working period is removed
    // The database is shared by the suite, so the trigger is removed right after the click. Left
    // in place, it would also block the last step below and the saves of later tests.
    bd.superusuario(QStringLiteral("DROP TRIGGER rechaza ON FA_PARAMETRO; DROP FUNCTION prueba_rechaza();"));
    // Looks for the summary among the errors, as its text refers to other messages that may be
    // shown with it.
    EXPECT_TRUE(guion().textos(TipoMensaje::Error).contains(
        QStringLiteral("EXISTEN MODULOS QUE NO FUE POSIBLE ACTUALIZAR, verifique mensajes e intente nuevamente")));
    EXPECT_EQ(fila(QStringLiteral("IN_PARAMETRO"), QStringLiteral("E1"), periodo), QStringLiteral("6|2025|3"));

    // All three empty removes the working period of both.
    guion().limpia();
    guion().confirmaciones << 6;
    // The same request as the one that failed, now without the trigger. The boxes were not filled
    // in between, so the three values become Null in both modules.
    f.botonAplicar()->click();
    EXPECT_EQ(fila(QStringLiteral("IN_PARAMETRO"), QStringLiteral("E1"), periodo), QStringLiteral("-|-|-"));
    EXPECT_EQ(fila(QStringLiteral("FA_PARAMETRO"), QStringLiteral("E1"), periodo), QStringLiteral("-|-|-"));
}

TEST_F(Parametros, ListasDeLasCajasDeCodigo)
{
    manPARAMETRO f;
    // Filled again each time a list is answered through elige, so it holds the first column of the
    // list opened last.
    QStringList vistas;
    // Builds the handler that picks one code in a list. The code is captured by value because the
    // handler runs after elige has returned, when its parameter no longer exists; vistas and the
    // form outlive the handler and are captured by reference.
    auto elige = [&](const QString& codigo) {
        return [&, codigo](QDialog& d) {
            auto& l = static_cast<Lista_seleccion&>(d);
            vistas.clear();
            for (int i = 1; i <= l.lista()->cuenta(); ++i)
                vistas << l.lista()->texto(i, 1).trimmed();
            // Rows count from 1 and indexOf from 0: in ENT, SVT the code ENT has index 0 and is
            // row 1.
            l.lista()->selecciona(vistas.indexOf(codigo) + 1);
            l.botonAceptar()->trigger();
        };
    };
    // F4 in the box.
    f.pestanas()->setCurrentIndex(manPARAMETRO::REGISTRO);
    QLineEdit* salida = De<QLineEdit>(f, QStringLiteral("SAL_VTA"));
    guion().modales << elige(QStringLiteral("ENT"));
    QKeyEvent f4(QEvent::KeyPress, Qt::Key_F4, Qt::NoModifier);
    // sendEvent delivers the key before it returns, so the list has been opened, answered and
    // closed by the next line. The handler therefore has to be queued first, and the event can
    // live on the stack.
    QApplication::sendEvent(salida, &f4);
    EXPECT_EQ(vistas, (QStringList{"ENT", "SVT"}));   // active types only
    EXPECT_EQ(salida->text(), QStringLiteral("ENT"));
    EXPECT_EQ(Texto(f, QStringLiteral("desSAL_VTA")), QStringLiteral("Entrada"));

    // The customer list returns the tax number too; the code is what the box takes.
    Pon(f, QStringLiteral("CODIGO_CLIENTE"), QString());
    // The box was emptied just before, so the 1 checked below can come from nothing but the list.
    guion().modales << elige(QStringLiteral("1"));
    // Opens the list by the name of the code box, with no key or click. The form has to take the
    // extra value off the stack as well, which the count of 0 further down confirms.
    f.Abre_lista(QStringLiteral("CODIGO_CLIENTE"));
    EXPECT_EQ(Texto(f, QStringLiteral("CODIGO_CLIENTE")), QStringLiteral("1"));
    EXPECT_EQ(Texto(f, QStringLiteral("desCLIENTE")), QStringLiteral("Consumidor final"));

    // A double click on the description label; the supplier and the income type.
    f.pestanas()->setCurrentIndex(manPARAMETRO::FACTURACION);
    Pon(f, QStringLiteral("PROV_INGRESO_DEVOL"), QString());
    guion().modales << elige(QStringLiteral("7"));
    QMouseEvent doble(QEvent::MouseButtonDblClick, QPointF(1, 1), QPointF(1, 1), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    // The click goes to the label desPROV_INGRESO_DEVOL, but the code must arrive in
    // PROV_INGRESO_DEVOL, the box the label describes.
    QApplication::sendEvent(De<QLabel>(f, QStringLiteral("desPROV_INGRESO_DEVOL")), &doble);
    EXPECT_EQ(Texto(f, QStringLiteral("PROV_INGRESO_DEVOL")), QStringLiteral("7"));
    guion().modales << elige(QStringLiteral("DEV"));
    f.Abre_lista(QStringLiteral("TIPO_INGRESO_DEVOL"));
    EXPECT_EQ(Texto(f, QStringLiteral("TIPO_INGRESO_DEVOL")), QStringLiteral("DEV"));

    // The salesperson list gets False: the active salespeople. Cancel changes nothing.
    Pon(f, QStringLiteral("CODIGO_VENDEDOR"), QStringLiteral("V01"));
    // Cancel leaves just a flag on the stack and no code, so the form must test the flag before it
    // touches the box. V01 was set beforehand to show that it is kept.
    guion().modales << [](QDialog& d) { static_cast<Lista_seleccion&>(d).botonCancelar()->trigger(); };
    f.Abre_lista(QStringLiteral("CODIGO_VENDEDOR"));
    EXPECT_EQ(Texto(f, QStringLiteral("CODIGO_VENDEDOR")), QStringLiteral("V01"));
    // After several accepted lists and a cancelled one nothing may be left on the stack; a
    // leftover value would be popped by the next caller as its own result.
    EXPECT_EQ(Valores_en_pila(), 0);

    // A box of a tab not in front is disabled, and so is its list.
    f.pestanas()->setCurrentIndex(manPARAMETRO::GENERAL);
    // The counter shows whether a dialog was opened at all. No answer is queued for this call,
    // since the list must not appear.
    const int antes = guion().dialogosModales;
    f.Abre_lista(QStringLiteral("TMOV_SAL_TRASLADO"));
    EXPECT_EQ(guion().dialogosModales, antes);
    EXPECT_TRUE(guion().textos(TipoMensaje::Error).isEmpty()) << guion().textos().join(u'\n').toStdString();
}

TEST_F(Parametros, PestanasHabilitanSusCajas)
{
    manPARAMETRO f;
    // The states the form opens with, until the first change of tab.
    EXPECT_TRUE(De<QLineEdit>(f, QStringLiteral("GEN_MES"))->isEnabled());
    // Boxes of the tabs behind start disabled, so the opening state already agrees with the rule
    // applied at each change of tab.
    EXPECT_FALSE(De<QLineEdit>(f, QStringLiteral("TMOV_SAL_TRASLADO"))->isEnabled());
    EXPECT_FALSE(De<QLineEdit>(f, QStringLiteral("MES_TRABAJO_FAC"))->isEnabled());
    f.pestanas()->setCurrentIndex(manPARAMETRO::INVENTARIO);
    EXPECT_FALSE(De<QLineEdit>(f, QStringLiteral("GEN_MES"))->isEnabled());
    // The button goes with the GEN_ boxes: the period cannot be copied from another tab.
    EXPECT_FALSE(f.botonAplicar()->isEnabled());
    EXPECT_TRUE(De<QLineEdit>(f, QStringLiteral("TMOV_SAL_TRASLADO"))->isEnabled());
    EXPECT_TRUE(De<QLineEdit>(f, QStringLiteral("HOLGURA_TRABAJO"))->isEnabled());
    f.pestanas()->setCurrentIndex(manPARAMETRO::FACTURACION);
    EXPECT_TRUE(De<QLineEdit>(f, QStringLiteral("MES_TRABAJO_FAC"))->isEnabled());
    // Going straight from inventory to invoicing must disable the tab just left, not only the one
    // the form opened with.
    EXPECT_FALSE(De<QLineEdit>(f, QStringLiteral("MES_TRABAJO"))->isEnabled());
}

TEST_F(Parametros, TeclasDeLasCajas)
{
    manPARAMETRO f;
    // A disabled widget ignores key presses, so the tab has to be in front before anything can be
    // typed in its boxes.
    f.pestanas()->setCurrentIndex(manPARAMETRO::INVENTARIO);
    // Types one character per event, so the text passes through the form's key handling, which Pon
    // goes around. The key code is 0 and the character travels in the event's text. The result is
    // what the box let through.
    auto escribe = [](QLineEdit* caja, const QString& texto) {
        caja->clear();
        for (QChar c : texto) {
            QKeyEvent tecla(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(caja, &tecla);
        }
        return caja->text();
    };
    // Typed codes are turned into capitals, and the look-up then finds ENT and its description.
    EXPECT_EQ(escribe(De<QLineEdit>(f, QStringLiteral("TMOV_INGRESO")), QStringLiteral("ent")), QStringLiteral("ENT"));
    EXPECT_EQ(Texto(f, QStringLiteral("desTMOV_INGRESO")), QStringLiteral("Entrada"));
    // Of "1a-.2" just the digits are kept, since a month has no letters, sign or decimal point.
    EXPECT_EQ(escribe(De<QLineEdit>(f, QStringLiteral("MES_TRABAJO")), QStringLiteral("1a-.2")), QStringLiteral("12"));
    // The fifth digit is refused, so the year keeps its first four.
    EXPECT_EQ(escribe(De<QLineEdit>(f, QStringLiteral("ANIO_TRABAJO")), QStringLiteral("20251")), QStringLiteral("2025"));
    f.pestanas()->setCurrentIndex(manPARAMETRO::FACTURACION);
    QLineEdit* porcentaje = De<QLineEdit>(f, QStringLiteral("PORCENTAJE_DEVOLUCION"));
    // The percentage box does take a decimal point, but not a fourth decimal: "99.1234" stops at
    // 99.123.
    EXPECT_EQ(escribe(porcentaje, QStringLiteral("99.1234")), QStringLiteral("99.123"));
    EXPECT_EQ(escribe(De<QLineEdit>(f, QStringLiteral("PROV_INGRESO_DEVOL")), QStringLiteral("7x")), QStringLiteral("7"));
}

// The QEV_GN tool opens the form only for a login with the right ADM, asked at every click.
TEST_F(Parametros, LaHerramientaPideADM)
{
    // The rest of the test uses the name returned here, both in the user rows and to connect, and
    // not the text passed in.
    const QString login = bd.creaLogin(QStringLiteral("prm"), {QStringLiteral("qev_usuarios")}, QStringLiteral("clave"));
    bd.superusuario(QStringLiteral("INSERT INTO GN_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO, PERMITE_ADM) "
                                   "VALUES ('%1', 'P', 'R', 0);"
                                   "INSERT INTO GN_USUARIO_EMPRESA VALUES ('%1', 'E1');")
                        .arg(login));
    // From here the menu and the form work with the rights of this login, while bd keeps changing
    // data as superuser.
    ASSERT_TRUE(conecta(login, QStringLiteral("clave")));
    frmMenu_GN menu;
    Abre_menu(menu);
    ASSERT_TRUE(guion().mostrados.isEmpty()) << guion().textos().join(u'\n').toStdString();
    QAction* parametros = menu.herramienta(QStringLiteral("B_PARAMETRO"));
    // The tool stays enabled without the right. The refusal comes as a message at the click, so a
    // greyed button must not be expected.
    EXPECT_TRUE(parametros->isEnabled());
    parametros->trigger();
    EXPECT_EQ(guion().textos(TipoMensaje::Error),
              QStringList{QStringLiteral("Se detectó que usted no posee acceso para administrar el sistema, NO PODRA "
                                         "ACCEDER A PARÁMETROS, SOLICITE ACCESO AL ADMINISTRADOR DEL SISTEMA.")});
    // The refusal must come before the form is created, and not merely keep it hidden.
    EXPECT_EQ(menu.Forma_cargada(QStringLiteral("manPARAMETRO")), nullptr);

    // The right is changed while the login stays connected and the menu open. A menu that kept the
    // value read at its start would go on refusing.
    bd.superusuario(QStringLiteral("UPDATE GN_USUARIO SET PERMITE_ADM = 1 WHERE USUARIO = '%1'").arg(login));
    guion().limpia();
    parametros->trigger();
    auto* forma = qobject_cast<manPARAMETRO*>(menu.Forma_cargada(QStringLiteral("manPARAMETRO")));
    // A fatal check, because the pointer is dereferenced below.
    ASSERT_NE(forma, nullptr);
    EXPECT_TRUE(guion().mostrados.isEmpty()) << guion().textos().join(u'\n').toStdString();
    // The form also has to read E1's row with this login's own database rights, not just open.
    EXPECT_EQ(Texto(*forma, QStringLiteral("SAL_VTA")), QStringLiteral("SVT"));
    // A second click brings the same window to the front.
    parametros->trigger();
    // The same pointer means that no second form was created and that edits in the open one are
    // not lost.
    EXPECT_EQ(menu.Forma_cargada(QStringLiteral("manPARAMETRO")), forma);
    // Esc closes it without a question.
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // The key is sent to a box and not to the form, so this covers the way Esc is passed up from a
    // child control.
    QApplication::sendEvent(forma->findChild<QLineEdit*>(QStringLiteral("UNIDAD_MEDIDA_ST")), &esc);
    // No event loop runs here, so deletions put off with deleteLater have to be carried out by
    // hand before asking whether the form is still loaded.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(menu.Forma_cargada(QStringLiteral("manPARAMETRO")), nullptr);
    EXPECT_EQ(guion().textos(TipoMensaje::Confirmacion), QStringList());
    // The menu is a local and is destroyed when this body ends, so the global main form must point
    // to the fixture's window again before that.
    formaPrincipal() = &ventana;
}

} // namespace prueba_manPARAMETRO
