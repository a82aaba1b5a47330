#pragma once
// Fixture for the tests of a program's main window: the program named and connected, its saved
// window places and band changes forgotten, and the steps those tests share.
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QMenuBar>
#include <QList>
#include <QSettings>
#include <QSignalBlocker>
#include <QStringList>
#include <QToolButton>

#include <memory>

#include "Archivo_diseno.h"
#include "Barra_opciones.h"
#include "ComboSelector.h"
#include "Configuracion_usuario.h"
#include "Programa.h"
#include "PruebaForma.h"
#include "Sesion.h"
#include "Ventanas_programa.h"
#include "frmMenu.h"

// Makes the window the session's main one, shows it and lets its first activation fill the selectors.
inline void Abre_menu(frmMenu& menu)
{
    formaPrincipal() = &menu;
    menu.show();
    QApplication::setActiveWindow(&menu);
    QApplication::processEvents();
}

class PruebaVentanaPrincipal : public PruebaForma {
protected:
    // Call from SetUp before anything else.
    void Inicia(const QString& programa, const QString& descripcion)
    {
        Define_programa(programa, descripcion);
        PruebaBD::SetUp();
        Almacen_usuario()->clear();
        QFile::remove(Archivo_diseno_usuario());
    }

    // Leaves the selector without a choice, as a user with nothing to choose sees it.
    static void Sin_seleccion(ComboSelector* combo)
    {
        const QSignalBlocker bloqueo(combo);
        combo->setCurrentIndex(-1);
    }

    // The keys of a menu's entries, separators left out.
    static QStringList Claves(const QList<QAction*>& acciones)
    {
        QStringList claves;
        for (QAction* a : acciones)
            if (!a->isSeparator())
                claves << a->objectName();
        return claves;
    }

    // The keys of the buttons of a band of the options bar, in their order.
    static QStringList Botones(Barra_opciones* barra, int banda)
    {
        QStringList claves;
        for (QToolButton* b : barra->widget(banda)->findChildren<QToolButton*>())
            claves << b->defaultAction()->objectName();
        return claves;
    }

    // The captions of the menu bar.
    static QStringList Menus(frmMenu& menu)
    {
        QStringList textos;
        for (QAction* a : menu.menuBar()->actions())
            textos << a->text();
        return textos;
    }

    // What the user finds of every form tool of the program: enabled (but those that wait for the
    // first activation's checks), with a tooltip of its own, and the form it names made by the
    // program's factory.
    static void Herramientas_con_su_forma(frmMenu& menu, const TablaHerramientas& tabla, const QStringList& esperan = {})
    {
        for (const FormaHerramienta& f : tabla.formas) {
            SCOPED_TRACE(f.clave.toStdString());
            QAction* accion = menu.herramienta(f.clave);
            ASSERT_NE(accion, nullptr);
            EXPECT_EQ(accion->isEnabled(), !esperan.contains(f.clave));
            EXPECT_FALSE(accion->toolTip().isEmpty());
            EXPECT_NE(accion->toolTip(), frmMenu::Texto_proximamente());
            const std::unique_ptr<QWidget> forma(menu.Nueva_forma(f.forma));
            ASSERT_NE(forma, nullptr);
            EXPECT_EQ(forma->objectName(), f.forma);
        }
    }
};
