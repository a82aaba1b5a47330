// The main of logica_tests: the tests of pure logic (no window, no server) in a program that links
// only the bottom layers, which ./qev test builds and runs once more under the sanitizers.
#include <QCoreApplication>
#include <QLocale>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    QCoreApplication aplicacion(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Guatemala));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
