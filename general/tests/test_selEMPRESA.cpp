/*
 * Tests the company form selEMPRESA, above all how a company and its logo are saved, refused and
 * deleted together. The fixture seeds two companies, of which the first has a logo, and supplies
 * small images and temporary files. Paths for the file dialog are queued in guion().archivos
 * before Asociar_IMG_click; the chosen file stays pending and reaches the database with Aceptar.
 * The last test opens the form from the main menu to check that a save also refreshes the company
 * selector.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSettings>
#include <QTemporaryDir>

#include "Carga_imagen.h"
#include "ComboSelector.h"
#include "Configuracion_usuario.h"
#include "Inicio_sistema.h"
#include "ListaRegistros.h"
#include "Manejo_combo.h"
#include "Mensajes.h"
#include "PruebaForma.h"
#include "PruebaVentanaPrincipal.h"
#include "RespuestasGuionadas.h"
#include "ServiciosPrueba.h"
#include "Sesion.h"
#include "Ventanas_programa.h"
#include "frmMenu_GN.h"
#include "selEMPRESA.h"

namespace prueba_selEMPRESA {

namespace {
class FormaEmpresa : public PruebaForma {
protected:
    void SetUp() override
    {
        // Calls the setup of PruebaBD by name, so a SetUp in PruebaForma itself is passed over and
        // the main window is assigned here instead.
        PruebaBD::SetUp();
        // Points to a member of the fixture, so it is valid only while the fixture lives.
        formaPrincipal() = &ventana;
        // The administrator has no user row: the server role alone lets it keep companies.
        Datos(QStringLiteral("TRUNCATE GN_EMPRESA, GN_USUARIO CASCADE;"
                             "INSERT INTO GN_EMPRESA (CODIGO_EMPRESA, NOMBRE_EMPRESA, NIT_EMPRESA) VALUES"
                             " ('E01', 'Primera', '1'), ('E02', 'Segunda', '2');"));
        // The picture travels inside the SQL text as base64 and decode turns it back into bytes.
        // Only E01 gets one, so E02 stands for a company without a logo.
        Datos(QStringLiteral("INSERT INTO GN_EMPRESA_IMAGEN VALUES ('E01', 'PNG', decode('%1', 'base64'))")
                  .arg(QString::fromLatin1(Png().toBase64())));
    }

    // A small picture in the given format.
    static QByteArray Imagen(const char* formato, Qt::GlobalColor color)
    {
        // The pixels of a new QImage are uninitialized, so fill sets them all. The same call then
        // gives the same bytes each time, and tests can call Png() again to learn the length to
        // expect.
        QImage imagen(40, 20, QImage::Format_RGB32);
        imagen.fill(color);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        imagen.save(&buffer, formato);
        return bytes;
    }
    static QByteArray Png() { return Imagen("PNG", Qt::darkGreen); }
    static QByteArray Bmp() { return Imagen("BMP", Qt::red); }

    // Writes the bytes under the test's temporary folder and returns the full path. The file is
    // closed when the local QFile goes out of scope, so the content is complete before the form
    // reads it. The check is an EXPECT because an ASSERT cannot be used in a function that returns
    // a value.
    QString Archivo(const QString& nombre, const QByteArray& bytes)
    {
        QFile archivo(carpeta.filePath(nombre));
        EXPECT_TRUE(archivo.open(QIODevice::WriteOnly));
        archivo.write(bytes);
        return archivo.fileName();
    }

    static void Abre(selEMPRESA& forma)
    {
        forma.show();
        QApplication::processEvents();
    }

    // Gives type and length, such as "BMP:" and the byte count. The coalesce is needed because
    // joining a null length would make the whole text null; a row without an image reads
    // "BMP:nulo", and a company without a row gives an empty string.
    static QString Logo(const char* empresa)
    {
        return Valor(QStringLiteral("SELECT TIPO_ARCHIVO || ':' || coalesce(octet_length(IMAGEN)::text, 'nulo')"
                                    " FROM GN_EMPRESA_IMAGEN WHERE CODIGO_EMPRESA = '%1'")
                         .arg(QLatin1String(empresa)));
    }

    ServiciosPrueba ventana;
    // Deletes the folder and its files when the fixture is destroyed.
    QTemporaryDir carpeta;
};
} // namespace

TEST_F(FormaEmpresa, AdministradorAgregaUnaEmpresaConSuLogo)
{
    selEMPRESA forma;
    Abre(forma);
    EXPECT_EQ(forma.windowTitle(), QStringLiteral(" Empresas del sistema (selEMPRESA)"));
    EXPECT_EQ(forma.lista()->cuenta(), 2);
    // The stored logo of the first company is shown.
    EXPECT_FALSE(Archivo_imagen(forma.logo()).isEmpty());
    ASSERT_TRUE(forma.boton(QStringLiteral("Agregar"))->isEnabled());
    forma.Opciones_click(QStringLiteral("Agregar"));
    forma.ponTexto(QStringLiteral("CODIGO_EMPRESA"), QStringLiteral("E03"));
    forma.ponTexto(QStringLiteral("NOMBRE_EMPRESA"), QStringLiteral("Tercera, S.A."));
    forma.ponTexto(QStringLiteral("DIRECCION_EMPRESA"), QStringLiteral("Calle 5/7/9"));
    forma.ponTexto(QStringLiteral("NIT_EMPRESA"), QStringLiteral("333-3"));
    const QByteArray bmp = Bmp();
    // The dialog takes its answer from this list, so the path has to be queued before the click.
    guion().archivos = {Archivo(QStringLiteral("logo.bmp"), bmp)};
    forma.Asociar_IMG_click();
    // Choosing a file only marks it as pending; nothing is stored until Aceptar, which clears the
    // mark.
    EXPECT_TRUE(forma.logoPendiente());
    forma.Aceptar();
    EXPECT_TRUE(guion().mostrados.isEmpty()) << guion().textos().join(QLatin1Char('\n')).toStdString();
    // The state A was not typed: a new company starts with it.
    EXPECT_EQ(Valor(QStringLiteral("SELECT NOMBRE_EMPRESA || '|' || DIRECCION_EMPRESA || '|' || ESTADO_EMPRESA"
                                   " FROM GN_EMPRESA WHERE CODIGO_EMPRESA = 'E03'")),
              QStringLiteral("Tercera, S.A.|Calle 5/7/9|A"));
    // The stored length equals that of the file, as it must if the picture is kept as it came and
    // not encoded again.
    EXPECT_EQ(Logo("E03"), QStringLiteral("BMP:%1").arg(bmp.size()));
    EXPECT_FALSE(forma.logoPendiente());
}

// The company and its logo are one save: a logo file that cannot be read keeps both as they were.
TEST_F(FormaEmpresa, LogoIlegibleNoGrabaNadaYArchivoVacioNoGuardaImagen)
{
    selEMPRESA forma;
    Abre(forma);
    forma.Opciones_click(QStringLiteral("Modificar"));
    forma.ponTexto(QStringLiteral("NOMBRE_EMPRESA"), QStringLiteral("Cambiada"));
    // The content is PNG under a .jpg name. It is still accepted, because the choice is judged by
    // the file name.
    const QString ruta = Archivo(QStringLiteral("se_va.jpg"), Png());
    guion().archivos = {ruta};
    forma.Asociar_IMG_click();
    // Removed between choosing and saving, so the failure comes while Aceptar reads the file.
    QFile::remove(ruta);
    forma.Aceptar();
    EXPECT_EQ(guion().textos(TipoMensaje::Error),
              QStringList{QStringLiteral("No se puede leer el archivo ") + ruta
                          + QStringLiteral(": no existe, la empresa no fue grabada.")});
    EXPECT_EQ(Valor(QStringLiteral("SELECT NOMBRE_EMPRESA FROM GN_EMPRESA WHERE CODIGO_EMPRESA = 'E01'")),
              QStringLiteral("Primera"));
    EXPECT_EQ(Logo("E01"), QStringLiteral("PNG:%1").arg(Png().size()));
    // The form stays in Modificar with the typed name still in it; the next Aceptar saves
    // "Cambiada" without typing it again.
    EXPECT_EQ(forma.marco()->title(), QStringLiteral("Modificando"));

    guion().limpia();
    guion().archivos = {Archivo(QStringLiteral("vacio.bmp"), QByteArray())};
    forma.Asociar_IMG_click();
    forma.Aceptar();
    EXPECT_TRUE(guion().mostrados.isEmpty()) << guion().textos().join(QLatin1Char('\n')).toStdString();
    // An empty file replaces the old logo with a row that has a type but a null image.
    EXPECT_EQ(Logo("E01"), QStringLiteral("BMP:nulo"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT NOMBRE_EMPRESA FROM GN_EMPRESA WHERE CODIGO_EMPRESA = 'E01'")),
              QStringLiteral("Cambiada"));
}

TEST_F(FormaEmpresa, ArchivoRechazadoDejaSalirDelDialogo)
{
    selEMPRESA forma;
    Abre(forma);
    forma.Opciones_click(QStringLiteral("Modificar"));
    // The extension decides, in either case: jpg, bmp and tif pass, while the longer jpeg and tiff
    // do not. PNG is refused as a new file even though the seeded logo is one.
    for (const char* nombre : {"foto.jpeg", "foto.tiff", "logo.wmf", "logo.png"})
        EXPECT_FALSE(selEMPRESA::Formato_aceptado(QLatin1String(nombre))) << nombre;
    for (const char* nombre : {"foto.JPG", "logo.bmp", "logo.tif"})
        EXPECT_TRUE(selEMPRESA::Formato_aceptado(QLatin1String(nombre))) << nombre;

    // The empty second path stands for a cancelled dialog. After the refusal the dialog opens
    // again, and without that entry there would be no answer to leave it with.
    guion().archivos = {Archivo(QStringLiteral("foto.jpeg"), Png()), QString()};
    forma.Asociar_IMG_click();
    EXPECT_EQ(guion().textos(TipoMensaje::Error),
              QStringList{QStringLiteral("La imagen que ha seleccionado NO CORRESPONDE con los formatos que se pueden "
                                         "manejar, por favor utilize una imagen que corresponda a los formatos soportados")});
    EXPECT_FALSE(forma.logoPendiente());
    EXPECT_EQ(forma.archivoElegido(), QString());
    // Both entries were used, so the dialog was shown twice.
    EXPECT_TRUE(guion().archivos.isEmpty());
}

TEST_F(FormaEmpresa, BorrarElLogoDosVeces)
{
    selEMPRESA forma;
    Abre(forma);
    forma.Opciones_click(QStringLiteral("Modificar"));
    // One answer is enough: the second click finds no logo and reports it without asking, so the
    // confirmation count stays at 1.
    guion().confirmaciones = {RESPUESTA_SI};
    forma.cmdDEL_IMG_click();
    EXPECT_EQ(Logo("E01"), QString());
    forma.cmdDEL_IMG_click();
    EXPECT_EQ(guion().textos(TipoMensaje::Error), QStringList{QStringLiteral("La empresa no posee logotipo a eliminar")});
    EXPECT_EQ(guion().textos(TipoMensaje::Confirmacion).size(), 1);
}

TEST_F(FormaEmpresa, EliminarLaEmpresaSeLlevaSuLogo)
{
    selEMPRESA forma;
    Abre(forma);
    forma.Opciones_click(QStringLiteral("Eliminar"));
    forma.Aceptar();
    EXPECT_TRUE(guion().mostrados.isEmpty()) << guion().textos().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FROM GN_EMPRESA WHERE CODIGO_EMPRESA = 'E01'")), QStringLiteral("0"));
    // Counting the whole table works because E01 had the only image.
    EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FROM GN_EMPRESA_IMAGEN")), QStringLiteral("0"));
    EXPECT_EQ(forma.lista()->cuenta(), 1);
}

// In QEV_GN every save refills the company selector: an inactivated company leaves it.
TEST_F(FormaEmpresa, CadaGrabacionRellenaElSelectorDeEmpresas)
{
    Define_programa(QStringLiteral("QEV_GN"), QStringLiteral("Definiciones generales"));
    // Emptied before the menu opens, so settings saved earlier cannot influence which company it
    // starts with.
    Almacen_usuario()->clear();
    frmMenu_GN menu;
    Abre_menu(menu);
    ASSERT_EQ(menu.selectorEmpresa()->count(), 2);
    menu.Herramienta_click(QStringLiteral("B_EMPRESA"));
    // The menu owns the lookup by form name. The cast gives null both when the form is not loaded
    // and when it is of another type, so one ASSERT covers both.
    auto* forma = qobject_cast<selEMPRESA*>(menu.Forma_cargada(QStringLiteral("selEMPRESA")));
    ASSERT_NE(forma, nullptr);
    QApplication::processEvents();
    // Moves to E02, which leaves E01 active and still the current company after the save.
    forma->Opciones_click(QStringLiteral("Ultimo"));
    forma->Opciones_click(QStringLiteral("Modificar"));
    Busca_combo(forma->estado(), QStringLiteral("I"), true);
    forma->Aceptar();
    EXPECT_TRUE(guion().mostrados.isEmpty()) << guion().textos().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(menu.selectorEmpresa()->count(), 1);
    EXPECT_EQ(menu.ID_EMPRESA(), QStringLiteral("E01"));
    // The menu is local to this test, so the global pointer is emptied before the menu is
    // destroyed and cannot be left pointing to it.
    formaPrincipal() = nullptr;
}

} // namespace prueba_selEMPRESA
