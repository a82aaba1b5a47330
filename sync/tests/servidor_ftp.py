# A local FTP server for the synchroniser's tests: root folder, user, password and, for FTPS, the
# server's certificate and key in one file. Prints its port, then serves until killed.
import sys

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler, TLS_DTPHandler, TLS_FTPHandler
from pyftpdlib.servers import FTPServer

raiz, usuario, clave = sys.argv[1:4]
certificado = sys.argv[4] if len(sys.argv) > 4 else ""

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

Manejador.authorizer = autorizador
servidor = FTPServer(("127.0.0.1", 0), Manejador)
print(servidor.address[1], flush=True)
servidor.serve_forever()
