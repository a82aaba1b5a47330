#pragma once
// One run of the synchroniser, by hand or unattended: the settings checked and saved, the run log
// opened, the mode's step and its transport in their order (the step first when the mode sends,
// the transport first when it fetches), the log closed; the outcome is the run's exit status.
#include <QString>
#include <memory>

#include "Ajustes_sync.h"
#include "Util_Sync.h"

class Destino_sync;

// What a run is given; the passwords live only here, for this run.
struct Contexto_sync {
    int modo = 1;
    Par_sync par;
    QString contrasena;     // database; empty: ~/.pgpass
    QString pwd_ftp;        // FTP; empty: ~/.netrc
    bool bitacora = true;
    QString maquina;        // this computer (Nombre_PC)
    bool porMano = false;   // started by hand from the window (ACT_DIR may open a folder)
};

// The caption of a mode's option: "Generación de inicio de día", ...
QString Titulo_modo(int modo);
// The log file: QEV_SYNC.Bit in the user's state folder, qev/ under $XDG_STATE_HOME (~/.local/state).
QString Archivo_bitacora();

// The transport's opening and closing lines: the dial-up (taken as up on this system: there is no
// dial-up to make), the folder opened by hand when asked, then whether a copy folder and FTP are set.
void DIAL_UP_Conceta(const Contexto_sync& contexto, Corrida_sync& corrida);
void DIAL_UP_Desconecta(const Contexto_sync& contexto, Corrida_sync& corrida);

Estado_sync Ejecuta_sync(const Contexto_sync& contexto, Corrida_sync& corrida);

// The other side of the mode's transport: the FTP directory when FTP is ticked (mode 1 makes its
// missing directories), else the shared folder (modes 2 and 3) when one is set; none when the
// files stay in the processing folder.
std::unique_ptr<Destino_sync> Destino_del_modo(const Contexto_sync& contexto);
