// The inventory report forms: the range pair rule, the product check, the check boxes remembered,
// and the kardex, the inventory value and the prices by branch printed and read back.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <gtest/gtest.h>

#include "Caja_fecha.h"
#include "Configuracion_ini.h"
#include "Configuracion_usuario.h"
#include "Prueba_IN.h"
#include "Reportes_IN.h"
#include "Resultado.h"

namespace prueba_Reportes_IN {

namespace {

// Company E1: warehouses B01, B02, families FA1, FA2, branches S1, S2; ARR001 (FA1) and FRI001
// (FA2); ARR001 entered in B01 on 10 February (10 at 5) and on 5 March (5 at 8, average 6), and
// 3 taken out on 20 March; one pending entry that never counts; price lists L1 (from 1 January)
// and L2 (from 1 June) of branch S1.
const char* const DATOS = R"SQL(
INSERT INTO GN_SUCURSAL (CODIGO_EMPRESA, CODIGO_SUCURSAL, NOMBRE_SUCURSAL) VALUES ('E1', 'S1', 'Central'), ('E1', 'S2', 'Norte');
INSERT INTO IN_BODEGA (CODIGO_EMPRESA, CODIGO_BODEGA, DESCRIPCION_BODEGA) VALUES ('E1', 'B01', 'Bodega uno'), ('E1', 'B02', 'Bodega dos');
INSERT INTO IN_UBICACION (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_UBICA, DESCRIPCION_UBICA)
VALUES ('E1', 'B01', 'U1', 'Uno'), ('E1', 'B02', 'U1', 'Uno');
INSERT INTO IN_TIPO_PRODUCTO (CODIGO_EMPRESA, CODIGO_TIPO_PROD, DESCRIPCION_TIPO_PROD) VALUES ('E1', 'PRO', 'Productos');
INSERT INTO IN_TIPO_SUBCODIGO (CODIGO_EMPRESA, CODIGO_TIPO_SUBCODIGO, DESCRIPCION_TIPO_SUBCODIGO, TIPO_SUBCODIGO)
VALUES ('E1', 'SIN', 'Sin', 'NO');
INSERT INTO IN_FAMILIA (CODIGO_EMPRESA, CODIGO_FAMILIA, DESCRIPCION_FAMILIA) VALUES ('E1', 'FA1', 'Granos'), ('E1', 'FA2', 'Legumbres');
INSERT INTO IN_SUBFAMILIA (CODIGO_EMPRESA, CODIGO_FAMILIA, CODIGO_SUBFAMILIA, DESCRIPCION_SUBFAMILIA)
VALUES ('E1', 'FA1', 'SUB', 'Sub'), ('E1', 'FA2', 'SUB', 'Sub');
INSERT INTO IN_MARCA (CODIGO_EMPRESA, CODIGO_MARCA, DESCRIPCION_MARCA) VALUES ('E1', 'MAR', 'Marca');
INSERT INTO IN_PRODUCTO (CODIGO_EMPRESA, CODIGO_PRODUCTO, DESCRIPCION_PRODUCTO, SUGERENCIA_COMPRA, CODIGO_TIPO_PROD,
                         CODIGO_TIPO_SUBCODIGO, CODIGO_FAMILIA, CODIGO_SUBFAMILIA, CODIGO_MARCA)
VALUES ('E1', 'ARR001', 'Arroz blanco', 'E', 'PRO', 'SIN', 'FA1', 'SUB', 'MAR'),
       ('E1', 'FRI001', 'Frijol negro', 'E', 'PRO', 'SIN', 'FA2', 'SUB', 'MAR');
INSERT INTO IN_PRODUCTO_UM (CODIGO_EMPRESA, CODIGO_PRODUCTO, CODIGO_UM, DESCRIPCION_UM, FACTOR_CONVERSION)
VALUES ('E1', 'ARR001', 'UNI', 'Libra', 1), ('E1', 'FRI001', 'UNI', 'Libra', 1);
INSERT INTO IN_TIPO_MOVIMIENTO (CODIGO_EMPRESA, CODIGO_TIPO_MOVIMIENTO, DESCRIPCION_TIPO_MOVIMIENTO, TIPO_MOVIMIENTO,
                                SUGERENCIA_DE_COMPRA)
VALUES ('E1', 'ENT', 'Compra', 'E', 0), ('E1', 'SAL', 'Consumo', 'S', 0);
DO $$
DECLARE
    m record;
    n integer;
BEGIN
    FOR m IN SELECT * FROM (VALUES ('ENT', '2024-02-10 08:00', 10, 5, true), ('ENT', '2024-03-05 09:00', 5, 8, true),
                                   ('SAL', '2024-03-20 10:00', 3, NULL, true), ('ENT', '2024-03-21 10:00', 99, 1, false))
                           v(tipo, fecha, cantidad, costo, autoriza) LOOP
        n := in_movimiento_crea('E1', 'B01', m.tipo, m.fecha::timestamp, NULL, NULL,
                                ARRAY[('U1', 'ARR001', 'UNI', m.cantidad)]::in_linea_movimiento[]);
        UPDATE IN_MOVIMIENTO_DET SET COSTO_UNITARIO_ST = m.costo
         WHERE CODIGO_EMPRESA = 'E1' AND CODIGO_TIPO_MOVIMIENTO = m.tipo AND NUMERO_MOVIMIENTO = n AND m.costo IS NOT NULL;
        IF m.autoriza THEN
            PERFORM in_movimiento_aplica('E1', 'B01', m.tipo, n);
        END IF;
    END LOOP;
END
$$;
INSERT INTO GN_MONEDA (CODIGO_EMPRESA, CODIGO_MONEDA, DESCRIPCION_MONEDA, SIMBOLO, TASA_EQUIVALENTE_A_BASE)
VALUES ('E1', 'GTQ', 'Quetzal', 'Q', 1);
INSERT INTO GN_NIVEL_PRECIO (CODIGO_EMPRESA, CODIGO_NIVEL_PRECIO, DESCRIPCION_NIVEL_PRECIO, JERARQUIA_NIVEL)
VALUES ('E1', 'N1', 'Detalle', 1);
INSERT INTO GN_LISTA_PRECIO_ENC (CODIGO_EMPRESA, CODIGO_LISTA, DESCRIPCION_LISTA, FECHA_INI)
VALUES ('E1', 'L1', 'Lista de enero', DATE '2024-01-01'), ('E1', 'L2', 'Lista de junio', DATE '2024-06-01');
INSERT INTO GN_LISTA_PRECIO_SUCURSAL (CODIGO_EMPRESA, CODIGO_LISTA, CODIGO_SUCURSAL) VALUES ('E1', 'L1', 'S1'), ('E1', 'L2', 'S1');
INSERT INTO GN_LISTA_PRECIO_DET (CODIGO_EMPRESA, CODIGO_LISTA, CODIGO_MONEDA, CODIGO_PRODUCTO, CODIGO_UM,
                                 CODIGO_NIVEL_PRECIO, PRECIO_VENTA)
VALUES ('E1', 'L1', 'GTQ', 'ARR001', 'UNI', 'N1', 11.25), ('E1', 'L2', 'GTQ', 'ARR001', 'UNI', 'N1', 12.75);
)SQL";

// Each test starts from the rows of DATOS and an empty user store. The helpers open a form, make
// choices as a click would and read back the text of the last preview; the tests then compare that
// text, or the messages gathered by guion(), with figures worked out from those few movements.
class ReportesIN : public PruebaFormaIN {
protected:
    void SetUp() override
    {
        // The base class goes first, since the rows loaded below need the database it prepares.
        PruebaFormaIN::SetUp();
        // The report folder comes from the environment; without QEV_SOURCE_DIR the path would be
        // just "/reports/" and the reports wouldn't be found in the source tree.
        Ruta_reportes() = qEnvironmentVariable("QEV_SOURCE_DIR") + QStringLiteral("/reports/");
        // Check boxes are remembered between forms, so what an earlier test left would change the
        // starting state of the next one.
        Almacen_usuario()->clear();
        Datos(QString::fromUtf8(DATOS));
    }
    static void Costos(bool con)
    {
        // There is no WHERE, so the permission changes for every user in the table. The tests call
        // this before they create the form.
        Datos(QStringLiteral("UPDATE GN_USUARIO SET PERMITE_COS = %1").arg(con ? 1 : 0));
    }
    template <class Forma>
    static Forma* Abre()
    {
        // The form has no parent and the caller holds a plain pointer, so each test finishes it
        // with close(). Events are handled after show() so that the form is up before it is used.
        auto* f = new Forma;
        f->show();
        QApplication::processEvents();
        return f;
    }
    // Clicks the entry of a list (-1: nothing chosen).
    static void Elige(QComboBox* lista, int entrada)
    {
        // setCurrentIndex() doesn't emit activated, which Qt keeps for a choice made by the user.
        // It is emitted by hand so that the form reacts as it does to a click, which is what sets
        // off the pair rule.
        lista->setCurrentIndex(entrada);
        emit lista->activated(entrada);
    }
    static QString Fecha_texto(int anio, int mes, int dia)
    {
        // Built with the session's own date pattern, so the expected text follows the configured
        // format and not a fixed one.
        return QDate(anio, mes, dia).toString(Formato_fecha(sesion().patronFecha));
    }
    static QString Vista()
    {
        // Empty when nothing was previewed. A check that some text is absent then passes by
        // itself, so such a case needs another check beside it.
        return guion().vistasPrevias.isEmpty() ? QString() : Texto_pdf(guion().vistasPrevias.last());
    }
};

} // namespace

// The pair rule: "No utilizar" in either list sets both; the first real entry is copied to a
// blank list; afterwards each list moves alone. Entries: 0 B01, 1 B02, 2 No utilizar.
TEST_F(ReportesIN, ReglaDelParDeListas)
{
    struct Caso {
        const char* que;
        QList<std::pair<bool, int>> clics;   // (final list?, entry)
        QString inicial, final_;
    };
    // With clicks on initial 0 and then final 1, the first copies B01 to both lists and the second
    // moves the final one alone, giving B01 and B02. After "No utilizar" the lists count as blank
    // again, so a click on final 1 puts B02 in both. The five spaces before the colon stand where
    // a real entry has its code.
    const QList<Caso> casos = {
        {"no utilizar en la inicial", {{false, 2}}, "     : No utilizar bodegas", "     : No utilizar bodegas"},
        {"no utilizar en la final", {{true, 2}}, "     : No utilizar bodegas", "     : No utilizar bodegas"},
        {"la primera se copia", {{false, 0}}, "B01: Bodega uno", "B01: Bodega uno"},
        {"la primera en la final se copia", {{true, 1}}, "B02: Bodega dos", "B02: Bodega dos"},
        {"luego cada una sola", {{false, 0}, {true, 1}}, "B01: Bodega uno", "B02: Bodega dos"},
        {"de no utilizar a una real", {{false, 2}, {true, 1}}, "B02: Bodega dos", "B02: Bodega dos"},
        {"de real a no utilizar", {{false, 0}, {true, 1}, {false, 2}}, "     : No utilizar bodegas",
         "     : No utilizar bodegas"},
    };
    auto* f = Abre<repVALOR_INV>();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        // One form serves all the cases, and this brings both lists back to nothing chosen;
        // without it a case would start from the clicks of the previous one.
        f->Refresh_data();
        QComboBox* inicial = f->lista(QStringLiteral("BODEGAI"));
        QComboBox* final_ = f->lista(QStringLiteral("BODEGAF"));
        // Two warehouses plus "No utilizar". The entry numbers in the cases depend on this count.
        ASSERT_EQ(inicial->count(), 3);
        for (const auto& [enFinal, entrada] : c.clics)
            Elige(enFinal ? final_ : inicial, entrada);
        EXPECT_EQ(inicial->currentText(), c.inicial);
        EXPECT_EQ(final_->currentText(), c.final_);
    }
    // The families follow the same rule, and "No utilizar" is no bound.
    Elige(f->lista(QStringLiteral("FAMILIAF")), 2);
    EXPECT_EQ(f->lista(QStringLiteral("FAMILIAI"))->currentIndex(), 2);
    // The entry is selected but yields no code, so it adds no condition to a report. A null and an
    // empty QString compare equal.
    EXPECT_EQ(f->codigo(QStringLiteral("FAMILIAI")), QString());
    f->close();
}

TEST_F(ReportesIN, ListasDeOtraEmpresaYSinFilas)
{
    auto* f = Abre<repPRECIO_SUCURSAL>();
    // Branches S1 and S2 plus "No utilizar sucursales", which comes last.
    EXPECT_EQ(f->lista(QStringLiteral("SUCURSALI"))->count(), 3);
    EXPECT_EQ(f->lista(QStringLiteral("SUCURSALI"))->itemText(2), QStringLiteral("     : No utilizar sucursales"));
    // Nothing is chosen on opening: -1 is a blank list, which differs from choosing "No utilizar".
    EXPECT_EQ(f->lista(QStringLiteral("SUCURSALF"))->currentIndex(), -1);
    f->caja(QStringLiteral("PRODUCTOI"))->setText(QStringLiteral("ARR001"));
    // Setting the text is enough for the description to be looked up; no key or change of focus is
    // needed.
    EXPECT_EQ(f->etiqueta(QStringLiteral("desPRODUCTOI"))->text(), QStringLiteral("Arroz blanco"));
    // A company without branches or families: empty lists, no "No utilizar"; boxes emptied.
    ventana.empresa = QStringLiteral("E2");
    // The form reads the company again on refresh, so the change above takes effect here.
    f->Refresh_data();
    for (const char* nombre : {"SUCURSALI", "SUCURSALF", "FAMILIAI", "FAMILIAF"})
        EXPECT_EQ(f->lista(QString::fromLatin1(nombre))->count(), 0) << nombre;
    // The product typed under the former company must not stay behind, nor its description.
    EXPECT_EQ(f->caja(QStringLiteral("PRODUCTOI"))->text(), QString());
    EXPECT_EQ(f->etiqueta(QStringLiteral("desPRODUCTOI"))->text(), QString());
    f->close();
}

// Both product bounds or neither: the message, the focus on the box to fill, nothing printed.
TEST_F(ReportesIN, ProductoAmbosONinguno)
{
    struct Caso {
        QString inicial, final_;
        bool mensaje;
        const char* foco;
    };
    // A box with blanks alone counts as empty. So "   " with ARR001 asks for the initial product,
    // while blanks on one side and nothing on the other pass as no bound at all. The last case has
    // no box to check, and its null is not read because it expects no message.
    const QList<Caso> casos = {
        {"ARR001", "", true, "PRODUCTOF"},
        {"", "ARR001", true, "PRODUCTOI"},
        {"   ", "ARR001", true, "PRODUCTOI"},
        {"ARR001", "  ", true, "PRODUCTOF"},
        {"  ", "", false, nullptr},
    };
    Costos(true);
    auto* f = Abre<repKARDEX>();
    // QApplication::focusWidget() gives null unless a window of the program is active, so the
    // focus check below needs this.
    f->activateWindow();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.inicial.toStdString() + "|" + c.final_.toStdString());
        // Messages and previews pile up over the loop; clearing them makes each case answer for
        // its own.
        guion().limpia();
        f->caja(QStringLiteral("PRODUCTOI"))->setText(c.inicial);
        f->caja(QStringLiteral("PRODUCTOF"))->setText(c.final_);
        f->botonImprimir()->trigger();
        QApplication::processEvents();
        if (c.mensaje) {
            // The whole list is compared, so a second error message would fail as well.
            EXPECT_EQ(guion().textos(TipoMensaje::Error),
                      QStringList{QStringLiteral("Si desea filtrar el producto, debe ingresar el producto ambos (inicial y final)")});
            EXPECT_TRUE(guion().vistasPrevias.isEmpty());
            // The focus goes to the empty box, not to the one already filled.
            EXPECT_EQ(QApplication::focusWidget(), f->caja(QString::fromLatin1(c.foco)));
        } else {
            // The check here is that no error appears; whether a preview comes out is left to the
            // other tests.
            EXPECT_TRUE(guion().textos(TipoMensaje::Error).isEmpty()) << Textos().toStdString();
        }
    }
    f->close();
}

// The kardex of B01 and ARR001 in March: the opening balance at the average then, the month's
// authorised lines with the running balance and value; without COS no cost at all.
TEST_F(ReportesIN, KardexConYSinCostos)
{
    // The same kardex is printed twice, with and without the cost permission. The average behind
    // the figures is (10 × 5 + 5 × 8) / 15 = 6, and the exit of 3 is worth 18.
    for (const bool conCosto : {true, false}) {
        SCOPED_TRACE(conCosto);
        Costos(conCosto);
        guion().limpia();
        auto* f = Abre<repKARDEX>();
        // One click is enough: the pair rule copies B01 to the final list, so the report is bound
        // to that warehouse on both sides.
        Elige(f->lista(QStringLiteral("BODEGAI")), 0);
        f->caja(QStringLiteral("PRODUCTOI"))->setText(QStringLiteral("ARR001"));
        f->caja(QStringLiteral("PRODUCTOF"))->setText(QStringLiteral("ARR001"));
        f->fecha(QStringLiteral("FECHAI"))->setDate(QDate(2024, 3, 1));
        f->fecha(QStringLiteral("FECHAF"))->setDate(QDate(2024, 3, 31));
        f->botonImprimir()->trigger();
        // The loop clears the previews first, so exactly one belongs to this pass; the text is
        // read from it below.
        ASSERT_EQ(guion().vistasPrevias.size(), 1) << Textos().toStdString();
        EXPECT_EQ(guion().titulosVistaPrevia, QStringList{QStringLiteral("Kardex por bodega y producto")});
        const QString texto = Vista();
        // The balances are expected in both passes: 10 brought from February, 10 + 5 = 15 after
        // the entry of 5 March and 15 - 3 = 12 after the exit.
        for (const QString& esta : {QStringLiteral("B01: Bodega uno"), QStringLiteral("Arroz blanco"),
                                    QStringLiteral("Saldo inicial"), QStringLiteral("ENT: Compra"), QStringLiteral("SAL: Consumo"),
                                    QStringLiteral("10.000"), QStringLiteral("15.000"), QStringLiteral("12.000"),
                                    Fecha_texto(2024, 3, 1), Fecha_texto(2024, 3, 31)})
            EXPECT_TRUE(texto.contains(esta)) << esta.toStdString() << "\n" << texto.toStdString();
        // The entry of 99 units on 21 March falls inside the dates but was not authorised, so its
        // quantity must not appear.
        EXPECT_FALSE(texto.contains(QStringLiteral("99.000"))) << "a pending line";
        // Opening 10 × 5, then 15 × 6 and 12 × 6; the exit at 6.
        for (const char* costo : {"50.00", "90.00", "72.00", "18.00", "Valor del saldo"})
            EXPECT_EQ(texto.contains(QLatin1String(costo)), conCosto) << costo << "\n" << texto.toStdString();
        f->close();
    }
}

TEST_F(ReportesIN, ValorInventarioAUnaFechaYPorFamilia)
{
    struct Caso {
        QDate fecha;
        int familia;        // entry of both family lists; -1 none
        QStringList estan, noEstan;
    };
    // On 29 February there is just the first entry, 10 × 5 = 50. On 31 March there are 10 + 5 - 3
    // = 12 units at the average of 6, which is 72. Entry 1 of the families is FA2, whose one
    // product has no movements, so that case has nothing to print.
    const QList<Caso> casos = {
        {QDate(2024, 2, 29), -1, {"Arroz blanco", "10.000", "50.00"}, {"12.000"}},
        {QDate(2024, 3, 31), -1, {"Arroz blanco", "12.000", "72.00"}, {"50.00"}},
        {QDate(2024, 3, 31), 1, {}, {"Arroz blanco"}},
    };
    Costos(true);
    auto* f = Abre<repVALOR_INV>();
    f->casilla(QStringLiteral("MOVS"))->setChecked(false);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.fecha.toString(Qt::ISODate).toStdString() + " " + std::to_string(c.familia));
        guion().limpia();
        f->fecha(QStringLiteral("FECHAF"))->setDate(c.fecha);
        // Choosing in the initial list also fills a final list that is still blank, so entry 1
        // bounds both ends. The form isn't refreshed between cases, which is why those without a
        // family come first.
        Elige(f->lista(QStringLiteral("FAMILIAI")), c.familia);
        f->botonImprimir()->trigger();
        const QString texto = Vista();
        // An empty list of expected texts marks the case with nothing to print. Its text is empty,
        // so the absence check below would pass anyway, and the notice is the real proof.
        if (c.estan.isEmpty())
            EXPECT_EQ(guion().textos(TipoMensaje::Aviso).join(QString()),
                      QStringLiteral("No se encontró información para: VALOR DE INVENTARIO"));
        for (const QString& esta : c.estan)
            EXPECT_TRUE(texto.contains(esta)) << esta.toStdString() << "\n" << texto.toStdString();
        for (const QString& no : c.noEstan)
            EXPECT_FALSE(texto.contains(no)) << no.toStdString() << "\n" << texto.toStdString();
    }
    f->close();
}

// The prices' selection from the criteria given, in their order, the company always.
TEST_F(ReportesIN, SeleccionDePrecios)
{
    struct Caso {
        const char* que;
        int sucursalI, sucursalF, familiaI, familiaF;
        QString productoI, productoF;
        bool filtro;
        QString seleccion;
    };
    // This condition closes every selection, even when no other criterion is given.
    const QString empresa = QStringLiteral("{GN_EMPRESA.CODIGO_EMPRESA} = 'E1'");
    // The " ARR001 " of the full case reaches the selection without its blanks. Entry 2 is "No
    // utilizar" in each list and adds no bound, the same as -1. The apostrophe in A'B becomes a
    // blank, because inside the quoted value it would end the text early.
    const QList<Caso> casos = {
        {"nada", -1, -1, -1, -1, "", "", false, empresa},
        {"solo vigencia", -1, -1, -1, -1, "", "", true,
         "{GN_LISTA_PRECIO_ENC.FECHA_INI} >= DateTime (2024,5,2,00,00,00) And " + empresa},
        {"todo", 0, 1, 0, 1, " ARR001 ", "FRI001", true,
         "{GN_LISTA_PRECIO_SUCURSAL.CODIGO_SUCURSAL} >= 'S1' And {GN_LISTA_PRECIO_SUCURSAL.CODIGO_SUCURSAL} <= 'S2'"
         " And {GN_LISTA_PRECIO_DET.CODIGO_PRODUCTO} >= 'ARR001' And {GN_LISTA_PRECIO_DET.CODIGO_PRODUCTO} <= 'FRI001'"
         " And {IN_PRODUCTO.CODIGO_FAMILIA} >= 'FA1' And {IN_PRODUCTO.CODIGO_FAMILIA} <= 'FA2'"
         " And {GN_LISTA_PRECIO_ENC.FECHA_INI} >= DateTime (2024,5,2,00,00,00) And " + empresa},
        {"no utilizar y cajas en blanco", 2, 2, 2, 2, "  ", "  ", false, empresa},
        {"un apóstrofe no sale del texto", -1, -1, -1, -1, "A'B", "A'B", false,
         "{GN_LISTA_PRECIO_DET.CODIGO_PRODUCTO} >= 'A B' And {GN_LISTA_PRECIO_DET.CODIGO_PRODUCTO} <= 'A B' And " + empresa},
    };
    auto* f = Abre<repPRECIO_SUCURSAL>();
    EXPECT_FALSE(f->casilla(QStringLiteral("FILTRO"))->isChecked());
    // The date starts disabled along with the unticked box; the loop below checks that the two go
    // together.
    EXPECT_FALSE(f->fecha(QStringLiteral("FECHA"))->isEnabled());
    // The validity box is framed while it has the focus.
    f->activateWindow();
    // The frame is found by its object name, so renaming it in the form breaks this test.
    QWidget* marco = f->findChild<QWidget*>(QStringLiteral("Focus"));
    ASSERT_NE(marco, nullptr);
    f->casilla(QStringLiteral("FILTRO"))->setFocus();
    // The frame follows the focus, and the events have to be handled before its visibility is
    // read.
    QApplication::processEvents();
    EXPECT_TRUE(marco->isVisible());
    f->caja(QStringLiteral("PRODUCTOI"))->setFocus();
    QApplication::processEvents();
    EXPECT_FALSE(marco->isVisible());
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        f->Refresh_data();
        // The lists are set without emitting activated, so no click is imitated and each of the
        // four keeps the value of its case, including -1.
        f->lista(QStringLiteral("SUCURSALI"))->setCurrentIndex(c.sucursalI);
        f->lista(QStringLiteral("SUCURSALF"))->setCurrentIndex(c.sucursalF);
        f->lista(QStringLiteral("FAMILIAI"))->setCurrentIndex(c.familiaI);
        f->lista(QStringLiteral("FAMILIAF"))->setCurrentIndex(c.familiaF);
        f->caja(QStringLiteral("PRODUCTOI"))->setText(c.productoI);
        f->caja(QStringLiteral("PRODUCTOF"))->setText(c.productoF);
        f->casilla(QStringLiteral("FILTRO"))->setChecked(c.filtro);
        EXPECT_EQ(f->fecha(QStringLiteral("FECHA"))->isEnabled(), c.filtro);
        // The date is set in each case, filtered or not, so the cases with the box unticked also
        // show that a date present in the form is left out.
        f->fecha(QStringLiteral("FECHA"))->setDate(QDate(2024, 5, 2));
        EXPECT_EQ(f->Seleccion(), c.seleccion);
    }
    f->close();
}

// The prices printed: every list of the branch, or those starting on or after the date.
TEST_F(ReportesIN, PreciosPorSucursal)
{
    auto* f = Abre<repPRECIO_SUCURSAL>();
    // L1 starts on 1 January and L2 on 1 June. With the filter at 2 May, L1 and its price of 11.25
    // drop out, while L2 at 12.75 appears in both passes.
    for (const bool filtro : {false, true}) {
        SCOPED_TRACE(filtro);
        guion().limpia();
        f->casilla(QStringLiteral("FILTRO"))->setChecked(filtro);
        f->fecha(QStringLiteral("FECHA"))->setDate(QDate(2024, 5, 2));
        f->botonImprimir()->trigger();
        ASSERT_EQ(guion().vistasPrevias.size(), 1) << Textos().toStdString();
        EXPECT_EQ(guion().titulosVistaPrevia, QStringList{QStringLiteral("Precios por sucursal")});
        const QString texto = Vista();
        for (const char* esta : {"S1: Central", "Lista de junio", "12.75", "Detalle", "Quetzal", "Arroz blanco"})
            EXPECT_TRUE(texto.contains(QString::fromUtf8(esta))) << esta << "\n" << texto.toStdString();
        // Compared with !filtro, so one line checks that the old price is there without the filter
        // and missing with it.
        EXPECT_EQ(texto.contains(QStringLiteral("11.25")), !filtro) << texto.toStdString();
        // The heading about the date goes with the filter and must not be printed without it.
        EXPECT_EQ(texto.contains(QStringLiteral("Listas vigentes desde")), filtro) << texto.toStdString();
    }
    f->close();
}

// The check boxes come back as they were left, each form under its own section; the first time
// they are checked.
TEST_F(ReportesIN, CasillasRecordadas)
{
    auto* k = Abre<repKARDEX>();
    // The user store was emptied in SetUp, so this is the first opening, with nothing remembered.
    EXPECT_TRUE(k->casilla(QStringLiteral("MOVS"))->isChecked());
    EXPECT_TRUE(k->casilla(QStringLiteral("SERV"))->isChecked());
    // The two blanks before "producto" are part of the title and have to match.
    EXPECT_EQ(k->windowTitle(), QStringLiteral("Kardex por bodega y  producto  (repKARDEX)"));
    k->casilla(QStringLiteral("MOVS"))->setChecked(false);
    // The form is closed before another is opened, since the state of the boxes has to outlive the
    // form that held it.
    k->close();
    QApplication::processEvents();
    // A new form, not the old one shown again, so the values below come from what was stored.
    k = Abre<repKARDEX>();
    EXPECT_FALSE(k->casilla(QStringLiteral("MOVS"))->isChecked());
    // SERV was not touched, and the change to MOVS must not drag it along.
    EXPECT_TRUE(k->casilla(QStringLiteral("SERV"))->isChecked());
    k->close();
    auto* v = Abre<repVALOR_INV>();
    // This form has a box with the same name, MOVS, which was left unticked in the kardex. It is
    // still ticked here, so the two don't share one stored value.
    EXPECT_TRUE(v->casilla(QStringLiteral("MOVS"))->isChecked());
    v->close();
}

} // namespace prueba_Reportes_IN
