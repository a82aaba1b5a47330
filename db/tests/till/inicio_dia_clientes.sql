-- The start of day puts back the till's customers still to send even of a company its new
-- parameters no longer name: such a customer neither holds every start of day nor is lost. Run by
-- ./qev test inside a transaction that is rolled back.

\set ON_ERROR_STOP 1

-- A customer of AAA written at the till while it had no parameters (a till not yet set up takes it).
INSERT INTO PV_CLIENTE (CODIGO_EMPRESA, NIT_CLIENTE, CODIGO_CLIENTE, NOMBRE_FACTURA, ACTUALIZAR_REGISTRO)
VALUES ('AAA', '123', 7, 'Cliente de AAA', 1);

-- A start of day that names only BBB.
CALL pv_inicio_dia_prepara();
INSERT INTO pg_temp.qev_carga_pv_parametro (CODIGO_EMPRESA, NOMBRE_EMPRESA, NIT_EMPRESA, CODIGO_SUCURSAL, NOMBRE_SUCURSAL,
                                            PORCENTAJE_IMPUESTO, IVA_EN_PRECIO, CODIGO_UTILIZA, CANT_BASE_DE_PRECIO,
                                            DEDUCE_PRECIO_UM, UNIDAD_MEDIDA_ST, PORCENTAJE_DEVOLUCION, DATOS_TC_OPCIONAL)
VALUES ('BBB', 'Otra', '1', 'S1', 'Central', 12, 'S', 'P', 'N', 'S', 'UN', 10, 'N');
CALL pv_inicio_dia_termina(gen_random_uuid(), clock_timestamp());
-- The reservations' plans by key did not outlive their loop in the caller's transaction.
SELECT pg_temp.comprueba(current_setting('enable_seqscan') = 'on', 'the start of day leaves enable_seqscan as it was');

SELECT pg_temp.comprueba_fila(c.NOMBRE_FACTURA = 'Cliente de AAA' AND c.ACTUALIZAR_REGISTRO = 1,
                              'the customer still to send is kept: ' || c::text)
  FROM PV_CLIENTE c WHERE c.CODIGO_EMPRESA = 'AAA';
-- The check of what the till writes is still there for the users' writes.
SELECT pg_temp.comprueba(pg_temp.error_de($$INSERT INTO PV_CLIENTE (CODIGO_EMPRESA, NIT_CLIENTE, CODIGO_CLIENTE,
                                                                     NOMBRE_FACTURA, ACTUALIZAR_REGISTRO)
                                             VALUES ('AAA', '456', 8, 'Otro de AAA', 1)$$)
                         = 'P0001 La empresa AAA no es de esta caja; no se puede guardar en ella',
                         'a new customer of a company the till does not keep is refused');
