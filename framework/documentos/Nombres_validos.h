#pragma once
// Names of a document's declaration (tables, columns, routines) go into statements as they are:
// plain identifiers only. The template, its kinds and its collaborators check them before building a
// statement.
#include <QStringList>

bool Nombres_validos(const QStringList& nombres);
