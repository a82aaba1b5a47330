#pragma once
// The version information as the programs show it: captions, the about box and messages.
#include <QString>

// Major "." minor immediately followed by the revision: 1.7 revision 0 reads "1.70", 1.10
// revision 2 reads "1.102".
QString Texto_version(int mayor, int menor, int revision);
QString Version_programa();
QString Producto_programa();
QString Empresa_programa();
QString Derechos_programa();
// "<product> [<version>] - <comments>", the caption of the main windows.
QString Titulo_principal(const QString& producto, const QString& version, const QString& comentario);
QString Titulo_principal();

// The section of the till's feature flags (HFF, RIF, SNC, ULT) in QEV_PV's settings store:
// "<product> [<version>] - Punto de Venta". The till program and the synchroniser both use it.
QString NSeccion(const QString& producto, const QString& version);
QString NSeccion();
