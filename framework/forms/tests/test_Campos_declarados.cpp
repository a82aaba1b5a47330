// What a rich form declares of its fields instead of building it by hand: a combo of the company's
// rows (read again for another company), a description that takes another field, a guard that
// drops a key or a pick the user does not confirm, a box that reads as a link, and grids side by
// side on a tab.
#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <gtest/gtest.h>

#include "BaseDatosPrueba.h"
#include "Campos_forma.h"
#include "Grid.h"
#include "Pila_valores.h"
#include "ServiciosPrueba.h"
#include "Sesion.h"
#include "Ventanas_programa.h"

namespace prueba_Campos_declarados {

namespace {

// Builds a four-field form on one tab over two small tables and drives it with calls and synthetic
// events instead of a user. SetUp links the form to the window that supplies the company, builds
// the controls and attaches a guard and a link; each test then changes a field, the company or the
// answer of the guard and reads the controls back. The guard and the link work through the shared
// members confirma and abiertos, so a test steers or counts them without registering anything
// again.
class CamposDeclarados : public PruebaBD {
protected:
    ServiciosPrueba ventana;
    // Declared before capa and campos because both take its address. Members are destroyed in
    // reverse order, so campos goes while the widget still exists.
    QWidget marco;
    QGridLayout* capa = new QGridLayout(&marco);
    bool confirma = true;
    int abiertos = 0;
    // The query of SUB takes the code as $1, the company as $2 and the value of the field in
    // consultaCon as $3. With FAMILIA at F2, the code S1 is looked up as S1, E1, F2.
    Campos_forma campos{{
                            {.columna = "NIVEL", .etiqueta = "Nivel :", .tipo = Campo_forma::Combo, .pestana = "Uno",
                             .consultaElementos = "SELECT codigo || ': ' || nombre FROM prueba_nivel WHERE codigo_empresa = $1"
                                                  " ORDER BY codigo",
                             .caracteres = 4},
                            {.columna = "FAMILIA", .etiqueta = "Familia :", .tipo = Campo_forma::Codigo, .largo = 5, .pestana = "Uno"},
                            {.columna = "SUB", .etiqueta = "Sub :", .tipo = Campo_forma::Codigo, .largo = 5, .pestana = "Uno",
                             .consulta = "SELECT nombre FROM prueba_sub WHERE codigo = $1 AND codigo_empresa = $2 AND familia = $3",
                             .lista = [] {
                                 // The pick opens no window: it leaves the code S2 and then the
                                 // flag true on the value stack, and the form has to take both.
                                 Apila_valor(QStringLiteral("S2"));
                                 Apila_valor(true);
                                 return 1;
                             },
                             .consultaCon = {"FAMILIA"}},
                            {.columna = "CORREO", .etiqueta = "Correo :", .pestana = "Uno"},
                        },
                        &marco};

    static void SetUpTestSuite()
    {
        // Runs once for the suite, so the tests share these rows and must not change them. B goes
        // in before A to make the ORDER BY visible, and S1 exists in two families so that the code
        // alone cannot decide the description.
        BaseDatosPrueba::instancia().superusuario(QStringLiteral(R"SQL(
SET ROLE qev_owner;
CREATE TABLE prueba_nivel (codigo_empresa char(5), codigo varchar(5), nombre varchar(20));
CREATE TABLE prueba_sub (codigo_empresa char(5), familia varchar(5), codigo varchar(5), nombre varchar(20));
INSERT INTO prueba_nivel VALUES ('E1', 'B', 'Bajo'), ('E1', 'A', 'Alto'), ('E2', 'X', 'Otra');
INSERT INTO prueba_sub VALUES ('E1', 'F1', 'S1', 'Sub uno'), ('E1', 'F2', 'S1', 'Sub de otra familia'), ('E1', 'F1', 'S2', 'Sub dos');
)SQL"));
    }

    void SetUp() override
    {
        PruebaBD::SetUp();
        // Must come before the fields are built: the first test finds the levels of E1 in the
        // combo without asking for a fill, so the company has to be known by then.
        formaPrincipal() = &ventana;
        campos.construye(capa);
        campos.habilita(MODO_MODIFICAR);
        // The lambda reads confirma at each question, not at registration, so a test can switch
        // the answer halfway.
        campos.ponGuardia(QStringLiteral("SUB"), [this] { return confirma; });
        campos.ponEnlace(QStringLiteral("CORREO"), QStringLiteral("Abre el correo"), [this] { ++abiertos; });
    }

    QStringList Niveles()
    {
        auto* combo = qobject_cast<QComboBox*>(campos.control(QStringLiteral("NIVEL")));
        QStringList items;
        for (int i = 0; i < combo->count(); ++i)
            items << combo->itemText(i);
        return items;
    }
    QString Sub() { return campos.descripcion(QStringLiteral("SUB"))->text(); }
};

} // namespace

TEST_F(CamposDeclarados, ComboDeLaEmpresaLeidoOtraVezAlCambiarla)
{
    EXPECT_EQ(Niveles(), (QStringList{QStringLiteral("A: Alto"), QStringLiteral("B: Bajo")}));
    // Filling leaves nothing picked, so the first level is not taken for a choice of the user.
    EXPECT_EQ(qobject_cast<QComboBox*>(campos.control(QStringLiteral("NIVEL")))->currentIndex(), -1);
    ventana.empresa = QStringLiteral("E2");
    // The second fill has to replace the items: had it added to them, A and B of E1 would still
    // stand before X.
    campos.llenaElementos();
    EXPECT_EQ(Niveles(), QStringList{QStringLiteral("X: Otra")});
}

TEST_F(CamposDeclarados, LaDescripcionSigueAlOtroCampo)
{
    struct Caso {
        const char* familia;
        const char* sub;
        const char* descripcion;
    };
    // The same code S1 gives a different text for F1 and F2, and none when the family is empty or
    // has no such row.
    const Caso casos[] = {{"F1", "S1", "Sub uno"}, {"F2", "S1", "Sub de otra familia"}, {"", "S1", ""}, {"F3", "S1", ""}};
    for (const Caso& c : casos) {
        campos.ponTexto(QStringLiteral("FAMILIA"), QLatin1String(c.familia));
        campos.ponTexto(QStringLiteral("SUB"), QLatin1String(c.sub));
        EXPECT_EQ(Sub(), QString::fromUtf8(c.descripcion)) << c.familia;
    }
    // Changing only the other field describes the box again.
    campos.ponTexto(QStringLiteral("FAMILIA"), QStringLiteral("F1"));
    // SUB still holds S1 from the last case and its description was empty under F3, so the text
    // can only come from the new family.
    EXPECT_EQ(Sub(), QStringLiteral("Sub uno"));
}

TEST_F(CamposDeclarados, LaGuardiaDejaFueraLoQueNoSeConfirma)
{
    auto* caja = qobject_cast<QLineEdit*>(campos.control(QStringLiteral("SUB")));
    const auto tecla = [caja] {
        // Sent straight to the box, the key needs neither focus nor a visible window, and it has
        // been handled by the time sendEvent returns.
        QKeyEvent evento(QEvent::KeyPress, Qt::Key_Z, Qt::NoModifier, QStringLiteral("Z"));
        QApplication::sendEvent(caja, &evento);
    };
    confirma = false;
    tecla();
    campos.abreLista(QStringLiteral("SUB"));
    EXPECT_EQ(caja->text(), QString());
    // A refused pick must leave the stack empty, or the next reader of the stack would take S2 and
    // true as its own values.
    EXPECT_EQ(Valores_en_pila(), 0);
    confirma = true;
    tecla();
    EXPECT_EQ(caja->text(), QStringLiteral("Z"));
    campos.abreLista(QStringLiteral("SUB"));
    // The picked code replaces the typed Z; it is not added to it.
    EXPECT_EQ(caja->text(), QStringLiteral("S2"));
}

TEST_F(CamposDeclarados, EnlaceYGridsLadoALado)
{
    QWidget* caja = campos.control(QStringLiteral("CORREO"));
    QMouseEvent doble(QEvent::MouseButtonDblClick, QPointF(2, 2), caja->mapToGlobal(QPointF(2, 2)), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(caja, &doble);
    QMouseEvent suelta(QEvent::MouseButtonRelease, QPointF(2, 2), caja->mapToGlobal(QPointF(2, 2)), Qt::LeftButton, Qt::NoButton,
                       Qt::NoModifier);
    QApplication::sendEvent(campos.etiqueta(QStringLiteral("CORREO")), &suelta);
    // One opening comes from the double click on the box and one from the button release on its
    // label.
    EXPECT_EQ(abiertos, 2);
    EXPECT_EQ(caja->toolTip(), QStringLiteral("Abre el correo"));

    const QList<Grid*> grids = campos.agregaGrids(QStringLiteral("Uno"), {{QStringLiteral("IZQ"), QStringLiteral("Izquierda :")},
                                                                          {QStringLiteral("DER"), QStringLiteral("Derecha :")}});
    ASSERT_EQ(grids.size(), 2);
    marco.resize(600, 400);
    marco.show();
    // The positions compared below exist only once the window is shown and its layout has run.
    QApplication::processEvents();
    EXPECT_EQ(grids.at(0)->objectName(), QStringLiteral("IZQ"));
    // Both corners are mapped to marco, since positions relative to different parents could not be
    // compared: a smaller x and an equal y mean side by side in the declared order.
    EXPECT_LT(grids.at(0)->mapTo(&marco, QPoint(0, 0)).x(), grids.at(1)->mapTo(&marco, QPoint(0, 0)).x());
    EXPECT_EQ(grids.at(0)->mapTo(&marco, QPoint(0, 0)).y(), grids.at(1)->mapTo(&marco, QPoint(0, 0)).y());
    EXPECT_NE(marco.findChild<QLabel*>(QStringLiteral("lblDER")), nullptr);
}

} // namespace prueba_Campos_declarados
