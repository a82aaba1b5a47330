#pragma once
// The settings of each mode (sections Par1 to Par4 of QEV_SYNC's store, and GEN), their checks, and
// the till's feature flags the window writes into QEV_PV's store. No password is ever stored: the
// database's is typed for one run or taken from ~/.pgpass, the FTP one typed or taken from ~/.netrc.
#include <QString>

struct Par_sync {
    QString dsn;        // a libpq service
    QString usr_name;   // database login; empty: libpq's default (the system user)
    QString path_copy;  // shared folder (tills only), ending in "/"
    QString path_ref;   // processing folder, ending in "/"
    bool dial_up = false;
    bool act_dir = false;
    bool copia_ftp = false;
    QString dominio;    // host[:port]
    QString usr_ftp;
    QString subdir_ftp; // directories, each followed by a comma
    QString ftp_ca;     // certificate authority file for FTPS; empty: the system's
};

// The processing folder by default: $XDG_DATA_HOME/QEV/QEVync/.
QString Carpeta_proceso_omision();
// The SQL= service of QEV.ini in modes 1 and 4, POS= in 2 and 3.
QString Servicio_omision(int modo);

Par_sync Lee_par(int modo);
void Graba_par(int modo, const Par_sync& par);
bool Lee_bitacora();
void Graba_bitacora(bool activa);

// A folder text trimmed and ending in "/" (empty stays empty).
QString Normaliza_carpeta(const QString& carpeta);
// The FTP directories of SUBDIR_FTP, in order; false (with the message) when one is blank, holds a
// "/" or is "..", or the text does not end in a comma.
bool Directorios_FTP(const QString& subdir, QStringList& directorios, QString* mensaje = nullptr);
// The FTP logins of the unattended runs: the file NETRC names, else ~/.netrc.
QString Archivo_netrc();
// True when that file has a "machine" entry for the server.
bool Netrc_nombra(const QString& dominio);

// Which field a refusal concerns, so the window can put the focus there.
enum class Campo_sync { Ninguno, DSN, PATH_COPY, PATH_REF, DOMINIO, USR_FTP, PWD_FTP, SUBDIR_FTP, FTP_CA };
// Empty when the settings of the mode can run, else the message (and the field).
QString Valida_Par(int modo, const Par_sync& par, const QString& pwd_ftp, Campo_sync* campo = nullptr);

// The till's feature flags (HFF, RIF, SNC, ULT), read and written in QEV_PV's store.
bool Lee_bandera_PV(const QString& clave);
void Graba_bandera_PV(const QString& clave, bool valor);
