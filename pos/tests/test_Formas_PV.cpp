// The till's forms driven from its main window as a new user would, against a real server.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QSettings>

#include "Programa.h"
#include "ComboSelector.h"
#include "Configuracion_usuario.h"
#include "Inicio_sistema.h"
#include "Manejo_SQL.h"
#include "Prueba_PV.h"
#include "PruebaVentanaPrincipal.h"
#include "RespuestasGuionadas.h"
#include "Sesion.h"
#include "Ventanas_programa.h"
#include "Version_programa.h"
#include "frmMenu_PV.h"
#include "manPARAM_PV.h"
#include "selUSUARIO_PV.h"

namespace prueba_Formas_PV {

namespace {
// Each test prepares rows directly in the database, opens frmMenu_PV and clicks its tools by key,
// takes the loaded form from the menu by class name and drives it through its fields and Aceptar.
// Results are read back with SQL, so a check does not depend on what the form still shows.
// Messages go to the guion() script instead of a person; it keeps collecting until limpia(), so a
// test clears it before counting. The connection is shared state as well: whoever is connected
// when the menu opens decides what the menu allows.
class FormasPV : public PruebaPV {
protected:
    BaseDatosPrueba& bd = BaseDatosPrueba::instancia();
    void SetUp() override
    {
        Define_programa(QStringLiteral("QEV_PV"), QStringLiteral("Punto de venta"));
        // Names the base class directly, so an override of SetUp in PruebaPV would not run. The
        // tables are emptied and the connection made below, in this test's own order.
        PruebaBD::SetUp();
        // Settings outlive a test, so they are emptied here; otherwise a value such as "SNC"
        // written by one test would change how the next one's forms behave.
        Almacen_usuario()->clear();
        // PostgreSQL refuses a TRUNCATE without CASCADE when a table outside the list refers to
        // one inside it, so a new table with such a reference has to be added here.
        Datos(QStringLiteral("TRUNCATE PV_PARAMETRO, PV_PARAMETRO_LOCAL, PV_USUARIO, PV_MONEDA, PV_PUNTO_VENTA"));
        Conecta_PV();
    }
    static void Escribe(QWidget* w, const QString& texto)
    {
        auto* caja = qobject_cast<QLineEdit*>(w);
        // A null pointer and a control that is not a line edit both stop here. ASSERT leaves this
        // helper alone, not the calling test, which goes on with the box unwritten.
        ASSERT_NE(caja, nullptr);
        caja->setText(texto);
        // Must follow setText, because setText resets the modified flag to false.
        caja->setModified(true);   // as typing does
    }
    // The main window opened as the user would, and its users' form.
    static selUSUARIO_PV* Usuarios(frmMenu_PV& menu)
    {
        Abre_menu(menu);
        menu.Herramienta_click(QStringLiteral("B_USUARIO"));
        // Null when the menu did not load the form, for instance after an error, so callers check
        // it before use and print Errores().
        return qobject_cast<selUSUARIO_PV*>(menu.Forma_cargada(QStringLiteral("selUSUARIO_PV")));
    }
    // The one company of the till, so that its users can be kept.
    static void Una_empresa()
    {
        Datos(QStringLiteral("INSERT INTO PV_PARAMETRO (CODIGO_EMPRESA, NOMBRE_EMPRESA, NIT_EMPRESA, CODIGO_SUCURSAL,"
                             " NOMBRE_SUCURSAL, PORCENTAJE_IMPUESTO, IVA_EN_PRECIO, CODIGO_UTILIZA, CANT_BASE_DE_PRECIO,"
                             " DEDUCE_PRECIO_UM, UNIDAD_MEDIDA_ST, PORCENTAJE_DEVOLUCION, DATOS_TC_OPCIONAL)"
                             " VALUES ('E01', 'Una', '1', 'S01', 'Central', 12, 'S', 'S', 'N', 'S', 'UNI', 100, 'N')"));
    }
    // Texts of all kinds, notices included, one per line; meant as the explanation printed by a
    // failed assertion.
    QString Errores() const { return guion().textos().join(QLatin1Char('\n')); }
};
} // namespace

// On an empty till only "Parámetros" and the exit work; a company saved there appears in the
// selector, with its counters.
TEST_F(FormasPV, NuevaCajaPorParametros)
{
    frmMenu_PV menu;
    Abre_menu(menu);
    // Drops whatever opening the menu reported, so that the single error counted next can come
    // from the click alone.
    guion().limpia();
    menu.Herramienta_click(QStringLiteral("B_USUARIO"));
    EXPECT_EQ(guion().textos(TipoMensaje::Error).size(), 1);
    EXPECT_EQ(menu.Forma_cargada(QStringLiteral("selUSUARIO_PV")), nullptr);
    guion().limpia();
    menu.Herramienta_click(QStringLiteral("B_PARAMETRO"));
    auto* f = qobject_cast<manPARAM_PV*>(menu.Forma_cargada(QStringLiteral("manPARAM_PV")));
    ASSERT_NE(f, nullptr);
    // The table is empty at this point, so 100.000 is the form's own starting value and not a
    // stored one.
    EXPECT_EQ(f->valor(QStringLiteral("PORCENTAJE_DEVOLUCION")), QStringLiteral("100.000"));
    Campos_forma* c = f->campos();
    const QList<QPair<QString, QString>> textos{
        {"CODIGO_EMPRESA", "NUE"}, {"NOMBRE_EMPRESA", "Nueva, S.A."}, {"NIT_EMPRESA", "123"},
        {"CODIGO_SUCURSAL", "S09"}, {"NOMBRE_SUCURSAL", "Central"}, {"DIRECCION_SUCURSAL", "Calle 1"},
        {"TELEFONO_SUCURSAL", "2222"}, {"PORCENTAJE_IMPUESTO", "12"}, {"IVA_EN_PRECIO", "S"},
        {"CODIGO_UTILIZA", "S"}, {"CANT_BASE_DE_PRECIO", "N"}, {"DEDUCE_PRECIO_UM", "S"},
        {"UNIDAD_MEDIDA_ST", "UNI"}, {"DATOS_TC_OPCIONAL", "N"}, {"ULTIMO_VALE", "0"}, {"ULTIMO_RECIBO", "7"}};
    // PORCENTAJE_DEVOLUCION is not in the list; it is set apart below, first to a refused value
    // and then to a good one.
    for (const auto& [nombre, texto] : textos)
        c->ponTexto(nombre, texto);
    // A return percentage of zero stops the save with its message.
    c->ponTexto(QStringLiteral("PORCENTAJE_DEVOLUCION"), QStringLiteral("0"));
    // The refusal must come before any write, hence the count of zero rows after it. The form
    // stays open with what was typed, and the second Aceptar needs just the percentage corrected.
    f->Aceptar();
    EXPECT_EQ(guion().textos(TipoMensaje::Error), QStringList{QStringLiteral("Ingrese un valor mayor a CERO (0)")});
    EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FROM PV_PARAMETRO")), QStringLiteral("0"));
    guion().limpia();
    c->ponTexto(QStringLiteral("PORCENTAJE_DEVOLUCION"), QStringLiteral("50"));
    f->Aceptar();
    ASSERT_TRUE(guion().mostrados.isEmpty()) << Errores().toStdString();
    // The pieces run together without separators: NUE, then 12.000, S and 50.000. rtrim removes
    // the padding of the code so that it does not show between them.
    EXPECT_EQ(Valor(QStringLiteral("SELECT rtrim(CODIGO_EMPRESA) || PORCENTAJE_IMPUESTO || CODIGO_UTILIZA || PORCENTAJE_DEVOLUCION"
                                   " FROM PV_PARAMETRO")),
              QStringLiteral("NUE12.000S50.000"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT ULTIMO_VALE || '/' || ULTIMO_RECIBO FROM PV_PARAMETRO_LOCAL WHERE CODIGO_EMPRESA = 'NUE'")),
              QStringLiteral("0/7"));
    // The menu was opened before the company existed, so these two values show that the save
    // itself brought the selector up to date.
    EXPECT_EQ(menu.ID_EMPRESA(), QStringLiteral("NUE"));
    EXPECT_EQ(menu.ID_SUCURSAL(), QStringLiteral("S09"));
    // Another station takes a receipt number: a change of the counter is refused, nothing saved.
    Datos(QStringLiteral("UPDATE PV_PARAMETRO_LOCAL SET ULTIMO_RECIBO = 8"));
    // The form still holds 7 as the number it read, while the table now has 8. Writing 20 over it
    // would lose the receipt taken meanwhile, so the save compares before it changes the counter.
    c->ponTexto(QStringLiteral("ULTIMO_RECIBO"), QStringLiteral("20"));
    // Changed in the same save on purpose: the old name found afterwards shows that the refused
    // counter takes the company's row back with it.
    c->ponTexto(QStringLiteral("NOMBRE_EMPRESA"), QStringLiteral("Cambiada"));
    f->Aceptar();
    EXPECT_EQ(guion().textos(TipoMensaje::Error),
              QStringList{QStringLiteral("El último número de recibos cambió mientras se editaban los parámetros, vuelva a abrirlos.")});
    EXPECT_EQ(Valor(QStringLiteral("SELECT NOMBRE_EMPRESA FROM PV_PARAMETRO")), QStringLiteral("Nueva, S.A."));
}

// A cashier holding the right to keep the till's catalogues changes the till's parameters and its
// counters from the main window; in psql the same login may not set the counters by hand.
TEST_F(FormasPV, CajeroGuardaParametros)
{
    Una_empresa();
    Datos(QStringLiteral("INSERT INTO PV_PARAMETRO_LOCAL VALUES ('E01', 3, 4)"));
    Conecta_cajero(true);
    frmMenu_PV menu;
    Abre_menu(menu);
    // Opening the menu with this login must not end the program; the script counts such endings
    // instead of carrying them out.
    EXPECT_EQ(guion().terminaciones, 0);
    menu.Herramienta_click(QStringLiteral("B_PARAMETRO"));
    auto* f = qobject_cast<manPARAM_PV*>(menu.Forma_cargada(QStringLiteral("manPARAM_PV")));
    ASSERT_NE(f, nullptr) << Errores().toStdString();
    f->campos()->ponTexto(QStringLiteral("NOMBRE_SUCURSAL"), QStringLiteral("Central de caja"));
    // Una_empresa inserts neither address nor telephone, so both are filled in here before saving.
    f->campos()->ponTexto(QStringLiteral("DIRECCION_SUCURSAL"), QStringLiteral("Calle 1"));
    f->campos()->ponTexto(QStringLiteral("TELEFONO_SUCURSAL"), QStringLiteral("2222"));
    f->campos()->ponTexto(QStringLiteral("ULTIMO_VALE"), QStringLiteral("9"));
    f->Aceptar();
    ASSERT_TRUE(guion().mostrados.isEmpty()) << Errores().toStdString();
    // The voucher counter goes from 3 to 9, as typed; the receipt counter was not touched and
    // keeps its 4.
    EXPECT_EQ(Valor(QStringLiteral("SELECT NOMBRE_SUCURSAL || '|' || ULTIMO_VALE || '/' || ULTIMO_RECIBO"
                                   " FROM PV_PARAMETRO JOIN PV_PARAMETRO_LOCAL USING (CODIGO_EMPRESA)")),
              QStringLiteral("Central de caja|9/4"));
    guion().limpia();
    // Runs on the cashier's own connection, the one that has just saved through the form. The
    // form's way of changing a counter is therefore allowed while a plain UPDATE is not.
    EXPECT_FALSE(Sentencia_ligada({QStringLiteral("UPDATE PV_PARAMETRO_LOCAL SET ULTIMO_VALE = 0")}).ejecuta());
    EXPECT_EQ(guion().textos(TipoMensaje::Error),
              QStringList{QStringLiteral("Se detectó que usted no posee acceso para realizar esta operación, SOLICITE ACCESO AL "
                                         "ADMINISTRADOR DEL SISTEMA.")});
    // The pointer outlives this function and menu does not, so it is cleared while menu still
    // exists.
    formaPrincipal() = nullptr;
}

// "SNC" on: only the counters can be edited.
TEST_F(FormasPV, ParametrosSincronizados)
{
    Almacen_usuario()->clear();
    frmMenu_PV menu;
    Abre_menu(menu);
    menu.Herramienta_click(QStringLiteral("B_PARAMETRO"));
    auto* f = qobject_cast<manPARAM_PV*>(menu.Forma_cargada(QStringLiteral("manPARAM_PV")));
    ASSERT_NE(f, nullptr);
    // Checked before the switch is written, so that the disabled field further down can be put
    // down to "SNC".
    EXPECT_TRUE(f->control(QStringLiteral("NOMBRE_EMPRESA"))->isEnabled());
    Graba_config(NSeccion(), QStringLiteral("SNC"), QStringLiteral("True"));
    // The form is already open when the setting changes, so it has to read it again here.
    f->Aplica_sincronizacion();
    EXPECT_FALSE(f->control(QStringLiteral("NOMBRE_EMPRESA"))->isEnabled());
    EXPECT_TRUE(f->control(QStringLiteral("ULTIMO_VALE"))->isEnabled());
}

// A till user through the form: created, logs in without "Usuarios", new password, codes kept,
// the catalogues right given, deleted, no longer logs in.
TEST_F(FormasPV, UsuarioDeSuAltaASuBaja)
{
    Una_empresa();
    // Kept in lower case for the queries, while the form is given the name with a capital C;
    // finding the row under this login shows that the form lowered it.
    const QString login = (bd.prefijo() + QStringLiteral("Cajero")).toLower();
    // The quote would end an SQL literal early if it were not doubled, and the spaces and slashes
    // must reach the server unchanged, since the same text is used to connect later.
    const QString clave = QStringLiteral("a'b 1/2/2024");
    {
        frmMenu_PV menu;
        selUSUARIO_PV* f = Usuarios(menu);
        ASSERT_NE(f, nullptr) << Errores().toStdString();
        f->Opciones_click(QStringLiteral("Agregar"));
        Escribe(f->control(QStringLiteral("USUARIO")), bd.prefijo() + QStringLiteral("Cajero"));
        Escribe(f->control(QStringLiteral("CLAVE_ACCESO")), clave);
        Escribe(f->control(QStringLiteral("NOMBRES_USUARIO")), QStringLiteral("Ana"));
        Escribe(f->control(QStringLiteral("APELLIDOS_USUARIO")), QStringLiteral("López"));
        Escribe(f->control(QStringLiteral("CODIGO_DESCUENTO")), QStringLiteral("desc"));
        qobject_cast<QCheckBox*>(f->control(QStringLiteral("PERMITE_FAC")))->setChecked(true);
        f->Aceptar();
        ASSERT_TRUE(guion().mostrados.isEmpty()) << Errores().toStdString();
        // Reads as Ana, then 0, 1 and 0 for the three rights, of which just PERMITE_FAC was
        // ticked, then true for a stored discount code and "-" for the cancellation code left
        // blank, which is kept as NULL.
        EXPECT_EQ(Valor(QStringLiteral("SELECT NOMBRES_USUARIO || PERMITE_PED || PERMITE_FAC || PERMITE_CAT"
                                       " || (CODIGO_DESCUENTO IS NOT NULL) || coalesce(CODIGO_ANULACION, '-')"
                                       " FROM PV_USUARIO WHERE USUARIO = '%1'")
                             .arg(login)),
                  QStringLiteral("Ana010true-"));
        formaPrincipal() = nullptr;
    }
    // Logging in with the typed password shows that the form created a server login too, not just
    // a row in PV_USUARIO.
    ASSERT_TRUE(conecta(login, clave, QStringLiteral("QEV_PV"))) << Errores().toStdString();
    {
        frmMenu_PV menu;
        Abre_menu(menu);
        EXPECT_EQ(guion().terminaciones, 0);
        EXPECT_FALSE(menu.herramienta(QStringLiteral("B_USUARIO"))->isEnabled());
        formaPrincipal() = nullptr;
    }
    // Goes back to the first connection, because the cashier has no access to the users' form.
    Conecta_PV();
    // Taken before the change, to compare with the value stored after it.
    const QString hash = Valor(QStringLiteral("SELECT CODIGO_DESCUENTO FROM PV_USUARIO WHERE USUARIO = '%1'").arg(login));
    {
        frmMenu_PV menu;
        selUSUARIO_PV* f = Usuarios(menu);
        ASSERT_NE(f, nullptr);
        f->Opciones_click(QStringLiteral("Primero"));
        EXPECT_EQ(f->texto(QStringLiteral("USUARIO")), login);
        // The box shows a fixed mask in place of the stored code. A save has to recognise the mask
        // as "not changed", or it would store the mask as the new code.
        EXPECT_EQ(f->caja(QStringLiteral("CODIGO_DESCUENTO"))->text(), selUSUARIO_PV::Mascara_codigo());
        auto* catalogos = qobject_cast<QCheckBox*>(f->control(QStringLiteral("PERMITE_CAT")));
        ASSERT_NE(catalogos, nullptr);
        EXPECT_EQ(catalogos->text(), QStringLiteral("Catálogos de la caja"));
        EXPECT_FALSE(catalogos->isChecked());
        f->Opciones_click(QStringLiteral("Modificar"));
        Escribe(f->control(QStringLiteral("CLAVE_ACCESO")), QStringLiteral("nueva"));
        catalogos->setChecked(true);
        f->Aceptar();
        ASSERT_TRUE(guion().mostrados.isEmpty()) << Errores().toStdString();
        // The untouched code stays as it was; the right is given.
        EXPECT_EQ(Valor(QStringLiteral("SELECT CODIGO_DESCUENTO FROM PV_USUARIO WHERE USUARIO = '%1'").arg(login)), hash);
        EXPECT_EQ(Valor(QStringLiteral("SELECT PERMITE_CAT FROM PV_USUARIO WHERE USUARIO = '%1'").arg(login)), QStringLiteral("1"));
        // Reads the record again, so the tick checked next comes from the table and not from the
        // click above.
        f->Opciones_click(QStringLiteral("Primero"));
        EXPECT_TRUE(catalogos->isChecked());
        f->Opciones_click(QStringLiteral("Eliminar"));
        f->Aceptar();
        ASSERT_TRUE(guion().mostrados.isEmpty()) << Errores().toStdString();
        EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FROM PV_USUARIO")), QStringLiteral("0"));
        formaPrincipal() = nullptr;
    }
    // Deleting the user also drops the server role; a role left behind could still connect.
    EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FROM pg_roles WHERE rolname = '%1'").arg(login)), QStringLiteral("0"));
}

// A till user added with the login of an office user: the login gets the till's rights and keeps
// its password, so the person still logs in to the office programs as before, and to the till too.
TEST_F(FormasPV, UsuarioConElLoginDeUnaOficina)
{
    Una_empresa();
    const QString login = bd.creaLogin(QStringLiteral("oficina"), {QStringLiteral("qev_usuarios")}, QStringLiteral("clave de oficina"));
    {
        frmMenu_PV menu;
        selUSUARIO_PV* f = Usuarios(menu);
        ASSERT_NE(f, nullptr) << Errores().toStdString();
        f->Opciones_click(QStringLiteral("Agregar"));
        Escribe(f->control(QStringLiteral("USUARIO")), login);
        // Differs from the login's real password, so the connections at the end can tell which of
        // the two is in force.
        Escribe(f->control(QStringLiteral("CLAVE_ACCESO")), QStringLiteral("otra clave"));
        Escribe(f->control(QStringLiteral("NOMBRES_USUARIO")), QStringLiteral("Eva"));
        Escribe(f->control(QStringLiteral("APELLIDOS_USUARIO")), QStringLiteral("Ruiz"));
        f->Aceptar();
        // Looks at errors apart from notices, because this save is expected to show one notice;
        // the check for an empty script used elsewhere would fail.
        EXPECT_TRUE(guion().textos(TipoMensaje::Error).isEmpty()) << Errores().toStdString();
        EXPECT_EQ(guion().textos(TipoMensaje::Aviso),
                  QStringList{QStringLiteral("El usuario %1 ya existe; conserva su contraseña actual.").arg(login)});
        EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FROM PV_USUARIO WHERE USUARIO = '%1'").arg(login)), QStringLiteral("1"));
        formaPrincipal() = nullptr;
    }
    guion().limpia();
    // "QEV" is the office program and "QEV_PV" the till; the old password has to open both, and
    // the one typed in the form must not work.
    EXPECT_FALSE(conecta(login, QStringLiteral("otra clave"), QStringLiteral("QEV")));
    EXPECT_TRUE(conecta(login, QStringLiteral("clave de oficina"), QStringLiteral("QEV"))) << Errores().toStdString();
    EXPECT_TRUE(conecta(login, QStringLiteral("clave de oficina"), QStringLiteral("QEV_PV"))) << Errores().toStdString();
}

} // namespace prueba_Formas_PV
