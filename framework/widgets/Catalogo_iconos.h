#pragma once
// The icon catalogue of the program: one icon per key (tool keys such as "B_FACTURA", and the
// standard buttons), loaded once from the framework's resources and kept for the run. Keys are
// upper case; the standard buttons are numbered 1 to 14 in this order: AGREGAR, ELIMINAR,
// MODIFICAR, CONSULTAR, SALIR, ACEPTAR, CANCELAR, NEW, PRIMERO, ANTERIOR, SIGUIENTE, ULTIMO,
// BUSCAR, LISTADO; the others follow in the order of their keys. A later module adds its tools'
// icons by putting "<KEY>.png" files in framework/widgets/recursos/iconos/32 (and 22) and listing
// them in iconos.qrc.
#include <QIcon>
#include <QString>
#include <QStringList>

class QAction;
class QToolBar;

// Fills the catalogue once; later calls do nothing.
void Carga_imagenes();
// Every key of the catalogue, in catalogue order.
QStringList Claves_imagenes();
// The icon of a key (any case); a null icon when the catalogue has none.
QIcon Icono(const QString& clave);
// The icon of catalogue number n, counted from 1.
QIcon Icono_numero(int numero);

// The icon of a key for a form's tool: the picture of the first class among `dueno` and its
// parents that has one of its own ("SELFAC_DEVOLUCION.CUSTOM10": the numbered images are each
// form's), else the program's.
QIcon Icono_forma(const QObject* dueno, const QString& clave);

// Gives a toolbar 24- or 32-pixel icons (other sizes keep the toolbar's own) and to each action
// whose object name, in lower case, is a standard button its icon; other actions keep theirs.
void Prepara_botones(QToolBar* barra, int tamano);
// The key is upper-cased (in the caller's text too) and the catalogue's icon of that key for the
// action's form (Icono_forma), when there is one, becomes the action's icon. The toolbar form counts buttons from 1.
void Imagen_boton(QAction* accion, QString& clave);
void Imagen_boton(QToolBar* barra, int boton, QString& clave);
