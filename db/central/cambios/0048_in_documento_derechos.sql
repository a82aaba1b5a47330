-- A movement or an income leaves 'P' only by its authorising routine, which checks the right AUT:
-- the users' saves write the columns the forms send, and printing the print counter; the state
-- and the audit columns are the database's.

REVOKE INSERT, UPDATE ON IN_MOVIMIENTO_ENC, IN_INGRESO_ENC FROM qev_usuarios, qev_administradores;

GRANT INSERT (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_TIPO_MOVIMIENTO, NUMERO_MOVIMIENTO, FECHA_MOVIMIENTO,
              FECHA_CONTABILIDAD, OBSERVACION),
      UPDATE (FECHA_MOVIMIENTO, FECHA_CONTABILIDAD, OBSERVACION, CORR_IMPRESION)
   ON IN_MOVIMIENTO_ENC TO qev_usuarios, qev_administradores;

GRANT INSERT (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_TIPO_INGRESO, NUMERO_INGRESO, CODIGO_PROVEEDOR, FECHA_INGRESO,
              FECHA_CONTABILIDAD, OBSERVACION),
      UPDATE (CODIGO_PROVEEDOR, FECHA_INGRESO, FECHA_CONTABILIDAD, OBSERVACION, CORR_IMPRESION)
   ON IN_INGRESO_ENC TO qev_usuarios, qev_administradores;
