-- Customer classes the demo customers name. A state folder whose customers came before the
-- class table already holds both codes with their code as description: they get their data.
INSERT INTO GN_CLASE_CLIENTE (CODIGO_EMPRESA, CODIGO_CLASE, DESCRIPCION_CLASE, DESCRIPCION_CORTA_CLASE,
                              ESTADO_CLASE, ACEPTA_SOBREGIRO, ACEPTA_MOROSIDAD, ACEPTA_CHEQUE_RECHAZADO)
VALUES ('TLE', 'GEN', 'Clientes en general, pago de contado', 'General', 'A', 'N', 'N', 'N'),
       ('TLE', 'MAY', 'Mayoristas con crédito', 'Mayoreo', 'A', 'S', 'N', 'N')
ON CONFLICT (CODIGO_EMPRESA, CODIGO_CLASE) DO UPDATE
   SET DESCRIPCION_CLASE       = Excluded.DESCRIPCION_CLASE,
       DESCRIPCION_CORTA_CLASE = Excluded.DESCRIPCION_CORTA_CLASE,
       ESTADO_CLASE            = Excluded.ESTADO_CLASE,
       ACEPTA_SOBREGIRO        = Excluded.ACEPTA_SOBREGIRO,
       ACEPTA_MOROSIDAD        = Excluded.ACEPTA_MOROSIDAD,
       ACEPTA_CHEQUE_RECHAZADO = Excluded.ACEPTA_CHEQUE_RECHAZADO;
