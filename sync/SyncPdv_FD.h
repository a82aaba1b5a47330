#pragma once
// The end of day at a till: its unsent rows written as one set in one snapshot, marked as sent by
// exactly the keys written in the same transaction, then sent. One undelivered set at a time.
struct Contexto_sync;
class Corrida_sync;

void Procesa_Pdv_FD(const Contexto_sync& contexto, Corrida_sync& corrida);
