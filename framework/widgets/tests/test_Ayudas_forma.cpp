#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSettings>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>

#include "Ayudas_forma.h"
#include "BaseDatosPrueba.h"
#include "Inicio_sistema.h"
#include "Posicion_ventana.h"
#include "RespuestasGuionadas.h"
#include "Sesion.h"

namespace {
class AyudasForma : public PruebaSesion {
protected:
    void SetUp() override
    {
        PruebaSesion::SetUp();
        QSettings(QStringLiteral("QEV"), Titulo_programa()).clear();
    }
};

// A form with a list and a detail sharing a splitter, as the list windows are built.
struct FormaLista {
    QWidget ventana;
    QSplitter* divisor;
    QWidget* lista;
    QWidget* detalle;

    FormaLista()
    {
        ventana.setWindowTitle(QStringLiteral("Vendedores (selVENDEDOR)"));
        auto* capa = new QVBoxLayout(&ventana);
        divisor = new QSplitter(&ventana);
        lista = new QLabel(QStringLiteral("lista"));
        lista->setObjectName(QStringLiteral("Registros"));
        detalle = new QLabel(QStringLiteral("detalle"));
        detalle->setObjectName(QStringLiteral("Mantenimiento"));
        divisor->addWidget(lista);
        divisor->addWidget(detalle);
        capa->addWidget(divisor);
        ventana.resize(600, 400);
        ventana.show();
    }
};
} // namespace

TEST_F(AyudasForma, TituloForma)
{
    QWidget lista;
    lista.setObjectName(QStringLiteral("lisCLIENTE"));
    lista.setWindowTitle(QStringLiteral("Lista de clientes"));
    Titulo_forma(&lista, QString());
    EXPECT_EQ(lista.windowTitle(), QStringLiteral("Lista de clientes  (lisCLIENTE)"));

    QWidget sinTitulo;
    sinTitulo.setObjectName(QStringLiteral("selSERIE"));
    Titulo_forma(&sinTitulo, QStringLiteral("Series"));
    EXPECT_EQ(sinTitulo.windowTitle(), QStringLiteral(" Series (selSERIE)"));
}

TEST_F(AyudasForma, ModoForma)
{
    const struct { const char* titulo; int modo; } casos[] = {
        {"Agregando", 1}, {"eliminando", 2}, {"Modificando", 3}, {"Consultando", 4}, {"Otro", 4}, {"", 4},
    };
    for (const auto& c : casos) {
        Modo_forma(QString::fromUtf8(c.titulo));
        EXPECT_EQ(sesion().modoActual, c.modo) << c.titulo;
    }
    QGroupBox marco(QStringLiteral("Agregando"));
    Modo_forma(&marco);
    EXPECT_EQ(sesion().modoActual, 1);
}

TEST_F(AyudasForma, NavegaPestanasSaltaLasDeshabilitadas)
{
    QTabWidget pestanas;
    for (int i = 0; i < 3; ++i)
        pestanas.addTab(new QWidget, QString::number(i));
    pestanas.setTabEnabled(0, false);
    pestanas.setCurrentIndex(2);
    EXPECT_TRUE(Navega_pestanas(&pestanas, Qt::Key_Down, Qt::NoModifier));
    EXPECT_EQ(pestanas.currentIndex(), 1);
    EXPECT_TRUE(Navega_pestanas(&pestanas, Qt::Key_Up, Qt::KeypadModifier));
    EXPECT_EQ(pestanas.currentIndex(), 2);   // wraps past the disabled first tab
    EXPECT_FALSE(Navega_pestanas(&pestanas, Qt::Key_Down, Qt::ShiftModifier));
    EXPECT_FALSE(Navega_pestanas(&pestanas, Qt::Key_Right, Qt::NoModifier));
    EXPECT_EQ(pestanas.currentIndex(), 2);
}

TEST_F(AyudasForma, ValidaRequeridoVacio)
{
    QWidget ventana;
    auto* caja = new QLineEdit(&ventana);
    ventana.show();
    QApplication::setActiveWindow(&ventana);

    sesion().modoActual = MODO_ELIMINAR;
    EXPECT_FALSE(Valida_requerido(caja));
    sesion().modoActual = MODO_AGREGAR;
    EXPECT_TRUE(Valida_requerido(caja));
    EXPECT_TRUE(caja->hasFocus());
    caja->setText(QStringLiteral("X"));
    EXPECT_FALSE(Valida_requerido(caja));
    EXPECT_TRUE(guion().mostrados.isEmpty());
}

TEST_F(AyudasForma, ValidaRequeridoFechaVaciaPorLoQueMuestra)
{
    sesion().modoActual = MODO_AGREGAR;
    for (const char* mascara : {"99/99/9999;_", "99/99/9999"}) {
        QLineEdit fecha;
        fecha.setInputMask(QString::fromLatin1(mascara));
        EXPECT_TRUE(Valida_requerido(&fecha)) << mascara;
        fecha.setText(QStringLiteral("01/02/2024"));
        EXPECT_FALSE(Valida_requerido(&fecha)) << mascara;
    }
}

TEST_F(AyudasForma, ValidaRequeridoCeroMuestraElMensajeEnLaPestana)
{
    sesion().modoActual = MODO_MODIFICAR;
    QTabWidget pestanas;
    pestanas.addTab(new QWidget, QStringLiteral("a"));
    auto* pagina = new QWidget;
    auto* caja = new QLineEdit(QStringLiteral("0.00"), pagina);
    pestanas.addTab(pagina, QStringLiteral("b"));
    QString mensaje;
    EXPECT_TRUE(Valida_requerido(caja, &pestanas, 1, true, mensaje));
    EXPECT_EQ(mensaje, QStringLiteral("Ingrese un valor mayor a CERO (0)"));
    EXPECT_EQ(guion().textos(TipoMensaje::Error), QStringList{mensaje});
    EXPECT_EQ(pestanas.currentIndex(), 1);

    caja->setText(QStringLiteral("0.01"));
    EXPECT_FALSE(Valida_requerido(caja, &pestanas, 1, true, mensaje));
}

TEST_F(AyudasForma, ValidaRequeridoConLista)
{
    sesion().modoActual = MODO_AGREGAR;
    QComboBox combo;
    combo.setEditable(true);
    combo.addItems({QStringLiteral("A: Activa"), QStringLiteral("AB")});
    combo.setEditText(QStringLiteral("A"));
    QString mensaje;
    EXPECT_TRUE(Valida_requerido(&combo, nullptr, 0, false, mensaje, true));
    EXPECT_EQ(guion().mostrados.size(), 1);
    combo.setEditText(QStringLiteral("A:"));
    EXPECT_FALSE(Valida_requerido(&combo, nullptr, 0, false, mensaje, true));
}

TEST_F(AyudasForma, DistribuyeSinDatoNoTocaElDiseno)
{
    FormaLista f;
    f.divisor->setSizes({100, 400});
    const QList<int> antes = f.divisor->sizes();
    Distribuye_pantalla(&f.ventana, f.divisor);
    EXPECT_EQ(f.divisor->sizes(), antes);
    EXPECT_TRUE(f.lista->isVisible());
    EXPECT_TRUE(f.detalle->isVisible());
    EXPECT_EQ(f.divisor->orientation(), Qt::Horizontal);
}

TEST_F(AyudasForma, DistribuyeConLaParteGuardada)
{
    FormaLista f;
    Graba_proporcion(&f.ventana, 0);
    Distribuye_pantalla(&f.ventana, f.divisor);
    EXPECT_FALSE(f.lista->isVisible());
    EXPECT_TRUE(f.detalle->isVisible());
    EXPECT_DOUBLE_EQ(Proporcion_lista(f.divisor), 0.0);

    Graba_proporcion(&f.ventana, 100);
    Distribuye_pantalla(&f.ventana, f.divisor);
    EXPECT_TRUE(f.lista->isVisible());
    EXPECT_FALSE(f.detalle->isVisible());
    EXPECT_DOUBLE_EQ(Proporcion_lista(f.divisor), 100.0);

    Graba_proporcion(&f.ventana, 30);
    Distribuye_pantalla(&f.ventana, f.divisor, QStringLiteral("V"));
    EXPECT_EQ(f.divisor->orientation(), Qt::Vertical);
    EXPECT_TRUE(f.lista->isVisible());
    EXPECT_TRUE(f.detalle->isVisible());
    EXPECT_NEAR(Proporcion_lista(f.divisor), 30.0, 1.5);
    // The share survives a resize of the window.
    f.ventana.resize(600, 800);
    QApplication::processEvents();
    EXPECT_NEAR(Proporcion_lista(f.divisor), 30.0, 1.5);
    EXPECT_EQ(Divisor_forma(&f.ventana), f.divisor);
}
