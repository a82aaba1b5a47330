#pragma once
// The rights of the logged-in user: the flags PERMITE_<kind> of its GN_USUARIO row ("ADM"
// catalogues, "OPE" documents, "AUT" authorisation, "IMP" printing again, "COS" costs).
#include <QString>

class QAction;
class QToolBar;
class Resultado;
struct Sentencia_ligada;

// True when the connection's login holds the right. With a toolbar and the right, enables the
// buttons of the position list ("6," = the sixth button, counted from 1) or, with an empty list,
// the buttons whose key (object name, any case) is one of the kind's (ADM and OPE: AGREGAR,
// ELIMINAR, MODIFICAR; AUT: AUTORIZAR; IMP: LISTADO). It never disables a button. Every button it
// enables remembers the kind, so that its action can ask again (Confirma_permiso).
bool Permiso_usuario(const QString& tipo, QToolBar* barra = nullptr, const QString& posiciones = QString());

// The same read of a right, for a caller that sends it with its other reads in one round trip
// (Consultas_propias), and what its rows say: False when it did not run, for a kind the system
// does not have, or without the user's row.
Sentencia_ligada Lectura_permiso(const QString& tipo, Resultado* rs);
bool Permiso_leido(Resultado& rs);

// Asks the right again when a button's action runs: a right withdrawn since the button was
// enabled stops the action with "Se detectó que usted no posee acceso para efectuar esta
// operación, SOLICITE ACCESO AL ADMINISTRADOR DEL SISTEMA.". A button that no right enabled passes.
bool Confirma_permiso(const QAction* accion);
bool Confirma_permiso(const QString& tipo);

QString Mensaje_sin_permiso();
