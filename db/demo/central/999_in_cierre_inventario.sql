-- The inventory's months closed up to the end of last month, as an administrator closes them once a
-- month: the kardex and the inventory value start from these month-start figures.
SELECT in_cierre_inventario(CODIGO_EMPRESA, (date_trunc('month', localtimestamp) - interval '1 day')::date)
  FROM GN_EMPRESA
 WHERE EXISTS (SELECT FROM IN_MOVIMIENTO_ENC e WHERE e.CODIGO_EMPRESA = GN_EMPRESA.CODIGO_EMPRESA AND e.ESTADO_MOVIMIENTO = 'A')
 ORDER BY CODIGO_EMPRESA;
