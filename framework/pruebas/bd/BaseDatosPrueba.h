#pragma once
// A fresh database per test program (per source file of tests), made from the template that `./qev test` prepared on its
// throwaway server, with its own logins (names unique to this program, dropped at the end).
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>
#include <memory>

class BaseDatosPrueba {
public:
    static BaseDatosPrueba& instancia();   // creates the databases on first use
    ~BaseDatosPrueba();

    QString host() const { return host_; }
    QString central() const { return central_; }
    QString punto_venta() const { return puntoVenta_; }
    // The program's administrator login (member of the administrators' and users' groups).
    QString administrador() const { return admin_; }
    QString contrasenaAdministrador() const { return adminClave_; }
    // The start of every login name this program makes ("t<pid>_"); logins named so are dropped
    // at the end, also those the tested code makes.
    QString prefijo() const { return prefijo_; }

    // A new login with a unique name (prefix + base), members of the given groups.
    QString creaLogin(const QString& base, const QStringList& grupos, const QString& contrasena);
    // Runs SQL as the server's superuser on a database of this program ("" = central); fails the test on error.
    bool superusuario(const QString& sql, const QString& baseDatos = QString());
    // The first value of a query run as superuser.
    QString valorSuperusuario(const QString& sql, const QString& baseDatos = QString());
    // The central database made anew as a copy of the demo's template (the schema template with the
    // rows of db/demo/central), which the first program that asks for it makes on the server.
    bool rehaceCentralDemo();
    void limpia();
    // Drops what a test program made, when it made anything.
    static void limpiaSiExiste();
    // Drops it and forgets it: the next instancia() makes fresh databases (the next file's tests).
    static void descarta();

private:
    BaseDatosPrueba();
    bool creaBase(const QString& nombre, const QString& plantilla, const QString& grupo);
    QString plantillaDemo();
    QString host_, central_, puntoVenta_, admin_, adminClave_, prefijo_, plantillaDemo_;
    QStringList logins_;
    bool listo_ = false;
};

// Test fixture: session reset, scripted responder emptied, connected as the program's administrator.
class PruebaBD : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Logs in through the framework's own connection path.
    bool conecta(const QString& usuario, const QString& contrasena, const QString& dsn = QStringLiteral("QEV"));
};

// Test fixture without a database: session reset and responder emptied.
class PruebaSesion : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
};
