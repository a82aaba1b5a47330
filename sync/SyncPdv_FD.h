#pragma once
// The end of day at a till: its unsent rows written as one set in one snapshot and sent; the set is
// kept until the centre answers that it posted it, when its rows are marked sent. While a set waits
// nothing new is extracted: it is sent again until the centre posts it, and the run ends with the
// status that says it waits.
struct Contexto_sync;
class Corrida_sync;

void Procesa_Pdv_FD(const Contexto_sync& contexto, Corrida_sync& corrida);
