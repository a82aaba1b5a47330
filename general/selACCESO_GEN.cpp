/*
 * Shows one right of the system at a time with the list of users, ticked where the user holds it,
 * and writes the ticks back. Carga has to run before the dialog is shown; it checks access, fills
 * both lists and returns false when access is denied. Choosing another right discards the current
 * ticks and reads those of the new one. Accept saves each listed user in one transaction and
 * leaves the dialog open. All ways of closing pass through done, which stores position and column
 * widths.
 */
#include "selACCESO_GEN.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QToolBar>
#include <QVBoxLayout>

#include "Ayudas_forma.h"
#include "Catalogo_iconos.h"
#include "Guarda_forma.h"
#include "ListaRegistros.h"
#include "Literales_SQL.h"
#include "Manejo_SQL.h"
#include "Resultado.h"
#include "Mensajes.h"
#include "Posicion_ventana.h"
#include "Sesion.h"
#include "Teclado.h"

namespace {

const QString SIN_ACCESO = QStringLiteral("Se detectó que usted no posee acceso para administrar el sistema, NO PODRA "
                                          "ACCEDER A USUARIOS, SOLICITE ACCESO AL ADMINISTRADOR DEL SISTEMA.");

// The rights, in list order, with the column each one maps to by its first three letters.
struct Opcion {
    // Its first three letters, in capitals, must equal letras, and no two rows may share them:
    // "Registro" gives REG and "Reimpresión" gives REI. A changed text can therefore lose its
    // column.
    const char* texto;
    const char* letras;
    const char* columna;
};
const Opcion OPCIONES[] = {
    {"Administración de catálogos", "ADM", "PERMITE_ADM"},
    {"Registro de documentos", "REG", "PERMITE_OPE"},
    {"Autorización de documentos", "AUT", "PERMITE_AUT"},
    {"Reimpresión de documentos", "REI", "PERMITE_IMP"},
    {"Visualización de costos en productos", "VIS", "PERMITE_COS"},
};

} // namespace

selACCESO_GEN::selACCESO_GEN(QWidget* padre) : QDialog(padre)
{
    setObjectName(QStringLiteral("selACCESO_GEN"));
    setModal(true);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    OPCION = new QComboBox(this);
    OPCION->setObjectName(QStringLiteral("OPCION"));
    auto* etiqueta = new QLabel(QStringLiteral("Opción permitida en sistema :"), this);
    etiqueta->setObjectName(QStringLiteral("lblOPCION"));

    auto* frmUSR = new QGroupBox(QStringLiteral("       Usuarios del sistema"), this);
    frmUSR->setObjectName(QStringLiteral("frmUSR"));
    USUARIO = new ListaRegistros(frmUSR);
    USUARIO->setObjectName(QStringLiteral("USUARIO"));
    cmdMarca = new QPushButton(QStringLiteral("&Marcar todos"), frmUSR);
    cmdMarca->setObjectName(QStringLiteral("cmdMarca"));
    cmdDesmarca = new QPushButton(QStringLiteral("&Desmarcar todos"), frmUSR);
    cmdDesmarca->setObjectName(QStringLiteral("cmdDesmarca"));
    auto* marcas = new QHBoxLayout;
    marcas->addWidget(cmdMarca);
    marcas->addWidget(cmdDesmarca);
    marcas->addStretch(1);
    auto* capaUsuarios = new QVBoxLayout(frmUSR);
    capaUsuarios->addWidget(USUARIO, 1);
    capaUsuarios->addLayout(marcas);

    const BarraAceptar botones = Crea_botones_aceptar(this);
    Botones = botones.barra;
    Aceptar_ = botones.aceptar;
    Cancelar_ = botones.cancelar;

    auto* arriba = new QHBoxLayout;
    arriba->addWidget(etiqueta);
    arriba->addWidget(OPCION, 1);
    auto* pie = new QHBoxLayout;
    pie->addStretch(1);
    pie->addWidget(Botones);
    auto* capa = new QVBoxLayout(this);
    capa->addLayout(arriba);
    capa->addWidget(frmUSR, 1);
    capa->addLayout(pie);
    resize(360, 380);

    connect(cmdMarca, &QPushButton::clicked, this, [this] { Marca_Usr(true); });
    connect(cmdDesmarca, &QPushButton::clicked, this, [this] { Marca_Usr(false); });
    connect(Aceptar_, &QAction::triggered, this, &selACCESO_GEN::Aceptar);
    connect(Cancelar_, &QAction::triggered, this, &selACCESO_GEN::Cancelar);
    Instala_teclado(this, {[this] { Aceptar(); }, [this] { Cancelar(); }, nullptr, nullptr});
    Mnemonicos(this);
}

bool selACCESO_GEN::Carga()
{
    // Comes before any query. On refusal cargada_ stays false, so done() does not store the
    // position of a dialog that was never filled.
    if (!Acceso_al_abrir(Acceso::Administradores, nullptr, SIN_ACCESO))
        return false;
    cargada_ = true;
    Prepara_botones(Botones, 24);
    Llena_forma();
    OPCION->setCurrentIndex(0);
    // Called by hand because the signal is connected only on the next line. Connected earlier, it
    // would fire while Llena_forma adds the first right, before the users are in the list.
    Cambia_opcion();
    connect(OPCION, &QComboBox::currentIndexChanged, this, &selACCESO_GEN::Cambia_opcion);
    Titulo_forma(this, QStringLiteral("Usuarios por opción"));
    Lee_posicion(this, false, false);
    // Comes after Llena_forma, so the stored widths replace the defaults set there.
    Lee_columnas(this, USUARIO);
    return true;
}

QString selACCESO_GEN::Campo_Acceso() const
{
    // With nothing selected the text is empty, no row matches and the result is empty; both
    // callers stop on that.
    const QString letras = OPCION->currentText().left(3).toUpper();
    for (const Opcion& o : OPCIONES)
        if (letras == QString::fromUtf8(o.letras))
            return QLatin1String(o.columna);
    return QString();
}

void selACCESO_GEN::Llena_forma()
{
    OPCION->clear();
    for (const Opcion& o : OPCIONES)
        OPCION->addItem(QString::fromUtf8(o.texto));
    USUARIO->modelo()->limpiaTodo();
    USUARIO->modelo()->agregaEncabezado({QStringLiteral("Usuario"), QStringLiteral("Usuario"), 0});
    USUARIO->modelo()->agregaEncabezado({QStringLiteral("NOMBRE"), QStringLiteral("Nombre"), 0});
    // The default widths are given in twips and rounded to whole pixels.
    USUARIO->horizontalHeader()->resizeSection(0, qRound(1395.213 / TWIPS_POR_PIXEL));
    USUARIO->horizontalHeader()->resizeSection(1, qRound(3585.26 / TWIPS_POR_PIXEL));
    USUARIO->modelo()->ponCasillas(true);
    Sentencia_ligada s;
    s.agrega(QStringLiteral("Select USUARIO"));
    // Rtrim drops the padding on the right, so first and last names are joined by a single space.
    s.agrega(QStringLiteral("     , Rtrim(NOMBRES_USUARIO) || ' ' || Rtrim(APELLIDOS_USUARIO)"));
    s.agrega(QStringLiteral("  From GN_USUARIO"));
    s.agrega(QStringLiteral(" Order By USUARIO"));
    QList<QStringList> filas;
    Resultado rs;
    if (s.lee(rs) == Lectura::Filas)
        for (; !rs.eof(); rs.siguiente())
            filas << QStringList{Valor_campo(rs, 1), Valor_campo(rs, 2)};
    // Also reached when the read gives nothing; the list is then set to no rows.
    USUARIO->modelo()->ponFilas(filas);
}

void selACCESO_GEN::Marca_Usr(bool marca)
{
    for (int f = 0; f < USUARIO->cuenta(); ++f)
        USUARIO->modelo()->ponMarca(f, marca);
}

void selACCESO_GEN::Cambia_opcion()
{
    // Clears the ticks of the previous right first, since the loop below only adds ticks and never
    // removes one.
    Marca_Usr(false);
    const QString columna = Campo_Acceso();
    if (columna.isEmpty())
        return;
    Sentencia_ligada s;
    s.agrega(QStringLiteral("Select USUARIO"));
    s.agrega(QStringLiteral("  From GN_USUARIO"));
    // A column name cannot be bound as a parameter, so it is joined to the text; it comes from the
    // fixed table OPCIONES.
    s.agrega(QStringLiteral(" Where ") + columna + QStringLiteral(" = 1"));
    Resultado rs;
    if (s.lee(rs) != Lectura::Filas)
        return;
    for (; !rs.eof(); rs.siguiente()) {
        const QString usuario = Valor_campo(rs, 1);
        // Texts are addressed from 1 and ticks from 0: the third user is texto(3, 1) but
        // ponMarca(2). The search ends at the first match.
        for (int f = 0; f < USUARIO->cuenta(); ++f)
            if (USUARIO->texto(f + 1, 1) == usuario) {
                USUARIO->modelo()->ponMarca(f, true);
                break;
            }
    }
}

void selACCESO_GEN::Aceptar()
{
    // Access is checked again at the moment of saving, not only on opening; a refusal closes the
    // dialog with nothing written.
    if (!Acceso_al_guardar(Acceso::Administradores, SIN_ACCESO)) {
        reject();
        return;
    }
    const QString columna = Campo_Acceso();
    if (columna.isEmpty())
        return;
    // Every listed user is written, all or none.
    bool empezado = false;
    // Stays null unless the update of a user fails, which lets the message below tell that case
    // from a failure of the transaction itself.
    QString fallido;
    const bool ok = En_transaccion([&] {
        // Remains false when the transaction never gets as far as this block; in that case no
        // message is shown from here.
        empezado = true;
        for (int f = 1; f <= USUARIO->cuenta(); ++f) {
            const QString usuario = USUARIO->texto(f, 1);
            Sentencia_ligada s;
            s.agrega(QStringLiteral("Update GN_USUARIO"));
            // Users without a tick are written as 0, which is how a right is taken away. The tick
            // of row f is at f - 1, so the first user reads marcada(0).
            s.agrega(QStringLiteral("   Set ") + columna + QStringLiteral(" = ")
                     + (USUARIO->modelo()->marcada(f - 1) ? QStringLiteral("1") : QStringLiteral("0")));
            s.agrega(QStringLiteral(" Where USUARIO = ") + Texto_SQL(usuario));
            if (!s.ejecuta()) {
                fallido = usuario;
                // Ends the loop at the first failure and makes the whole transaction fail, so
                // earlier updates are not kept.
                return false;
            }
        }
        return true;
    });
    if (ok || !empezado)
        return;
    Mensaje_error(fallido.isNull() ? QStringLiteral("No es posible actualizar la información de los usuarios, POR FAVOR "
                                                    "INTENTE NUEVAMENTE.")
                                   : QStringLiteral("No es posible actualizar la información del usuario: ") + fallido
                                         + QStringLiteral(", POR FAVOR INTENTE NUEVAMENTE."));
}

void selACCESO_GEN::Cancelar()
{
    reject();
}

void selACCESO_GEN::done(int resultado)
{
    // Accepting, rejecting and the window's close button all end here. The flag is lowered first
    // so that position and widths are stored once per load, and not at all if Carga was refused.
    if (cargada_) {
        cargada_ = false;
        Graba_posicion(this);
        Graba_columnas(this, USUARIO);
    }
    QDialog::done(resultado);
}
