/*
 * Keeps one list of icons for the whole process, filled from the embedded resources at first need:
 * the look-ups call the loader themselves, so callers have no set-up order to respect. The order
 * of the keys carries the icon numbers, and a hash gives the icon of each key. The toolbar helpers
 * find actions by object name or by position, and a form's own picture wins over the shared one.
 */
#include "Catalogo_iconos.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QToolBar>

namespace {
// The standard buttons come first, at the numbers the forms use; every other icon follows in
// the order of its key.
const char* const PRIMERAS[] = {"AGREGAR", "ELIMINAR", "MODIFICAR", "CONSULTAR", "SALIR", "ACEPTAR", "CANCELAR",
                                "NEW", "PRIMERO", "ANTERIOR", "SIGUIENTE", "ULTIMO", "BUSCAR", "LISTADO"};

// Must keep the order and length of PRIMERAS, since a match at index i takes icon number i + 1:
// "salir" at index 4 gets number 5, SALIR.
const char* const ESTANDAR[] = {"agregar", "eliminar", "modificar", "consultar", "salir", "aceptar", "cancelar",
                                "new", "primero", "anterior", "siguiente", "ultimo", "buscar", "listado"};

// Every key in the list has an entry in the hash, though its icon may be null when no picture was
// found.
struct Catalogo {
    QStringList claves;
    QHash<QString, QIcon> iconos;
};

Catalogo& catalogo()
{
    static Catalogo c;
    return c;
}
} // namespace

// The resources live in the framework's static library, so they are registered by hand (outside
// any namespace, as Qt's macro requires).
static void Inicia_recursos()
{
    Q_INIT_RESOURCE(iconos);
}

void Carga_imagenes()
{
    Catalogo& c = catalogo();
    // The standard keys are added even without picture files, so a filled list is a sure sign that
    // loading was done.
    if (!c.claves.isEmpty())
        return;
    Inicia_recursos();
    QStringList claves;
    for (const char* clave : PRIMERAS)
        claves << QString::fromLatin1(clave);
    const QStringList archivos = QDir(QStringLiteral(":/iconos/32")).entryList({QStringLiteral("*.png")}, QDir::Files,
                                                                               QDir::Name);
    for (const QString& archivo : archivos) {
        // Drops ".png". File names must be in upper case, because the look-ups convert the key
        // they are given and not the stored one.
        const QString clave = archivo.chopped(4);
        // A standard button's file is skipped here, so the button keeps its fixed number and is
        // not listed twice.
        if (!claves.contains(clave))
            claves << clave;
    }
    for (const QString& nombre : std::as_const(claves)) {
        QIcon icono;
        for (const char* tamano : {"22", "32"}) {
            const QString archivo = QStringLiteral(":/iconos/%1/%2.png").arg(QLatin1String(tamano), nombre);
            if (QFile::exists(archivo))
                icono.addFile(archivo);
        }
        c.claves << nombre;
        c.iconos.insert(nombre, icono);
    }
}

QStringList Claves_imagenes()
{
    Carga_imagenes();
    return catalogo().claves;
}

QIcon Icono(const QString& clave)
{
    Carga_imagenes();
    return catalogo().iconos.value(clave.toUpper());
}

QIcon Icono_numero(int numero)
{
    Carga_imagenes();
    const QStringList& claves = catalogo().claves;
    if (numero < 1 || numero > claves.size())
        return QIcon();
    return catalogo().iconos.value(claves.at(numero - 1));
}

void Prepara_botones(QToolBar* barra, int tamano)
{
    Carga_imagenes();
    if (!barra)
        return;
    if (tamano == 24 || tamano == 32)
        barra->setIconSize(QSize(tamano, tamano));
    const QList<QAction*> acciones = barra->actions();
    for (QAction* accion : acciones) {
        const QString clave = accion->objectName().toLower();
        for (int i = 0; i < static_cast<int>(std::size(ESTANDAR)); ++i) {
            if (clave == QLatin1String(ESTANDAR[i])) {
                accion->setIcon(Icono_numero(i + 1));
                break;
            }
        }
    }
}

QIcon Icono_forma(const QObject* dueno, const QString& clave)
{
    Carga_imagenes();
    // The numbered images are each form's own: a form's picture, "<FORM CLASS>.<KEY>", before the
    // program's.
    for (const QObject* o = dueno; o; o = o->parent()) {
        // The class name is that of the most derived class declaring Q_OBJECT; a form without the
        // macro is looked up under its base's name.
        const QString propia = QString::fromLatin1(o->metaObject()->className()).toUpper() + QLatin1Char('.') + clave.toUpper();
        if (const auto i = catalogo().iconos.constFind(propia); i != catalogo().iconos.cend())
            return *i;
    }
    return Icono(clave);
}

void Imagen_boton(QAction* accion, QString& clave)
{
    // Done before the null check, so the caller's text changes even when there is no action.
    clave = clave.toUpper();
    if (!accion)
        return;
    const QIcon icono = Icono_forma(accion, clave);
    if (!icono.isNull())
        accion->setIcon(icono);
}

void Imagen_boton(QToolBar* barra, int boton, QString& clave)
{
    clave = clave.toUpper();
    if (!barra)
        return;
    const QList<QAction*> acciones = barra->actions();
    // Separators are actions of the toolbar too, so they count in the button number.
    if (boton >= 1 && boton <= acciones.size())
        Imagen_boton(acciones.at(boton - 1), clave);
}
