#!/usr/bin/env python3
"""servicio_pg.py SERVICE: prints why SERVICE may not carry a password, or nothing when it may.

A service reaching another machine must check who the server is (sslmode verify-full, or
verify-ca); a Unix socket, localhost, 127.0.0.0/8 and ::1 stay on this machine. The settings are
libpq's own reading of the service (its file, the environment, its defaults), taken through
PQconndefaults with PGSERVICE set, which reaches no server. Exits 1 when libpq cannot be loaded.
"""
import ctypes
import ctypes.util
import os
import sys


class Opcion(ctypes.Structure):
    _fields_ = [("keyword", ctypes.c_char_p), ("envvar", ctypes.c_char_p), ("compiled", ctypes.c_char_p),
                ("val", ctypes.c_char_p), ("label", ctypes.c_char_p), ("dispchar", ctypes.c_char_p),
                ("dispsize", ctypes.c_int)]


def ajustes(servicio):
    nombre = ctypes.util.find_library("pq") or "libpq.so.5"
    try:
        libpq = ctypes.CDLL(nombre)
    except OSError as error:
        sys.exit(f"qev: cannot load libpq ({error}); install libpq5")
    libpq.PQconndefaults.restype = ctypes.POINTER(Opcion)
    libpq.PQconninfoFree.argtypes = [ctypes.POINTER(Opcion)]
    os.environ["PGSERVICE"] = servicio
    opciones = libpq.PQconndefaults()
    valores = {}
    if opciones:
        i = 0
        while opciones[i].keyword:
            if opciones[i].val is not None:
                valores[opciones[i].keyword.decode()] = opciones[i].val.decode()
            i += 1
        libpq.PQconninfoFree(opciones)
    return valores


def es_direccion_local(direccion):
    return direccion.startswith("127.") or direccion == "::1"


def es_destino_local(host):
    return host == "" or host.startswith("/") or host.startswith("@") or host.lower() == "localhost" \
        or es_direccion_local(host)


def main():
    servicio = sys.argv[1]
    valores = ajustes(servicio)
    # An unknown service is told by the connection itself.
    if not valores:
        return
    modo = valores.get("sslmode", "") or "prefer"
    if modo in ("verify-full", "verify-ca"):
        return
    direcciones = valores.get("hostaddr", "")
    destinos = (direcciones or valores.get("host", "")).split(",")
    for destino in destinos:
        destino = destino.strip()
        if es_direccion_local(destino) if direcciones else es_destino_local(destino):
            continue
        print(f"the service {servicio} reaches the server {destino} with sslmode={modo}, which does not check "
              f"who the server is; set sslmode=verify-full in its pg_service.conf")
        return


if __name__ == "__main__":
    main()
