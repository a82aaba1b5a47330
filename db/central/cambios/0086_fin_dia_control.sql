-- What the centre keeps an eye on at the end of day: who registered each till's secret, the legal
-- numbers a till used that the centre does not hold, and the sets set aside.
--
-- Their routines: rutinas/895a_pv_fin_dia_firma.sql (the secrets) and
-- rutinas/895m_pv_fin_dia_control.sql (the numbers missing, the sets set aside).

-- Every registration of a till's secret: which machine, who, when. AVISADO: when mode 4 said it in
-- its log (Null until then). The secrets registered before this history began count as said.
CREATE TABLE GN_SINCRONIZACION_CLAVE_HISTORIA (
    ID_REGISTRO       bigint       GENERATED ALWAYS AS IDENTITY,
    NOMBRE_PC         varchar(63)  NOT NULL,
    FECHA_REGISTRO    timestamp(0) NOT NULL DEFAULT localtimestamp(0),
    USUARIO_REGISTRO  varchar(63)  NOT NULL DEFAULT session_user,
    AVISADO           timestamp(0),
    CONSTRAINT PK_GN_SINCRONIZACION_CLAVE_HISTORIA PRIMARY KEY (ID_REGISTRO)
);
COMMENT ON TABLE GN_SINCRONIZACION_CLAVE_HISTORIA IS
    'Registros de la clave de fin de día de cada caja: máquina, usuario y fecha; cuándo lo dijo el fin de día.';
CREATE INDEX IX_GN_SINCRONIZACION_CLAVE_HISTORIA_AVISO ON GN_SINCRONIZACION_CLAVE_HISTORIA (ID_REGISTRO)
    WHERE AVISADO IS NULL;
INSERT INTO GN_SINCRONIZACION_CLAVE_HISTORIA (NOMBRE_PC, FECHA_REGISTRO, USUARIO_REGISTRO, AVISADO)
SELECT c.NOMBRE_PC, c.FECHA_REGISTRO, c.USUARIO_REGISTRO, c.FECHA_REGISTRO
  FROM GN_SINCRONIZACION_CLAVE c
 ORDER BY c.FECHA_REGISTRO, c.NOMBRE_PC;

-- The legal numbers of a point of sale's series that the centre does not hold, between numbers it
-- holds from that point: NUMERO_INI to NUMERO_FIN of one range of the series. A row goes once the
-- centre holds every number of it.
CREATE TABLE GN_SINCRONIZACION_HUECO (
    CODIGO_EMPRESA      char(5)      NOT NULL,
    CODIGO_SUCURSAL     char(5)      NOT NULL,
    CODIGO_PUNTO_VENTA  char(5)      NOT NULL,
    CODIGO_SERIE        char(3)      NOT NULL,
    NUMERO_INI          bigint       NOT NULL,
    NUMERO_FIN          bigint       NOT NULL,
    NOMBRE_PC           varchar(63)  NOT NULL,
    FECHA_DETECCION     timestamp(0) NOT NULL DEFAULT localtimestamp(0),
    CONSTRAINT PK_GN_SINCRONIZACION_HUECO
        PRIMARY KEY (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_PUNTO_VENTA, CODIGO_SERIE, NUMERO_INI),
    CONSTRAINT CK_GN_SINCRONIZACION_HUECO_RANGO CHECK (NUMERO_INI <= NUMERO_FIN)
);
COMMENT ON TABLE GN_SINCRONIZACION_HUECO IS
    'Números de factura que una caja usó y la central no tiene, entre números que sí tiene de ese punto de venta y serie.';

-- The sets mode 4 set aside (PATH_REF/rechazados/<CARPETA>/), each said in its log once:
-- ESTADO 'E' kept there, 'D' cleared by an administrator (the next run removes its folder).
CREATE TABLE GN_SINCRONIZACION_APARTADO (
    CARPETA           text         NOT NULL,
    ID_LOTE           varchar(80)  NOT NULL,
    NOMBRE_PC         varchar(63)  NOT NULL,
    FECHA_APARTADO    timestamp(0) NOT NULL,
    MOTIVO            text         NOT NULL,
    ESTADO_APARTADO   char(1)      NOT NULL DEFAULT 'E'
        CONSTRAINT CK_GN_SINCRONIZACION_APARTADO_ESTADO CHECK (ESTADO_APARTADO IN ('E', 'D')),
    USUARIO_DESCARTE  varchar(63),
    FECHA_DESCARTE    timestamp(0),
    CONSTRAINT PK_GN_SINCRONIZACION_APARTADO PRIMARY KEY (CARPETA)
);
COMMENT ON TABLE GN_SINCRONIZACION_APARTADO IS
    'Lotes de fin de día apartados por la central: carpeta, lote, máquina, fecha y motivo; los que un administrador descartó.';
