#pragma once
// Transport of the exchange files: an FTP directory (libcurl: passive, binary, TLS when the server
// offers it with its certificate checked) or a shared folder, behind one interface. Uploads go
// under a temporary name and are renamed; downloads are renamed into place only when size and
// digest match the manifest; the manifest travels last on the way out and first on the way in.
#include <QString>
#include <QStringList>
#include <memory>

#include "Ajustes_sync.h"
#include "Archivo_sync.h"

class Corrida_sync;

class Destino_sync {
public:
    virtual ~Destino_sync() = default;
    // The exchange files (".Qev") whose names begin with `prefijo`.
    virtual bool lista(const QString& prefijo, QStringList& nombres) = 0;
    virtual bool sube(const QString& local, const QString& nombre) = 0;
    virtual bool baja(const QString& nombre, const QString& local) = 0;
    virtual bool borra(const QString& nombre) = 0;
    virtual QString descripcion() const = 0;
    // An FTP directory (its log lines are the FTP ones), else a shared folder.
    virtual bool esFTP() const = 0;
    // Reaches the other side before any file moves: on a server the login and each directory in
    // turn, each with its log line; false (with `error`) when one fails.
    virtual bool abre(Corrida_sync&) { return true; }
    // Why the last call failed.
    QString error;
};

// The FTP directory of the settings; the password typed for the run, or empty for ~/.netrc. With
// `crea_directorios`, the directories of SUBDIR_FTP missing on the server are made on the way.
std::unique_ptr<Destino_sync> Destino_FTP(const Par_sync& par, const QString& contrasena, bool crea_directorios = false);
std::unique_ptr<Destino_sync> Destino_carpeta(const QString& carpeta);

// "ERROR: <curl's code> MSG: <its text>[ ADICIONAL: <the server's last reply>]<contexto>", trimmed; the
// server's errors give as context the operation and " CONEXION: <session>   CONECTADOS: <session, or 0
// before the login>".
QString Mensaje_Error_FTP(int codigo, const QString& texto, const QString& respuesta, const QString& contexto);

// Sends the sets of `maquinas` from `carpeta`: for each, its manifest and files on the other side
// are deleted, its files uploaded, its manifest last. Only names of those machines and that
// direction are touched. False when any machine failed (the others are sent).
bool Envia_sets(Destino_sync& destino, const QString& carpeta, const QStringList& maquinas, const QString& direccion,
                const QString& prefijo, Corrida_sync& corrida);
// Fetches the set of `maquina` into `carpeta`: its manifest, then every file it lists, each checked
// against it; the machine's earlier files of that direction in the folder are replaced only when
// the whole set arrived. False (after the message) otherwise; `no_encontrado` is the message when
// there is no manifest. `danado`, when given, tells a set that is wrong in itself (a manifest that
// cannot be read or names a foreign table, a file it lists missing on the other side or one it
// does not list present there, a file received whole that does not match it) from a transfer that
// failed or a manifest not there.
bool Recibe_set(Destino_sync& destino, const QString& carpeta, const QString& maquina, const QString& direccion,
                const QString& prefijo, const QString& no_encontrado, Corrida_sync& corrida, bool* danado = nullptr);
