-- What the programs tell a user about a refused statement, in the business's words: the message of
-- each check constraint and the name in words of each table. The error reporter reads both once per
-- connection; the rows are kept by rutinas/900_mensajes.sql.

CREATE TABLE QEV_MENSAJE_RESTRICCION (
    TABLA        varchar(63)  NOT NULL,
    RESTRICCION  varchar(63)  NOT NULL,
    MENSAJE      varchar(200) NOT NULL,
    CONSTRAINT PK_QEV_MENSAJE_RESTRICCION PRIMARY KEY (TABLA, RESTRICCION)
);
COMMENT ON TABLE QEV_MENSAJE_RESTRICCION IS
    'Mensaje que ve el usuario cuando una fila no cumple una restricción CHECK de la tabla (nombres en mayúsculas).';

CREATE TABLE QEV_NOMBRE_TABLA (
    TABLA   varchar(63)  NOT NULL,
    NOMBRE  varchar(100) NOT NULL,
    CONSTRAINT PK_QEV_NOMBRE_TABLA PRIMARY KEY (TABLA)
);
COMMENT ON TABLE QEV_NOMBRE_TABLA IS
    'Nombre en palabras de cada tabla, como lo leen los mensajes ("clientes" por GN_CLIENTE).';

-- Read by every program; written only by the set-up.
REVOKE INSERT, UPDATE, DELETE, TRUNCATE ON QEV_MENSAJE_RESTRICCION, QEV_NOMBRE_TABLA
    FROM qev_usuarios, qev_administradores;
