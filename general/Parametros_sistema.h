#pragma once
// The working periods of the per-company parameters (IN_PARAMETRO, FA_PARAMETRO): their check and
// the copy of one period to both modules. The parameters form declares the tables themselves.
#include <QString>

// What is wrong with a working period, as the user is told; empty when it may be saved. Every
// part may be empty. `campo` says which part failed: 0 month, 1 year, 2 slack days.
QString Revisa_periodo(const QString& mes, const QString& anio, const QString& holgura, int* campo = nullptr);

// The working period copied to the inventory and invoicing rows of the company, in one
// transaction; rows that do not exist are not made.
bool Copia_periodo(const QString& empresa, const QString& mes, const QString& anio, const QString& holgura);
