/*
 * Drives a program's main window as a user does and keeps evidence of what it showed. SetUp
 * rebuilds the central database from the demo before PruebaBD::SetUp connects, then gives the test
 * login the demo user's rights. The helpers send keys to the focused widget, choose items by the
 * code before the colon, and read results from the open forms, the scripted responder or the
 * database.
 */
#include "PruebaRecorrido.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QSettings>
#include <QTest>
#include <utility>

#include "Configuracion_ini.h"
#include "Configuracion_usuario.h"
#include "Grid.h"
#include "Inicio_sistema.h"
#include "ModeloGrid.h"
#include "Reporte_vista.h"
#include "RespuestasGuionadas.h"
#include "Servicios.h"
#include "Sesion.h"
#include "Ventanas_programa.h"

void AyudaRecorrido::Muestra_menu(QWidget* menu, QSize tamano)
{
    // Set before the show, so whatever runs on showing or activation already finds this window as
    // the main form.
    formaPrincipal() = menu;
    menu->resize(tamano);
    menu->show();
    QApplication::setActiveWindow(menu);
    QApplication::processEvents();
}

void AyudaRecorrido::Captura(QWidget* ventana, const QString& nombre)
{
    QApplication::processEvents();
    // The second round lets events that the first one gave rise to run before the picture is
    // taken.
    QApplication::processEvents();
    const QString carpeta = qEnvironmentVariable("QEV_CAPTURAS");
    if (!carpeta.isEmpty())
        ventana->grab().save(carpeta + QLatin1Char('/') + nombre + QStringLiteral(".png"));
}

void AyudaRecorrido::Guarda_vista(const QString& nombre)
{
    const QString carpeta = qEnvironmentVariable("QEV_CAPTURAS");
    if (!carpeta.isEmpty() && !guion().vistasPrevias.isEmpty())
        QFile::copy(guion().vistasPrevias.last(), carpeta + QLatin1Char('/') + nombre + QStringLiteral(".pdf"));
}

bool AyudaRecorrido::Guarda_PDF_vista(const QString& archivo)
{
    if (!guion().ultimaVista)
        return false;
    VistaReporte vista(guion().ultimaVista);
    // Replaces the whole queue of file answers, so no leftover reaches the save chooser instead of
    // this path.
    guion().archivos = {archivo};
    vista.guardaPDF();
    return QFileInfo::exists(archivo);
}

QString AyudaRecorrido::Valor(const QString& sql)
{
    // Runs on a superuser connection of its own, so it sees only what the program has committed. A
    // NULL and no row both come back empty.
    return BaseDatosPrueba::instancia().valorSuperusuario(sql);
}

QStringList AyudaRecorrido::Consultas_de_producto(const Servicios& menu)
{
    QStringList consultas;
    const auto caja = [](const QWidget* forma, const char* nombre) {
        const auto* c = forma->findChild<QLineEdit*>(QLatin1String(nombre));
        // A missing box gives a text such as "(sin CODIGO_PRODUCTO)", so the comparison fails with
        // a readable name.
        return c ? c->text() : QStringLiteral("(sin %1)").arg(QLatin1String(nombre));
    };
    for (QWidget* w : menu.Formas_cargadas())
        if (w->objectName() == QLatin1String("conPRODUCTO"))
            consultas << caja(w, "CODIGO_PRODUCTO") + QLatin1Char(' ') + caja(w, "DESCRIPCION_PRODUCTO");
    return consultas;
}

void AyudaRecorrido::Sin_mensajes(bool soloMensajes)
{
    EXPECT_TRUE(guion().mostrados.isEmpty()) << guion().textos().join(QLatin1Char('\n')).toStdString();
    // The full limpia also drops queued answers, so those for the next step must be queued after
    // this call.
    if (soloMensajes)
        guion().mostrados.clear();
    else
        guion().limpia();
}

void AyudaRecorrido::Teclea(const QString& texto, Qt::KeyboardModifiers modificadores)
{
    // The focus is asked for again at each key, so typing follows it when a key moves it. The text
    // must stay within Latin-1.
    for (const QChar c : texto)
        QTest::keyClick(QApplication::focusWidget(), c.toLatin1(), modificadores);
}

void AyudaRecorrido::Tecla(Qt::Key tecla, Qt::KeyboardModifiers modificadores)
{
    QTest::keyClick(QApplication::focusWidget(), tecla, modificadores);
}

void AyudaRecorrido::Teclado_numerico(const QString& texto)
{
    // Digit keys have consecutive codes: '7' gives Key_0 + 7, which is Key_7. Apart from the
    // point, the text may hold only digits.
    for (const QChar c : texto)
        Tecla(c == QLatin1Char('.') ? Qt::Key_Period : Qt::Key(Qt::Key_0 + c.digitValue()), Qt::KeypadModifier);
}

void AyudaRecorrido::Elige(QComboBox* combo, const QString& codigo)
{
    // The colon is part of the search, so code 1 finds "1:" and not "10:".
    const int i = combo->findText(codigo + QLatin1Char(':'), Qt::MatchStartsWith);
    ASSERT_GE(i, 0) << codigo.toStdString();
    combo->setCurrentIndex(i);
    // setCurrentIndex does not emit activated, which Qt keeps for choices by the user, so it is
    // emitted here to run those slots.
    emit combo->activated(i);
}

void AyudaRecorrido::Elige(Grid* grid, int col, int fila, const QString& codigo)
{
    if (grid->filas() < fila)
        grid->ponFilas(fila);
    // An item such as "01: Uno" is compared by "01", but the cell receives the whole item.
    for (const QString& e : grid->modelo()->elementos(col, fila))
        if (e.section(QLatin1Char(':'), 0, 0).trimmed() == codigo) {
            grid->ponTexto(col, fila, e);
            return;
        }
    ADD_FAILURE() << "sin elemento " << codigo.toStdString();
}

PruebaRecorrido::PruebaRecorrido(QString programa, QString titulo, QString informes)
    : programa_(std::move(programa)), titulo_(std::move(titulo)), informes_(std::move(informes))
{
}

void PruebaRecorrido::SetUp()
{
    Define_programa(programa_, titulo_);
    BaseDatosPrueba& bd = BaseDatosPrueba::instancia();
    // Each case on a fresh copy of the demo's central database.
    ASSERT_TRUE(bd.rehaceCentralDemo());
    // Connects only after the rebuild, which closes the session's connection and drops the
    // database.
    PruebaBD::SetUp();
    Almacen_usuario()->clear();
    // The login plays the demo administrator, with its rights.
    ASSERT_TRUE(bd.superusuario(QStringLiteral("INSERT INTO GN_USUARIO SELECT '%1', NOMBRES_USUARIO, APELLIDOS_USUARIO, PERMITE_ADM,"
                                               " PERMITE_OPE, PERMITE_AUT, PERMITE_IMP, PERMITE_COS"
                                               " FROM GN_USUARIO WHERE USUARIO = 'demo'")
                                    .arg(bd.administrador())));
    Ruta_reportes() = qEnvironmentVariable("QEV_SOURCE_DIR") + informes_;
}
