// The physical count form on a real server: the family pair rule, the warehouses ticked while the
// count is new and fixed by its first save, lines merged by product, unit, warehouse and location
// (a scan adds, a quantity alone replaces), a failed save retried without adding twice, and the
// state boxes, cancellation frame and buttons by state and right.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "Configuracion_ini.h"
#include "Grid.h"
#include "ListaRegistros.h"
#include "Manejo_Listas.h"
#include "Manejo_combo.h"
#include "Prueba_IN.h"
#include "PruebaDocumento.h"
#include "RespuestasGuionadas.h"
#include "Sesion.h"
#include "parMOTIVO.h"
#include "selTOMAFISICA.h"

namespace prueba_selTOMAFISICA {

namespace {

class FormaToma : public PruebaDocumento<PruebaFormaIN> {
protected:
    Surtido surtido() const override
    {
        return {.productos = QStringLiteral("('P1', 'Tornillo largo'), ('P2', 'Tuerca fina')"),
                .unidades = QStringLiteral("('E1', 'P1', 'UNI', 'U', 1, 'A'), ('E1', 'P1', 'CAJ', 'Caja', 12, 'A'),"
                                           " ('E1', 'P2', 'UNI', 'U', 1, 'A')"),
                .ubicaciones = QStringLiteral("('E1', 'B1', 'U1', 'Estante uno'), ('E1', 'B1', 'U2', 'Estante dos')"),
                .tipos = QStringLiteral("('E1', 'ENT', 'Compra', 'E', 0)")};
    }
    void SetUp() override
    {
        PruebaDocumento::SetUp();
        Ruta_reportes() = qEnvironmentVariable("QEV_SOURCE_DIR") + QStringLiteral("/reports/");
        // A second warehouse with one location, a second family.
        Datos(QStringLiteral(
            "INSERT INTO IN_BODEGA (CODIGO_EMPRESA, CODIGO_BODEGA, DESCRIPCION_BODEGA) VALUES ('E1', 'B2', 'Norte');"
            "INSERT INTO IN_UBICACION (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_UBICA, DESCRIPCION_UBICA) VALUES ('E1', 'B2', 'N1', 'Norte uno');"
            "INSERT INTO IN_FAMILIA (CODIGO_EMPRESA, CODIGO_FAMILIA, DESCRIPCION_FAMILIA) VALUES ('E1', 'GAM', 'Gama');"
            "INSERT INTO IN_PRODUCTO_UM_FUNCION (CODIGO_EMPRESA, CODIGO_PRODUCTO, USO_UM, CODIGO_UM)"
            " VALUES ('E1', 'P1', 'INVT', 'UNI'), ('E1', 'P2', 'INVT', 'UNI');"));
    }

    static void Abre(selTOMAFISICA& f)
    {
        f.show();
        QApplication::processEvents();
    }
    // Counts in the given states (number, state, reason, remark) of warehouse B1, without lines;
    // `pendientes`: statements run while they are all still pending (a count that left that state
    // no longer changes).
    static void Tomas(const QString& valores, const QString& pendientes = QString())
    {
        Datos(QStringLiteral("INSERT INTO IN_TOMA_FISICA_ENC (CODIGO_EMPRESA, NUMERO_TOMA, FECHA_TOMA, RESPONSABLE_TOMA)"
                             " SELECT 'E1', n, current_date, 'Ana' FROM (VALUES %1) v(n, e, m, o);"
                             "INSERT INTO IN_TOMA_FISICA_BODEGA SELECT 'E1', n, 'B1' FROM (VALUES %1) v(n, e, m, o);"
                             "%2"
                             "UPDATE IN_TOMA_FISICA_ENC t SET ESTADO_TOMA = e, VALOR_MOTIVO = m, OBS_CANCELACION = o"
                             " FROM (VALUES %1) v(n, e, m, o) WHERE t.NUMERO_TOMA = v.n;")
                  .arg(valores, pendientes));
    }
    static void Marca_bodega(selTOMAFISICA& f, const QString& codigo)
    {
        for (int i = 0; i < f.bodegas()->topLevelItemCount(); ++i)
            if (f.bodegas()->topLevelItem(i)->text(0) == codigo)
                f.bodegas()->topLevelItem(i)->setCheckState(0, Qt::Checked);
    }
    // A new count of B1 with its responsible, at location U1.
    static void Nueva(selTOMAFISICA& f)
    {
        f.Opciones_click(QStringLiteral("Agregar"));
        f.encabezado()->observacion()->setPlainText(QStringLiteral("Ana"));
        Marca_bodega(f, QStringLiteral("B1"));
        f.lineas()->entrada()->ubicacion()->setEditText(QStringLiteral("U1"));
    }
    static void Entrada(selTOMAFISICA& f, const QString& producto, const QString& cantidad)
    {
        f.lineas()->entrada()->producto()->setText(producto);
        f.lineas()->entrada()->unidad()->clear();
        f.lineas()->entrada()->cantidad()->setText(cantidad);
        f.Aceptar();
    }
    static QStringList Lineas_grid(Grid* g)
    {
        QStringList l;
        for (int fila = 1; fila <= g->filas(); ++fila) {
            QStringList c;
            for (int col : {1, 3, 4, 5, 6, 7})
                c << g->texto(col, fila);
            l << c.join(QLatin1Char('|'));
        }
        return l;
    }
    static QString Lineas_bd()
    {
        return Valor(QStringLiteral("SELECT coalesce(string_agg(rtrim(CODIGO_BODEGA) || ' ' || rtrim(CODIGO_UBICA) || ' '"
                                    " || rtrim(CODIGO_PRODUCTO) || ' ' || rtrim(CODIGO_UM) || ' ' || trim_scale(CANTIDAD_FISCA_UM), ', '"
                                    " ORDER BY CODIGO_BODEGA, CODIGO_UBICA, CODIGO_PRODUCTO, CODIGO_UM), '') FROM IN_TOMA_FISICA_DET"));
    }
};

// The family pair: a family chosen where the other list uses none (or "no family" chosen) is
// copied there; otherwise each list keeps its own.
TEST_F(FormaToma, ParDeFamilias)
{
    selTOMAFISICA f;
    Abre(f);
    f.Opciones_click(QStringLiteral("Agregar"));
    ASSERT_EQ(f.familiaInicial()->count(), 3);
    EXPECT_EQ(f.familiaInicial()->itemText(2), QStringLiteral("     : No utilizar familias"));
    EXPECT_EQ(f.familiaFinal()->currentIndex(), 2) << "a new count uses no family";
    const struct {
        bool inicial;          // the list chosen in
        int elegido;
        int otraAntes;
        int otraDespues;
    } casos[] = {{true, 0, 2, 0}, {true, 1, 0, 0}, {false, 1, 0, 0}, {true, 2, 1, 2}, {false, 0, 2, 0}};
    for (const auto& c : casos) {
        QComboBox* elegida = c.inicial ? f.familiaInicial() : f.familiaFinal();
        QComboBox* otra = c.inicial ? f.familiaFinal() : f.familiaInicial();
        otra->setCurrentIndex(c.otraAntes);
        elegida->setCurrentIndex(c.elegido);
        emit elegida->activated(c.elegido);
        EXPECT_EQ(otra->currentIndex(), c.otraDespues) << c.inicial << " " << c.elegido << " " << c.otraAntes;
    }
}

// The warehouses of a new count are ticked and feed the line's warehouse selector; the first
// save stores them, after which the list shows only them, fixed.
TEST_F(FormaToma, BodegasFijasTrasGuardar)
{
    selTOMAFISICA f;
    Abre(f);
    f.Opciones_click(QStringLiteral("Agregar"));
    EXPECT_EQ(f.encabezado()->numero()->text(), QStringLiteral("1"));
    ASSERT_EQ(f.bodegas()->topLevelItemCount(), 2);
    EXPECT_TRUE(f.bodegas()->topLevelItem(0)->flags() & Qt::ItemIsUserCheckable);
    EXPECT_EQ(f.bodegaLinea()->count(), 0) << "nothing ticked, no warehouse to count in";
    f.encabezado()->observacion()->setPlainText(QStringLiteral("Ana"));
    f.Aceptar();
    EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FROM IN_TOMA_FISICA_ENC")), QStringLiteral("0")) << "no warehouse, no save";
    Marca_bodega(f, QStringLiteral("B2"));
    ASSERT_EQ(f.bodegaLinea()->count(), 1);
    EXPECT_EQ(f.bodegaLinea()->currentText(), QStringLiteral("B2: Norte"));
    EXPECT_EQ(f.lineas()->entrada()->ubicacion()->currentText(), QStringLiteral("N1: Norte uno")) << "its only location chosen";
    f.Aceptar();
    EXPECT_EQ(Textos().toStdString(), "");
    EXPECT_EQ(f.marco()->title(), QStringLiteral("Modificando"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT string_agg(NUMERO_TOMA || ' ' || ESTADO_TOMA || ' ' || RESPONSABLE_TOMA || ' '"
                                   " || coalesce(CODIGO_FAMILIA_I, '-') || ' ' || (SELECT string_agg(rtrim(CODIGO_BODEGA), ',')"
                                   " FROM IN_TOMA_FISICA_BODEGA), ';') FROM IN_TOMA_FISICA_ENC")),
              QStringLiteral("1 P Ana - B2"));
    ASSERT_EQ(f.bodegas()->topLevelItemCount(), 1);
    EXPECT_FALSE(f.bodegas()->topLevelItem(0)->flags() & Qt::ItemIsUserCheckable) << "a stored count's warehouses are fixed";
    EXPECT_EQ(f.bodegaLinea()->currentText(), QStringLiteral("B2: Norte"));
    // A later save writes the same warehouses again.
    f.Aceptar();
    EXPECT_EQ(Valor(QStringLiteral("SELECT string_agg(rtrim(CODIGO_BODEGA), ',') FROM IN_TOMA_FISICA_BODEGA")), QStringLiteral("B2"));
}

// Lines as a scanner enters them: the same product at one place adds up, a quantity alone replaces
// the last line's, a quantity before any product is refused; each acceptance stores the count.
TEST_F(FormaToma, LineaGrid)
{
    selTOMAFISICA f;
    Abre(f);
    QApplication::setActiveWindow(&f);
    f.Opciones_click(QStringLiteral("Agregar"));
    f.encabezado()->observacion()->setPlainText(QStringLiteral("Ana"));
    Marca_bodega(f, QStringLiteral("B1"));
    f.lineas()->entrada()->ubicacion()->setEditText(QStringLiteral("U1"));
    f.lineas()->entrada()->cantidad()->setText(QStringLiteral("4"));
    f.Aceptar();
    EXPECT_EQ(guion().textos(TipoMensaje::Error), QStringList{"Indique el producto a trabajar"});
    EXPECT_EQ(f.lineas()->entrada()->ubicacion()->currentText().toStdString(), "U1");
    guion().limpia();
    const struct {
        const char* producto;
        const char* cantidad;
        QStringList grid;
        const char* bd;
    } pasos[] = {
        {"P1", "", {"P1|UNI|1.00|B1|U1|"}, "B1 U1 P1 UNI 1"},
        {"P1", "", {"P1|UNI|2.00|B1|U1|"}, "B1 U1 P1 UNI 2"},
        {"P1", "", {"P1|UNI|3.00|B1|U1|"}, "B1 U1 P1 UNI 3"},
        {"P2", "5", {"P1|UNI|3.00|B1|U1|", "P2|UNI|5.00|B1|U1|"}, "B1 U1 P1 UNI 3, B1 U1 P2 UNI 5"},
        {"", "7", {"P1|UNI|3.00|B1|U1|", "P2|UNI|7.00|B1|U1|"}, "B1 U1 P1 UNI 3, B1 U1 P2 UNI 7"},
    };
    for (const auto& p : pasos) {
        Entrada(f, QString::fromLatin1(p.producto), QString::fromLatin1(p.cantidad));
        EXPECT_EQ(Textos().toStdString(), "") << p.producto << p.cantidad;
        EXPECT_EQ(Lineas_grid(f.lineas()->grid()), p.grid) << p.producto << p.cantidad;
        EXPECT_EQ(Lineas_bd(), QString::fromLatin1(p.bd)) << p.producto << p.cantidad;
    }
}

// A save refused by the database takes an entry merged into a line back out of it (the entry is
// still in the boxes); a new line stays marked. Accepting again after the cause is gone adds each
// quantity once.
TEST_F(FormaToma, GuardadoFallidoNoSumaDosVeces)
{
    selTOMAFISICA f;
    Abre(f);
    QApplication::setActiveWindow(&f);
    Nueva(f);
    Entrada(f, QStringLiteral("P1"), QStringLiteral("3"));
    ASSERT_EQ(Lineas_bd(), QStringLiteral("B1 U1 P1 UNI 3"));
    const struct {
        const char* que;
        const char* producto;
        QStringList grid;       // after the refusal: a merge taken back, a new line kept marked
        const char* caja;       // what the product box keeps
    } casos[] = {{"merged into a line", "P1", {"P1|UNI|3.00|B1|U1|"}, "P1"},
                 {"a new line", "P2", {"P1|UNI|5.00|B1|U1|", "P2|UNI|2.00|B1|U1|*"}, ""}};
    for (const auto& c : casos) {
        // Another user authorises the count meanwhile; then it is pending again (behind its guard's back).
        Datos(QStringLiteral("UPDATE IN_TOMA_FISICA_ENC SET ESTADO_TOMA = 'A'"));
        guion().limpia();
        Entrada(f, QString::fromLatin1(c.producto), QStringLiteral("2"));
        EXPECT_EQ(guion().textos(TipoMensaje::Error).size(), 1) << c.que;
        EXPECT_EQ(Lineas_grid(f.lineas()->grid()), c.grid) << c.que;
        EXPECT_EQ(f.lineas()->entrada()->producto()->text(), QString::fromLatin1(c.caja)) << c.que;
        Datos(QStringLiteral("SET session_replication_role = replica; UPDATE IN_TOMA_FISICA_ENC SET ESTADO_TOMA = 'P';"
                             " SET session_replication_role = origin;"));
        guion().limpia();
        f.Aceptar();
        EXPECT_EQ(Textos().toStdString(), "") << c.que;
    }
    EXPECT_EQ(Lineas_bd(), QStringLiteral("B1 U1 P1 UNI 5, B1 U1 P2 UNI 2"));
}

// The state boxes, the cancellation frame and the buttons by state and right.
TEST_F(FormaToma, EstadosYBotones)
{
    Datos(QStringLiteral("INSERT INTO GN_MOTIVO (CODIGO_EMPRESA, TIPO_MOTIVO, VALOR_MOTIVO, DESCRIPCION_MOTIVO)"
                         " VALUES ('E1', 'TOMAF', 'REP', 'Repetir');"));
    // The third with family and product ranges, for the list's columns below.
    Tomas(QStringLiteral("(1, 'P', NULL, NULL), (2, 'A', NULL, NULL), (3, 'C', 'REP', 'Mal contado')"),
          QStringLiteral("UPDATE IN_TOMA_FISICA_ENC SET CODIGO_FAMILIA_I = 'FAM', CODIGO_FAMILIA_F = 'GAM',"
                         " CODIGO_PRODUCTO_I = 'P1', CODIGO_PRODUCTO_F = 'P2' WHERE NUMERO_TOMA = 3;"));
    selTOMAFISICA f;
    Abre(f);
    const struct {
        const char* letra;
        const char* casilla;
        const char* clave;
        bool omision;
    } casillas[] = {{"P", "Pendientes", "Pnd", true}, {"A", "Autorizados", "Aut", false}, {"C", "Anulados", "Anul", false}};
    for (const auto& c : casillas) {
        ASSERT_NE(f.seleccion()->casilla(QString::fromLatin1(c.letra)), nullptr) << c.letra;
        EXPECT_EQ(f.seleccion()->casilla(QString::fromLatin1(c.letra))->text(), QString::fromLatin1(c.casilla));
        EXPECT_EQ(f.seleccion()->casilla(QString::fromLatin1(c.letra))->isChecked(), c.omision) << c.letra;
        f.seleccion()->casilla(QString::fromLatin1(c.letra))->setChecked(true);
    }
    f.ActualizaLista();
    QApplication::processEvents();
    EXPECT_TRUE(f.boton(QStringLiteral("Anular"))->isEnabled());
    // The list's ten columns; the reason and remark only on the cancelled count.
    QStringList titulos;
    for (int c = 0; c < f.lista()->columnas(); ++c)
        titulos << f.lista()->modelo()->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(titulos, (QStringList{"Número", "Fecha", "Responsable", "Estado", "Familia Ini", "Familia Fin", "Producto Ini",
                                    "Producto Fin", "Motivo cancelación", "Observaciones cancelación"}));
    const auto fila = [&f](int n) {
        QStringList celdas;
        for (int c = 1; c <= f.lista()->columnas(); ++c)
            celdas << (c == 2 ? QStringLiteral("fecha") : f.lista()->texto(n, c).trimmed());
        return celdas.join(QLatin1Char('|'));
    };
    ASSERT_EQ(f.lista()->cuenta(), 3);
    EXPECT_EQ(fila(1), QStringLiteral("1|fecha|Ana|P: Pendiente||||||"));
    EXPECT_EQ(fila(3), QStringLiteral("3|fecha|Ana|C: Anulado|FAM|GAM|P1|P2|REP: Repetir|Mal contado"));
    const struct {
        const char* ir;
        const char* estado;
        bool cancelacion;
        const char* motivo;
    } casos[] = {{"Primero", "P: Pendiente", false, ""}, {"Siguiente", "A: Autorizado", false, ""},
                 {"Ultimo", "C: Anulado", true, "REP: Repetir"}};
    for (const auto& c : casos) {
        f.Opciones_click(QString::fromLatin1(c.ir));
        QApplication::processEvents();
        EXPECT_EQ(f.encabezado()->estado()->currentText(), QString::fromLatin1(c.estado));
        EXPECT_EQ(f.cancelacion()->isVisible(), c.cancelacion) << c.ir;
        EXPECT_EQ(f.motivo()->text(), QString::fromLatin1(c.motivo)) << c.ir;
        guion().limpia();
        f.Opciones_click(QStringLiteral("Anular"));
        f.Opciones_click(QStringLiteral("Modificar"));
        const bool pendiente = QString::fromLatin1(c.estado).startsWith(QLatin1Char('P'));
        const QStringList rechazos{"El movimiento que desea anular no esta pendiente, IMPOSIBLE EFECTUAR LA OPERACION",
                                   "El movimiento que desea modificar no está pendiente, IMPOSIBLE EFECTUAR LA OPERACION"};
        EXPECT_EQ(guion().textos(TipoMensaje::Error), pendiente ? QStringList() : rechazos) << c.ir;
        f.Cancelar();
    }
    // Without the right AUT neither authorising nor cancelling is offered.
    Datos(QStringLiteral("UPDATE GN_USUARIO SET PERMITE_AUT = 0"));
    selTOMAFISICA sin;
    Abre(sin);
    EXPECT_FALSE(sin.boton(QStringLiteral("Anular"))->isEnabled());
    EXPECT_FALSE(sin.boton(QStringLiteral("Autorizar"))->isEnabled());
}

// Cancelling: the question, the reason dialog, then the count closed by the database with its
// reason; the list keeps it when Anulados is ticked.
TEST_F(FormaToma, Anulacion)
{
    Datos(QStringLiteral("INSERT INTO GN_MOTIVO (CODIGO_EMPRESA, TIPO_MOTIVO, VALOR_MOTIVO, DESCRIPCION_MOTIVO)"
                         " VALUES ('E1', 'TOMAF', 'REP', 'Repetir');"));
    Tomas(QStringLiteral("(1, 'P', NULL, NULL)"));
    selTOMAFISICA f;
    Abre(f);
    f.seleccion()->casilla(QStringLiteral("C"))->setChecked(true);
    f.ActualizaLista();
    guion().confirmaciones = {6};
    guion().modales << [](QDialog& d) {
        auto& m = static_cast<parMOTIVO&>(d);
        Selecciona_item(m.lista(), QStringLiteral("REP"), 0, true, QString());
        m.comentario()->setText(QStringLiteral("Mal contado"));
        m.botonAceptar()->trigger();
    };
    f.Opciones_click(QStringLiteral("Anular"));
    EXPECT_EQ(guion().textos(TipoMensaje::Confirmacion),
              QStringList{"Está seguro de anular la toma física número: 1?  Esta operación NO TIENE REVERSION."});
    EXPECT_EQ(Valor(QStringLiteral("SELECT ESTADO_TOMA || ' ' || VALOR_MOTIVO || ' ' || OBS_CANCELACION FROM IN_TOMA_FISICA_ENC")),
              QStringLiteral("C REP Mal contado"));
    EXPECT_EQ(f.encabezado()->estado()->currentText(), QStringLiteral("C: Anulado"));
    EXPECT_EQ(f.marco()->title(), QStringLiteral("Consultando"));
}

// The results previewed (recalculated while pending; costs only with COS), the sheet to count by
// hand, and the authorisation that prints the results and the adjustment movement: afterwards the
// stock at the location is what was counted.
TEST_F(FormaToma, ImpresionYAutorizacion)
{
    Datos(QStringLiteral(
        "INSERT INTO IN_TIPO_MOVIMIENTO (CODIGO_EMPRESA, CODIGO_TIPO_MOVIMIENTO, DESCRIPCION_TIPO_MOVIMIENTO, TIPO_MOVIMIENTO,"
        " SUGERENCIA_DE_COMPRA) VALUES ('E1', 'SAL', 'Salida', 'S', 0);"
        "UPDATE IN_PARAMETRO SET TMOV_ENT_TOMA_FISICA = 'ENT', TMOV_SAL_TOMA_FISICA = 'SAL';"
        "SELECT in_movimiento_aplica('E1', 'B1', 'ENT', in_movimiento_crea('E1', 'B1', 'ENT', localtimestamp(0) - interval '1 day',"
        " NULL, 'Inicial', ARRAY[('U1', 'P1', 'UNI', 10)]::in_linea_movimiento[]));"
        "CALL abc_in_toma_fisica_enc(1, 'E1', 1, current_date, 'Ana');"
        "INSERT INTO IN_TOMA_FISICA_BODEGA VALUES ('E1', 1, 'B1');"
        "CALL abc_in_toma_fisica_det('E1', 1, 'B1', 'U1', 'P1', 'UNI', 12);"));
    selTOMAFISICA f;
    Abre(f);
    const struct {
        int cos;
        bool valor;
    } casos[] = {{1, true}, {0, false}};
    for (const auto& c : casos) {
        Datos(QStringLiteral("UPDATE GN_USUARIO SET PERMITE_COS = %1").arg(c.cos));
        guion().limpia();
        f.Opciones_click(QStringLiteral("Listado"));
        ASSERT_EQ(guion().vistasPrevias.size(), 1) << Textos().toStdString();
        const QString texto = Texto_pdf(guion().vistasPrevias.first());
        EXPECT_TRUE(texto.contains(QStringLiteral("Tornillo largo"))) << texto.toStdString();
        EXPECT_EQ(texto.contains(QStringLiteral("20.00")), c.valor) << c.cos << texto.toStdString();
    }
    EXPECT_EQ(Valor(QStringLiteral("SELECT trim_scale(CANTIDAD_CONTADA) || '/' || trim_scale(CANTIDAD_SISTEMA) || '/' || CORR_IMPRESION"
                                   " FROM IN_TOMA_FISICA_RESULTADO JOIN IN_TOMA_FISICA_ENC USING (CODIGO_EMPRESA, NUMERO_TOMA)")),
              QStringLiteral("12/10/2"));
    guion().limpia();
    f.Opciones_click(QStringLiteral("Tfisica"));
    ASSERT_EQ(guion().vistasPrevias.size(), 1) << Textos().toStdString();
    EXPECT_TRUE(Texto_pdf(guion().vistasPrevias.first()).contains(QStringLiteral("Estante dos")));

    // Refused by the database (no entry type for the surpluses): its message, then the count's own box.
    Datos(QStringLiteral("UPDATE IN_PARAMETRO SET TMOV_ENT_TOMA_FISICA = NULL"));
    guion().limpia();
    guion().confirmaciones = {6};
    f.Opciones_click(QStringLiteral("Autorizar"));
    EXPECT_TRUE(Textos().endsWith(QStringLiteral("No se pudo autorizar la toma, REVISE LOS MENSAJES E INTENTE NUEVAMENTE")))
        << Textos().toStdString();
    EXPECT_EQ(Valor(QStringLiteral("SELECT ESTADO_TOMA FROM IN_TOMA_FISICA_ENC")), QStringLiteral("P"));
    Datos(QStringLiteral("UPDATE IN_PARAMETRO SET TMOV_ENT_TOMA_FISICA = 'ENT'"));

    guion().limpia();
    guion().confirmaciones = {6};
    f.Opciones_click(QStringLiteral("Autorizar"));
    EXPECT_EQ(guion().textos(TipoMensaje::Confirmacion),
              QStringList{"Está seguro de autorizar la toma física número: 1?  Esta operación NO TIENE REVERSION."});
    EXPECT_EQ(guion().impresiones.size(), 2) << "the results and the entry of the surplus; " << Textos().toStdString();
    EXPECT_EQ(Valor(QStringLiteral("SELECT ESTADO_TOMA || ' ' || (SELECT trim_scale(DISPONIBLE_UP) FROM IN_UBICACION_PRODUCTO"
                                   " WHERE CODIGO_UBICA = 'U1' AND CODIGO_PRODUCTO = 'P1') FROM IN_TOMA_FISICA_ENC")),
              QStringLiteral("A 12"));
}

// Before the question, the count names what it sets to zero (P1, counted as none where it holds
// 10) and its largest differences, with their value for a login with COS; the shortages that leave
// available stock below 0 (the goods were reserved) are told in one box, not one per product.
TEST_F(FormaToma, AutorizarNombraLoQueQuedaEnCeroYAvisaUnaVez)
{
    Datos(QStringLiteral(
        "INSERT INTO IN_TIPO_MOVIMIENTO (CODIGO_EMPRESA, CODIGO_TIPO_MOVIMIENTO, DESCRIPCION_TIPO_MOVIMIENTO, TIPO_MOVIMIENTO,"
        " SUGERENCIA_DE_COMPRA) VALUES ('E1', 'SAL', 'Salida', 'S', 0);"
        "UPDATE IN_PARAMETRO SET TMOV_ENT_TOMA_FISICA = 'ENT', TMOV_SAL_TOMA_FISICA = 'SAL';"
        "UPDATE GN_USUARIO SET PERMITE_COS = 1;"
        "SELECT in_movimiento_aplica('E1', 'B1', 'ENT', in_movimiento_crea('E1', 'B1', 'ENT', localtimestamp(0) - interval '1 day',"
        " NULL, 'Inicial', ARRAY[('U1', 'P1', 'UNI', 10), ('U1', 'P2', 'UNI', 5), ('U2', 'P2', 'UNI', 3)]::in_linea_movimiento[]));"
        // Most of P1 and P2 at U1 reserved.
        "SET session_replication_role = replica;"
        "UPDATE IN_UBICACION_PRODUCTO SET DISPONIBLE_UP = DISPONIBLE_UP - r, RESERVA_UP = RESERVA_UP + r"
        " FROM (VALUES ('P1', 8), ('P2', 4)) v(p, r) WHERE CODIGO_UBICA = 'U1' AND CODIGO_PRODUCTO = p;"
        "UPDATE IN_BODEGA_PRODUCTO SET DISPONIBLE_BP = DISPONIBLE_BP - r, RESERVA_BP = RESERVA_BP + r"
        " FROM (VALUES ('P1', 8), ('P2', 4)) v(p, r) WHERE CODIGO_PRODUCTO = p;"
        "SET session_replication_role = origin;"
        "CALL abc_in_toma_fisica_enc(1, 'E1', 1, current_date, 'Ana');"
        "INSERT INTO IN_TOMA_FISICA_BODEGA VALUES ('E1', 1, 'B1');"
        "CALL abc_in_toma_fisica_det('E1', 1, 'B1', 'U1', 'P1', 'UNI', 0);"
        "CALL abc_in_toma_fisica_det('E1', 1, 'B1', 'U1', 'P2', 'UNI', 1);"
        "CALL abc_in_toma_fisica_det('E1', 1, 'B1', 'U2', 'P2', 'UNI', 3);"));
    selTOMAFISICA f;
    Abre(f);
    guion().limpia();
    guion().confirmaciones = {7};
    f.Opciones_click(QStringLiteral("Autorizar"));
    const QString antes = QStringLiteral(
        "Quedarán en existencia cero, porque su ubicación se contó y ellos no (o se contaron en 0):\n"
        "  P1 Tornillo largo (bodega B1, ubicación U1): tenía 10\n"
        "\n"
        "Mayores diferencias:\n"
        "  P1 Tornillo largo (bodega B1, ubicación U1): contado 0, existencia 10, diferencia -10, valor -100.00\n"
        "  P2 Tuerca fina (bodega B1, ubicación U1): contado 1, existencia 5, diferencia -4, valor -40.00");
    ASSERT_EQ(guion().mostrados.size(), 2) << Textos().toStdString();
    EXPECT_EQ(guion().mostrados.at(0).tipo, TipoMensaje::Aviso);
    EXPECT_EQ(guion().mostrados.at(0).texto, antes);
    EXPECT_EQ(guion().mostrados.at(1).texto,
              QStringLiteral("Está seguro de autorizar la toma física número: 1?  Esta operación NO TIENE REVERSION."));
    EXPECT_EQ(Valor(QStringLiteral("SELECT ESTADO_TOMA FROM IN_TOMA_FISICA_ENC")), QStringLiteral("P"));

    guion().limpia();
    guion().confirmaciones = {6};
    f.Opciones_click(QStringLiteral("Autorizar"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT ESTADO_TOMA FROM IN_TOMA_FISICA_ENC")), QStringLiteral("A")) << Textos().toStdString();
    EXPECT_EQ(guion().textos(TipoMensaje::Aviso),
              (QStringList{antes, QStringLiteral("La existencia disponible del producto P1 en la ubicación U1 de la bodega B1 queda en -8\n"
                                                 "La existencia disponible del producto P2 en la ubicación U1 de la bodega B1 queda en -3")}))
        << Textos().toStdString();
    EXPECT_TRUE(guion().textos(TipoMensaje::Error).isEmpty()) << Textos().toStdString();
    EXPECT_EQ(Valor(QStringLiteral("SELECT string_agg(rtrim(CODIGO_UBICA) || ' ' || rtrim(CODIGO_PRODUCTO) || ' '"
                                   " || trim_scale(DISPONIBLE_UP + RESERVA_UP), ', ' ORDER BY CODIGO_UBICA, CODIGO_PRODUCTO)"
                                   " FROM IN_UBICACION_PRODUCTO")),
              QStringLiteral("U1 P1 0, U1 P2 1, U2 P2 3"));
}

} // namespace

} // namespace prueba_selTOMAFISICA
