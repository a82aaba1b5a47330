// The stock movements of QEV_IN tried as a new user would, on the demo rows: an entry typed into the
// central warehouse (codes typed, a product and a location taken from their lists, quantities on
// the numeric keypad, a line replaced), authorised and printed; then an exit beyond the stock,
// refused with the ledger's message while everything typed stays on the screen. With QEV_CAPTURAS
// set, each step leaves a picture of the window there (the pick list its own, the print its PDF).
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>

#include "BaseDatosPrueba.h"
#include "Grid.h"
#include "Inicio_sistema.h"
#include "ListaRegistros.h"
#include "Lista_seleccion.h"
#include "Manejo_Listas.h"
#include "Mensajes.h"
#include "Recorrido_IN.h"
#include "RespuestasGuionadas.h"
#include "Sesion.h"
#include "Ventanas_programa.h"
#include "frmMenu_IN.h"
#include "selMOVIMIENTO.h"
#include "Impresion_prueba.h"

namespace prueba_Recorrido_movimientos {


namespace {
class RecorridoMovimientos : public PruebaRecorridoIN {
protected:
    // Keys typed into whatever has the focus (keypad keys with the keypad modifier).
    static void Teclea(const QString& texto, Qt::KeyboardModifiers modificadores = Qt::NoModifier)
    {
        for (const QChar c : texto)
            QTest::keyClick(QApplication::focusWidget(), c.toLatin1(), modificadores);
    }
    static void Tecla(Qt::Key tecla, Qt::KeyboardModifiers modificadores = Qt::NoModifier)
    {
        QTest::keyClick(QApplication::focusWidget(), tecla, modificadores);
    }
    static void Teclado_numerico(const QString& texto)
    {
        for (const QChar c : texto)
            Tecla(c == QLatin1Char('.') ? Qt::Key_Period : Qt::Key(Qt::Key_0 + c.digitValue()), Qt::KeypadModifier);
    }
    // A pick list's step: its codes kept, a picture of it, the row of `codigo` accepted.
    static std::function<void(QDialog&)> Elige_de_lista(QStringList* codigos, const QString& codigo, const QString& captura)
    {
        return [=](QDialog& d) {
            auto& lista = static_cast<Lista_seleccion&>(d);
            for (int f = 1; f <= lista.lista()->cuenta(); ++f)
                *codigos << lista.lista()->texto(f, 1).trimmed();
            d.show();
            Captura(&d, captura);
            Selecciona_item(lista.lista(), codigo, 0, true, QString());
            lista.botonAceptar()->trigger();
        };
    }
    static QStringList Lineas(Grid* g)
    {
        QStringList l;
        for (int f = 1; f <= g->filas(); ++f)
            l << QStringList{g->texto(1, f), g->texto(2, f), g->texto(3, f), g->texto(4, f), g->texto(5, f)}.join(QLatin1Char('|'));
        return l;
    }
    static QString Detalle(const QString& tipo)
    {
        return Valor(QStringLiteral("SELECT string_agg(rtrim(CODIGO_UBICA) || '/' || rtrim(CODIGO_PRODUCTO) || '/' || rtrim(CODIGO_UM)"
                                    " || '=' || trim_scale(ENTRADA_UM + SALIDA_UM), ' ' ORDER BY CODIGO_UBICA, CODIGO_PRODUCTO, CODIGO_UM)"
                                    " FROM IN_MOVIMIENTO_DET WHERE CODIGO_BODEGA = 'B01' AND CODIGO_TIPO_MOVIMIENTO = '%1'"
                                    " AND NUMERO_MOVIMIENTO > (SELECT ULTIMO_NUM_MOVIMIENTO FROM IN_CORRELATIVO_MOVIMIENTO"
                                    " WHERE CODIGO_BODEGA = 'B01' AND CODIGO_TIPO_MOVIMIENTO = '%1') - 1")
                         .arg(tipo));
    }
};
} // namespace

TEST_F(RecorridoMovimientos, ComoUnUsuarioNuevo)
{
    frmMenu_IN menu;
    Muestra_menu(&menu, QSize(1366, 768));   // a laptop's screen (the test screen is smaller)
    Sin_mensajes();
    ASSERT_EQ(menu.ID_EMPRESA(), QStringLiteral("TLE"));

    menu.Herramienta_click(QStringLiteral("B_MOVIMIENTO"));
    auto* forma = qobject_cast<selMOVIMIENTO*>(menu.Forma_cargada(QStringLiteral("selMOVIMIENTO")));
    ASSERT_NE(forma, nullptr);
    EXPECT_EQ(forma->windowTitle(), QStringLiteral(" Movimientos de mercadería (selMOVIMIENTO)"));
    forma->parentWidget()->showMaximized();
    Captura(&menu, QStringLiteral("01_movimientos"));
    Sin_mensajes();
    // Every tool shows its picture.
    for (const char* clave : {"Autorizar", "Producto", "Movimiento", "exportar", "importar"})
        EXPECT_FALSE(forma->boton(QString::fromLatin1(clave))->icon().isNull()) << clave;

    // The central warehouse's entries by purchase (none pending).
    Elige(forma->bodega(), QStringLiteral("B01"));
    Elige(forma->seleccion()->tipo(), QStringLiteral("ECO"));
    Sin_mensajes();
    EXPECT_EQ(forma->lineas()->grid()->model()->headerData(3, Qt::Horizontal).toString(), QStringLiteral("Entrada"));
    EXPECT_EQ(forma->marco()->title(), QStringLiteral("Consultando"));
    EXPECT_EQ(forma->lista()->cuenta(), 0);
    Captura(&menu, QStringLiteral("02_bodega_y_tipo"));

    // Agregar: the next number, the remarks first.
    forma->Opciones_click(QStringLiteral("Agregar"));
    Sin_mensajes();
    EXPECT_EQ(forma->marco()->title(), QStringLiteral("Agregando"));
    const QString siguiente = Valor(QStringLiteral("SELECT ULTIMO_NUM_MOVIMIENTO + 1 FROM IN_CORRELATIVO_MOVIMIENTO"
                                                   " WHERE CODIGO_BODEGA = 'B01' AND CODIGO_TIPO_MOVIMIENTO = 'ECO'"));
    EXPECT_EQ(forma->encabezado()->numero()->text(), siguiente);
    EXPECT_EQ(QApplication::focusWidget(), forma->encabezado()->observacion());
    Teclea(QStringLiteral("Compra de la semana"));
    // The date's pattern beside its picker (there is no accounting date); the product box as wide
    // as a barcode, whatever the description beside it.
    auto* patron = forma->findChild<QLabel*>(QStringLiteral("MASK"));
    ASSERT_NE(patron, nullptr);
    EXPECT_LT(patron->x() - (forma->encabezado()->fecha()->x() + forma->encabezado()->fecha()->width()), 40);
    const int anchoProducto = forma->lineas()->entrada()->producto()->width();
    EXPECT_GE(anchoProducto, forma->lineas()->entrada()->producto()->fontMetrics().horizontalAdvance(QStringLiteral("7401234567890")) + 8);
    Captura(&menu, QStringLiteral("03_agregando"));

    // First line: a location from its list, a typed code, the quantity on the keypad, and the
    // unit from its list (F4), which takes the line and saves the movement at once.
    QComboBox* ubicacion = forma->lineas()->entrada()->ubicacion();
    ASSERT_GT(ubicacion->count(), 1);
    ubicacion->setFocus();
    Elige(ubicacion, QStringLiteral("A-01"));
    forma->lineas()->entrada()->producto()->setFocus();
    Teclea(QStringLiteral("arr001"));
    EXPECT_EQ(forma->lineas()->entrada()->producto()->text(), QStringLiteral("ARR001"));
    Tecla(Qt::Key_Tab);   // the lookup fills the description and a quantity of 1
    EXPECT_FALSE(forma->lineas()->entrada()->descripcion()->text().isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), forma->lineas()->entrada()->unidad());
    EXPECT_EQ(forma->lineas()->entrada()->cantidad()->text(), QStringLiteral("1"));
    Teclado_numerico(QStringLiteral("12"));
    EXPECT_EQ(forma->lineas()->entrada()->cantidad()->text(), QStringLiteral("12"));
    Captura(&menu, QStringLiteral("04_primera_linea"));
    EXPECT_EQ(forma->lineas()->entrada()->producto()->width(), anchoProducto);
    QStringList unidades;
    guion().modales << Elige_de_lista(&unidades, QStringLiteral("UNI"), QStringLiteral("05_lista_unidades"));
    Tecla(Qt::Key_F4);
    QApplication::setActiveWindow(&menu);   // the shown list had taken the activation
    Sin_mensajes();
    EXPECT_EQ(unidades, (QStringList{"FAR", "UNI"}));
    EXPECT_EQ(forma->marco()->title(), QStringLiteral("Modificando"));
    EXPECT_EQ(forma->encabezado()->numero()->text(), siguiente);
    EXPECT_EQ(QApplication::focusWidget(), forma->lineas()->entrada()->producto());
    EXPECT_EQ(Detalle(QStringLiteral("ECO")), QStringLiteral("A-01/ARR001/UNI=12"));
    Captura(&menu, QStringLiteral("06_grabada"));

    // Second line: the product from its list (F4); without a unit of entry the save waits for the
    // unit, typed, and Enter.
    Elige(ubicacion, QStringLiteral("A-02"));
    forma->lineas()->entrada()->producto()->setFocus();
    QStringList productos;
    guion().modales << Elige_de_lista(&productos, QStringLiteral("FRI001"), QStringLiteral("07_lista_productos"));
    Tecla(Qt::Key_F4);
    QApplication::setActiveWindow(&menu);   // the shown list had taken the activation
    Sin_mensajes();
    EXPECT_TRUE(productos.contains(QStringLiteral("FRI001"))) << productos.join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(forma->lineas()->entrada()->producto()->text(), QStringLiteral("FRI001"));
    EXPECT_EQ(QApplication::focusWidget(), forma->lineas()->entrada()->unidad());
    Teclea(QStringLiteral("uni"));
    Tecla(Qt::Key_Return);
    Sin_mensajes();
    EXPECT_EQ(Detalle(QStringLiteral("ECO")), QStringLiteral("A-01/ARR001/UNI=12 A-02/FRI001/UNI=1"));

    // The last line's quantity replaced from the keypad, the product box empty.
    forma->lineas()->grid()->setFocus();
    forma->encabezado()->observacion()->setFocus();
    Teclado_numerico(QStringLiteral("6"));
    EXPECT_EQ(forma->lineas()->entrada()->cantidad()->text(), QStringLiteral("6"));
    Tecla(Qt::Key_Return);
    Sin_mensajes();
    EXPECT_EQ(Detalle(QStringLiteral("ECO")), QStringLiteral("A-01/ARR001/UNI=12 A-02/FRI001/UNI=6"));
    const QStringList lineas = Lineas(forma->lineas()->grid());
    ASSERT_EQ(lineas.size(), 2);
    Captura(&menu, QStringLiteral("08_dos_lineas"));

    // Aceptar once more changes nothing; then authorise it (it prints to the printer).
    forma->Aceptar();
    Sin_mensajes();
    guion().confirmaciones << 6;
    forma->Opciones_click(QStringLiteral("Autorizar"));
    EXPECT_EQ(guion().textos(), QStringList{QStringLiteral("Está seguro de autorizar el movimiento: ") + siguiente
                                            + QStringLiteral("?  Esta operación NO TIENE REVERSION.")});
    EXPECT_EQ(guion().impresiones.size(), 1);
    guion().limpia();
    EXPECT_EQ(Valor(QStringLiteral("SELECT ESTADO_MOVIMIENTO FROM IN_MOVIMIENTO_ENC WHERE CODIGO_BODEGA = 'B01'"
                                   " AND CODIGO_TIPO_MOVIMIENTO = 'ECO' AND NUMERO_MOVIMIENTO = %1")
                  .arg(siguiente)),
              QStringLiteral("A"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FROM in_verifica_existencias('TLE')")), QStringLiteral("0"));
    EXPECT_EQ(forma->marco()->title(), QStringLiteral("Consultando"));
    Captura(&menu, QStringLiteral("09_autorizado"));

    // The authorised ones listed: the movement shown, and its print previewed.
    forma->seleccion()->autorizado()->click();
    Selecciona_item(forma->lista(), siguiente, 0, true, QString());
    forma->Registros_ItemClick();
    EXPECT_EQ(forma->encabezado()->numero()->text(), siguiente);
    EXPECT_EQ(Lineas(forma->lineas()->grid()), lineas);
    Captura(&menu, QStringLiteral("10_consulta_autorizado"));
    forma->Opciones_click(QStringLiteral("Listado"));
    EXPECT_TRUE(guion().mostrados.isEmpty()) << guion().textos().join(QLatin1Char('\n')).toStdString();
    ASSERT_EQ(guion().vistasPrevias.size(), 1);
    Guarda_vista(QStringLiteral("11_IN_Movimiento_ES"));
    const QString pdf = Texto_pdf(guion().vistasPrevias.last());
    for (const char* esperado : {"ARR001", "FRI001", "A-01", "A-02", "12", "6", "Compra de la semana", "B01: Bodega Tienda Central",
                                 "ECO: Entrada por compra", "Movimiento manual"})
        EXPECT_TRUE(pdf.contains(QString::fromUtf8(esperado))) << esperado << "\n" << pdf.toStdString();
    guion().limpia();

    // An exit by adjustment beyond the stock of rice: refused with the ledger's message; the
    // remarks and the line stay on the screen, marked, and nothing was stored.
    Elige(forma->seleccion()->tipo(), QStringLiteral("SAJ"));
    EXPECT_EQ(forma->lineas()->grid()->model()->headerData(3, Qt::Horizontal).toString(), QStringLiteral("Salida"));
    const QString existencia = Valor(QStringLiteral("SELECT trim_scale(DISPONIBLE_UP) FROM IN_UBICACION_PRODUCTO"
                                                    " WHERE CODIGO_BODEGA = 'B01' AND CODIGO_UBICA = 'A-01'"
                                                    " AND CODIGO_PRODUCTO = 'ARR001'"));
    const QString salidas = Valor(QStringLiteral("SELECT count(*) FROM IN_MOVIMIENTO_ENC WHERE CODIGO_TIPO_MOVIMIENTO = 'SAJ'"));
    forma->Opciones_click(QStringLiteral("Agregar"));
    Sin_mensajes();
    Teclea(QStringLiteral("Arroz derramado"));
    ubicacion->setFocus();   // the location typed this time
    ubicacion->lineEdit()->selectAll();
    Teclea(QStringLiteral("a-01"));
    forma->lineas()->entrada()->producto()->setFocus();
    Teclea(QStringLiteral("ARR001"));
    Tecla(Qt::Key_Tab);
    Teclea(QStringLiteral("UNI"));
    Teclado_numerico(QStringLiteral("500"));
    Tecla(Qt::Key_Return);
    const QStringList errores = guion().textos(TipoMensaje::Error);
    ASSERT_EQ(errores.size(), 1) << guion().textos().join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(errores.first().contains(QStringLiteral("No hay existencia disponible del producto ARR001 en la ubicación A-01"
                                                        " de la bodega B01")))
        << errores.first().toStdString();
    Captura(&menu, QStringLiteral("12_salida_rechazada"));
    guion().limpia();
    EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FROM IN_MOVIMIENTO_ENC WHERE CODIGO_TIPO_MOVIMIENTO = 'SAJ'")), salidas);
    EXPECT_EQ(forma->marco()->title(), QStringLiteral("Agregando"));
    EXPECT_EQ(forma->encabezado()->observacion()->toPlainText(), QStringLiteral("Arroz derramado"));
    ASSERT_EQ(forma->lineas()->grid()->filas(), 1);
    EXPECT_EQ(forma->lineas()->grid()->texto(1, 1), QStringLiteral("ARR001"));
    EXPECT_EQ(forma->lineas()->grid()->texto(6, 1), QStringLiteral("*"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT trim_scale(DISPONIBLE_UP) FROM IN_UBICACION_PRODUCTO WHERE CODIGO_BODEGA = 'B01'"
                                   " AND CODIGO_UBICA = 'A-01' AND CODIGO_PRODUCTO = 'ARR001'")),
              existencia);

    // The quantity typed anew in its cell and Enter: the exit is saved.
    forma->lineas()->grid()->setFocus();
    forma->lineas()->grid()->ponCeldaActiva(4, 1);
    Teclea(QStringLiteral("5"));
    Tecla(Qt::Key_Return);
    Sin_mensajes();
    EXPECT_EQ(forma->marco()->title(), QStringLiteral("Modificando"));
    EXPECT_EQ(Detalle(QStringLiteral("SAJ")), QStringLiteral("A-01/ARR001/UNI=5"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FROM in_verifica_existencias('TLE')")), QStringLiteral("0"));
    Captura(&menu, QStringLiteral("13_salida_grabada"));
    // A smaller screen: the list gives up its width, the frame keeps its own.
    menu.resize(1024, 768);
    Captura(&menu, QStringLiteral("14_pantalla_1024"));
    EXPECT_GE(forma->marco()->width(), forma->marco()->minimumSizeHint().width());   // nothing of the frame cut
    EXPECT_FALSE(menu.areaTrabajo()->horizontalScrollBar()->isVisible());
    menu.close();
    formaPrincipal() = nullptr;
}

} // namespace prueba_Recorrido_movimientos
