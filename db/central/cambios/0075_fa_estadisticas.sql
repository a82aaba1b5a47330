-- Sales statistics: what the day summary keeps of returns in the comparison currency and at cost,
-- and the work tables of the statistics reports.

-- Returns: the net recognised in the comparison currency and the cost of what came back, added by
-- the return's authorisation and by the rebuild (rutinas/880_fa_devolucion.sql).
ALTER TABLE FA_RESUMENDIA_PR
    ADD COLUMN VALOR_DEVUELTO_DOLAR numeric(19,4)  NOT NULL DEFAULT 0,
    ADD COLUMN COSTO_DEVUELTO       numeric(30,10) NOT NULL DEFAULT 0;
-- The comparison figure is the users'; the cost, as every cost, is read through the views of
-- rutinas/867_fa_estadisticas.sql.
GRANT SELECT (VALOR_DEVUELTO_DOLAR) ON FA_RESUMENDIA_PR TO qev_usuarios, qev_administradores;

-- The register lines' cost, as every cost, likewise (the users keep the other columns).
DO $$
BEGIN
    EXECUTE 'REVOKE SELECT ON TMP_HOJA_CTRL_DET FROM qev_usuarios, qev_administradores';
    EXECUTE (SELECT format('GRANT SELECT (%s) ON TMP_HOJA_CTRL_DET TO qev_usuarios, qev_administradores',
                           string_agg(quote_ident(a.attname), ', ' ORDER BY a.attnum))
               FROM pg_catalog.pg_attribute a
              WHERE a.attrelid = 'tmp_hoja_ctrl_det'::regclass AND a.attnum > 0 AND NOT a.attisdropped
                AND a.attname <> 'costo_st');
END
$$;

-- Work tables: each run of a statistics procedure replaces the rows of its connection (ID_PROCESO
-- = pg_backend_pid()) and the report reads them back on the same connection. Rebuilt at will, so
-- not logged.
CREATE UNLOGGED TABLE RPT_RESUMEN_VTA (
    ID_PROCESO  integer        NOT NULL,
    -- 1 families, 2 best sellers, 3 least sold, 4 stock per family.
    ORDEN       integer        NOT NULL,
    SECUENCIA   integer        NOT NULL,
    REGISTRO    varchar(120)   NOT NULL,
    VALOR1      numeric(30,4),
    VALOR2      numeric(30,4),
    VALOR3      numeric(30,4),
    VALOR4      numeric(30,4),
    VALOR5      numeric(30,4)
);
COMMENT ON TABLE RPT_RESUMEN_VTA IS
    'Resumen de venta por familia y género, productos más y menos vendidos y existencia, de la última ejecución de cada conexión.';
CREATE INDEX IX_RPT_RESUMEN_VTA_PROCESO ON RPT_RESUMEN_VTA (ID_PROCESO);

CREATE UNLOGGED TABLE RPT_VENTA_SF (
    ID_PROCESO   integer        NOT NULL,
    ENTIDAD      varchar(30)    NOT NULL,
    DESCRIPCION  varchar(120)   NOT NULL,
    ANIO         integer        NOT NULL,
    MES          integer        NOT NULL,
    PERIODO      char(7)        NOT NULL,
    VALOR        numeric(30,4)  NOT NULL DEFAULT 0
);
COMMENT ON TABLE RPT_VENTA_SF IS
    'Venta por sucursal, familia o marca y mes, de la última ejecución de cada conexión.';
CREATE INDEX IX_RPT_VENTA_SF_PROCESO ON RPT_VENTA_SF (ID_PROCESO);

CREATE UNLOGGED TABLE RPT_VENTA_FP (
    ID_PROCESO           integer        NOT NULL,
    CODIGO_FAMILIA       char(5)        NOT NULL,
    DESCRIPCION_FAMILIA  varchar(80)    NOT NULL,
    RANGO                integer        NOT NULL,
    CODIGO_PRODUCTO      char(30)       NOT NULL,
    DESCRIPCION          varchar(80)    NOT NULL,
    VALOR                numeric(30,4)  NOT NULL DEFAULT 0
);
COMMENT ON TABLE RPT_VENTA_FP IS
    'Productos mejor vendidos de cada familia, de la última ejecución de cada conexión.';
CREATE INDEX IX_RPT_VENTA_FP_PROCESO ON RPT_VENTA_FP (ID_PROCESO);

CREATE UNLOGGED TABLE RPT_VENTA_DESGLOSE (
    ID_PROCESO   integer        NOT NULL,
    USUARIO      varchar(63)    NOT NULL,
    ORDEN        integer        NOT NULL,
    CLASE        varchar(30)    NOT NULL,
    CODIGO       varchar(30)    NOT NULL DEFAULT '',
    DESCRIPCION  varchar(120)   NOT NULL DEFAULT '',
    MONTO        numeric(30,4)  NOT NULL DEFAULT 0
);
COMMENT ON TABLE RPT_VENTA_DESGLOSE IS
    'Desglose de formas de pago de las ventas, de la última ejecución de cada conexión.';
CREATE INDEX IX_RPT_VENTA_DESGLOSE_PROCESO ON RPT_VENTA_DESGLOSE (ID_PROCESO);
