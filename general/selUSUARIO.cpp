#include "selUSUARIO.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QRegularExpression>
#include <QVBoxLayout>

#include "Ayudas_forma.h"
#include "Interaccion.h"
#include "ListaRegistros.h"
#include "Literales_SQL.h"
#include "Manejo_Logins.h"
#include "Mensajes.h"
#include "Posicion_ventana.h"
#include "Sesion.h"
#include "selACCESO_GEN.h"

namespace {

const QString SIN_ACCESO = QStringLiteral("Se detectó que usted no posee acceso para administrar el sistema, NO PODRA "
                                          "ACCEDER A USUARIOS, SOLICITE ACCESO AL ADMINISTRADOR DEL SISTEMA.");

struct Permiso {
    const char* columna;
    const char* titulo;
};
const Permiso PERMISOS[] = {
    {"PERMITE_ADM", "Administración de catálogos"},
    {"PERMITE_OPE", "Registro de documentos"},
    {"PERMITE_AUT", "Autorización de documentos"},
    {"PERMITE_IMP", "Reimpresión de documentos"},
    {"PERMITE_COS", "Visualización de costos en productos"},
};

Forma_catalogo::Campo Campo_texto(const char* columna, const char* etiqueta, const char* titulo, int ancho, int largo,
                                  bool requerido)
{
    Forma_catalogo::Campo c;
    c.columna = QLatin1String(columna);
    c.etiqueta = QString::fromUtf8(etiqueta);
    c.titulo = QString::fromUtf8(titulo);
    c.ancho = ancho;
    c.largo = largo;
    c.requerido = requerido;
    return c;
}

// Whether the name can be a login at all (letters without accents, digits and "_", not starting
// with a digit, at most the column's 15 characters). A row restored with another name ("juan.perez")
// has no login and never gets one; Valida_login still has the last word on a name that passes.
bool Puede_ser_login(const QString& usuario)
{
    static const QRegularExpression simple(QStringLiteral("^[a-z_][a-z0-9_]{0,14}$"));
    return simple.match(usuario.toLower()).hasMatch();
}

Forma_catalogo::Descripcion Descripcion_usuarios()
{
    Forma_catalogo::Descripcion d;
    d.titulo = QStringLiteral("Usuarios del sistema");
    d.tabla = QStringLiteral("GN_USUARIO");
    d.deEmpresa = false;
    d.sinPermisos = true;   // no button of this form follows the rights; only administrators get here
    Forma_catalogo::Campo usuario = Campo_texto("USUARIO", "Usuario :", "Usuario", 1000, 15, true);
    Forma_catalogo::Campo nombres = Campo_texto("NOMBRES_USUARIO", "Nombres :", "Nombres", 2500, 80, false);
    Forma_catalogo::Campo apellidos = Campo_texto("APELLIDOS_USUARIO", "Apellidos :", "Apellidos", 2500, 80, false);
    d.campos = {usuario, nombres, apellidos};
    d.botones = {{QStringLiteral("&X Opción"), QStringLiteral("Opcion"), QStringLiteral("CUSTOM1")}};
    d.anchoMarco = 5600;
    return d;
}

} // namespace

selUSUARIO::selUSUARIO(QWidget* padre) : Forma_catalogo(QStringLiteral("selUSUARIO"), Descripcion_usuarios(), padre)
{
}

QCheckBox* selUSUARIO::permiso(const QString& columna) const
{
    for (QCheckBox* c : permisos_)
        if (c->objectName() == columna)
            return c;
    return nullptr;
}

// ---- Opening and the administrator check -------------------------------------------------------

bool selUSUARIO::Administrador()
{
    if (Es_administrador())
        return true;
    Mensaje_error(SIN_ACCESO);
    Cierra();
    return false;
}

void selUSUARIO::Cierra()
{
    // After the event that asked for it: the window may be in the middle of showing itself.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
                sub->close();
            else
                close();
        },
        Qt::QueuedConnection);
}

void selUSUARIO::showEvent(QShowEvent* evento)
{
    if (!verificado_) {
        verificado_ = true;
        if (!Administrador())
            return;
    }
    Forma_catalogo::showEvent(evento);
}

// ---- Controls of its own -------------------------------------------------------------------------

void selUSUARIO::Controles_propios(QGridLayout* capa)
{
    int fila = capa->rowCount();
    CLAVE_ACCESO = new QLineEdit(marco());
    CLAVE_ACCESO->setObjectName(QStringLiteral("CLAVE_ACCESO"));
    CLAVE_ACCESO->setEchoMode(QLineEdit::Password);
    CLAVE_ACCESO->setMaxLength(255);
    QFont negrita = CLAVE_ACCESO->font();
    negrita.setBold(true);
    CLAVE_ACCESO->setFont(negrita);
    auto* etiqueta = new QLabel(QStringLiteral("Contraseña :"), marco());
    etiqueta->setObjectName(QStringLiteral("lblCLAVE_ACCESO"));
    // Drawn as the template draws the labels of the fields.
    if (auto* modelo = marco()->findChild<QLabel*>(QStringLiteral("lblUSUARIO"))) {
        etiqueta->setAutoFillBackground(true);
        etiqueta->setPalette(modelo->palette());
    }
    etiqueta->setBuddy(CLAVE_ACCESO);
    capa->addWidget(etiqueta, fila, 0);
    capa->addWidget(CLAVE_ACCESO, fila, 1);
    ++fila;

    auto* frmOPC = new QGroupBox(QStringLiteral("       Operaciones permitidas en el sistema"), marco());
    frmOPC->setObjectName(QStringLiteral("frmOPC"));
    auto* opciones = new QVBoxLayout(frmOPC);
    for (const Permiso& p : PERMISOS) {
        auto* casilla = new QCheckBox(QString::fromUtf8(p.titulo), frmOPC);
        casilla->setObjectName(QLatin1String(p.columna));
        opciones->addWidget(casilla);
        permisos_ << casilla;
    }
    capa->addWidget(frmOPC, fila++, 0, 1, 2);

    auto* frmUSR_EMP = new QGroupBox(QStringLiteral("       Empresas disponibles"), marco());
    frmUSR_EMP->setObjectName(QStringLiteral("frmUSR_EMP"));
    auto* empresas = new QVBoxLayout(frmUSR_EMP);
    EMPRESA = new ListaRegistros(frmUSR_EMP);
    EMPRESA->setObjectName(QStringLiteral("EMPRESA"));
    EMPRESA->modelo()->agregaEncabezado({QStringLiteral("CODIGO"), QStringLiteral("Código"), 0});
    EMPRESA->modelo()->agregaEncabezado({QStringLiteral("NOMBRE"), QStringLiteral("Nombre"), 0});
    EMPRESA->horizontalHeader()->resizeSection(0, qRound(989.8583 / TWIPS_POR_PIXEL));
    EMPRESA->horizontalHeader()->resizeSection(1, qRound(3000.189 / TWIPS_POR_PIXEL));
    EMPRESA->modelo()->ponCasillas(true);
    EMPRESA->setMinimumHeight(90);
    empresas->addWidget(EMPRESA);
    capa->addWidget(frmUSR_EMP, fila++, 0, 1, 2);
    connect(EMPRESA->modelo(), &ModeloLista::casillaCambiada, this, &selUSUARIO::Empresa_desmarcada);
    Llena_empresas();

    CLAVE_ACCESO->installEventFilter(this);
}

void selUSUARIO::Llena_empresas()
{
    // Filled once, when the form loads: the active companies.
    Agrega_SQL(QStringLiteral("Select CODIGO_EMPRESA"));
    Agrega_SQL(QStringLiteral("     , NOMBRE_EMPRESA"));
    Agrega_SQL(QStringLiteral("  From GN_EMPRESA"));
    Agrega_SQL(QStringLiteral(" Where ESTADO_EMPRESA = 'A'"));
    Agrega_SQL(QStringLiteral(" Order By CODIGO_EMPRESA"));
    QList<QStringList> filas;
    if (Abre_consulta(QString()))
        for (sesion().rs.primero(); !sesion().rs.eof(); sesion().rs.siguiente())
            filas << QStringList{Valor_campo(1).trimmed(), Valor_campo(2)};
    EMPRESA->modelo()->ponFilas(filas);
}

void selUSUARIO::Habilita_propios(int modo)
{
    CLAVE_ACCESO->setEnabled(modo != MODO_ELIMINAR);
    for (QCheckBox* c : std::as_const(permisos_))
        c->parentWidget()->setEnabled(modo != MODO_ELIMINAR);
    EMPRESA->parentWidget()->setEnabled(modo != MODO_ELIMINAR);
}

void selUSUARIO::Limpia_propios()
{
    CLAVE_ACCESO->clear();
    for (QCheckBox* c : std::as_const(permisos_))
        c->setChecked(false);
    for (int f = 0; f < EMPRESA->cuenta(); ++f)
        EMPRESA->modelo()->ponMarca(f, false);
}

void selUSUARIO::Muestra_propios()
{
    CLAVE_ACCESO->clear();
    LeeData();
}

QString selUSUARIO::Usuario_campo() const
{
    return texto(QStringLiteral("USUARIO")).trimmed();
}

void selUSUARIO::LeeData()
{
    const QString usuario = Texto_SQL(Usuario_campo());
    Agrega_SQL(QStringLiteral("Select PERMITE_ADM"));
    Agrega_SQL(QStringLiteral("     , PERMITE_OPE"));
    Agrega_SQL(QStringLiteral("     , PERMITE_AUT"));
    Agrega_SQL(QStringLiteral("     , PERMITE_IMP"));
    Agrega_SQL(QStringLiteral("     , PERMITE_COS"));
    Agrega_SQL(QStringLiteral("  From GN_USUARIO"));
    Agrega_SQL(QStringLiteral(" Where USUARIO = ") + usuario);
    if (Abre_consulta(QString()) && sesion().rs.filas() > 0)
        for (int i = 0; i < permisos_.size(); ++i)
            permisos_.at(i)->setChecked(Valor_campo(i + 1).toInt() != 0);

    for (int f = 0; f < EMPRESA->cuenta(); ++f)
        EMPRESA->modelo()->ponMarca(f, false);
    Agrega_SQL(QStringLiteral("Select CODIGO_EMPRESA"));
    Agrega_SQL(QStringLiteral("  From GN_USUARIO_EMPRESA"));
    Agrega_SQL(QStringLiteral(" Where USUARIO = ") + usuario);
    if (!Abre_consulta(QString()))
        return;
    for (sesion().rs.primero(); !sesion().rs.eof(); sesion().rs.siguiente()) {
        const QString codigo = Valor_campo(1).trimmed();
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
    if (marcada || sesion().modoActual != MODO_MODIFICAR)
        return;
    const QString codigo = EMPRESA->texto(fila + 1, 1);
    if (Mensaje_confirmacion(QStringLiteral("Esta seguro de eliminar el acceso del usuario: ") + Usuario_campo()
                             + QStringLiteral(" a la empresa: ") + codigo + QStringLiteral(" ?"))
        == RESPUESTA_SI) {
        Agrega_SQL(QStringLiteral("Delete From GN_USUARIO_EMPRESA"));
        Agrega_SQL(QStringLiteral(" Where USUARIO = ") + Texto_SQL(Usuario_campo()));
        Agrega_SQL(QStringLiteral("   And CODIGO_EMPRESA = ") + Texto_SQL(codigo));
        if (Ejecuta_SQL())
            return;
    }
    EMPRESA->modelo()->ponMarca(fila, true);
}

bool selUSUARIO::eventFilter(QObject* objeto, QEvent* evento)
{
    // Login names: no blanks, and lower case as the server keeps them.
    if (evento->type() == QEvent::KeyPress && objeto == control(QStringLiteral("USUARIO"))) {
        auto* tecla = static_cast<QKeyEvent*>(evento);
        const QString texto = tecla->text();
        if (texto.size() == 1 && texto.at(0).isPrint() && !(tecla->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            if (texto.at(0).isSpace()) {
                Mensaje_error(QStringLiteral("En el usuario no puede utilizar espacios en blanco!"));
                return true;
            }
            static_cast<QLineEdit*>(objeto)->insert(texto.toLower());
            return true;
        }
    }
    return Forma_catalogo::eventFilter(objeto, evento);
}

// ---- Saving ----------------------------------------------------------------------------------------

bool selUSUARIO::Valida_propios()
{
    const int modo = sesion().modoActual;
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
    if (modo == MODO_AGREGAR || !clave.isEmpty() || Puede_ser_login(Usuario_campo())) {
        nombreLogin_ = Valida_login(Usuario_campo());
        if (nombreLogin_.isEmpty()) {
            (modo == MODO_AGREGAR ? control(QStringLiteral("USUARIO")) : CLAVE_ACCESO)->setFocus();
            return false;
        }
    }
    if (modo == MODO_AGREGAR && Valida_requerido(CLAVE_ACCESO))
        return false;
    if (Valida_requerido(control(QStringLiteral("NOMBRES_USUARIO")))
        || Valida_requerido(control(QStringLiteral("APELLIDOS_USUARIO"))))
        return false;
    return Administrador();
}

bool selUSUARIO::Guarda()
{
    switch (sesion().modoActual) {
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

namespace {
// Runs the steps of one user action in one transaction; the first failure undoes them all.
bool En_transaccion(const std::function<bool()>& pasos)
{
    if (!Inicia_transaccion())
        return false;
    if (pasos() && Confirma_transaccion())
        return true;
    Revierte_transaccion();
    return false;
}

QString Bandera(const QCheckBox* casilla)
{
    return Numero_SQL(casilla->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
}
} // namespace

bool selUSUARIO::Nuevo_usuario()
{
    const QString usuario = nombreLogin_;
    const QString clave = CLAVE_ACCESO->text();
    const bool ok = En_transaccion([&] {
        Agrega_SQL(QStringLiteral("Insert Into GN_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO, PERMITE_ADM, "
                                  "PERMITE_OPE, PERMITE_AUT, PERMITE_IMP, PERMITE_COS)"));
        QStringList valores{Texto_SQL(usuario), Texto_SQL(texto(QStringLiteral("NOMBRES_USUARIO"))),
                            Texto_SQL(texto(QStringLiteral("APELLIDOS_USUARIO")))};
        for (const QCheckBox* c : std::as_const(permisos_))
            valores << Bandera(c);
        Agrega_SQL(QStringLiteral("Values (") + valores.join(QStringLiteral(", ")) + QLatin1Char(')'));
        return Ejecuta_SQL() && Crea_login(usuario, clave) && Graba_USR_EMP(usuario);
    });
    if (ok)
        CLAVE_ACCESO->clear();
    return ok;
}

bool selUSUARIO::Cambia_usuario()
{
    // The row's key as the list shows it; the login by its checked name.
    const QString usuario = Usuario_campo();
    const QString login = nombreLogin_;
    const QString clave = CLAVE_ACCESO->text();
    const bool ok = En_transaccion([&] {
        Agrega_SQL(QStringLiteral("Update GN_USUARIO"));
        Agrega_SQL(QStringLiteral("   Set NOMBRES_USUARIO   = ") + Texto_SQL(texto(QStringLiteral("NOMBRES_USUARIO"))));
        Agrega_SQL(QStringLiteral("     , APELLIDOS_USUARIO = ") + Texto_SQL(texto(QStringLiteral("APELLIDOS_USUARIO"))));
        for (const QCheckBox* c : std::as_const(permisos_))
            Agrega_SQL(QStringLiteral("     , ") + c->objectName().leftJustified(17) + QStringLiteral(" = ") + Bandera(c));
        Agrega_SQL(QStringLiteral(" Where USUARIO           = ") + Texto_SQL(usuario));
        if (!Ejecuta_SQL())
            return false;
        if (login.isEmpty())
            return Graba_USR_EMP(usuario);   // a name that cannot be a login has none
        // A login that went missing (a database restored without its server) is made again.
        const std::optional<bool> existe = Existe_login(login);
        if (!existe)
            return false;
        if (!*existe) {
            if (clave.isEmpty()) {
                Mensaje_error(QStringLiteral("El usuario ") + login
                              + QStringLiteral(" no tiene acceso al servidor, INGRESE UNA CONTRASEÑA PARA CREARLO NUEVAMENTE."));
                CLAVE_ACCESO->setFocus();
                return false;
            }
            if (!Crea_login(login, clave))
                return false;
        } else if (!clave.isEmpty() && !Cambia_clave_login(login, clave)) {
            return false;
        }
        return Graba_USR_EMP(usuario);
    });
    if (ok)
        CLAVE_ACCESO->clear();
    return ok;
}

bool selUSUARIO::Elimina_usuario()
{
    const QString usuario = Usuario_campo();
    const QString login = nombreLogin_;
    // The login of this session keeps its row and its login, however the delete is reached.
    const QString conectado = sesion().usuario.trimmed().toLower();
    if (!conectado.isEmpty() && (usuario.toLower() == conectado || login.toLower() == conectado)) {
        Mensaje_error(QStringLiteral("No puede eliminar el usuario con el que está conectado."));
        return false;
    }
    return En_transaccion([&] {
        Agrega_SQL(QStringLiteral("Delete From GN_USUARIO_EMPRESA Where USUARIO = ") + Texto_SQL(usuario));
        if (!Ejecuta_SQL())
            return false;
        Agrega_SQL(QStringLiteral("Delete From GN_USUARIO Where USUARIO = ") + Texto_SQL(usuario));
        return Ejecuta_SQL() && (login.isEmpty() || Elimina_login(login));
    });
}

bool selUSUARIO::Graba_USR_EMP(const QString& usuario)
{
    QStringList listadas, marcadas;
    for (int f = 1; f <= EMPRESA->cuenta(); ++f) {
        listadas << Texto_SQL(EMPRESA->texto(f, 1));
        if (EMPRESA->modelo()->marcada(f - 1))
            marcadas << QStringLiteral("(") + Texto_SQL(usuario) + QStringLiteral(", ") + Texto_SQL(EMPRESA->texto(f, 1))
                    + QLatin1Char(')');
    }
    if (sesion().modoActual == MODO_MODIFICAR && !listadas.isEmpty()) {
        Agrega_SQL(QStringLiteral("Delete From GN_USUARIO_EMPRESA"));
        Agrega_SQL(QStringLiteral(" Where USUARIO = ") + Texto_SQL(usuario));
        Agrega_SQL(QStringLiteral("   And CODIGO_EMPRESA In (") + listadas.join(QStringLiteral(", ")) + QLatin1Char(')'));
        if (!Ejecuta_SQL())
            return false;
    }
    if (marcadas.isEmpty())
        return true;
    Agrega_SQL(QStringLiteral("Insert Into GN_USUARIO_EMPRESA (USUARIO, CODIGO_EMPRESA)"));
    Agrega_SQL(QStringLiteral("Values ") + marcadas.join(QStringLiteral(", ")));
    return Ejecuta_SQL();
}

// ---- Rights by option --------------------------------------------------------------------------

void selUSUARIO::botonPropio(const QString& clave)
{
    if (clave != QLatin1String("Opcion"))
        return;
    selACCESO_GEN dialogo(this);
    if (dialogo.Carga())
        interaccion().ejecutaModal(dialogo);
    // What the database now holds for the user in the fields.
    LeeData();
}
