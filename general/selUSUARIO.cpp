/*
 * Maintains the users of the system: their row with names and rights, the database login that goes
 * with it, and the companies they may enter. Valida_propios runs before the write and leaves the
 * checked login name in nombreLogin_, which the three write methods use; an empty one means the
 * row has no login to touch. Guarda_registro picks the method by mode, inside the template's
 * transaction. Two actions do not wait for Accept: unticking a company of a saved user, and the
 * separate dialog for rights by option, after which the form reads the data again.
 */
#include "selUSUARIO.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QVBoxLayout>

#include "Ayudas_forma.h"
#include "Dialogos.h"
#include "ListaRegistros.h"
#include "Literales_SQL.h"
#include "Manejo_Logins.h"
#include "Mensajes.h"
#include "Posicion_ventana.h"
#include "Sesion.h"
#include "selACCESO_GEN.h"
#include "Manejo_SQL.h"
#include "Resultado.h"
#include "Valores_SQL.h"

namespace {

const QString SIN_ACCESO = QStringLiteral("Se detectó que usted no posee acceso para administrar el sistema, NO PODRA "
                                          "ACCEDER A USUARIOS, SOLICITE ACCESO AL ADMINISTRADOR DEL SISTEMA.");

// Whether the name can be a login at all (letters without accents, digits and "_", not starting
// with a digit, at most the column's 15 characters). A row restored with another name ("juan.perez")
// has no login and never gets one; Valida_login still has the last word on a name that passes.
bool Puede_ser_login(const QString& usuario)
{
    // The pattern is built once and reused. One first character plus up to 14 more gives the 15 of
    // the column, and lowering the case first lets "VENTAS1" pass while "1VENTAS" fails on its
    // leading digit.
    static const QRegularExpression simple(QStringLiteral("^[a-z_][a-z0-9_]{0,14}$"));
    return simple.match(usuario.toLower()).hasMatch();
}

// A right: a check box of the group of operations, read and saved with the user's row.
Forma_catalogo::Campo Permiso(const char* columna, const char* titulo)
{
    // The title is decoded as UTF-8 because it carries accents; the column name is plain ASCII.
    return {.columna = QLatin1String(columna), .etiqueta = QString::fromUtf8(titulo), .tipo = Forma_catalogo::Campo::Casilla,
            .grupo = QStringLiteral("frmOPC"), .tituloGrupo = QStringLiteral("       Operaciones permitidas en el sistema")};
}

Forma_catalogo::Descripcion Descripcion_usuarios()
{
    Forma_catalogo::Descripcion d;
    d.titulo = QStringLiteral("Usuarios del sistema");
    d.tabla = QStringLiteral("GN_USUARIO");
    // A user is not tied to one company: the row has no company column, and access is kept apart
    // in GN_USUARIO_EMPRESA.
    d.deEmpresa = false;
    d.acceso = Acceso::Administradores;
    d.mensajeAcceso = SIN_ACCESO;
    d.campos = {
        {.columna = "USUARIO", .etiqueta = "Usuario :", .tipo = Forma_catalogo::Campo::Login, .largo = 15, .requerido = true,
         .titulo = "Usuario", .ancho = 1000},
        {.columna = "NOMBRES_USUARIO", .etiqueta = "Nombres :", .largo = 80, .titulo = "Nombres", .ancho = 2500},
        {.columna = "APELLIDOS_USUARIO", .etiqueta = "Apellidos :", .largo = 80, .titulo = "Apellidos", .ancho = 2500},
        {.columna = "CLAVE_ACCESO", .etiqueta = "Contraseña :", .tipo = Forma_catalogo::Campo::Contrasena, .seGuarda = false},
        Permiso("PERMITE_ADM", "Administración de catálogos"),
        Permiso("PERMITE_OPE", "Registro de documentos"),
        Permiso("PERMITE_AUT", "Autorización de documentos"),
        Permiso("PERMITE_IMP", "Reimpresión de documentos"),
        Permiso("PERMITE_COS", "Visualización de costos en productos"),
    };
    // "Opcion" is the key that botonPropio compares, so both must change together.
    d.botones = {{QStringLiteral("&X Opción"), QStringLiteral("Opcion"), QStringLiteral("CUSTOM1")}};
    d.anchoMarco = 5600;
    return d;
}

// The names must match the Permiso fields above, since Derecho dereferences the field it looks up.
// Their order must also match the column list of the Insert in Nuevo_usuario, where the values are
// placed by position.
const char* const PERMISOS[] = {"PERMITE_ADM", "PERMITE_OPE", "PERMITE_AUT", "PERMITE_IMP", "PERMITE_COS"};

} // namespace

selUSUARIO::selUSUARIO(QWidget* padre) : Forma_catalogo(QStringLiteral("selUSUARIO"), Descripcion_usuarios(), padre)
{
}

// Null when the column has no control or its control is not a check box.
QCheckBox* selUSUARIO::permiso(const QString& columna) const
{
    return qobject_cast<QCheckBox*>(control(columna));
}

QLineEdit* selUSUARIO::clave() const
{
    return qobject_cast<QLineEdit*>(control(QStringLiteral("CLAVE_ACCESO")));
}

// ---- Controls of its own -------------------------------------------------------------------------

void selUSUARIO::Controles_propios(QGridLayout* capa)
{
    // Taken before anything is added, so the group of companies lands below the rows the template
    // has laid out.
    const int fila = capa->rowCount();
    CLAVE_ACCESO = clave();
    auto* frmUSR_EMP = new QGroupBox(QStringLiteral("       Empresas disponibles"), marco());
    frmUSR_EMP->setObjectName(QStringLiteral("frmUSR_EMP"));
    auto* empresas = new QVBoxLayout(frmUSR_EMP);
    EMPRESA = new ListaRegistros(frmUSR_EMP);
    EMPRESA->setObjectName(QStringLiteral("EMPRESA"));
    // The code has to stay the first column: the rest of the form reads it as column 1 of the
    // list.
    EMPRESA->modelo()->agregaEncabezado({QStringLiteral("CODIGO"), QStringLiteral("Código"), 0});
    EMPRESA->modelo()->agregaEncabezado({QStringLiteral("NOMBRE"), QStringLiteral("Nombre"), 0});
    // The widths are given in twips and rounded to whole pixels.
    EMPRESA->horizontalHeader()->resizeSection(0, qRound(989.8583 / TWIPS_POR_PIXEL));
    EMPRESA->horizontalHeader()->resizeSection(1, qRound(3000.189 / TWIPS_POR_PIXEL));
    EMPRESA->modelo()->ponCasillas(true);
    EMPRESA->setMinimumHeight(90);
    empresas->addWidget(EMPRESA);
    capa->addWidget(frmUSR_EMP, fila, 0, 1, 2);
    connect(EMPRESA->modelo(), &ModeloLista::casillaCambiada, this, &selUSUARIO::Empresa_desmarcada);
    Llena_empresas();
}

void selUSUARIO::Llena_empresas()
{
    // Filled once, when the form loads: the active companies.
    Sentencia_ligada s;
    s.agrega(QStringLiteral("Select CODIGO_EMPRESA"));
    s.agrega(QStringLiteral("     , NOMBRE_EMPRESA"));
    s.agrega(QStringLiteral("  From GN_EMPRESA"));
    s.agrega(QStringLiteral(" Where ESTADO_EMPRESA = 'A'"));
    s.agrega(QStringLiteral(" Order By CODIGO_EMPRESA"));
    QList<QStringList> filas;
    Resultado rs;
    // Without rows, or when the read fails, the list is simply left empty. Codes are stored
    // trimmed because LeeData compares them with trimmed codes.
    if (s.lee(rs) == Lectura::Filas)
        for (; !rs.eof(); rs.siguiente())
            filas << QStringList{Valor_campo(rs, 1).trimmed(), Valor_campo(rs, 2)};
    EMPRESA->modelo()->ponFilas(filas);
}

void selUSUARIO::Limpia_propios()
{
    // The model counts its rows from 0, while EMPRESA->texto counts from 1; the loops of this form
    // shift by one when they use both.
    for (int f = 0; f < EMPRESA->cuenta(); ++f)
        EMPRESA->modelo()->ponMarca(f, false);
}

void selUSUARIO::Muestra_propios()
{
    // The row has just been read with its rights, so the companies are what remains to load.
    LeeData(false);
}

QString selUSUARIO::Usuario_campo() const
{
    return texto(QStringLiteral("USUARIO")).trimmed();
}

void selUSUARIO::LeeData(bool derechos)
{
    // The rights come with the user's row; read again alone, the names typed stay.
    if (derechos) {
        QStringList columnas;
        for (const char* c : PERMISOS)
            columnas << QLatin1String(c);
        // Limited to the columns of the rights, which is why names typed but not yet saved are not
        // overwritten.
        campos()->lee(QStringLiteral("GN_USUARIO"), {{QStringLiteral("USUARIO"), Usuario_campo()}}, QString(), columnas);
    }
    // Cleared before the query, because a user without companies returns early and would otherwise
    // keep the ticks of the user shown before.
    for (int f = 0; f < EMPRESA->cuenta(); ++f)
        EMPRESA->modelo()->ponMarca(f, false);
    Sentencia_ligada s;
    s.agrega(QStringLiteral("Select CODIGO_EMPRESA"));
    s.agrega(QStringLiteral("  From GN_USUARIO_EMPRESA"));
    s.agrega(QStringLiteral(" Where USUARIO = ") + s.ligado(Usuario_campo()));
    Resultado rs;
    if (s.lee(rs) != Lectura::Filas)
        return;
    for (; !rs.eof(); rs.siguiente()) {
        const QString codigo = Valor_campo(rs, 1).trimmed();
        // An access to a company that is not listed, such as an inactive one, finds no row and is
        // passed over; Graba_USR_EMP leaves it stored.
        for (int f = 0; f < EMPRESA->cuenta(); ++f)
            if (EMPRESA->texto(f + 1, 1) == codigo) {
                EMPRESA->modelo()->ponMarca(f, true);
                break;
            }
    }
}

void selUSUARIO::Empresa_desmarcada(int fila, bool marcada)
{
    // Ticking waits for Accept. Unticking a saved user's company takes the access away at once,
    // after the question; a user being added has no rows yet to take away.
    if (marcada || modo() != MODO_MODIFICAR)
        return;
    const QString codigo = EMPRESA->texto(fila + 1, 1);
    if (Mensaje_confirmacion(QStringLiteral("Esta seguro de eliminar el acceso del usuario: ") + Usuario_campo()
                             + QStringLiteral(" a la empresa: ") + codigo + QStringLiteral(" ?"))
        == RESPUESTA_SI) {
        Sentencia_ligada s;
        s.agrega(QStringLiteral("Delete From GN_USUARIO_EMPRESA"));
        s.agrega(QStringLiteral(" Where USUARIO = ") + s.ligado(Usuario_campo()));
        s.agrega(QStringLiteral("   And CODIGO_EMPRESA = ") + s.ligado(codigo));
        // A successful delete is the one way out that leaves the box unticked.
        if (s.ejecuta())
            return;
    }
    // Reached when the user declines or the delete fails: the tick returns, so the list keeps
    // showing the access that still exists. Should this raise the signal again, the handler
    // returns at once because marcada is true.
    EMPRESA->modelo()->ponMarca(fila, true);
}

// ---- Saving ----------------------------------------------------------------------------------------

bool selUSUARIO::Valida_propios()
{
    const int modo = this->modo();
    // When deleting, the password counts as empty, so text left in the box cannot stop the delete.
    const QString clave = modo == MODO_ELIMINAR ? QString() : CLAVE_ACCESO->text();
    // The login dialog trims what is typed: such a password could never be used.
    if (clave != clave.trimmed()) {
        Mensaje_error(QStringLiteral("La contraseña no puede empezar ni terminar con espacios en blanco."));
        CLAVE_ACCESO->setFocus();
        return false;
    }
    // Blanks, "sa", the server's and the suite's own roles: refused before any statement. A saved
    // row whose name cannot be a login is kept without one, unless a password asks for a login.
    nombreLogin_.clear();
    // Example: a saved user with a dot in the name, modified without a password, skips this block.
    // nombreLogin_ stays empty, and the row is saved without touching a login.
    if (modo == MODO_AGREGAR || !clave.isEmpty() || Puede_ser_login(Usuario_campo())) {
        nombreLogin_ = Valida_login(Usuario_campo());
        // The focus goes to what the user can correct: the name when adding, the password when the
        // row already exists.
        if (nombreLogin_.isEmpty()) {
            (modo == MODO_AGREGAR ? control(QStringLiteral("USUARIO")) : CLAVE_ACCESO)->setFocus();
            return false;
        }
    }
    // A new user must have a password. For a saved one the box may stay empty at this point, and
    // Renueva_login decides later whether one is needed.
    if (modo == MODO_AGREGAR && Valida_requerido(CLAVE_ACCESO))
        return false;
    // Deleting requires no field.
    return modo == MODO_ELIMINAR
        || (!Valida_requerido(control(QStringLiteral("NOMBRES_USUARIO")))
            && !Valida_requerido(control(QStringLiteral("APELLIDOS_USUARIO"))));
}

bool selUSUARIO::Guarda()
{
    if (!Forma_catalogo::Guarda())
        return false;
    // Cleared after success alone, so that a failed save can be tried again without typing the
    // password anew.
    CLAVE_ACCESO->clear();
    return true;
}

bool selUSUARIO::Guarda_registro()
{
    // Inside the save's transaction: the rows and the login are written, or neither is.
    switch (modo()) {
    case MODO_AGREGAR:
        return Nuevo_usuario();
    case MODO_MODIFICAR:
        return Cambia_usuario();
    case MODO_ELIMINAR:
        return Elimina_usuario();
    default:
        return false;
    }
}

bool selUSUARIO::Nuevo_usuario()
{
    // The row takes the same checked name as the login, so the two match. When adding,
    // Valida_propios does not let an empty name through.
    const QString usuario = nombreLogin_;
    const QString clave = CLAVE_ACCESO->text();
    Sentencia_ligada s;
    s.agrega(QStringLiteral("Insert Into GN_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO, PERMITE_ADM, "
                            "PERMITE_OPE, PERMITE_AUT, PERMITE_IMP, PERMITE_COS)"));
    QStringList valores{s.ligado(usuario), s.ligado(texto(QStringLiteral("NOMBRES_USUARIO"))),
                        s.ligado(texto(QStringLiteral("APELLIDOS_USUARIO")))};
    for (const char* c : PERMISOS)
        valores << Derecho(s, c);
    s.agrega(QStringLiteral("Values (") + valores.join(QStringLiteral(", ")) + QLatin1Char(')'));
    // The order is row, login, companies, and the first failure stops the chain; returning false
    // lets the transaction undo the earlier steps.
    return s.ejecuta() && Crea_login(usuario, clave) && Graba_USR_EMP(usuario);
}

bool selUSUARIO::Cambia_usuario()
{
    // The row's key as the list shows it; the login by its checked name.
    const QString usuario = Usuario_campo();
    // Row and login are addressed separately because a restored row may hold a name that is not a
    // login, in which case this one is empty.
    const QString login = nombreLogin_;
    const QString clave = CLAVE_ACCESO->text();
    {
        Sentencia_ligada s;
        s.agrega(QStringLiteral("Update GN_USUARIO"));
        s.agrega(QStringLiteral("   Set NOMBRES_USUARIO   = ") + s.ligado(texto(QStringLiteral("NOMBRES_USUARIO"))));
        s.agrega(QStringLiteral("     , APELLIDOS_USUARIO = ") + s.ligado(texto(QStringLiteral("APELLIDOS_USUARIO"))));
        // The padding to 17, the length of APELLIDOS_USUARIO, just lines up the statement's text.
        for (const char* c : PERMISOS)
            s.agrega(QStringLiteral("     , ") + QString::fromLatin1(c).leftJustified(17) + QStringLiteral(" = ") + Derecho(s, c));
        s.agrega(QStringLiteral(" Where USUARIO           = ") + s.ligado(usuario));
        if (!s.ejecuta())
            return false;
        if (login.isEmpty())
            return Graba_USR_EMP(usuario);   // a name that cannot be a login has none
        // Renueva_login reports through this flag that the login cannot be renewed without a
        // password, and the cursor then goes to that box.
        bool faltaClave = false;
        if (!Renueva_login(login, clave, &faltaClave)) {
            if (faltaClave)
                CLAVE_ACCESO->setFocus();
            return false;
        }
        return Graba_USR_EMP(usuario);
    }
}

bool selUSUARIO::Elimina_usuario()
{
    const QString usuario = Usuario_campo();
    const QString login = nombreLogin_;
    // The login of this session keeps its row and its login, however the delete is reached.
    const QString conectado = sesion().usuario.trimmed().toLower();
    // Compared in lower case and against both the row's key and the login, since the two may be
    // written differently.
    if (!conectado.isEmpty() && (usuario.toLower() == conectado || login.toLower() == conectado)) {
        Mensaje_error(QStringLiteral("No puede eliminar el usuario con el que está conectado."));
        return false;
    }
    // The rows that refer to the user go first, then the user's own row, and the login last.
    Sentencia_ligada accesos;
    accesos.agrega(QStringLiteral("Delete From GN_USUARIO_EMPRESA Where USUARIO = ") + accesos.ligado(usuario));
    if (!accesos.ejecuta())
        return false;
    Sentencia_ligada fila;
    fila.agrega(QStringLiteral("Delete From GN_USUARIO Where USUARIO = ") + fila.ligado(usuario));
    return fila.ejecuta() && (login.isEmpty() || Elimina_login(login));
}

// Returns the right's current value in the form needed by the statement s, so the result belongs
// in the text of that same statement.
QString selUSUARIO::Derecho(Sentencia_ligada& s, const char* columna) const
{
    return s.valor(campos()->dato(*campos()->campo(QLatin1String(columna))));
}

bool selUSUARIO::Graba_USR_EMP(const QString& usuario)
{
    // Clears the listed companies, to write the ticked ones again below. If a user has 01, 02 and
    // an inactive 09, and just 02 is ticked, then 01 and 02 are deleted, 02 is inserted and 09
    // stays. An empty list would give an "In ()" that SQL rejects, and a user being added has
    // nothing to clear.
    if (modo() == MODO_MODIFICAR && EMPRESA->cuenta() > 0) {
        Sentencia_ligada s;
        QStringList listadas;
        for (int f = 1; f <= EMPRESA->cuenta(); ++f)
            listadas << s.ligado(EMPRESA->texto(f, 1));
        s.agrega(QStringLiteral("Delete From GN_USUARIO_EMPRESA"));
        s.agrega(QStringLiteral(" Where USUARIO = ") + s.ligado(usuario));
        s.agrega(QStringLiteral("   And CODIGO_EMPRESA In (") + listadas.join(QStringLiteral(", ")) + QLatin1Char(')'));
        if (!s.ejecuta())
            return false;
    }
    Sentencia_ligada s;
    QStringList marcadas;
    for (int f = 1; f <= EMPRESA->cuenta(); ++f)
        if (EMPRESA->modelo()->marcada(f - 1))
            marcadas << QStringLiteral("(") + s.ligado(usuario) + QStringLiteral(", ") + s.ligado(EMPRESA->texto(f, 1))
                    + QLatin1Char(')');
    // No ticks means no access to write, which is a valid result; an Insert without values would
    // fail.
    if (marcadas.isEmpty())
        return true;
    s.agrega(QStringLiteral("Insert Into GN_USUARIO_EMPRESA (USUARIO, CODIGO_EMPRESA)"));
    // One statement carries a pair for each ticked company, so they are written together.
    s.agrega(QStringLiteral("Values ") + marcadas.join(QStringLiteral(", ")));
    return s.ejecuta();
}

// ---- Rights by option --------------------------------------------------------------------------

void selUSUARIO::botonPropio(const QString& clave)
{
    if (clave != QLatin1String("Opcion"))
        return;
    selACCESO_GEN dialogo(this);
    // When the dialog cannot load it is not shown, yet the reading below still takes place. That
    // reading also resets the company ticks to the stored ones, so ticks not yet accepted are lost
    // while typed names remain.
    if (dialogo.Carga())
        dialogos().ejecutaModal(dialogo);
    // What the database now holds for the user in the fields.
    LeeData(true);
}
