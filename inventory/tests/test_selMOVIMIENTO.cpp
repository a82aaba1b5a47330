// The stock-movement form and its template, tried as a user would on a real server: lines put into
// the grid (added, replaced), a save that fails on a line, numbering against another user, the
// movement's print and its counter, an exit beyond the stock, authorising.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QScopeGuard>
#include <QTest>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "Configuracion_ini.h"
#include "RespuestasGuionadas.h"

#include "Grid.h"
#include "Imprime_movimiento.h"
#include "Lineas_documento.h"
#include "Manejo_Reportes.h"
#include "ListaRegistros.h"
#include "Manejo_Listas.h"
#include "Manejo_Grid.h"
#include "Pila_valores.h"
#include "ConexionPrueba.h"
#include "Prueba_IN.h"
#include "PruebaDocumento.h"
#include "PruebaRecorrido.h"
#include "Sesion.h"
#include "frmMenu_IN.h"
#include "selMOVIMIENTO.h"

namespace prueba_selMOVIMIENTO {

namespace {

class FormaMovimiento : public PruebaDocumento<PruebaFormaIN> {
protected:
    Surtido surtido() const override
    {
        return {.productos = QStringLiteral("('P1', 'Tornillo largo'), ('P2', 'Tuerca fina')"),
                .unidades = QStringLiteral("('E1', 'P1', 'UNI', 'U', 1, 'A'), ('E1', 'P1', 'CAJ', 'Caja', 12, 'A'),"
                                           " ('E1', 'P2', 'UNI', 'U', 1, 'A')"),
                .ubicaciones = QStringLiteral("('E1', 'B1', 'U1', 'Estante uno'), ('E1', 'B1', 'U2', 'Estante dos')"),
                .tipos = QStringLiteral("('E1', 'ENT', 'Compra local', 'E', 0), ('E1', 'SAL', 'Consumo', 'S', 0)")};
    }
    void SetUp() override
    {
        PruebaDocumento::SetUp();
        Ruta_reportes() = qEnvironmentVariable("QEV_SOURCE_DIR") + QStringLiteral("/reports/");
    }

    // The form open on warehouse B1 and the type given.
    static void Abre(selMOVIMIENTO& f, const QString& tipo)
    {
        f.show();
        QApplication::processEvents();
        f.seleccion()->tipo()->setCurrentIndex(Indice_codigo(f.seleccion()->tipo(), tipo));
    }
    // A line typed into the entry boxes and accepted.
    static void Linea(selMOVIMIENTO& f, const QString& ubicacion, const QString& producto, const QString& um,
                      const QString& cantidad)
    {
        f.lineas()->entrada()->ubicacion()->setEditText(ubicacion);
        f.lineas()->entrada()->producto()->setText(producto);
        f.lineas()->entrada()->unidad()->setText(um);
        f.lineas()->entrada()->cantidad()->setText(cantidad);
        f.Aceptar();
    }
    static QStringList Lineas_grid(Grid* g)
    {
        QStringList l;
        for (int fila = 1; fila <= g->filas(); ++fila)
            l << QStringList{g->texto(1, fila), g->texto(3, fila), g->texto(4, fila), g->texto(5, fila), g->texto(6, fila)}
                     .join(QLatin1Char('|'));
        return l;
    }
};

// Linea_Grid: a new key appends a marked row; the same key adds or, when replacing, replaces the
// quantity; another location is another line.
TEST_F(FormaMovimiento, LineaGridAgregaYReemplaza)
{
    Grid g;
    Limpia_columnas_grid();
    for (const char* t : {"Producto", "Descripción", "UM", "Cantidad", "Ubicación", "GRABA"})
        Define_columna_grid(QString::fromUtf8(t), QStringLiteral("5"), false, t == std::string("Cantidad") ? "N" : "T",
                            false, QStringLiteral("10"), QStringLiteral("5"), false, false, QString(), QString(), false,
                            false, QColor(), false);
    Configura_grid(&g, QStringLiteral("prueba"), false, false, true, false, false, false, true, 0);
    g.ponFilas(0);
    Linea_Grid linea(&g, ColumnasLinea{});
    const LineaActual a{.producto = "P1", .unidad = "UNI", .ubicacion = "U1"};
    bool nueva = false;
    EXPECT_EQ(linea.pon(a, "Tornillo", "1,200.5", 2, false, &nueva), 1);
    EXPECT_TRUE(nueva);
    g.ponTexto(6, 1, QString());   // as read from the database
    EXPECT_EQ(linea.pon(a, "Tornillo", "3", 2, false, &nueva), 1);
    EXPECT_FALSE(nueva);
    EXPECT_EQ(Lineas_grid(&g), QStringList{"P1|UNI|1203.50|U1|*"});
    linea.pon(a, "Tornillo", "", 2, true, &nueva);
    EXPECT_EQ(Lineas_grid(&g), QStringList{"P1|UNI|0.00|U1|*"});
    linea.pon({.producto = "P1", .unidad = "UNI", .ubicacion = "U2"}, "Tornillo", "2", 2, true, &nueva);
    EXPECT_TRUE(nueva);
    EXPECT_EQ(linea.marcadas(), (QList<int>{1, 2}));
}

// The product lookup's unit use follows the quantity's caption, which follows the type: an entry's
// "INVE", an exit's "INVS", defined again when the type changes.
TEST_F(FormaMovimiento, UsoDelProductoPorElTipo)
{
    selMOVIMIENTO f;
    Abre(f, QStringLiteral("ENT"));
    EXPECT_EQ(f.lineas()->uso(), QStringLiteral("INVE"));
    f.seleccion()->tipo()->setCurrentIndex(Indice_codigo(f.seleccion()->tipo(), QStringLiteral("SAL")));
    EXPECT_EQ(f.lineas()->grid()->model()->headerData(3, Qt::Horizontal).toString(), QStringLiteral("Salida"));
    EXPECT_EQ(f.lineas()->uso(), QStringLiteral("INVS"));
}

// The list condition: the selectors and the states ticked; none ticked keeps only the blank state.
TEST_F(FormaMovimiento, CondicionDeLaLista)
{
    Datos(QStringLiteral("INSERT INTO IN_MOVIMIENTO_ENC (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_TIPO_MOVIMIENTO,"
                         " NUMERO_MOVIMIENTO, FECHA_MOVIMIENTO, ESTADO_MOVIMIENTO)"
                         " VALUES ('E1', 'B1', 'ENT', 1, now(), 'P'), ('E1', 'B1', 'ENT', 2, now(), 'A'),"
                         " ('E1', 'B1', 'SAL', 3, now(), 'P');"));
    selMOVIMIENTO f;
    Abre(f, QStringLiteral("ENT"));
    const struct {
        bool pendientes, autorizados;
        QStringList numeros;
    } casos[] = {{true, false, {"1"}}, {false, true, {"2"}}, {true, true, {"1", "2"}}, {false, false, {}}};
    for (const auto& c : casos) {
        f.seleccion()->pendiente()->setChecked(c.pendientes);
        f.seleccion()->autorizado()->setChecked(c.autorizados);
        f.ActualizaLista();
        QStringList numeros;
        for (int i = 1; i <= f.lista()->cuenta(); ++i)
            numeros << f.lista()->texto(i, 1).trimmed();
        EXPECT_EQ(numeros, c.numeros) << c.pendientes << c.autorizados;
    }
    EXPECT_EQ(f.marco()->title(), QStringLiteral("Consultando"));
}

// Printing a movement: without lines, the message and no count; twice, a count of 2; the PDF shows
// its lines and no cost.
TEST_F(FormaMovimiento, ImprimeMovimiento)
{
    Datos(QStringLiteral("INSERT INTO IN_MOVIMIENTO_ENC (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_TIPO_MOVIMIENTO,"
                         " NUMERO_MOVIMIENTO, FECHA_MOVIMIENTO, OBSERVACION)"
                         " VALUES ('E1', 'B1', 'ENT', 7, '2026-03-05', 'Llegada de marzo'),"
                         " ('E1', 'B1', 'ENT', 8, '2026-03-05', NULL);"
                         "INSERT INTO IN_MOVIMIENTO_DET (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_TIPO_MOVIMIENTO,"
                         " NUMERO_MOVIMIENTO, CODIGO_UBICA, CODIGO_PRODUCTO, CODIGO_UM, ENTRADA_UM)"
                         " VALUES ('E1', 'B1', 'ENT', 7, 'U1', 'P1', 'CAJ', 2.5), ('E1', 'B1', 'ENT', 7, 'U2', 'P2', 'UNI', 40);"));
    Imprime_movimiento(QStringLiteral("B1"), QStringLiteral("ENT"), QStringLiteral("8"), QStringLiteral("P"));
    EXPECT_EQ(Textos(), QStringLiteral("Se detectó que el movimiento a imprimir no tiene detalles, IMPOSIBLE IMPRIMIR EL "
                                       "MOVIMIENTO SIN DETALLE DE PRODUCTOS"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT CORR_IMPRESION FROM IN_MOVIMIENTO_ENC WHERE NUMERO_MOVIMIENTO = 8")), "0");
    EXPECT_TRUE(guion().vistasPrevias.isEmpty());

    guion().mostrados.clear();
    Imprime_movimiento(QStringLiteral("B1"), QStringLiteral("ENT"), QStringLiteral("7"), QStringLiteral("P"));
    Imprime_movimiento(QStringLiteral("B1"), QStringLiteral("ENT"), QStringLiteral("7"), QStringLiteral("I"));
    EXPECT_EQ(Textos().toStdString(), "");
    EXPECT_EQ(Valor(QStringLiteral("SELECT CORR_IMPRESION FROM IN_MOVIMIENTO_ENC WHERE NUMERO_MOVIMIENTO = 7")), "2");
    ASSERT_EQ(guion().vistasPrevias.size(), 1);
    EXPECT_EQ(guion().titulosVistaPrevia.value(0), QStringLiteral("Impresión de movimientos de mercadería"));
    EXPECT_EQ(guion().impresiones.size(), 1);
    const QString texto = Texto_pdf(guion().vistasPrevias.first());
    for (const char* esperado : {"Tornillo largo", "Tuerca fina", "CAJ", "2.5", "30", "40", "Llegada de marzo",
                                 "B1: Central", "ENT: Compra local", "Movimiento manual"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado << "\n" << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("Bodega origen"))) << texto.toStdString();

    // A transfer's movement: the other warehouse in ORI_DES.
    Dimensiona_parametros(1);
    Parametros_reporte().lista[0] = QStringLiteral("ORI_DES='B2: Norte'");
    Imprime_movimiento(QStringLiteral("B1"), QStringLiteral("ENT"), QStringLiteral("7"), QStringLiteral("P"));
    ASSERT_EQ(guion().vistasPrevias.size(), 2);
    EXPECT_TRUE(Texto_pdf(guion().vistasPrevias.last()).contains(QStringLiteral("Bodega origen: B2: Norte")));
}

// A line's checks in their order: the product found, its unit (P1 has two, so the lookup gives
// none), then the location; the focus goes to the first box that fails and nothing is taken.
TEST_F(FormaMovimiento, ChequeosDeLaLineaEnOrden)
{
    selMOVIMIENTO f;
    Abre(f, QStringLiteral("ENT"));
    QApplication::setActiveWindow(&f);
    f.Opciones_click(QStringLiteral("Agregar"));
    const struct {
        const char* ubicacion;
        const char* producto;
        const char* um;
        const char* foco;
    } casos[] = {
        {"", "NADA", "", "PRODUCTO"},    {"", "P1", "", "UM"},          {"U1", "NADA", "UNI", "PRODUCTO"},
        {"U1", "P1", "", "UM"},          {"", "P1", "UNI", "UBICACION"}, {"U9", "P2", "", "UBICACION"},
    };
    for (const auto& c : casos) {
        f.encabezado()->observacion()->setFocus();
        Linea(f, QString::fromLatin1(c.ubicacion), QString::fromLatin1(c.producto), QString::fromLatin1(c.um),
              QStringLiteral("1"));
        const QWidget* foco = QApplication::focusWidget();
        EXPECT_EQ(foco ? foco->objectName().toStdString() : "", c.foco) << c.ubicacion << '/' << c.producto << '/' << c.um;
        guion().limpia();
    }
    EXPECT_EQ(f.lineas()->grid()->filas(), 0);
    EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FROM IN_MOVIMIENTO_ENC")), QStringLiteral("0"));
}

// Adding: the preview shows the counter plus one; another user takes that number meanwhile, so the
// save numbers the movement with the next one, which the form then shows in Modificar.
TEST_F(FormaMovimiento, NumeroTomadoPorOtroUsuario)
{
    Datos(QStringLiteral("INSERT INTO IN_CORRELATIVO_MOVIMIENTO (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_TIPO_MOVIMIENTO,"
                         " ULTIMO_NUM_MOVIMIENTO) VALUES ('E1', 'B1', 'ENT', 41);"));
    selMOVIMIENTO f;
    Abre(f, QStringLiteral("ENT"));
    EXPECT_EQ(f.codigoBodega(), QStringLiteral("B1"));
    f.Opciones_click(QStringLiteral("Agregar"));
    EXPECT_EQ(f.marco()->title(), QStringLiteral("Agregando"));
    EXPECT_EQ(f.encabezado()->numero()->text(), QStringLiteral("42"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT numero FROM in_correlativo_es('E1', 'B1', 'ENT', 'S')")), QStringLiteral("42"));
    QApplication::setActiveWindow(&f);
    EXPECT_EQ(QApplication::focusWidget(), f.encabezado()->observacion());
    QTest::keyClicks(f.encabezado()->observacion(), QStringLiteral("Primera"));
    QTest::keyClick(f.encabezado()->observacion(), Qt::Key_Return, Qt::ShiftModifier);   // no new line
    QTest::keyClicks(f.encabezado()->observacion(), QStringLiteral(" carga"));
    f.lineas()->entrada()->producto()->setFocus();
    f.encabezado()->observacion()->setFocus();
    EXPECT_EQ(f.encabezado()->observacion()->textCursor().selectedText(), QStringLiteral("Primera carga"));
    QTest::keyClick(f.encabezado()->observacion(), Qt::Key_Return);
    EXPECT_EQ(Textos().toStdString(), "");
    EXPECT_EQ(f.encabezado()->numero()->text(), QStringLiteral("43"));
    EXPECT_EQ(f.marco()->title(), QStringLiteral("Modificando"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT OBSERVACION || ESTADO_MOVIMIENTO FROM IN_MOVIMIENTO_ENC"
                                   " WHERE NUMERO_MOVIMIENTO = 43")),
              QStringLiteral("Primera cargaP"));
    EXPECT_EQ(f.lista()->texto(f.lista()->seleccionada(), 1).trimmed(), QStringLiteral("43"));
}

// A counter set back (the warehouse form lets the user type it) previews, and the save takes, the
// next number no movement uses.
TEST_F(FormaMovimiento, ContadorAtrasadoMuestraElSiguienteLibre)
{
    Datos(QStringLiteral("INSERT INTO IN_MOVIMIENTO_ENC (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_TIPO_MOVIMIENTO,"
                         " NUMERO_MOVIMIENTO, FECHA_MOVIMIENTO) SELECT 'E1', 'B1', 'ENT', n, now() FROM generate_series(1, 5) n;"
                         "INSERT INTO IN_CORRELATIVO_MOVIMIENTO (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_TIPO_MOVIMIENTO,"
                         " ULTIMO_NUM_MOVIMIENTO) VALUES ('E1', 'B1', 'ENT', 0);"));
    selMOVIMIENTO f;
    Abre(f, QStringLiteral("ENT"));
    f.Opciones_click(QStringLiteral("Agregar"));
    EXPECT_EQ(f.encabezado()->numero()->text(), QStringLiteral("6"));
    Linea(f, QStringLiteral("U1"), QStringLiteral("P2"), QString(), QStringLiteral("4"));
    EXPECT_EQ(Textos().toStdString(), "");
    EXPECT_EQ(f.encabezado()->numero()->text(), QStringLiteral("6"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT max(NUMERO_MOVIMIENTO) FROM IN_MOVIMIENTO_DET")), QStringLiteral("6"));
}

// The save takes its lines' ledger rows in key order before writing the first line (P2 comes first
// in the grid): while another user holds P1 and has yet to write P2, the save waits for P1 holding
// nothing of P2, so the other user writes P2 and commits, and then the save goes through. Taken in
// the grid's order the two would wait on each other and the other user, who loses any lock cycle
// at once here, would get the deadlock.
TEST_F(FormaMovimiento, GuardadoEsperaSinCicloAOtroUsuario)
{
    Conexion otro, vigia;
    ASSERT_TRUE(otro.lista() && vigia.lista());
    ASSERT_TRUE(otro.ejecuta("SET deadlock_timeout = '20ms'"));
    ASSERT_TRUE(otro.ejecuta("BEGIN"));
    ASSERT_TRUE(otro.ejecuta("CALL abc_in_movimiento_enc(1, 'E1', 'B1', 'ENT', 90, localtimestamp(0), NULL, NULL);"
                             "CALL abc_in_movimiento_det('E1', 'B1', 'ENT', 90, 'U1', 'P1', 'UNI', 1)"))
        << otro.error;
    selMOVIMIENTO f;
    Abre(f, QStringLiteral("ENT"));
    f.Opciones_click(QStringLiteral("Agregar"));
    Lineas(f.lineas()->grid(), {QStringLiteral("P2|Tuerca fina|UNI|4|U1|*"), QStringLiteral("P1|Tornillo largo|UNI|3|U1|*")});
    const int pid = PQbackendPID(sesion().conexion);
    std::string error;
    std::thread usuario([&] {
        // Once the save waits on a lock, the other user writes P2 and commits.
        const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        do
            vigia.ejecuta("SELECT count(*) FROM pg_stat_activity WHERE wait_event_type = 'Lock' AND pid = " + std::to_string(pid));
        while (vigia.valor != "1" && std::chrono::steady_clock::now() < limite);
        if (!otro.ejecuta("CALL abc_in_movimiento_det('E1', 'B1', 'ENT', 90, 'U1', 'P2', 'UNI', 1)") || !otro.ejecuta("COMMIT"))
            error = otro.error;
    });
    f.Aceptar();
    usuario.join();
    EXPECT_EQ(error, "");
    EXPECT_EQ(Textos().toStdString(), "");
    EXPECT_EQ(Valor(QStringLiteral("SELECT string_agg(NUMERO_MOVIMIENTO || rtrim(CODIGO_PRODUCTO) || '=' || trim_scale(ENTRADA_UM), ','"
                                   " ORDER BY NUMERO_MOVIMIENTO, CODIGO_PRODUCTO) FROM IN_MOVIMIENTO_DET")),
              QStringLiteral("1P1=3,1P2=4,90P1=1,90P2=1"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FROM in_verifica_existencias('E1')")), QStringLiteral("0"));
}

// A save that another user's work ends in a deadlock is run again at once, unseen; when the second
// run ends so too, the user is told to try again and the form keeps the lines, their marks and the
// preview number; trying again saves.
TEST_F(FormaMovimiento, GuardadoRepetidoTrasUnBloqueoMutuo)
{
    // Each line written ends in a deadlock while the sequence's next value is at most 2.
    Datos(QStringLiteral("CREATE SEQUENCE IF NOT EXISTS pru_conflicto;"
                         "CREATE OR REPLACE FUNCTION pru_conflicto() RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER AS $$BEGIN"
                         " IF nextval('pru_conflicto') <= 2 THEN RAISE EXCEPTION 'deadlock detected' USING ERRCODE = '40P01'; END IF;"
                         " RETURN NEW; END$$;"
                         "CREATE OR REPLACE TRIGGER pru_conflicto BEFORE INSERT ON IN_MOVIMIENTO_DET"
                         " FOR EACH ROW EXECUTE FUNCTION pru_conflicto();"));
    struct Quita {
        ~Quita() { Datos(QStringLiteral("DROP TRIGGER pru_conflicto ON IN_MOVIMIENTO_DET")); }
    } quita;
    const QString conflicto = QStringLiteral("Otro usuario está modificando los mismos productos; intente de nuevo.");
    const struct {
        int primero;          // the sequence's next value
        QString mensajes;
        int guardados;
    } casos[] = {{2, QString(), 1}, {1, conflicto, 0}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.primero);
        Datos(QStringLiteral("DELETE FROM IN_MOVIMIENTO_DET; DELETE FROM IN_MOVIMIENTO_ENC; DELETE FROM IN_CORRELATIVO_MOVIMIENTO;"
                             "INSERT INTO IN_CORRELATIVO_MOVIMIENTO (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_TIPO_MOVIMIENTO,"
                             " ULTIMO_NUM_MOVIMIENTO) VALUES ('E1', 'B1', 'ENT', 0);"
                             "SELECT setval('pru_conflicto', %1, false);")
                  .arg(c.primero));
        guion().limpia();
        selMOVIMIENTO f;
        Abre(f, QStringLiteral("ENT"));
        f.Opciones_click(QStringLiteral("Agregar"));
        Linea(f, QStringLiteral("U1"), QStringLiteral("P2"), QString(), QStringLiteral("4"));
        EXPECT_EQ(Textos(), c.mensajes);
        EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FROM IN_MOVIMIENTO_ENC")).toInt(), c.guardados);
        EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FROM in_verifica_existencias('E1')")), QStringLiteral("0"));
        if (c.guardados)
            continue;
        EXPECT_EQ(Lineas_grid(f.lineas()->grid()), QStringList{"P2|UNI|4.00|U1|*"});
        EXPECT_EQ(f.encabezado()->numero()->text(), QStringLiteral("1"));
        EXPECT_EQ(f.marco()->title(), QStringLiteral("Agregando"));
        guion().limpia();
        f.Aceptar();
        EXPECT_EQ(Textos().toStdString(), "");
        EXPECT_EQ(Valor(QStringLiteral("SELECT string_agg(NUMERO_MOVIMIENTO || rtrim(CODIGO_PRODUCTO), ',') FROM IN_MOVIMIENTO_DET")),
                  QStringLiteral("1P2"));
    }
}

// Adding, a list row clicked is the model: the entry boxes emptied, the preview number and the
// pending state kept, the model's remarks and lines brought in unmarked; only a line then changed
// is written with the new movement.
TEST_F(FormaMovimiento, AgregarSobreUnModelo)
{
    Datos(QStringLiteral("INSERT INTO IN_CORRELATIVO_MOVIMIENTO (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_TIPO_MOVIMIENTO,"
                         " ULTIMO_NUM_MOVIMIENTO) VALUES ('E1', 'B1', 'ENT', 5);"
                         "INSERT INTO IN_MOVIMIENTO_ENC (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_TIPO_MOVIMIENTO,"
                         " NUMERO_MOVIMIENTO, FECHA_MOVIMIENTO, OBSERVACION) VALUES ('E1', 'B1', 'ENT', 5, '2026-03-05', 'Pedido fijo');"
                         "INSERT INTO IN_MOVIMIENTO_DET (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_TIPO_MOVIMIENTO,"
                         " NUMERO_MOVIMIENTO, CODIGO_UBICA, CODIGO_PRODUCTO, CODIGO_UM, ENTRADA_UM)"
                         " VALUES ('E1', 'B1', 'ENT', 5, 'U1', 'P1', 'UNI', 2), ('E1', 'B1', 'ENT', 5, 'U1', 'P2', 'UNI', 3);"));
    selMOVIMIENTO f;
    Abre(f, QStringLiteral("ENT"));
    f.Opciones_click(QStringLiteral("Agregar"));
    f.lineas()->entrada()->producto()->setText(QStringLiteral("P2"));
    f.lineas()->entrada()->cantidad()->setText(QStringLiteral("9"));
    Selecciona_item(f.lista(), QStringLiteral("5"), 0, true, QString());
    f.Registros_ItemClick();
    EXPECT_EQ(f.lineas()->entrada()->producto()->text() + f.lineas()->entrada()->cantidad()->text(), QString());
    EXPECT_EQ(f.encabezado()->numero()->text(), QStringLiteral("6"));
    EXPECT_EQ(f.encabezado()->observacion()->toPlainText(), QStringLiteral("Pedido fijo"));
    EXPECT_EQ(f.encabezado()->estado()->currentText(), QStringLiteral("P: Pendiente"));
    EXPECT_EQ(Lineas_grid(f.lineas()->grid()), (QStringList{"P1|UNI|2.00|U1|", "P2|UNI|3.00|U1|"}));
    f.lineas()->grid()->ponTexto(4, 2, QStringLiteral("4"));   // typed in its cell: marked
    f.lineas()->grid()->ponTexto(6, 2, QStringLiteral("*"));
    f.Aceptar();
    EXPECT_EQ(Textos().toStdString(), "");
    EXPECT_EQ(Valor(QStringLiteral("SELECT OBSERVACION || ':' || string_agg(rtrim(D.CODIGO_PRODUCTO) || '=' || trim_scale(ENTRADA_UM), ',')"
                                   " FROM IN_MOVIMIENTO_ENC E JOIN IN_MOVIMIENTO_DET D USING (CODIGO_EMPRESA, CODIGO_BODEGA,"
                                   " CODIGO_TIPO_MOVIMIENTO, NUMERO_MOVIMIENTO) WHERE NUMERO_MOVIMIENTO = 6 GROUP BY OBSERVACION")),
              QStringLiteral("Pedido fijo:P2=4"));
}

// An entry typed line by line (each Aceptar saves), authorised and printed; then an exit whose
// second line goes beyond the stock: the ledger's message, nothing of that save kept, the lines
// still marked, the cell on the refused row.
TEST_F(FormaMovimiento, EntradaAutorizadaYSalidaSinExistencia)
{
    selMOVIMIENTO f;
    Abre(f, QStringLiteral("ENT"));
    EXPECT_EQ(f.lineas()->grid()->model()->headerData(3, Qt::Horizontal).toString(), QStringLiteral("Entrada"));
    f.Opciones_click(QStringLiteral("Agregar"));
    Linea(f, QStringLiteral("U1: Estante uno"), QStringLiteral("P1"), QStringLiteral("CAJ"), QStringLiteral("2"));
    ASSERT_EQ(Textos().toStdString(), "");
    EXPECT_EQ(f.marco()->title(), QStringLiteral("Modificando"));
    EXPECT_EQ(f.encabezado()->numero()->text(), QStringLiteral("1"));
    Linea(f, QStringLiteral("U1"), QStringLiteral("P2"), QString(), QStringLiteral("4"));   // its only unit
    Linea(f, QStringLiteral("U1"), QStringLiteral("P1"), QStringLiteral("CAJ"), QStringLiteral("1"));   // adds to line 1
    ASSERT_EQ(Textos().toStdString(), "");
    EXPECT_EQ(Lineas_grid(f.lineas()->grid()), (QStringList{"P1|CAJ|3.00|U1|", "P2|UNI|4.00|U1|"}));

    guion().confirmaciones << 6;
    f.Opciones_click(QStringLiteral("Autorizar"));
    ASSERT_EQ(Textos(), QStringLiteral("Está seguro de autorizar el movimiento: 1?  Esta operación NO TIENE REVERSION."));
    guion().mostrados.clear();
    EXPECT_EQ(Valor(QStringLiteral("SELECT ESTADO_MOVIMIENTO || CORR_IMPRESION FROM IN_MOVIMIENTO_ENC")), QStringLiteral("A1"));
    EXPECT_EQ(guion().impresiones.size(), 1);
    EXPECT_EQ(Valor(QStringLiteral("SELECT string_agg(rtrim(CODIGO_PRODUCTO) || '=' || trim_scale(DISPONIBLE_UP), ','"
                                   " ORDER BY CODIGO_PRODUCTO) FROM IN_UBICACION_PRODUCTO")),
              QStringLiteral("P1=36,P2=4"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FROM in_verifica_existencias('E1')")), QStringLiteral("0"));

    // Authorised already (a list shown before another user authorised it): the database refuses.
    f.seleccion()->autorizado()->setChecked(true);
    f.ActualizaLista();
    guion().confirmaciones << 6;
    f.Opciones_click(QStringLiteral("Autorizar"));
    EXPECT_TRUE(Textos().contains(QStringLiteral("Se detectó que el movimiento 1 ya no está pendiente, IMPOSIBLE AUTORIZARLO")))
        << Textos().toStdString();
    EXPECT_TRUE(Textos().endsWith(QStringLiteral("No se pudo autorizar el documento: 1"))) << Textos().toStdString();
    EXPECT_EQ(Valor(QStringLiteral("SELECT CORR_IMPRESION FROM IN_MOVIMIENTO_ENC")), QStringLiteral("1"));
    guion().mostrados.clear();

    f.seleccion()->tipo()->setCurrentIndex(Indice_codigo(f.seleccion()->tipo(), QStringLiteral("SAL")));
    EXPECT_EQ(f.lineas()->grid()->model()->headerData(3, Qt::Horizontal).toString(), QStringLiteral("Salida"));
    f.Opciones_click(QStringLiteral("Agregar"));
    Linea(f, QStringLiteral("U1"), QStringLiteral("P2"), QString(), QStringLiteral("3"));
    ASSERT_EQ(Textos().toStdString(), "");
    f.lineas()->grid()->ponTexto(4, 1, QStringLiteral("1"));   // the stored line changed in the grid: marked
    f.lineas()->grid()->ponTexto(6, 1, QStringLiteral("*"));
    Linea(f, QStringLiteral("U1"), QStringLiteral("P1"), QStringLiteral("UNI"), QStringLiteral("40"));
    EXPECT_TRUE(Textos().contains(QStringLiteral("No hay existencia disponible del producto P1"))) << Textos().toStdString();
    EXPECT_EQ(Lineas_grid(f.lineas()->grid()), (QStringList{"P2|UNI|1.00|U1|*", "P1|UNI|40.00|U1|*"}));
    EXPECT_EQ(f.lineas()->grid()->filaActiva(), 2);
    EXPECT_EQ(f.lineas()->grid()->columnaActiva(), 1);
    EXPECT_EQ(f.marco()->title(), QStringLiteral("Modificando"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT string_agg(rtrim(CODIGO_PRODUCTO) || '=' || trim_scale(SALIDA_UM), ',')"
                                   " FROM IN_MOVIMIENTO_DET WHERE CODIGO_TIPO_MOVIMIENTO = 'SAL'")),
              QStringLiteral("P2=3"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FROM in_verifica_existencias('E1')")), QStringLiteral("0"));
}

// The inquiry bar in the program: its tools are the program's forms, and "Producto" opens the
// product inquiry the program's own factory makes, in its work area, on the product typed with its
// data read.
TEST_F(FormaMovimiento, ConsultaDeProductoDelPrograma)
{
    frmMenu_IN programa;
    programa.show();
    ventana.programa = &programa;
    const auto fin = qScopeGuard([this] { ventana.programa = nullptr; });
    {
        selMOVIMIENTO f;
        Abre(f, QStringLiteral("ENT"));
        f.Opciones_click(QStringLiteral("Agregar"));
        for (const char* clave : {"Producto", "Movimiento", "exportar", "importar"})
            EXPECT_TRUE(f.boton(QString::fromLatin1(clave))->isEnabled()) << clave;
        f.lineas()->entrada()->producto()->setText(QStringLiteral("P2"));
        f.CONPROD_click(QStringLiteral("Producto"));
        EXPECT_EQ(AyudaRecorrido::Consultas_de_producto(programa), QStringList{QStringLiteral("P2 Tuerca fina")});
        EXPECT_EQ(Valores_en_pila(), 0);
    }
}

// Shift+Del: adding, the line only leaves the grid; modifying, a stored line goes at once after the
// question (No keeps it); Eliminar removes the movement with its lines.
TEST_F(FormaMovimiento, EliminaLineasYMovimiento)
{
    selMOVIMIENTO f;
    Abre(f, QStringLiteral("ENT"));
    f.Opciones_click(QStringLiteral("Agregar"));
    Linea(f, QStringLiteral("U1"), QStringLiteral("P1"), QStringLiteral("UNI"), QStringLiteral("5"));
    Linea(f, QStringLiteral("U2"), QStringLiteral("P1"), QStringLiteral("UNI"), QStringLiteral("6"));
    ASSERT_EQ(Textos().toStdString(), "");
    auto shiftDel = [&f](int fila) {
        f.lineas()->grid()->ponCeldaActiva(4, fila);
        int tecla = Qt::Key_Delete;
        f.lineas()->Grid_tecla(&tecla, Qt::ShiftModifier);
    };
    shiftDel(1);   // No
    EXPECT_EQ(f.lineas()->grid()->filas(), 2);
    guion().confirmaciones << 6;
    shiftDel(1);
    EXPECT_EQ(f.lineas()->grid()->filas(), 1);
    EXPECT_EQ(Valor(QStringLiteral("SELECT string_agg(rtrim(CODIGO_UBICA), ',') FROM IN_MOVIMIENTO_DET")), QStringLiteral("U2"));
    EXPECT_EQ(Textos(), QStringLiteral("Está seguro de eliminar el producto: P1?\nEstá seguro de eliminar el producto: P1?"));

    guion().mostrados.clear();
    f.Opciones_click(QStringLiteral("Eliminar"));
    guion().confirmaciones << 6;
    f.Aceptar();
    EXPECT_EQ(Textos(), QStringLiteral("¿¿¿ Está seguro de eliminar el documento : 1 ???  La eliminación NO TIENE REVERSION y "
                                       "perderá toda la información de los productos !!!"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FROM IN_MOVIMIENTO_ENC")), QStringLiteral("0"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FROM in_verifica_existencias('E1')")), QStringLiteral("0"));
    // Consulting after the delete: staying in Eliminar lost the next document on one more Enter.
    EXPECT_EQ(f.marco()->title(), QStringLiteral("Consultando"));
}

// The product typed: its description and a quantity of 1, which keeps the product's decimals
// also when left without typing; the product list opened on part of a code looks nothing up; a
// code that matches nothing leaves no description behind.
TEST_F(FormaMovimiento, CajasDeLaLinea)
{
    selMOVIMIENTO f;
    Abre(f, QStringLiteral("ENT"));
    QApplication::setActiveWindow(&f);
    f.Opciones_click(QStringLiteral("Agregar"));
    f.lineas()->entrada()->producto()->setFocus();
    QTest::keyClicks(f.lineas()->entrada()->producto(), QStringLiteral("p1"));
    f.lineas()->entrada()->cantidad()->setFocus();
    f.lineas()->entrada()->ubicacion()->setFocus();
    EXPECT_EQ(f.lineas()->entrada()->descripcion()->text() + QLatin1Char('|') + f.lineas()->entrada()->unidad()->text() + QLatin1Char('|') + f.lineas()->entrada()->cantidad()->text(),
              QStringLiteral("Tornillo largo||1.00"));   // two units, none for entries
    // The product list opened on part of a code: that part is not looked up.
    f.lineas()->entrada()->producto()->setFocus();
    QTest::keyClicks(f.lineas()->entrada()->producto(), QStringLiteral("P"));
    guion().modales << [](QDialog& d) {
        d.show();
        QApplication::processEvents();
        d.reject();
    };
    QTest::keyClick(f.lineas()->entrada()->producto(), Qt::Key_F4);
    EXPECT_EQ(Textos(), QString());
    QApplication::setActiveWindow(&f);
    f.lineas()->entrada()->producto()->setFocus();
    QTest::keyClicks(f.lineas()->entrada()->producto(), QStringLiteral("X9"));
    f.lineas()->entrada()->ubicacion()->setFocus();
    EXPECT_EQ(Textos(), QStringLiteral("No se puede encontrar el producto relacionado a: X9, INGRESE OTRO CODIGO."));
    EXPECT_EQ(f.lineas()->entrada()->descripcion()->text(), QString());
}

// A code that matches nothing: after the message the cursor is back on the code, selected, so the
// next code typed (or scanned) replaces it instead of going into the unit; whether the user left the
// box with Tab, a click or Enter. A move the form makes itself, or the user's next move, is kept.
TEST_F(FormaMovimiento, CodigoDesconocidoVuelveAlProducto)
{
    const QString mensaje = QStringLiteral("No se puede encontrar el producto relacionado a: X9, INGRESE OTRO CODIGO.");
    selMOVIMIENTO f;
    Abre(f, QStringLiteral("ENT"));
    QApplication::setActiveWindow(&f);
    f.Opciones_click(QStringLiteral("Agregar"));
    f.lineas()->entrada()->ubicacion()->setEditText(QStringLiteral("U1"));
    const auto escribe = [&f] {
        guion().limpia();
        f.lineas()->entrada()->producto()->setFocus();
        f.lineas()->entrada()->producto()->clear();
        QTest::keyClicks(f.lineas()->entrada()->producto(), QStringLiteral("x9"));
    };
    const auto enElCodigo = [&f, &mensaje](const char* como) {
        QApplication::processEvents();
        EXPECT_EQ(Textos(), mensaje) << como;
        EXPECT_EQ(QApplication::focusWidget(), f.lineas()->entrada()->producto()) << como;
        EXPECT_EQ(f.lineas()->entrada()->producto()->selectedText(), QStringLiteral("X9")) << como;
        EXPECT_EQ(f.lineas()->entrada()->unidad()->text(), QString()) << como;
    };
    escribe();
    QTest::keyClick(f.lineas()->entrada()->producto(), Qt::Key_Tab);
    enElCodigo("Tab");
    escribe();
    QTest::keyClick(f.lineas()->entrada()->producto(), Qt::Key_Backtab, Qt::ShiftModifier);
    enElCodigo("Mayús+Tab");
    escribe();
    QTest::mouseClick(f.lineas()->entrada()->cantidad(), Qt::LeftButton);
    enElCodigo("clic");
    escribe();
    QTest::keyClick(f.lineas()->entrada()->producto(), Qt::Key_Return);
    enElCodigo("Enter");
    EXPECT_EQ(f.lineas()->grid()->filas(), 0);
    // The next code typed replaces the bad one and goes on as usual.
    guion().limpia();
    QTest::keyClicks(f.lineas()->entrada()->producto(), QStringLiteral("p2"));
    EXPECT_EQ(f.lineas()->entrada()->producto()->text(), QStringLiteral("P2"));
    QTest::keyClick(f.lineas()->entrada()->producto(), Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(Textos(), QString());
    EXPECT_EQ(f.lineas()->entrada()->descripcion()->text(), QStringLiteral("Tuerca fina"));
    EXPECT_EQ(QApplication::focusWidget(), f.lineas()->entrada()->unidad());

    // The form moving the focus itself looks the code up and leaves the focus where it put it.
    escribe();
    f.lineas()->entrada()->ubicacion()->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(Textos(), mensaje);
    EXPECT_EQ(QApplication::focusWidget(), f.lineas()->entrada()->ubicacion()) << "el movimiento de la forma";
    // The user already somewhere else when the message is over: the cursor stays there.
    escribe();
    QTest::keyClick(f.lineas()->entrada()->producto(), Qt::Key_Tab);
    QTest::mouseClick(f.lineas()->entrada()->cantidad(), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), f.lineas()->entrada()->cantidad()) << "el siguiente movimiento del usuario";
}

// A minus sign in the quantity is refused aloud, never dropped in silence ("-3" standing as 3).
TEST_F(FormaMovimiento, CantidadSinSignoMenos)
{
    selMOVIMIENTO f;
    Abre(f, QStringLiteral("ENT"));
    QApplication::setActiveWindow(&f);
    f.Opciones_click(QStringLiteral("Agregar"));
    f.lineas()->entrada()->cantidad()->setFocus();
    f.lineas()->entrada()->cantidad()->clear();
    guion().limpia();
    QTest::keyClicks(f.lineas()->entrada()->cantidad(), QStringLiteral("-3"));
    EXPECT_EQ(Textos(), QStringLiteral("Este campo no acepta números negativos."));
    EXPECT_EQ(f.lineas()->entrada()->cantidad()->text(), QStringLiteral("3"));
}

// The numeric keypad types into the quantity box from another control (the first key empties it);
// Enter with the product box empty then replaces the quantity of the last line entered.
TEST_F(FormaMovimiento, TecladoNumericoReemplazaLaUltimaLinea)
{
    selMOVIMIENTO f;
    Abre(f, QStringLiteral("ENT"));
    QApplication::setActiveWindow(&f);
    f.Opciones_click(QStringLiteral("Agregar"));
    Linea(f, QStringLiteral("U1"), QStringLiteral("P1"), QStringLiteral("UNI"), QStringLiteral("5"));
    Linea(f, QStringLiteral("U2"), QStringLiteral("P2"), QStringLiteral("UNI"), QStringLiteral("6"));
    ASSERT_EQ(Textos().toStdString(), "");
    f.lineas()->entrada()->cantidad()->setText(QStringLiteral("99"));
    f.lineas()->entrada()->ubicacion()->setFocus();
    for (Qt::Key k : {Qt::Key_1, Qt::Key_Period, Qt::Key_5})
        QTest::keyClick(QApplication::focusWidget(), k, Qt::KeypadModifier);
    EXPECT_EQ(f.lineas()->entrada()->cantidad()->text(), QStringLiteral("1.5"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_EQ(Textos().toStdString(), "");
    EXPECT_EQ(Valor(QStringLiteral("SELECT string_agg(rtrim(CODIGO_PRODUCTO) || '=' || trim_scale(ENTRADA_UM), ','"
                                   " ORDER BY CODIGO_PRODUCTO) FROM IN_MOVIMIENTO_DET")),
              QStringLiteral("P1=5,P2=1.5"));
}

// Without accounting dates the list has eight columns and the header goes with a Null accounting
// date. With them the list has its column and a new movement's accounting date is its date, with no
// check box; a stored movement without one shows the check box, which must be ticked to save.
TEST_F(FormaMovimiento, FechaDeContabilidad)
{
    Datos(QStringLiteral("INSERT INTO IN_MOVIMIENTO_ENC (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_TIPO_MOVIMIENTO,"
                         " NUMERO_MOVIMIENTO, FECHA_MOVIMIENTO, ESTADO_MOVIMIENTO) VALUES ('E1', 'B1', 'ENT', 9, '2026-03-02', 'P');"));
    {
        selMOVIMIENTO f;
        Abre(f, QStringLiteral("ENT"));
        EXPECT_EQ(f.lista()->columnas(), 8);
        EXPECT_FALSE(f.findChild<QCheckBox*>(QStringLiteral("chkFECHA_CONTABILIDAD"))->isVisible());
        f.Opciones_click(QStringLiteral("Agregar"));
        f.encabezado()->fecha()->setDate(QDate(2026, 3, 5));
        f.Aceptar();
        EXPECT_EQ(Valor(QStringLiteral("SELECT FECHA_MOVIMIENTO::date || '/' || coalesce(FECHA_CONTABILIDAD::date::text, '-')"
                                       " FROM IN_MOVIMIENTO_ENC WHERE NUMERO_MOVIMIENTO <> 9")),
                  QStringLiteral("2026-03-05/-"));
    }
    Datos(QStringLiteral("DELETE FROM IN_MOVIMIENTO_ENC WHERE NUMERO_MOVIMIENTO <> 9;"
                         "UPDATE IN_PARAMETRO SET INFORMACION_CONTABLE = 'S';"));
    selMOVIMIENTO f;
    Abre(f, QStringLiteral("ENT"));
    EXPECT_EQ(f.lista()->columnas(), 9);
    auto* marca = f.findChild<QCheckBox*>(QStringLiteral("chkFECHA_CONTABILIDAD"));
    EXPECT_TRUE(marca->isVisible());   // movement 9 shown, without its accounting date
    f.Opciones_click(QStringLiteral("Agregar"));
    EXPECT_FALSE(marca->isVisible());
    EXPECT_EQ(f.encabezado()->contabilidad()->date(), f.encabezado()->fecha()->date());
    f.encabezado()->fecha()->setDate(QDate(2026, 3, 5));
    f.Aceptar();
    EXPECT_EQ(Valor(QStringLiteral("SELECT FECHA_MOVIMIENTO::date || '/' || (FECHA_CONTABILIDAD::date = getdate()::date)"
                                   " FROM IN_MOVIMIENTO_ENC WHERE NUMERO_MOVIMIENTO <> 9")),
              QStringLiteral("2026-03-05/true"));

    Selecciona_item(f.lista(), QStringLiteral("9"), 0, true, QString());
    f.Registros_ItemClick();
    f.Opciones_click(QStringLiteral("Modificar"));
    EXPECT_TRUE(marca->isVisible());
    EXPECT_FALSE(f.encabezado()->contabilidad()->isEnabled());
    f.encabezado()->observacion()->setPlainText(QStringLiteral("Cierre"));
    f.Aceptar();   // a beep: nothing saved
    EXPECT_EQ(Valor(QStringLiteral("SELECT coalesce(OBSERVACION, '-') FROM IN_MOVIMIENTO_ENC WHERE NUMERO_MOVIMIENTO = 9")),
              QStringLiteral("-"));
    marca->setChecked(true);
    f.encabezado()->contabilidad()->setDate(QDate(2026, 3, 31));
    f.Aceptar();
    EXPECT_EQ(Valor(QStringLiteral("SELECT OBSERVACION || '/' || FECHA_CONTABILIDAD::date FROM IN_MOVIMIENTO_ENC"
                                   " WHERE NUMERO_MOVIMIENTO = 9")),
              QStringLiteral("Cierre/2026-03-31"));
    EXPECT_FALSE(marca->isVisible());
    EXPECT_EQ(Textos().toStdString(), "");
}

// After a delete the form consults the movement now first: one more Enter deletes nothing, and a
// delete is asked again only after Eliminar.
TEST_F(FormaMovimiento, TrasEliminarOtroEnterNoBorraElSiguiente)
{
    Datos(QStringLiteral("INSERT INTO IN_MOVIMIENTO_ENC (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_TIPO_MOVIMIENTO,"
                         " NUMERO_MOVIMIENTO, FECHA_MOVIMIENTO, ESTADO_MOVIMIENTO)"
                         " VALUES ('E1', 'B1', 'ENT', 1, '2026-03-02', 'P'), ('E1', 'B1', 'ENT', 2, '2026-03-03', 'P');"
                         "INSERT INTO IN_MOVIMIENTO_DET (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_TIPO_MOVIMIENTO,"
                         " NUMERO_MOVIMIENTO, CODIGO_UBICA, CODIGO_PRODUCTO, CODIGO_UM, ENTRADA_UM)"
                         " VALUES ('E1', 'B1', 'ENT', 1, 'U1', 'P1', 'UNI', 2), ('E1', 'B1', 'ENT', 2, 'U1', 'P1', 'UNI', 3),"
                         " ('E1', 'B1', 'ENT', 2, 'U2', 'P2', 'UNI', 4);"));
    selMOVIMIENTO f;
    Abre(f, QStringLiteral("ENT"));
    Selecciona_item(f.lista(), QStringLiteral("1"), 0, true, QString());
    f.Registros_ItemClick();
    f.Opciones_click(QStringLiteral("Eliminar"));
    guion().confirmaciones << 6 << 6;
    QTest::keyClick(f.lista(), Qt::Key_Return);   // deletes movement 1, after the question
    QTest::keyClick(f.lista(), Qt::Key_Return);   // movement 2 stays
    EXPECT_EQ(guion().textos(TipoMensaje::Confirmacion).size(), 1) << Textos().toStdString();
    EXPECT_EQ(Valor(QStringLiteral("SELECT string_agg(NUMERO_MOVIMIENTO || ':' || (SELECT count(*) FROM IN_MOVIMIENTO_DET d"
                                   " WHERE d.NUMERO_MOVIMIENTO = e.NUMERO_MOVIMIENTO), ',') FROM IN_MOVIMIENTO_ENC e")),
              QStringLiteral("2:2"));
    EXPECT_EQ(f.marco()->title(), QStringLiteral("Consultando"));
    EXPECT_EQ(f.encabezado()->numero()->text(), QStringLiteral("2"));
    EXPECT_EQ(f.lineas()->grid()->filas(), 2);
}

// Tab and Shift+Tab leave both dates of the header for the next and previous control; what is
// typed after leaving goes into that control and the date stays as it was.
TEST_F(FormaMovimiento, TabDejaLasFechas)
{
    Datos(QStringLiteral("UPDATE IN_PARAMETRO SET INFORMACION_CONTABLE = 'S';"));
    selMOVIMIENTO f;
    Abre(f, QStringLiteral("ENT"));
    QApplication::setActiveWindow(&f);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    f.Opciones_click(QStringLiteral("Agregar"));
    const QDate dia(2026, 3, 5);
    const struct {
        QDateEdit* fecha;
        Qt::KeyboardModifiers tecla;
        QWidget* destino;
    } casos[] = {
        {f.encabezado()->fecha(), Qt::NoModifier, f.encabezado()->contabilidad()},
        {f.encabezado()->contabilidad(), Qt::ShiftModifier, f.encabezado()->fecha()},
        {f.encabezado()->contabilidad(), Qt::NoModifier, f.encabezado()->observacion()},
    };
    for (const auto& c : casos) {
        const QString nombre = c.fecha->objectName() + (c.tecla ? QStringLiteral(" Shift+Tab") : QStringLiteral(" Tab"));
        f.encabezado()->fecha()->setDate(dia);
        f.encabezado()->contabilidad()->setDate(dia);
        c.fecha->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, c.tecla);
        ASSERT_EQ(QApplication::focusWidget(), c.destino) << nombre.toStdString();
        EXPECT_EQ(c.fecha->date(), dia) << nombre.toStdString();
    }
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Nota"));
    EXPECT_EQ(f.encabezado()->observacion()->toPlainText(), QStringLiteral("Nota"));
    EXPECT_EQ(f.encabezado()->contabilidad()->date(), dia);
}

} // namespace

} // namespace prueba_selMOVIMIENTO

namespace prueba_selMOVIMIENTO {

// A stored movement with its line accepted again with nothing changed, twice: nothing lost, still
// shown in Modificar.
TEST_F(FormaMovimiento, AceptarSinCambios)
{
    selMOVIMIENTO f;
    Abre(f, QStringLiteral("ENT"));
    f.Opciones_click(QStringLiteral("Agregar"));
    Linea(f, QStringLiteral("U1"), QStringLiteral("P1"), QStringLiteral("UNI"), QStringLiteral("3"));
    ASSERT_EQ(Textos().toStdString(), "");
    ASSERT_EQ(f.marco()->title(), QStringLiteral("Modificando"));
    const QString numero = f.encabezado()->numero()->text();
    const QStringList lineas = Lineas_grid(f.lineas()->grid());
    for (int i = 0; i < 2; ++i) {
        f.Aceptar();
        EXPECT_EQ(Textos().toStdString(), "");
        EXPECT_EQ(f.marco()->title(), QStringLiteral("Modificando"));
        EXPECT_EQ(f.encabezado()->numero()->text(), numero);
        EXPECT_EQ(Lineas_grid(f.lineas()->grid()), lineas);
    }
}

} // namespace prueba_selMOVIMIENTO
