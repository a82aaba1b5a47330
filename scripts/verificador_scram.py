#!/usr/bin/env python3
"""Reads a password on standard input and prints its SCRAM-SHA-256 verifier.

The server only ever receives the verifier, so the clear password never travels
in SQL, a command line or a log. Same format and iteration count as libpq's
PQencryptPasswordConn(..., "scram-sha-256").
"""
import base64
import hashlib
import hmac
import os
import sys

ITERACIONES = 4096


def verificador(clave: str) -> str:
    sal = os.urandom(16)
    salada = hashlib.pbkdf2_hmac("sha256", clave.encode("utf-8"), sal, ITERACIONES)
    clave_cliente = hmac.new(salada, b"Client Key", hashlib.sha256).digest()
    clave_guardada = hashlib.sha256(clave_cliente).digest()
    clave_servidor = hmac.new(salada, b"Server Key", hashlib.sha256).digest()
    b64 = lambda datos: base64.b64encode(datos).decode("ascii")
    return f"SCRAM-SHA-256${ITERACIONES}:{b64(sal)}${b64(clave_guardada)}:{b64(clave_servidor)}"


if __name__ == "__main__":
    clave = sys.stdin.readline().rstrip("\n")
    if not clave:
        sys.exit("verificador_scram: empty password")
    print(verificador(clave))
