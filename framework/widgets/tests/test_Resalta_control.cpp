// The focus frame around a control.
#include <QCheckBox>
#include <QFrame>
#include <gtest/gtest.h>

#include "Resalta_control.h"

namespace prueba_Resalta_control {

TEST(ResaltaControl, MarcoAlrededorDelControl)
{
    QWidget contenedor;
    auto* filtro = new QCheckBox(&contenedor);
    auto* marco = new QFrame(&contenedor);
    marco->hide();
    // 1830, 2010, 210 x 240 twips: 122, 134, 14 x 16 pixels.
    filtro->setGeometry(122, 134, 14, 16);
    for (int vez = 0; vez < 2; ++vez) {
        Resalta_control(filtro, marco);
        // 1800, 1980, 270 x 300 twips.
        EXPECT_EQ(marco->geometry(), QRect(120, 132, 18, 20));
        EXPECT_FALSE(marco->isHidden());
        EXPECT_TRUE(marco->testAttribute(Qt::WA_TransparentForMouseEvents));
    }
    // The control stays above its frame.
    const QObjectList hijos = contenedor.children();
    EXPECT_LT(hijos.indexOf(marco), hijos.indexOf(filtro));
    Resalta_control(nullptr, marco);   // nothing to place: the frame is only shown
    EXPECT_EQ(marco->geometry(), QRect(120, 132, 18, 20));
    Resalta_control(filtro, nullptr);
}

} // namespace prueba_Resalta_control
