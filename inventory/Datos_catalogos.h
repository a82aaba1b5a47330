#pragma once
// What the brand, family and component forms read and write besides their lists: the detail lines
// (brand colours, sub-families, component values), their saves with the header in one transaction,
// the deletes of one stored line at once, and the checks made before anything is written. Plain
// data in and out, so that the rules are tested without a window.
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include "Manejo_SQL.h"

struct ColorMarca {
    QString codigo;
    QString descripcion;
    QString descripcionCorta;   // empty is Null
    QString colorEstandar;      // GN_COLOR.CODIGO_COLOR_STD
    QString estado;             // A or I
};

struct Subfamilia {
    QString codigo;
    QString descripcion;
    QString descripcionCorta;   // empty is Null
    QString estado;
};

struct ValorComponente {
    QString codigo;
    QString descripcion;
    QString estado;
    int linea = 0;              // the grid line, from 1, blank lines counted: its SECUENCIA_VALOR
};

// The kinds of detail lines, for the repeated-code message.
enum class TipoLinea { Ubicacion, Color, Subfamilia, Valor };

// The index of the second of two codes that are equal, or -1. Codes match exactly.
int Codigo_repetido(const QStringList& codigos);
// "La ubicación <código> está repetida.", "El color …", "La subfamilia …", "El valor …".
QString Mensaje_repetido(TipoLinea detalle, const QString& codigo);

// Where a master-detail save stopped.
struct FalloDetalle {
    enum Paso { Ninguno, Transaccion, Detalle, Cabecera, Linea };
    Paso paso = Ninguno;
    int indice = -1;            // Linea: index into the lines given
    bool ok() const { return paso == Ninguno; }
};

// Reading.
// The active standard colours of the company, as (code, description), in code order.
QList<QPair<QString, QString>> Colores_estandar(const QString& empresa);
// The brand's colours whose standard colour is active, in code order.
QList<ColorMarca> Lee_colores(const QString& empresa, const QString& marca);
QList<Subfamilia> Lee_subfamilias(const QString& empresa, const QString& familia);
// The component's values by their sequence; each line number is the value's place in that order.
QList<ValorComponente> Lee_valores(const QString& empresa, const QString& componente);
// The description of a component, empty when the company has none with that code (or the code is
// empty, without asking the database).
QString Dvalor(const QString& empresa, const QString& componente);

// The saves in the current maintenance mode, in one transaction: in Eliminar every detail row of
// the header goes first, then the header through its abc_<table>; otherwise the header, then each
// line inserted or updated by its code (a value also takes its line number as its sequence). Lines
// not given are left alone. Any failure rolls everything back; its error has been shown.
FalloDetalle Graba_marca(const ParametrosABC& marca, const QString& empresa, const QString& codigo,
                         const QList<ColorMarca>& colores);
FalloDetalle Graba_familia(const ParametrosABC& familia, const QString& empresa, const QString& codigo,
                           const QList<Subfamilia>& subfamilias);
FalloDetalle Graba_componente(const ParametrosABC& componente, const QString& empresa, const QString& codigo,
                              const QList<ValorComponente>& valores);

// One line inserted, or updated by its code, inside the caller's transaction: the columns after
// the code, with their literals.
bool Graba_linea(TipoLinea detalle, const QString& empresa, const QString& cabecera, const QString& codigo,
                 const ParametrosABC& columnas);

// One stored line, and its delete at once, outside any save. error (when given) tells a failed
// query from a line that is not stored.
bool Existe_linea(TipoLinea detalle, const QString& empresa, const QString& cabecera, const QString& codigo,
                  bool* error = nullptr);
bool Elimina_linea(TipoLinea detalle, const QString& empresa, const QString& cabecera, const QString& codigo);
