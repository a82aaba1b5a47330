# A local FTP server for the synchroniser's tests: root folder, user, password and, for FTPS, the
# server's certificate and key in one file. Prints its port, then serves until killed.
# QEV_FTP_CORTE in the environment: the first upload whose name contains it dies midway (half of
# what arrived is written, then both connections are dropped), as a line going down would leave it.
import logging
import os
import sys

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler, TLS_DTPHandler, TLS_FTPHandler
from pyftpdlib.log import config_logging
from pyftpdlib.servers import FTPServer

raiz, usuario, clave = sys.argv[1:4]
certificado = sys.argv[4] if len(sys.argv) > 4 else ""

# Warnings only: nobody reads the server's standard error while the test runs, and a full pipe
# would stop the server in the middle of a transfer.
config_logging(level=logging.WARNING)

autorizador = DummyAuthorizer()
autorizador.add_user(usuario, clave, raiz, perm="elradfmwMT")

if certificado:
    # libcurl sends its TLS greeting on the data connection at once; the handler must answer it
    # at once too, or the greeting is dropped.
    class Datos(TLS_DTPHandler):
        def __init__(self, sock, cmd_channel):
            super().__init__(sock, cmd_channel)
            if self._ssl_accepting:
                self._do_ssl_handshake()

    class Manejador(TLS_FTPHandler):
        pass

    Manejador.certfile = certificado
    Manejador.dtp_handler = Datos
    Manejador.tls_control_required = True
    Manejador.tls_data_required = True
else:
    class Manejador(FTPHandler):
        pass

corte = os.environ.get("QEV_FTP_CORTE", "")
if corte:
    class Cortado(Manejador.dtp_handler):
        pendiente = True

        def handle_read(self):
            if not (Cortado.pendiente and self.receive and corte in os.path.basename(self.file_obj.name)):
                return super().handle_read()
            Cortado.pendiente = False
            datos = self.recv(self.ac_in_buffer_size)
            self.file_obj.write(datos[:len(datos) // 2])
            self.file_obj.flush()
            canal = self.cmd_channel
            self.close()
            canal.close()

        # The event loop calls this name, bound to the base class's reader.
        handle_read_event = handle_read

    Manejador.dtp_handler = Cortado

Manejador.authorizer = autorizador
servidor = FTPServer(("127.0.0.1", 0), Manejador)
print(servidor.address[1], flush=True)
servidor.serve_forever()
