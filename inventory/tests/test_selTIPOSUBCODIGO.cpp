// The sub-code type form: the type and level rules whenever a combo is set, the component pick
// list only on an enabled box, a compound type stored as entered, a blank gender.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <gtest/gtest.h>

#include "Prueba_IN.h"
#include "ListaRegistros.h"
#include "Lista_seleccion.h"
#include "Mensajes.h"
#include "RespuestasGuionadas.h"
#include "ServiciosPrueba.h"
#include "Sesion.h"
#include "selTIPOSUBCODIGO.h"

namespace prueba_selTIPOSUBCODIGO {

namespace {

// Both tests drive a real form through these helpers and read the outcome from its controls or
// from the database. The shared rows come from SetUp, so a test that adds or renames a component
// must also check the row it picks in the list.
class TipoSubcodigo : public PruebaFormaIN {
protected:
    void SetUp() override
    {
        PruebaFormaIN::SetUp();
        Datos(QStringLiteral("INSERT INTO IN_TIPO_VALOR VALUES ('E1', 'TAL', 'Tallas de ropa', 'Talla'),"
                             " ('E1', 'COP', 'Copas', 'Copa');"));
    }

    // Level n runs from 1 to 5. The cast yields null when the named control is not a combo, and
    // callers use the result unchecked, so a renamed control crashes the test instead of failing
    // an expectation.
    static QComboBox* Clase(selTIPOSUBCODIGO& f, int n)
    {
        return qobject_cast<QComboBox*>(f.control(selTIPOSUBCODIGO::Clase(n)));
    }
    static QLineEdit* Nivel(selTIPOSUBCODIGO& f, int n)
    {
        return qobject_cast<QLineEdit*>(f.control(selTIPOSUBCODIGO::Nivel(n)));
    }
    // Which kinds and component boxes are enabled, as "1" and "0" for levels 1 to 5.
    static QString Habilitados(selTIPOSUBCODIGO& f)
    {
        // Kinds come before the slash and boxes after it: "11111/00100" means every kind is open
        // and only the level 3 component box is.
        QString s;
        for (int n = 1; n <= 5; ++n)
            s += QLatin1String(Clase(f, n)->isEnabled() ? "1" : "0");
        s += QLatin1Char('/');
        for (int n = 1; n <= 5; ++n)
            s += QLatin1String(Nivel(f, n)->isEnabled() ? "1" : "0");
        return s;
    }
    static void F4(QWidget* w)
    {
        QKeyEvent evento(QEvent::KeyPress, Qt::Key_F4, Qt::NoModifier);
        // sendEvent delivers the key before returning, so a dialog it opens has already been
        // answered and closed by the next line. Its scripted answer must therefore be queued
        // before F4 is called.
        QApplication::sendEvent(w, &evento);
    }
};

} // namespace

TEST_F(TipoSubcodigo, ReglasDeTipoYNivel)
{
    selTIPOSUBCODIGO forma;
    forma.show();
    QApplication::processEvents();
    forma.Opciones_click(QStringLiteral("Agregar"));
    auto* tipo = qobject_cast<QComboBox*>(forma.control(QStringLiteral("TIPO_SUBCODIGO")));
    auto* genero = qobject_cast<QComboBox*>(forma.control(QStringLiteral("GENERO")));
    EXPECT_EQ(tipo->currentText(), QStringLiteral("NO: No utiliza"));
    EXPECT_EQ(genero->currentText(), QStringLiteral(" "));
    EXPECT_EQ(forma.estado()->currentText(), QStringLiteral("A: Activo"));
    EXPECT_FALSE(forma.estado()->isEnabled());
    EXPECT_EQ(Habilitados(forma), QStringLiteral("00000/00000"));

    // Steps run in order on one form, each starting from the state the previous one left, so they
    // can't be reordered or run alone.
    struct Paso {
        const char* nombre;
        std::function<void()> accion;
        QString habilitados;
    };
    const QList<Paso> pasos = {
        {"compuesto", [&] { forma.ponTexto(QStringLiteral("TIPO_SUBCODIGO"), QStringLiteral("CO")); }, "11111/00000"},
        {"nivel 3 de valores", [&] { Clase(forma, 3)->setCurrentIndex(3); }, "11111/00100"},
        {"nivel 3 de color", [&] {
             // The text goes in while the kind is still V and the box is open; choosing kind 1
             // must then close that box again.
             Nivel(forma, 3)->setText(QStringLiteral("TAL"));
             Clase(forma, 3)->setCurrentIndex(1);
         }, "11111/00000"},
        {"numero de serie", [&] {
             // Fills a kind, a component and another level's kind again, so that the change to NS
             // has something to clear and the loop at the end does not pass on values that were
             // already blank.
             Clase(forma, 3)->setCurrentIndex(3);
             Nivel(forma, 3)->setText(QStringLiteral("TAL"));
             Clase(forma, 1)->setCurrentIndex(2);
             forma.ponTexto(QStringLiteral("TIPO_SUBCODIGO"), QStringLiteral("NS"));
         }, "00000/00000"},
    };
    for (const Paso& p : pasos) {
        p.accion();
        EXPECT_EQ(Habilitados(forma), p.habilitados) << p.nombre;
    }
    // Leaving CO blanked every kind and emptied every component box.
    for (int n = 1; n <= 5; ++n) {
        EXPECT_EQ(Clase(forma, n)->currentIndex(), 0) << n;
        EXPECT_TRUE(Nivel(forma, n)->text().isEmpty()) << n;
    }
}

TEST_F(TipoSubcodigo, CompuestoConComponenteYGeneroEnBlanco)
{
    selTIPOSUBCODIGO forma;
    forma.show();
    QApplication::processEvents();
    forma.Opciones_click(QStringLiteral("Agregar"));
    forma.ponTexto(QStringLiteral("CODIGO_TIPO_SUBCODIGO"), QStringLiteral("TYC"));
    forma.ponTexto(QStringLiteral("DESCRIPCION_TIPO_SUBCODIGO"), QStringLiteral("Talla y color"));
    forma.ponTexto(QStringLiteral("TIPO_SUBCODIGO"), QStringLiteral("CO"));
    Clase(forma, 2)->setCurrentIndex(1);   // level 1 left blank

    // F4 on a disabled box opens nothing; on an enabled one the list of components.
    F4(Nivel(forma, 3));
    EXPECT_EQ(guion().dialogosModales, 0);
    Clase(forma, 3)->setCurrentIndex(3);
    // Queued before the key is sent, because the dialog runs inside F4. The cast is unchecked: the
    // next dialog to open has to be the component list.
    guion().modales << [](QDialog& d) {
        auto& l = static_cast<Lista_seleccion&>(d);
        l.lista()->selecciona(2);   // TAL, after COP
        l.botonAceptar()->trigger();
    };
    F4(Nivel(forma, 3));
    EXPECT_EQ(guion().dialogosModales, 1);
    EXPECT_EQ(Nivel(forma, 3)->text(), QStringLiteral("TAL"));
    // The label is found by object name and dereferenced below, hence the ASSERT, which stops the
    // test on null.
    auto* descripcion = forma.findChild<QLabel*>(QStringLiteral("desNIVEL3"));
    ASSERT_NE(descripcion, nullptr);
    EXPECT_EQ(descripcion->text(), QStringLiteral("Tallas de ropa"));

    forma.Aceptar();
    EXPECT_TRUE(guion().mostrados.isEmpty()) << guion().textos().join(QLatin1Char('\n')).toStdString();
    // concat_ws skips nulls, so coalesce keeps level 1 visible as "Null". The brackets tell a
    // stored blank, "[ ]", from a null or empty gender, "[]"; concat keeps the blank that || would
    // strip from a char column.
    EXPECT_EQ(Valor(QStringLiteral("SELECT concat_ws('|', TIPO_SUBCODIGO, '[' || concat(GENERO) || ']', coalesce(TPO_NIVEL1, 'Null'),"
                                   " TPO_NIVEL2, TPO_NIVEL3, rtrim(NIVEL3), ESTADO_TIPO_SUBCODIGO) FROM IN_TIPO_SUBCODIGO")),
              QStringLiteral("CO|[ ]|Null|C|V|TAL|A"));

    // Listed as N/D, shown again as the blank item.
    forma.Opciones_click(QStringLiteral("Consultar"));
    forma.lista()->selecciona(1);
    // Called directly after the selection so that the form loads the chosen record before its
    // controls are read.
    forma.Registros_ItemClick();
    EXPECT_EQ(forma.lista()->texto(1, 4), QStringLiteral("N/D"));
    EXPECT_EQ(qobject_cast<QComboBox*>(forma.control(QStringLiteral("GENERO")))->currentText(), QStringLiteral(" "));
    EXPECT_EQ(Clase(forma, 3)->currentText(), QStringLiteral("V: Valor"));
    EXPECT_EQ(Nivel(forma, 3)->text(), QStringLiteral("TAL"));

    // A component that does not exist is refused by the database.
    forma.Opciones_click(QStringLiteral("Modificar"));
    Clase(forma, 4)->setCurrentIndex(3);
    // Typing the code skips the pick list, which could only offer existing components, so the
    // value reaches the database check on saving.
    Nivel(forma, 4)->setText(QStringLiteral("NOP"));
    forma.Aceptar();
    EXPECT_EQ(guion().textos(TipoMensaje::Error), QStringList{QStringLiteral("No existe NIVEL4: NOP")});

    // The refused edit is abandoned first, so the deletion starts from the stored record and not
    // from a form still holding NOP.
    forma.Cancelar();
    forma.Opciones_click(QStringLiteral("Eliminar"));
    forma.Aceptar();
    EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FROM IN_TIPO_SUBCODIGO")), QStringLiteral("0"));
}

} // namespace prueba_selTIPOSUBCODIGO
