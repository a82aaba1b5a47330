#pragma once
// The start of day at a till: its set fetched, checked against its manifest and loaded in one
// transaction, keeping the customers still to send and the reservations of pending sales.
#include <QList>
#include <QString>
#include <functional>

struct Contexto_sync;
struct Error_sync;
struct Manifiesto;
class Conexion_sync;
class Corrida_sync;

// The load of a checked set in one transaction; false (nothing changed) with the message.
// `avance` is called after each table; `errores`, when given, gets the database's messages of the
// failure (the run log's error lines).
bool Carga_inicio_dia(Conexion_sync& conexion, const QString& carpeta, const QString& maquina, const Manifiesto& m,
                      QString* mensaje, const std::function<void()>& avance = {}, QList<Error_sync>* errores = nullptr);

void Procesa_Pdv_ID(const Contexto_sync& contexto, Corrida_sync& corrida);
