/*
 * Edits the till's users: names, four permissions, a password and two authorisation codes.
 * Valida_propios checks the login name and leaves it in login_, which Usuario and Guarda_registro
 * then use, so the check must run before the write. Guarda_registro picks the insert, update or
 * delete by mode. The password and the codes are not read with the row: the password box starts
 * empty, and a stored code appears as a mask whose "modified" flag tells whether to replace it.
 */
#include "selUSUARIO_PV.h"

#include <QCheckBox>
#include <QLineEdit>

#include "Ayudas_forma.h"
#include "Manejo_Logins.h"
#include "Mensajes.h"
#include "Sesion.h"
#include "Usuarios_PV.h"

namespace {
// The shared group name puts the permission boxes in one frame. Titles go through fromUtf8 because
// they carry accents; the column names are plain ASCII, so Latin-1 is enough.
Forma_catalogo::Campo Permiso(const char* columna, const char* titulo)
{
    return {.columna = QLatin1String(columna), .etiqueta = QString::fromUtf8(titulo), .tipo = Forma_catalogo::Campo::Casilla,
            .grupo = QStringLiteral("frmOPC"), .tituloGrupo = QStringLiteral("       Operaciones permitidas en el sistema")};
}

Forma_catalogo::Campo Codigo(const char* columna, const char* etiqueta)
{
    // Never read with the row (the hash stays in the database) and written by the save's own statement.
    return {.columna = QLatin1String(columna), .etiqueta = QString::fromUtf8(etiqueta),
            .tipo = Forma_catalogo::Campo::Contrasena, .largo = 80, .seGuarda = false, .seLee = false,
            .edicion = Edicion::Normal};
}

Forma_catalogo::Descripcion Descripcion_usuarios_PV()
{
    Forma_catalogo::Descripcion d;
    d.titulo = QStringLiteral("Usuarios del sistema");
    d.tabla = QStringLiteral("PV_USUARIO");
    d.deEmpresa = false;
    d.proporcion = true;
    d.acceso = Acceso::Administradores;
    d.mensajeAcceso = Mensaje_sin_acceso_PV();
    d.campos = {
        {.columna = "USUARIO", .etiqueta = "Usuario :", .tipo = Forma_catalogo::Campo::Login, .largo = 15, .requerido = true,
         .titulo = "Usuario", .ancho = 1000},
        {.columna = "CLAVE_ACCESO", .etiqueta = "Contraseña :", .tipo = Forma_catalogo::Campo::Contrasena, .largo = 255,
         .seGuarda = false, .seLee = false},
        {.columna = "NOMBRES_USUARIO", .etiqueta = "Nombres :", .largo = 80, .titulo = "Nombres", .ancho = 2500},
        {.columna = "APELLIDOS_USUARIO", .etiqueta = "Apellidos :", .largo = 80, .titulo = "Apellidos", .ancho = 2500},
        Codigo("CODIGO_DESCUENTO", "Código para otorgar descuento :"),
        Codigo("CODIGO_ANULACION", "Código para autorizar anulación :"),
        Permiso("PERMITE_PED", "Pedidos de mercadería"),
        Permiso("PERMITE_FAC", "Facturación"),
        Permiso("PERMITE_CUA", "Cuadres en cajas"),
        Permiso("PERMITE_CAT", "Catálogos de la caja"),
    };
    return d;
}
} // namespace

selUSUARIO_PV::selUSUARIO_PV(QWidget* padre)
    : Forma_catalogo(QStringLiteral("selUSUARIO_PV"), Descripcion_usuarios_PV(), padre)
{
}

// The length is fixed, so the mask tells nothing about the length of the stored code.
QString selUSUARIO_PV::Mascara_codigo()
{
    return QStringLiteral("********");
}

// Gives null when the control is missing or is not a line edit. The callers here use the result
// unchecked, so pass only the names of text fields.
QLineEdit* selUSUARIO_PV::caja(const QString& nombre) const
{
    return qobject_cast<QLineEdit*>(control(nombre));
}

// Depends on setText resetting a line edit's modified flag: Usuario later reads that flag to tell
// the mask from typed text.
void selUSUARIO_PV::Muestra_propios()
{
    // A stored code shows as the mask; the box stays "unmodified" until the user types in it.
    const CodigosGuardados guardados = Codigos_guardados_PV(texto(QStringLiteral("USUARIO")));
    caja(QStringLiteral("CODIGO_DESCUENTO"))->setText(guardados.descuento ? Mascara_codigo() : QString());
    caja(QStringLiteral("CODIGO_ANULACION"))->setText(guardados.anulacion ? Mascara_codigo() : QString());
    caja(QStringLiteral("CLAVE_ACCESO"))->clear();
}

void selUSUARIO_PV::Limpia_propios()
{
    for (const char* nombre : {"CLAVE_ACCESO", "CODIGO_DESCUENTO", "CODIGO_ANULACION"})
        caja(QLatin1String(nombre))->clear();
}

// Gathers the form into one record for the insert or update. The name comes from login_, not from
// the box, so Valida_propios must have run first.
UsuarioPV selUSUARIO_PV::Usuario() const
{
    UsuarioPV u;
    u.usuario = login_;
    u.nombres = texto(QStringLiteral("NOMBRES_USUARIO"));
    u.apellidos = texto(QStringLiteral("APELLIDOS_USUARIO"));
    u.permitePed = qobject_cast<QCheckBox*>(control(QStringLiteral("PERMITE_PED")))->isChecked();
    u.permiteFac = qobject_cast<QCheckBox*>(control(QStringLiteral("PERMITE_FAC")))->isChecked();
    u.permiteCua = qobject_cast<QCheckBox*>(control(QStringLiteral("PERMITE_CUA")))->isChecked();
    u.permiteCat = qobject_cast<QCheckBox*>(control(QStringLiteral("PERMITE_CAT")))->isChecked();
    const bool agregando = modo() == MODO_AGREGAR;
    // When modifying, an untouched mask gives an empty CodigoPV, a box the user emptied gives
    // De_texto of "", and a typed "4711" gives De_texto of "4711". When adding there is no stored
    // code to keep, so the text is taken whatever the flag says.
    const auto codigo = [&](const char* nombre) {
        QLineEdit* c = caja(QLatin1String(nombre));
        // Untouched, a stored code stays; typed, it is replaced (or cleared when emptied).
        return agregando || c->isModified() ? CodigoPV::De_texto(c->text()) : CodigoPV{};
    };
    u.descuento = codigo("CODIGO_DESCUENTO");
    u.anulacion = codigo("CODIGO_ANULACION");
    return u;
}

// Valida_requerido answers true when the field is missing, hence the negations. Deleting needs
// just the login name, so that mode leaves before the password and the names are checked.
bool selUSUARIO_PV::Valida_propios()
{
    const int modo = this->modo();
    QLineEdit* clave = caja(QStringLiteral("CLAVE_ACCESO"));
    // Every till user is a login: its name is checked before any statement, in every mode.
    login_ = Valida_login(texto(QStringLiteral("USUARIO")).trimmed());
    if (login_.isEmpty()) {
        control(QStringLiteral("USUARIO"))->setFocus();
        return false;
    }
    if (modo == MODO_ELIMINAR)
        return true;
    // From here on this local hides the inherited texto() method. " abc" is refused and "a bc"
    // passes; an empty password passes this test and is refused below only when adding.
    const QString texto = clave->text();
    if (texto != texto.trimmed()) {
        Mensaje_error(QStringLiteral("La contraseña no puede empezar ni terminar con espacios en blanco."));
        clave->setFocus();
        return false;
    }
    if (modo == MODO_AGREGAR && Valida_requerido(clave))
        return false;
    return !Valida_requerido(control(QStringLiteral("NOMBRES_USUARIO")))
           && !Valida_requerido(control(QStringLiteral("APELLIDOS_USUARIO")));
}

bool selUSUARIO_PV::Guarda_registro()
{
    // Inside the save's transaction: the row and the login are written, or neither is.
    const QString clave = caja(QStringLiteral("CLAVE_ACCESO"))->text();
    // A mode outside these three writes nothing and reports failure.
    switch (modo()) {
    case MODO_AGREGAR:
        return Inserta_usuario_PV(Usuario(), login_, clave);
    case MODO_MODIFICAR:
        return Actualiza_usuario_PV(Usuario(), login_, clave);
    case MODO_ELIMINAR:
        return Borra_usuario_PV(login_);
    default:
        return false;
    }
}

// The password is wiped only after a successful save; after a failed one it stays in the box for
// another try.
bool selUSUARIO_PV::Guarda()
{
    if (!Forma_catalogo::Guarda())
        return false;
    caja(QStringLiteral("CLAVE_ACCESO"))->clear();
    return true;
}
