#pragma once
// The start of day on the central side: the 25 files of every active point of sale that invoices,
// extracted once per branch in one snapshot per company, then sent.
struct Contexto_sync;
class Corrida_sync;

void Procesa_Srv_ID(const Contexto_sync& contexto, Corrida_sync& corrida);
