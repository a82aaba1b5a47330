/*
 * Keeps the catalogue of companies together with the logo of each. A chosen file is at first only
 * previewed: Asociar_IMG_click keeps its path in elegido_ and raises pendiente_, Guarda_propios
 * stores the image during the save, and Guarda lowers the flag once the save has succeeded.
 * Deleting does not wait for an accept, as cmdDEL_IMG_click removes the stored row at once.
 * Outside adding, showing a record drops a waiting logo and loads the stored one.
 */
#include "selEMPRESA.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolBar>
#include <QToolButton>

#include "Carga_imagen.h"
#include "Catalogo_iconos.h"
#include "Condicion_SQL.h"
#include "Dialogos.h"
#include "Interaccion.h"
#include "Literales_SQL.h"
#include "Manejo_SQL.h"
#include "Manejo_imagen.h"
#include "Mensajes.h"
#include "Sesion.h"

namespace {
using Campo = Forma_catalogo::Campo;

// WMF cannot be read on this platform, so it is not offered.
const QString FILTRO = QStringLiteral("Imágenes (*.jpg;*.bmp;*.tif)|*.jpg;*.bmp;*.tif");
// At 15 twips to the pixel, 4980 / 15 = 332 and 1380 / 15 = 92.
const QSize TAMANO_LOGO(332, 92);   // 4980 x 1380 twips

Forma_catalogo::Descripcion Descripcion_EMPRESA()
{
    Forma_catalogo::Descripcion d;
    d.titulo = QStringLiteral("Empresas del sistema");
    d.tabla = QStringLiteral("GN_EMPRESA");
    d.entidad = QStringLiteral("EMPRESA");
    d.anchoEstado = 930;
    d.deEmpresa = false;   // every company, active or not
    d.reporte = QStringLiteral("GN_Empresa");
    d.tituloReporte = QStringLiteral("Catálogo de empresas");
    // The first companies are defined before any user row exists.
    d.acceso = Acceso::Administrador_habilita;
    d.recarga = Forma_catalogo::Recarga::Empresas;
    d.campos = {
        {.columna = "CODIGO_EMPRESA", .etiqueta = "Código :", .largo = 5, .requerido = true, .mayusculas = true,
         .titulo = "Código", .ancho = 690, .expresion = "RTrim(CODIGO_EMPRESA)"},
        {.columna = "NOMBRE_CORTO_EMPRESA", .etiqueta = "Nombre corto :", .largo = 20, .titulo = "Nombre corto", .ancho = 1170},
        {.columna = "NOMBRE_EMPRESA", .etiqueta = "Nombre comercial :", .tipo = Campo::Multilinea, .largo = 80,
         .requerido = true, .titulo = "Nombre comercial", .ancho = 3660},
        {.columna = "DIRECCION_EMPRESA", .etiqueta = "Dirección :", .tipo = Campo::Multilinea, .largo = 80,
         .titulo = "Dirección", .ancho = 3870},
        {.columna = "NIT_EMPRESA", .etiqueta = "N.I.T. :", .largo = 15, .requerido = true, .titulo = "N.I.T.", .ancho = 945},
        {.columna = "TELEFONO_EMPRESA", .etiqueta = "Teléfono(s) :", .largo = 30, .titulo = "Teléfono(s)", .ancho = 1635},
    };
    return d;
}
} // namespace

selEMPRESA::selEMPRESA(QWidget* padre) : Forma_catalogo(QStringLiteral("selEMPRESA"), Descripcion_EMPRESA(), padre)
{
}

bool selEMPRESA::Formato_aceptado(const QString& ruta)
{
    // The comparison takes exactly four characters, dot included, in upper case: "logo.jpg" gives
    // ".JPG" and passes, while "logo.jpeg" gives "JPEG" and is refused. A new extension must
    // therefore have three letters to fit this test.
    static const QStringList tipos{QStringLiteral(".JPG"), QStringLiteral(".BMP"), QStringLiteral(".TIF")};
    return tipos.contains(ruta.right(4).toUpper());
}

QString selEMPRESA::Codigo() const
{
    // Loading, deleting and storing the logo all take their key from here, so the three address
    // the same row.
    return texto(QStringLiteral("CODIGO_EMPRESA")).trimmed();
}

void selEMPRESA::Controles_propios(QGridLayout* capa)
{
    // Created without a parent; adding it to the form's grid at the end hands it over, and the
    // buttons and the label go with it as its children.
    frmLOGO = new QGroupBox(QStringLiteral("Logotipo en documentos legales"));
    frmLOGO->setObjectName(QStringLiteral("frmLOGO"));
    auto* capaLogo = new QHBoxLayout(frmLOGO);
    auto* botones = new QVBoxLayout;
    Asociar_IMG = new QToolButton(frmLOGO);
    Asociar_IMG->setObjectName(QStringLiteral("Asociar_IMG"));
    Asociar_IMG->setIcon(Icono(QStringLiteral("ASOCIAR_IMG")));
    Asociar_IMG->setToolTip(QStringLiteral("Asociar logotipo"));
    cmdDEL_IMG = new QToolButton(frmLOGO);
    cmdDEL_IMG->setObjectName(QStringLiteral("cmdDEL_IMG"));
    cmdDEL_IMG->setIcon(Icono(QStringLiteral("DEL_IMG")));
    cmdDEL_IMG->setToolTip(QStringLiteral("Eliminar logotipo"));
    botones->addWidget(Asociar_IMG);
    botones->addWidget(cmdDEL_IMG);
    botones->addStretch(1);
    LOGO = new QLabel(frmLOGO);
    LOGO->setObjectName(QStringLiteral("LOGO"));
    LOGO->setFixedSize(TAMANO_LOGO);
    LOGO->setAlignment(Qt::AlignCenter);
    LOGO->setFrameShape(QFrame::StyledPanel);
    capaLogo->addLayout(botones);
    capaLogo->addWidget(LOGO, 1);
    // rowCount() is the first row after those in use, so the logo box lands below the fields
    // already placed, across both columns.
    capa->addWidget(frmLOGO, capa->rowCount(), 0, 1, 2);
    connect(Asociar_IMG, &QToolButton::clicked, this, &selEMPRESA::Asociar_IMG_click);
    connect(cmdDEL_IMG, &QToolButton::clicked, this, &selEMPRESA::cmdDEL_IMG_click);
}

void selEMPRESA::Muestra_logo(const QImage& imagen)
{
    // The picture is fitted inside the box without distortion: 664 x 184 becomes 332 x 92, while a
    // square of 400 x 400 becomes 92 x 92 and is centred by the label's alignment. Smaller
    // pictures are enlarged in the same way.
    LOGO->setPixmap(QPixmap::fromImage(imagen.scaled(TAMANO_LOGO, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

void selEMPRESA::Sin_logo()
{
    LOGO->clear();
    Pon_etiqueta_forma(LOGO, QString());
}

void selEMPRESA::Muestra_propios()
{
    // While adding there is no stored logo to load, and leaving here keeps a logo already chosen
    // for the new company, with its pending flag.
    if (modo() == MODO_AGREGAR)
        return;
    Sin_logo();
    // A logo chosen for the record shown before must not be saved with this one. elegido_ is kept,
    // so the next file dialog still opens in that folder.
    pendiente_ = false;
    const QString codigo = Codigo();
    if (codigo.isEmpty())
        return;
    // The image is loaded into the label first and then read back from it, so that stored and
    // newly chosen logos go through the same scaling.
    if (Carga_imagen(QStringLiteral("GN_EMPRESA_IMAGEN"), {{QStringLiteral("CODIGO_EMPRESA"), codigo}}, LOGO,
                     QStringLiteral("D")))
        Muestra_logo(LOGO->pixmap().toImage());
}

void selEMPRESA::Asociar_IMG_click()
{
    // elegido_ is overwritten before the format is checked, so the earlier path is kept to undo a
    // refused choice. With "a.bmp" chosen before, picking "b.png" is refused, and cancelling the
    // next dialog brings "a.bmp" back.
    const QString anterior = elegido_;
    bool rechazado = false;
    for (;;) {
        // After a refusal the dialog reopens in the folder of the refused file, since elegido_
        // already holds its path.
        const QString carpeta = elegido_.isEmpty() ? QDir::currentPath() : QFileInfo(elegido_).absolutePath();
        const QString ruta = dialogos().archivoAbrir(servicios().ventana(), QString(), Filtro_Qt(FILTRO), carpeta);
        if (!ruta.isEmpty()) {
            elegido_ = ruta;
        } else if (rechazado) {
            // Cancelling after a refused file leaves without a new logo.
            elegido_ = anterior;
            return;
        }
        LOGO->setToolTip(elegido_);
        if (elegido_.isEmpty())
            return;
        if (Formato_aceptado(elegido_))
            break;
        Mensaje_error(QStringLiteral("La imagen que ha seleccionado NO CORRESPONDE con los formatos que se pueden manejar, "
                                     "por favor utilize una imagen que corresponda a los formatos soportados"));
        rechazado = true;
    }
    Muestra_logo(Lee_imagen_archivo(elegido_));
    // Nothing is written to the database yet. Guarda_propios passes the path in elegido_ on when
    // the company is saved, so flag and path belong together.
    pendiente_ = true;
}

void selEMPRESA::cmdDEL_IMG_click()
{
    if (Archivo_imagen(LOGO).isEmpty()) {
        Mensaje_error(QStringLiteral("La empresa no posee logotipo a eliminar"));
        return;
    }
    if (Mensaje_confirmacion(QStringLiteral("La eliminación del logotipo de la empresa no tiene reversión. Está seguro "
                                            "de eliminarlo?"))
        != RESPUESTA_SI)
        return;
    // The row goes as soon as the question is answered with yes, whatever happens to the record on
    // the form afterwards. If the statement fails, the picture, the path and the flag stay as they
    // were.
    Sentencia_ligada s;
    s.agrega(QStringLiteral("Delete From GN_EMPRESA_IMAGEN"));
    s.agrega(QStringLiteral(" Where CODIGO_EMPRESA  = ") + Texto_SQL(Codigo()));
    if (!s.ejecuta())
        return;
    // Without lowering the flag, the next accept would store a chosen logo again right after its
    // removal.
    pendiente_ = false;
    elegido_.clear();
    Sin_logo();
}

bool selEMPRESA::Guarda_propios()
{
    // The logo goes with the company: a logo that cannot be stored keeps the company unsaved. In
    // Eliminar the logo goes with the company's row.
    if (modo() == MODO_ELIMINAR || !pendiente_)
        return true;
    QString archivoIlegible;
    if (Guarda_imagen(QStringLiteral("GN_EMPRESA_IMAGEN"), Condicion::igual(QStringLiteral("CODIGO_EMPRESA"), Codigo()), elegido_,
                      QStringLiteral("1,"), {{1, Codigo()}}, &archivoIlegible))
        return true;
    // This message is shown when the call has filled in archivoIlegible. Any other failure returns
    // false with no message from here.
    if (!archivoIlegible.isEmpty())
        Mensaje_error(archivoIlegible + QStringLiteral(", la empresa no fue grabada."));
    return false;
}

bool selEMPRESA::Guarda()
{
    // When the save fails the flag stays up, so the next accept sends the same logo again.
    // Guarda_propios leaves the flag alone for that reason: its own success does not yet mean that
    // the whole save succeeded.
    if (!Forma_catalogo::Guarda())
        return false;
    pendiente_ = false;
    return true;
}
