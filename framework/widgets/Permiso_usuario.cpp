/*
 * Answers whether the connected login holds a right, by reading one PERMITE_ column of its user
 * row. Lectura_permiso builds the statement and Permiso_leido judges the row, so the pair also
 * serves a caller that runs the statement itself. Permiso_usuario uses the answer to enable
 * toolbar buttons and stores the kind on each one; Confirma_permiso reads that kind back and
 * queries again when the action runs. A read that fails counts as no right.
 */
#include "Permiso_usuario.h"

#include <QAction>
#include <QStringList>
#include <QToolBar>
#include <QVariant>

#include "Manejo_SQL.h"
#include "Mensajes.h"
#include "Resultado.h"
#include "Sesion.h"
#include "Valor_texto.h"

namespace {
const char* const PERMISO = "qev_permiso";

QStringList Claves(const QString& tipo)
{
    if (tipo == QLatin1String("ADM") || tipo == QLatin1String("OPE"))
        return {QStringLiteral("AGREGAR"), QStringLiteral("ELIMINAR"), QStringLiteral("MODIFICAR")};
    if (tipo == QLatin1String("AUT"))
        return {QStringLiteral("AUTORIZAR")};
    if (tipo == QLatin1String("IMP"))
        return {QStringLiteral("LISTADO")};
    // COS and unknown kinds have no keys, so without a position list they enable no button.
    return {};
}

// The kind names a column: only the five the system has ever reach the SQL text.
bool Tipo_conocido(const QString& tipo)
{
    static const QStringList tipos{QStringLiteral("ADM"), QStringLiteral("OPE"), QStringLiteral("AUT"),
                                   QStringLiteral("IMP"), QStringLiteral("COS")};
    return tipos.contains(tipo);
}

bool Consulta_permiso(const QString& tipo)
{
    if (!Tipo_conocido(tipo))
        return false;
    Resultado rs;
    return Lectura_permiso(tipo, &rs).ejecuta() && Permiso_leido(rs);
}
} // namespace

Sentencia_ligada Lectura_permiso(const QString& tipo, Resultado* rs)
{
    // An unknown kind reads no column: a statement without rows.
    Sentencia_ligada s;
    // The rows arrive in rs when the statement runs, so rs must live until then.
    s.destino = rs;
    // COS only keeps the statement valid for an unknown kind; the "Where False" below makes it
    // return no row, which reads as no right.
    s.agrega(QStringLiteral("Select PERMITE_") + (Tipo_conocido(tipo) ? tipo : QStringLiteral("COS")));
    s.agrega(QStringLiteral("  From GN_USUARIO"));
    s.agrega(Tipo_conocido(tipo) ? QStringLiteral(" Where USUARIO = suser_sname()") : QStringLiteral(" Where False"));
    return s;
}

bool Permiso_leido(Resultado& rs)
{
    if (!rs.abierto() || rs.eof())
        return false;
    // Any number other than zero grants the right.
    return Numero_inicial(Formatea_campo(rs, 1, false, sesion().patronFecha)) != 0.0;
}

QString Mensaje_sin_permiso()
{
    return QStringLiteral("Se detectó que usted no posee acceso para efectuar esta operación, SOLICITE ACCESO AL "
                          "ADMINISTRADOR DEL SISTEMA.");
}

bool Permiso_usuario(const QString& tipo, QToolBar* barra, const QString& posiciones)
{
    const bool permitido = Consulta_permiso(tipo);
    if (!permitido || !barra)
        return permitido;
    // Separators are actions too, so they count in the positions.
    const QList<QAction*> botones = barra->actions();
    QList<QAction*> elegidos;
    if (!posiciones.isEmpty()) {
        // "6," gives just the sixth action. Parts that are not numbers or fall outside the bar are
        // skipped.
        for (const QString& parte : posiciones.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            bool ok = false;
            const int posicion = parte.trimmed().toInt(&ok);
            if (ok && posicion >= 1 && posicion <= botones.size())
                elegidos << botones.at(posicion - 1);
        }
    } else {
        const QStringList claves = Claves(tipo);
        for (QAction* boton : botones)
            if (claves.contains(boton->objectName().toUpper()))
                elegidos << boton;
    }
    for (QAction* boton : std::as_const(elegidos)) {
        boton->setEnabled(true);
        boton->setProperty(PERMISO, tipo);
    }
    return permitido;
}

bool Confirma_permiso(const QString& tipo)
{
    if (Consulta_permiso(tipo))
        return true;
    Mensaje_error(Mensaje_sin_permiso());
    return false;
}

bool Confirma_permiso(const QAction* accion)
{
    const QString tipo = accion ? accion->property(PERMISO).toString() : QString();
    // A null action, like one with no stored kind, passes without a query.
    return tipo.isEmpty() || Confirma_permiso(tipo);
}
