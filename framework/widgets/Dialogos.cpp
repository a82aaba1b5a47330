/*
 * Holds the one pointer through which callers reach the modal dialogs, and answers with a
 * do-nothing implementation while it is null.
 */
#include "Dialogos.h"

#include <QDialog>

namespace {

// What a program that installed no implementation gets: no dialog waits for a person.
class SinDialogos : public Dialogos {
public:
    int ejecutaModal(QDialog&) override { return QDialog::Rejected; }
    QString archivoAbrir(QWidget*, const QString&, const QString&, const QString&) override { return QString(); }
    QString archivoGuardar(QWidget*, const QString&, const QString&, const QString&) override { return QString(); }
    QColor color(QWidget*, const QColor&) override { return QColor(); }
    bool fuente(QWidget*, QFont&, QColor&) override { return false; }
};

Dialogos* instalados = nullptr;

} // namespace

Dialogos& dialogos()
{
    static SinDialogos sinDialogos;
    return instalados ? *instalados : sinDialogos;
}

// Nothing here deletes either object. Passing back the returned pointer undoes the swap, and a
// null one restores the declining fallback.
Dialogos* instalaDialogos(Dialogos* nuevos)
{
    Dialogos* anteriores = instalados;
    instalados = nuevos;
    return anteriores;
}
