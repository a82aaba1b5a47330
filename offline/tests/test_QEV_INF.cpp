// QEV_INF as a user drives it: the main window without a database, the capture window by key
// events only (scans typed at scanner speed, keypad digits, Enter from a grid cell, Esc), the
// settings window, the count report and the labels.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMdiArea>
#include <QTemporaryDir>

#include "Archivo_etiqueta.h"
#include "BaseDatosPrueba.h"
#include "ComboSelector.h"
#include "Configuracion_INF.h"
#include "Configuracion_usuario.h"
#include "Destino_etiqueta.h"
#include "Grid.h"
#include "Impresion_prueba.h"
#include "Mensajes.h"
#include "Pila_valores.h"
#include "Programa.h"
#include "Prueba_toma.h"
#include "PruebaRecorrido.h"
#include "RespuestasGuionadas.h"
#include "Sesion.h"
#include "Version_programa.h"
#include "frmMenu_INF.h"
#include "manPARAM_INF.h"
#include "manTOMA_FISICA.h"

namespace prueba_QEV_INF {

using namespace prueba_toma;

namespace {

const QString SIN_QEV_INI = QStringLiteral("Se detectó que no ha configurado la información general del programa (QEV.Ini). "
                                           "Utilice primero algún programa que tenga conectividad con la Base de datos (Ej. "
                                           "QEV_IN.Exe)");

class QEVINF : public PruebaSesion, public AyudaRecorrido {
protected:
    QTemporaryDir carpeta;
    QString archivo;
    QString ini;
    frmMenu_INF* menu = nullptr;

    void SetUp() override
    {
        PruebaSesion::SetUp();
        // Nothing a database program could reach: the program must not try.
        qputenv("PGHOST", "/nonexistent");
        qputenv("PGSERVICEFILE", "/nonexistent/pg_service.conf");
        ini = Carpeta_programa() + QStringLiteral("QEV.ini");
        Escribe_ini("SQL=QEV\r\nPOS=QEV_PV\r\nCRD=" + Carpeta_fuente().toUtf8() + "/reports/\r\nACC=QEV_INF\r\n");
        archivo = carpeta.filePath(QStringLiteral("TM_TLE_0000000007.sqlite"));
        Crea_archivo_toma(archivo);
        Graba_archivo_toma(archivo);
        Grabamos_flag_debug(1);
    }

    void TearDown() override
    {
        delete menu;
        QFile::remove(ini);
        QFile::remove(Archivo_flag_debug());
        qunsetenv("PGHOST");
        qunsetenv("PGSERVICEFILE");
        PruebaSesion::TearDown();
    }

    static QString Carpeta_fuente() { return qEnvironmentVariable("QEV_SOURCE_DIR"); }

    void Escribe_ini(const QByteArray& contenido)
    {
        QFile f(ini);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(contenido);
    }

    void Arranca()
    {
        menu = new frmMenu_INF;
        Muestra_menu(menu);
    }

    manTOMA_FISICA* Toma() const { return qobject_cast<manTOMA_FISICA*>(menu->Forma_cargada(QStringLiteral("manTOMA_FISICA"))); }

    manTOMA_FISICA* Abre_toma()
    {
        menu->Herramienta_click(QStringLiteral("B_TOMA"));
        QApplication::processEvents();
        return Toma();
    }

    // A scan: the code's keys at once, then Enter, into whatever has the focus.
    static void Escanea(const QString& codigo)
    {
        Teclea(codigo);
        Tecla(Qt::Key_Return);
    }
};

} // namespace

TEST_F(QEVINF, SesionDeConteoSoloConTeclas)
{
    Arranca();
    EXPECT_EQ(Etiqueta_forma(menu), QString());
    EXPECT_EQ(menu->windowTitle(), Titulo_principal());
    EXPECT_EQ(menu->findChild<ComboSelector*>(QStringLiteral("EMPRESA")), nullptr);
    manTOMA_FISICA* toma = Abre_toma();
    ASSERT_NE(toma, nullptr);
    EXPECT_EQ(toma->windowTitle(), QStringLiteral("Detalle de transacción  (manTOMA_FISICA)"));
    ASSERT_EQ(QApplication::focusWidget(), toma->CODIGO_BARRAS_BODEGA);

    // Keypad digits typed from the warehouse box go to the quantity; the box keeps its text.
    Teclado_numerico(QStringLiteral("2.5"));
    EXPECT_EQ(toma->CANTIDAD->text(), QStringLiteral("12.5"));
    EXPECT_EQ(toma->CODIGO_BARRAS_BODEGA->currentText(), QString());
    toma->CANTIDAD->setText(QStringLiteral("1"));

    // Each Enter moves along the line to the first box still empty.
    Escanea(QStringLiteral("bod-tle-b01"));
    EXPECT_EQ(toma->CODIGO_BARRAS_BODEGA->currentText(), QStringLiteral("BOD-TLE-B01"));
    EXPECT_EQ(toma->CODIGO_BODEGA->text(), QStringLiteral("B01"));
    EXPECT_EQ(QApplication::focusWidget(), toma->CODIGO_BARRAS_UBICACION);
    Escanea(QStringLiteral("UBI-B01-A01"));
    EXPECT_EQ(toma->CODIGO_UBICA->text(), QStringLiteral("A01"));
    EXPECT_EQ(QApplication::focusWidget(), toma->CODIGO_BARRAS_PRODUCTO);

    // Three scans of one barcode: one line of 3. A scan's digits are the main row's: they are
    // typed into the box and never into the quantity.
    Teclea(QStringLiteral("7401234500011"));
    EXPECT_EQ(toma->CODIGO_BARRAS_PRODUCTO->currentText(), QStringLiteral("7401234500011"));
    EXPECT_EQ(toma->CANTIDAD->text(), QStringLiteral("1"));
    Tecla(Qt::Key_Enter, Qt::KeypadModifier);
    Escanea(QStringLiteral("7401234500011"));
    Escanea(QStringLiteral("7401234500011"));
    Grid* grid = toma->DETALLE_TOMA;
    ASSERT_EQ(grid->filas(), 1);
    EXPECT_EQ(grid->texto(1, 1), QStringLiteral("P001"));
    EXPECT_EQ(grid->texto(5, 1), QStringLiteral("3"));
    EXPECT_EQ(QApplication::focusWidget(), toma->CODIGO_BARRAS_PRODUCTO);

    // 5 on the keypad replaces the quantity after a recording; the next scan adds 5.
    Teclado_numerico(QStringLiteral("5"));
    EXPECT_EQ(toma->CANTIDAD->text(), QStringLiteral("5"));
    Escanea(QStringLiteral("7401234500011"));
    EXPECT_EQ(grid->texto(5, 1), QStringLiteral("8"));
    EXPECT_EQ(grid->texto(7, 1), QStringLiteral("8"));
    EXPECT_EQ(toma->CANTIDAD->text(), QStringLiteral("1"));

    // Enter from a grid cell records too: a quantity with no identifier replaces the active line's.
    Teclado_numerico(QStringLiteral("9"));
    grid->setFocus();
    grid->ponCeldaActiva(1, 1);
    Tecla(Qt::Key_Return);
    EXPECT_EQ(grid->texto(5, 1), QStringLiteral("9"));
    EXPECT_EQ(QApplication::focusWidget(), toma->CODIGO_BARRAS_PRODUCTO);
    EXPECT_EQ(Lecturas_archivo(archivo), QStringList{QStringLiteral("B01|A01|P001|7401234500011|UNI|9")});
    EXPECT_EQ(Contenido(archivo + QStringLiteral(".Bit")), QByteArray("I\tB01\tA01\tP001\t7401234500011\tUNI\t1\t\r\n"
                                                                      "C\tB01\tA01\tP001\t7401234500011\tUNI\t2\t\r\n"
                                                                      "C\tB01\tA01\tP001\t7401234500011\tUNI\t3\t\r\n"
                                                                      "C\tB01\tA01\tP001\t7401234500011\tUNI\t8\t\r\n"
                                                                      "C\tB01\tA01\tP001\t7401234500011\tUNI\t9\tConfirmado\r\n"));

    // An unknown barcode is said not to be found, once, then its description is asked for; the
    // unit proposed stays; Enter makes it.
    Escanea(QStringLiteral("7409999999999"));
    EXPECT_EQ(guion().textos(), QStringList{QStringLiteral("No se encontró el producto con identificador: 7409999999999. Si es un "
                                                           "producto nuevo, ingrese su descripción para registrarlo.")});
    guion().limpia();
    EXPECT_TRUE(toma->DESCRIPCION_PRODUCTO->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), toma->DESCRIPCION_PRODUCTO);
    Escanea(QStringLiteral("GALLETAS SURTIDAS"));
    ASSERT_EQ(grid->filas(), 2);
    EXPECT_FALSE(toma->DESCRIPCION_PRODUCTO->isVisible());
    EXPECT_EQ(Filas_toma(archivo, QStringLiteral("SELECT DESCRIPCION_PRODUCTO, NUEVO_PRODUCTO FROM IN_PRODUCTO"
                                                 " WHERE CODIGO_PRODUCTO = '7409999999999'")),
              QStringList{QStringLiteral("GALLETAS SURTIDAS|1")});

    Captura(menu, QStringLiteral("QEV_INF_toma"));

    // Shift+Del in the grid deletes the active line once confirmed.
    grid->setFocus();
    grid->ponCeldaActiva(1, 2);
    guion().confirmaciones << RESPUESTA_SI;
    Tecla(Qt::Key_Delete, Qt::ShiftModifier);
    EXPECT_EQ(grid->filas(), 1);
    EXPECT_EQ(guion().textos(), QStringList{QStringLiteral("Esta seguro de eliminar el producto : 7409999999999, con la "
                                                           "unidad de medida : UNI?")});
    guion().limpia();

    // Esc closes the window from any control.
    toma->CANTIDAD->setFocus();
    Tecla(Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_EQ(Toma(), nullptr);
    EXPECT_TRUE(guion().mostrados.isEmpty()) << guion().textos().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(sesion().conexion, nullptr);
}

TEST_F(QEVINF, ArchivoBorradoConLaVentanaAbierta)
{
    Arranca();
    manTOMA_FISICA* toma = Abre_toma();
    ASSERT_NE(toma, nullptr);
    Escanea(QStringLiteral("BOD-TLE-B01"));
    Escanea(QStringLiteral("UBI-B01-A01"));
    Escanea(QStringLiteral("7401234500011"));
    ASSERT_EQ(toma->DETALLE_TOMA->filas(), 1);
    ASSERT_TRUE(QFile::remove(archivo));
    Escanea(QStringLiteral("7401234500011"));
    ASSERT_FALSE(guion().mostrados.isEmpty());
    EXPECT_EQ(toma->DETALLE_TOMA->filas(), 1);
    EXPECT_EQ(toma->DETALLE_TOMA->texto(5, 1), QStringLiteral("1"));
    // The next activation finds no file and closes the window.
    guion().limpia();
    EXPECT_FALSE(toma->Activacion());
    EXPECT_EQ(guion().textos(), QStringList{QStringLiteral("Se detectó que NO ESTA parametrizado o NO EXISTE el archivo de "
                                                           "la base de datos, NO PODRA HACER LA TOMA FISICA\nNo existe el archivo: ")
                                            + archivo
                                            + QStringLiteral("\nElija el archivo de la toma física en \"Configuración\".")});
}

TEST_F(QEVINF, ArranqueSinConfiguracionOSinOrigen)
{
    // No QEV.ini: the message, the end, and the file is not made.
    QFile::remove(ini);
    Arranca();
    EXPECT_EQ(guion().textos(), QStringList{SIN_QEV_INI});
    EXPECT_GE(guion().terminaciones, 1);
    EXPECT_FALSE(QFile::exists(ini));
    delete menu;
    menu = nullptr;

    // No ACC= line: its message, the window marked, and the first activation ends the program
    // without the exit question.
    guion().limpia();
    Escribe_ini("SQL=QEV\r\nCRD=/x/\r\n");
    menu = new frmMenu_INF;
    Muestra_menu(menu);
    ASSERT_EQ(guion().mostrados.size(), 1);
    EXPECT_TRUE(guion().mostrados.first().texto.startsWith(QStringLiteral("No se encontró la configuración para accesar datos "
                                                                          "en formato ACCESS (ACC=)")));
    EXPECT_EQ(Etiqueta_forma(menu), QStringLiteral("*"));
    guion().limpia();
    menu->close();
    EXPECT_EQ(guion().terminaciones, 1);
    EXPECT_TRUE(guion().mostrados.isEmpty());
}

TEST_F(QEVINF, VentanasUnicasYPreguntaDeSalida)
{
    Arranca();
    manTOMA_FISICA* toma = Abre_toma();
    ASSERT_NE(toma, nullptr);
    EXPECT_EQ(Abre_toma(), toma);
    EXPECT_EQ(menu->areaTrabajo()->subWindowList().size(), 1);
    // The new-product text was handed over once, when the window loaded.
    EXPECT_EQ(Valores_en_pila(), 0);

    guion().confirmaciones << RESPUESTA_NO;
    menu->close();
    EXPECT_EQ(guion().textos(), QStringList{QStringLiteral("Está seguro de apagar el sistema?")});
    EXPECT_EQ(guion().terminaciones, 0);
    EXPECT_EQ(Toma(), toma);

    // Without a count file the tool shows the message once and leaves no window.
    delete menu;
    menu = nullptr;
    guion().limpia();
    Graba_archivo_toma(carpeta.filePath(QStringLiteral("no_existe.sqlite")));
    Arranca();
    EXPECT_EQ(Abre_toma(), nullptr);
    EXPECT_EQ(guion().textos(), QStringList{QStringLiteral("Se detectó que NO ESTA parametrizado o NO EXISTE el archivo de "
                                                           "la base de datos, NO PODRA HACER LA TOMA FISICA\nNo existe el archivo: ")
                                            + carpeta.filePath(QStringLiteral("no_existe.sqlite"))
                                            + QStringLiteral("\nElija el archivo de la toma física en \"Configuración\".")});
    EXPECT_TRUE(menu->areaTrabajo()->subWindowList().isEmpty());

    // Before any file was chosen, the same: where to choose it.
    delete menu;
    menu = nullptr;
    guion().limpia();
    Graba_archivo_toma(QString());
    Arranca();
    EXPECT_EQ(Abre_toma(), nullptr);
    EXPECT_EQ(guion().textos(), QStringList{QStringLiteral("Se detectó que NO ESTA parametrizado o NO EXISTE el archivo de "
                                                           "la base de datos, NO PODRA HACER LA TOMA FISICA\nElija el "
                                                           "archivo de la toma física en \"Configuración\".")});
    EXPECT_TRUE(menu->areaTrabajo()->subWindowList().isEmpty());
}

TEST_F(QEVINF, ConfiguracionArchivoYBitacora)
{
    Grabamos_flag_debug(0);
    Graba_archivo_toma(QString());
    Arranca();
    menu->Herramienta_click(QStringLiteral("B_PARAMETRO"));
    auto* param = qobject_cast<manPARAM_INF*>(menu->Forma_cargada(QStringLiteral("manPARAM_INF")));
    ASSERT_NE(param, nullptr);
    EXPECT_EQ(param->windowTitle(), QStringLiteral("Parámetros  (manPARAM_INF)"));
    EXPECT_FALSE(param->DEBOG->isVisible());

    // The chooser refuses another kind of file and opens again; a cancel keeps the text.
    guion().archivos << carpeta.filePath(QStringLiteral("conteo.txt")) << archivo;
    param->Dialogo();
    EXPECT_EQ(guion().textos(), QStringList{QStringLiteral("El archivo que ha seleccionado NO CORRESPONDE con el formato "
                                                           "requerido, por favor utilize un archivo que corresponda al "
                                                           "formato soportados")});
    EXPECT_EQ(param->ARCHIVO->text(), archivo);
    guion().limpia();

    // Alt+D shows the log switch; ticked and accepted, both settings are written.
    param->ARCHIVO->setFocus();
    Tecla(Qt::Key_D, Qt::AltModifier);
    EXPECT_TRUE(param->DEBOG->isVisible());
    param->DEBOG->setChecked(true);
    Tecla(Qt::Key_D, Qt::AltModifier);
    EXPECT_FALSE(param->DEBOG->isVisible());
    Tecla(Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(menu->Forma_cargada(QStringLiteral("manPARAM_INF")), nullptr);
    EXPECT_EQ(Archivo_toma(), archivo);
    EXPECT_EQ(Contenido(Archivo_flag_debug()), QByteArray("DEB=1\r\n"));

    // A path that names no file is refused.
    menu->Herramienta_click(QStringLiteral("B_PARAMETRO"));
    param = qobject_cast<manPARAM_INF*>(menu->Forma_cargada(QStringLiteral("manPARAM_INF")));
    ASSERT_NE(param, nullptr);
    EXPECT_EQ(param->DEBOG->checkState(), Qt::Checked);
    param->ARCHIVO->setText(carpeta.filePath(QStringLiteral("otro.sqlite")));
    EXPECT_FALSE(param->Aceptar());
    EXPECT_EQ(guion().textos(), QStringList{QStringLiteral("Se detectó que el archivo no existe. DEFINA UN ARCHIVO VALIDO.")});
    EXPECT_EQ(Archivo_toma(), archivo);
}

TEST_F(QEVINF, ReporteDeLaTomaYEtiquetas)
{
    Arranca();
    // No count file: the message, nothing printed.
    Graba_archivo_toma(QString());
    menu->Herramienta_click(QStringLiteral("B_TOMA_REPORTE"));
    EXPECT_EQ(guion().textos(), QStringList{QStringLiteral("Debe definir archivo para la toma física. DEFINALO EN LA OPCION "
                                                           "DE CONFIGURACION")});
    EXPECT_TRUE(guion().vistasPrevias.isEmpty());
    guion().limpia();

    Graba_archivo_toma(archivo);
    manTOMA_FISICA* toma = Abre_toma();
    ASSERT_NE(toma, nullptr);
    Escanea(QStringLiteral("BOD-TLE-B01"));
    Escanea(QStringLiteral("UBI-B01-A01"));
    Escanea(QStringLiteral("7401234500011"));
    Escanea(QStringLiteral("7401234500042"));
    {
        // A reading of a product the file does not describe shows the new-product text.
        Archivo_intercambio a;
        ASSERT_EQ(a.abre(archivo, Archivo_intercambio::Modo::Escritura), Estado_intercambio::Correcto);
        ASSERT_TRUE(a.ejecuta(QStringLiteral("INSERT INTO LECTURA_PRODUCTO VALUES ('B02', 'A01', 'PX', 'PX', 'UNI', '4.5')")));
    }
    menu->Herramienta_click(QStringLiteral("B_TOMA_REPORTE"));
    EXPECT_TRUE(guion().mostrados.isEmpty()) << guion().textos().join(QLatin1Char('\n')).toStdString();
    ASSERT_EQ(guion().vistasPrevias.size(), 1);
    EXPECT_EQ(guion().titulosVistaPrevia, QStringList{QStringLiteral("Detalle toma física")});
    const QString texto = Texto_pdf(guion().vistasPrevias.first()).simplified();
    EXPECT_TRUE(texto.contains(QStringLiteral("TM_TLE_0000000007.sqlite"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("P001 7401234500011 Arroz blanco 1 lb UNI 1"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("PX PX ** N U E V O P R O D U C T O ** UNI 4.5"))) << texto.toStdString();
    // The file was only read.
    EXPECT_EQ(Lecturas_archivo(archivo).size(), 3);

    // Labels of a line, to a file destination.
    QTemporaryDir salidas;
    const QString lpt1 = salidas.filePath(QStringLiteral("lpt1"));
    Graba_config(SECCION_ETIQUETAS, CLAVE_LPT1, QStringLiteral("archivo:") + lpt1);
    {
        QFile f(Ruta_etiqueta(ARCHIVO_DATAMAX));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("GEN_PUNTOS=11\r\nGEN_COM1=False\r\nGEN_LPT1=True\r\nCBAR_TPO=E\r\nDES_FONT=A08\r\n");
    }
    Grid* grid = toma->DETALLE_TOMA;
    const int fila = grid->texto(1, 1) == QLatin1String("P001") ? 1 : 2;
    grid->ponTexto(7, fila, QStringLiteral("0.4"));
    emit grid->botonPresionado(6, fila);
    EXPECT_EQ(guion().textos(), QStringList{QStringLiteral("Debe ingresar la cantidad de etiquetas con código de barra desea imprimir")});
    EXPECT_EQ(grid->columnaActiva(), 7);
    EXPECT_EQ(grid->filaActiva(), fila);
    guion().limpia();
    grid->ponTexto(7, fila, QStringLiteral("2.5"));
    emit grid->botonPresionado(6, fila);
    EXPECT_TRUE(guion().mostrados.isEmpty()) << guion().textos().join(QLatin1Char('\n')).toStdString();
    QFile impreso(lpt1);
    ASSERT_TRUE(impreso.open(QIODevice::ReadOnly));
    const QByteArray trama = impreso.readAll();
    EXPECT_TRUE(trama.contains("7401234500011")) << trama.toStdString();
    EXPECT_TRUE(trama.contains("ID: P001")) << trama.toStdString();
    QFile::remove(Ruta_etiqueta(ARCHIVO_DATAMAX));
}

} // namespace prueba_QEV_INF
