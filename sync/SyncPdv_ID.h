#pragma once
// The start of day at a till: its set fetched, checked against its manifest and loaded in one
// transaction, keeping the customers still to send and the reservations of pending sales.
struct Contexto_sync;
class Corrida_sync;

void Procesa_Pdv_ID(const Contexto_sync& contexto, Corrida_sync& corrida);
