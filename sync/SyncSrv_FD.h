#pragma once
// The end of day at the centre: every complete set of the tills fetched, checked and posted, each
// in its own transaction under one lock, recorded once; its files kept until the commit, then
// archived and only then taken off the server. A damaged set, or one with rows of another till,
// is set aside; the next set goes on.
struct Contexto_sync;
class Corrida_sync;

void Procesa_Srv_FD(const Contexto_sync& contexto, Corrida_sync& corrida);
