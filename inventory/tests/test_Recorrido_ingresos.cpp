// Goods incomes of QEV_IN tried as a new user would, on the demo rows: an income of the central
// branch over both its warehouses, the supplier and a product taken from their pick lists, another
// product typed, a bonus on one line; labels printed to a file by a line's button and by the label
// button; the income accepted, authorised (which prints it and its movements) and printed again;
// then a user without the cost right opens it and sees no cost. With QEV_CAPTURAS set, each step
// leaves a picture of the window there (and the prints their PDFs).
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include "BaseDatosPrueba.h"
#include "Datamax_archivo.h"
#include "Grid.h"
#include "Inicio_sistema.h"
#include "ListaRegistros.h"
#include "Lista_seleccion.h"
#include "Manejo_Listas.h"
#include "Manejo_combo.h"
#include "Mensajes.h"
#include "Recorrido_IN.h"
#include "RespuestasGuionadas.h"
#include "Sesion.h"
#include "Ventanas_programa.h"
#include "frmMenu_IN.h"
#include "selINGRESO.h"

namespace prueba_Recorrido_ingresos {

namespace {
class RecorridoIngresos : public PruebaRecorridoIN, public Datamax_archivo {
protected:
    void SetUp() override
    {
        PruebaRecorridoIN::SetUp();
        Prepara();
    }
    void TearDown() override
    {
        Termina();
        PruebaRecorridoIN::TearDown();
    }

    // The PDFs of the prints so far, first to last, as nombre_1.pdf, nombre_2.pdf...
    static void Guarda_pdfs(const QStringList& pdfs, const QString& nombre)
    {
        const QString carpeta = qEnvironmentVariable("QEV_CAPTURAS");
        if (carpeta.isEmpty())
            return;
        for (int i = 0; i < pdfs.size(); ++i) {
            const QString destino = carpeta + QStringLiteral("/%1_%2.pdf").arg(nombre).arg(i + 1);
            QFile::remove(destino);
            QFile::copy(pdfs.at(i), destino);
        }
    }
    // The prints and previews so far stay for the checks that follow.
    static void Sin_mensajes() { PruebaRecorridoIN::Sin_mensajes(true); }
    // A pick list's step: the row whose first cell is `codigo` chosen and accepted.
    static void Elige_en_lista(const QString& codigo, const QString& captura, QStringList* filas = nullptr)
    {
        guion().modales << [codigo, captura, filas](QDialog& d) {
            auto& l = static_cast<Lista_seleccion&>(d);
            Captura(&l, captura);
            int elegida = 0;
            for (int f = 1; f <= l.lista()->cuenta(); ++f) {
                const QString fila = l.lista()->texto(f, 1).trimmed();
                if (filas)
                    *filas << fila;
                if (fila == codigo)
                    elegida = f;
            }
            ASSERT_GT(elegida, 0) << codigo.toStdString();
            l.lista()->selecciona(elegida);
            l.botonAceptar()->trigger();
        };
    }
    // Warehouse, location, quantity, bonus and cost of the next line, chosen and typed.
    static void Entrada(selINGRESO* f, const QString& bodega, const QString& ubica, const QString& cantidad,
                        const QString& bono, const QString& costo)
    {
        const int b = Indice_codigo(f->bodega(), bodega);
        ASSERT_GE(b, 0) << bodega.toStdString();
        f->bodega()->setCurrentIndex(b);
        emit f->bodega()->activated(b);
        const int u = Indice_codigo(f->lineas()->entrada()->ubicacion(), ubica);
        ASSERT_GE(u, 0) << ubica.toStdString();
        f->lineas()->entrada()->ubicacion()->setCurrentIndex(u);
        f->lineas()->entrada()->cantidad()->setText(cantidad);
        f->bono()->setText(bono);
        f->costo()->setText(costo);
    }
    // Columns product, unit, quantity, bonus, cost, total, warehouse, location (visible cost columns only).
    static std::string Lineas(const selINGRESO* f)
    {
        const Grid* g = f->lineas()->grid();
        QStringList l;
        for (int fila = 1; fila <= g->filas(); ++fila) {
            QStringList c;
            for (int col : {1, 3, 4, 5, 6, 7, 8, 9})
                if (!g->isColumnHidden(col - 1))
                    c << g->texto(col, fila);
            l << c.join(QLatin1Char('|'));
        }
        return l.join(QStringLiteral(" / ")).toStdString();
    }
    static void Procesa()
    {
        QApplication::processEvents();
        QApplication::processEvents();
    }
};
} // namespace

TEST_F(RecorridoIngresos, ComoUnUsuarioNuevo)
{
    BaseDatosPrueba& bd = BaseDatosPrueba::instancia();
    auto menu = std::make_unique<frmMenu_IN>();
    Muestra_menu(menu.get());
    QApplication::processEvents();
    Sin_mensajes();
    ASSERT_EQ(menu->ID_EMPRESA(), QStringLiteral("TLE"));
    ASSERT_EQ(menu->ID_SUCURSAL(), QStringLiteral("CEN"));

    menu->Herramienta_click(QStringLiteral("B_INGRESO"));
    auto* forma = qobject_cast<selINGRESO*>(menu->Forma_cargada(QStringLiteral("selINGRESO")));
    ASSERT_NE(forma, nullptr);
    forma->parentWidget()->showMaximized();
    Captura(menu.get(), QStringLiteral("01_ingresos"));
    Sin_mensajes();
    EXPECT_EQ(Codigo_combo(forma->seleccion()->tipo()).trimmed(), QStringLiteral("LOC"));
    EXPECT_EQ(forma->lista()->cuenta(), 1);   // the pending demo income
    EXPECT_TRUE(forma->conCosto());

    // A new income: the supplier from its pick list.
    forma->Opciones_click(QStringLiteral("Agregar"));
    EXPECT_EQ(forma->marco()->title(), QStringLiteral("Agregando"));
    EXPECT_EQ(forma->encabezado()->numero()->text(), QStringLiteral("131"));
    QStringList proveedores;
    Elige_en_lista(QStringLiteral("3"), QStringLiteral("02_lista_proveedores"), &proveedores);
    forma->CONLIS(2);
    EXPECT_EQ(proveedores, (QStringList{"1", "2", "3"}));
    EXPECT_EQ(forma->proveedor()->text(), QStringLiteral("3"));
    EXPECT_EQ(forma->nombreProveedor()->text(), QStringLiteral("Importadora Centroamericana, S.A."));
    forma->encabezado()->observacion()->setPlainText(QStringLiteral("Contenedor 88 de arroz y leche"));
    Sin_mensajes();
    Captura(menu.get(), QStringLiteral("02_nuevo_proveedor"));

    // Rice typed by its code into the central warehouse with a bonus; Enter takes the line and saves.
    Entrada(forma, QStringLiteral("B01"), QStringLiteral("A-01"), QString(), QString(), QString());
    forma->lineas()->entrada()->producto()->setFocus();
    QTest::keyClicks(forma->lineas()->entrada()->producto(), QStringLiteral("arr001"));
    QTest::keyClick(forma->lineas()->entrada()->producto(), Qt::Key_Tab);
    EXPECT_EQ(forma->lineas()->entrada()->producto()->text(), QStringLiteral("ARR001"));
    EXPECT_EQ(forma->lineas()->entrada()->unidad()->text(), QStringLiteral("FAR"));
    EXPECT_EQ(forma->lineas()->entrada()->cantidad()->text(), QStringLiteral("1"));
    EXPECT_EQ(forma->lineas()->entrada()->descripcion()->text().toStdString(), "Arroz blanco precocido, bolsa de 1 libra");
    // Tab from box to box, each typed over (the whole text is selected on entering).
    EXPECT_EQ(QApplication::focusWidget(), forma->lineas()->entrada()->unidad());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    for (auto [caja, texto] : {std::pair{forma->lineas()->entrada()->cantidad(), "10"}, std::pair{forma->bono(), "1"}, std::pair{forma->costo(), "87,5"}}) {
        EXPECT_EQ(QApplication::focusWidget(), caja) << texto;
        QTest::keyClicks(caja, QString::fromLatin1(texto));
        QTest::keyClick(caja, Qt::Key_Tab);
    }
    EXPECT_EQ(forma->costo()->text(), QStringLiteral("87.5000000000"));
    Captura(menu.get(), QStringLiteral("03_linea_escrita"));
    QTest::keyClick(forma->costo(), Qt::Key_Return);
    Sin_mensajes();
    Procesa();
    EXPECT_EQ(forma->marco()->title(), QStringLiteral("Modificando"));
    EXPECT_EQ(forma->encabezado()->numero()->text(), QStringLiteral("131"));

    // The unit list of a typed product offers its units; cancelled, nothing is taken.
    forma->lineas()->entrada()->producto()->setText(QStringLiteral("LEC001"));
    QStringList unidades;
    guion().modales << [&unidades](QDialog& d) {
        auto& l = static_cast<Lista_seleccion&>(d);
        for (int f = 1; f <= l.lista()->cuenta(); ++f)
            unidades << l.lista()->texto(f, 1).trimmed();
        l.botonCancelar()->trigger();
    };
    forma->CONLIS(1);
    EXPECT_EQ(unidades, (QStringList{"CJ12", "UNI"}));
    EXPECT_EQ(forma->lineas()->grid()->filas(), 1);
    forma->lineas()->entrada()->producto()->clear();
    Sin_mensajes();

    // Milk from the product pick list into the Mixco warehouse; the pick takes the line at once.
    Entrada(forma, QStringLiteral("B02"), QStringLiteral("P-01"), QStringLiteral("4"), QString(), QStringLiteral("110"));
    QStringList productos;
    Elige_en_lista(QStringLiteral("LEC001"), QStringLiteral("04_lista_productos"), &productos);
    forma->CONLIS(0);
    Sin_mensajes();
    Procesa();
    EXPECT_TRUE(productos.contains(QStringLiteral("ARR001"))) << productos.join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(Lineas(forma), "ARR001|FAR|10|1|87.5000000000|875.0000000000|B01|A-01"
                             " / LEC001|CJ12|4|0|110.0000000000|440.0000000000|B02|P-01");
    EXPECT_EQ(Valor(QStringLiteral("SELECT string_agg(rtrim(CODIGO_BODEGA) || '/' || rtrim(CODIGO_PRODUCTO) || '='"
                                   " || trim_scale(CANTIDAD_PRODUCTO_UM) || '+' || trim_scale(CANTIDAD_BONIFICADA_UM)"
                                   " || '@' || trim_scale(COSTO_UNITARIO_COMPRA), ',' ORDER BY 1, 2) FROM IN_INGRESO_DET"
                                   " WHERE NUMERO_INGRESO = 131 AND CODIGO_TIPO_INGRESO = 'LOC'")),
              QStringLiteral("B01/ARR001=10+1@87.5,B02/LEC001=4+0@110"));
    Captura(menu.get(), QStringLiteral("04_dos_bodegas"));

    // Labels: the rice line's button with the count it fills in (quantity plus bonus), then the
    // label button with the milk just entered.
    Grid* g = forma->lineas()->grid();
    g->ponCeldaActiva(g->columna(QStringLiteral("CANT_IMPRESION")), 1);
    Procesa();
    EXPECT_EQ(g->texto(g->columna(QStringLiteral("CANT_IMPRESION")), 1).toStdString(), "11");
    emit g->botonPresionado(g->columna(QStringLiteral("IMPRIME")), 1);
    Sin_mensajes();
    QByteArray esperado = Etiqueta(QStringLiteral("ARR001"), QStringLiteral("ARR001"), QStringLiteral("Arroz blanco precocido, bolsa de 1 libra"), 11);
    EXPECT_EQ(Impreso().toStdString(), esperado.toStdString());
    forma->etiquetas()->click();
    Sin_mensajes();
    esperado += Etiqueta(QStringLiteral("LEC001"), QStringLiteral("LEC001"), QStringLiteral("Leche entera pasteurizada, 1 litro"), 4);
    EXPECT_EQ(Impreso().toStdString(), esperado.toStdString());
    Captura(menu.get(), QStringLiteral("05_etiquetas"));
    {
        // A 1024 x 768 screen: the list gives up its width and its selectors go below their
        // captions; the frame keeps its own and the window needs no scrolling sideways; the grid
        // loses only the height the window lost.
        const QSize tamano = menu->size();
        const int alto = forma->lineas()->grid()->height();
        menu->resize(1024, 768);
        Procesa();
        Captura(menu.get(), QStringLiteral("05_pantalla_1024"));
        EXPECT_FALSE(menu->areaTrabajo()->horizontalScrollBar()->isVisible());
        EXPECT_GE(forma->marco()->width(), forma->marco()->minimumSizeHint().width());   // nothing of the frame cut
        EXPECT_GE(forma->lineas()->grid()->height(), alto - (tamano.height() - 768));
        menu->resize(tamano);
        Procesa();
    }

    // Aceptar with nothing new: the income is saved as it is and stays in Modificar.
    forma->Aceptar();
    Sin_mensajes();
    Procesa();
    EXPECT_EQ(forma->marco()->title(), QStringLiteral("Modificando"));
    EXPECT_EQ(forma->lista()->texto(forma->lista()->seleccionada(), 1).trimmed(), QStringLiteral("131"));

    // Authorised: printed with its three movements (rice bought and bonus in B01, milk in B02).
    guion().confirmaciones << RESPUESTA_SI;
    forma->Opciones_click(QStringLiteral("Autorizar"));
    EXPECT_EQ(guion().textos(), QStringList{QStringLiteral("Está seguro de autorizar el movimiento: 131?  Esta operación NO TIENE "
                                                           "REVERSION.")});
    EXPECT_EQ(Valor(QStringLiteral("SELECT ESTADO_INGRESO FROM IN_INGRESO_ENC WHERE NUMERO_INGRESO = 131"
                                   " AND CODIGO_TIPO_INGRESO = 'LOC'")),
              QStringLiteral("A"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FROM in_verifica_existencias('TLE')")), QStringLiteral("0"));
    ASSERT_EQ(guion().impresiones.size(), 4);
    Guarda_pdfs(guion().impresiones, QStringLiteral("06_autorizado"));
    const QString ingreso = Texto_pdf(guion().impresiones.first());
    EXPECT_TRUE(ingreso.contains(QStringLiteral("1,315.00"))) << ingreso.toStdString();
    guion().limpia();
    EXPECT_EQ(forma->marco()->title(), QStringLiteral("Consultando"));
    Captura(menu.get(), QStringLiteral("06_autorizado"));

    // Printed again from "Imp Doc." (previews), the authorised one shown when the list has them.
    forma->seleccion()->autorizado()->click();
    Procesa();
    Selecciona_item(forma->lista(), QStringLiteral("131"), 0, true, QString());
    forma->Registros_ItemClick();
    EXPECT_EQ(forma->encabezado()->estado()->currentText(), QStringLiteral("A: Autorizado"));
    forma->Opciones_click(QStringLiteral("Listado"));
    Sin_mensajes();
    ASSERT_EQ(guion().vistasPrevias.size(), 4);
    Guarda_pdfs(guion().vistasPrevias, QStringLiteral("07_listado"));
    EXPECT_TRUE(Texto_pdf(guion().vistasPrevias.first()).contains(QStringLiteral("87.50")));
    guion().limpia();
    Captura(menu.get(), QStringLiteral("07_autorizado_en_lista"));
    guion().confirmaciones << RESPUESTA_SI;
    menu->close();
    EXPECT_EQ(guion().textos(), QStringList{QStringLiteral("Está seguro de salir del sistema?")});
    guion().mostrados.clear();
    menu.reset();
    formaPrincipal() = nullptr;
    Procesa();

    // A warehouse clerk without the cost right logs in and opens the same income.
    const QString clerk = bd.creaLogin(QStringLiteral("bod"), {QStringLiteral("qev_usuarios")}, QStringLiteral("clave"));
    ASSERT_TRUE(bd.superusuario(QStringLiteral("INSERT INTO GN_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO, PERMITE_ADM,"
                                               " PERMITE_OPE, PERMITE_AUT, PERMITE_IMP, PERMITE_COS)"
                                               " VALUES ('%1', 'Pedro', 'Bodega', 0, 1, 1, 1, 0);"
                                               "INSERT INTO GN_USUARIO_EMPRESA (USUARIO, CODIGO_EMPRESA) VALUES ('%1', 'TLE')")
                                    .arg(clerk)));
    ASSERT_TRUE(conecta(clerk, QStringLiteral("clave")));
    Sin_mensajes();
    menu = std::make_unique<frmMenu_IN>();
    Muestra_menu(menu.get());
    QApplication::processEvents();
    Sin_mensajes();
    ASSERT_EQ(menu->ID_SUCURSAL(), QStringLiteral("CEN"));
    menu->Herramienta_click(QStringLiteral("B_INGRESO"));
    forma = qobject_cast<selINGRESO*>(menu->Forma_cargada(QStringLiteral("selINGRESO")));
    ASSERT_NE(forma, nullptr);
    forma->parentWidget()->showMaximized();
    Sin_mensajes();
    EXPECT_FALSE(forma->conCosto());
    forma->seleccion()->autorizado()->click();
    Procesa();
    Selecciona_item(forma->lista(), QStringLiteral("131"), 0, true, QString());
    forma->Registros_ItemClick();
    EXPECT_EQ(Lineas(forma), "ARR001|FAR|10|1|B01|A-01 / LEC001|CJ12|4|0|B02|P-01");
    EXPECT_TRUE(forma->costo()->isHidden());
    g = forma->lineas()->grid();
    for (int c : {g->columna(QStringLiteral("COSTO_UM")), g->columna(QStringLiteral("TOTAL_LINEA"))}) {
        ASSERT_GT(c, 0);
        EXPECT_TRUE(g->isColumnHidden(c - 1)) << c;
        for (int fila = 1; fila <= g->filas(); ++fila)
            EXPECT_EQ(g->texto(c, fila), QString()) << c << ' ' << fila;
    }
    Captura(menu.get(), QStringLiteral("08_sin_costos"));
    forma->Opciones_click(QStringLiteral("Listado"));
    Sin_mensajes();
    ASSERT_EQ(guion().vistasPrevias.size(), 4);
    Guarda_pdfs(guion().vistasPrevias, QStringLiteral("08_sin_costos"));
    const QString sinCostos = Texto_pdf(guion().vistasPrevias.first());
    EXPECT_TRUE(sinCostos.contains(QStringLiteral("Arroz blanco precocido, bolsa de 1 libra"))) << sinCostos.toStdString();
    EXPECT_FALSE(sinCostos.contains(QStringLiteral("87.50"))) << sinCostos.toStdString();
    EXPECT_FALSE(sinCostos.contains(QStringLiteral("1,315.00"))) << sinCostos.toStdString();
    guion().limpia();
    guion().confirmaciones << RESPUESTA_SI;
    menu->close();
    menu.reset();
    formaPrincipal() = nullptr;
    guion().limpia();
}

} // namespace prueba_Recorrido_ingresos
