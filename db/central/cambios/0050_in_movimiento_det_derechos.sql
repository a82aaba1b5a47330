-- The lines of a movement: users write its keys and quantities in the line's unit. The stock-unit
-- quantities are the database's (a trigger computes them; the engine writes them computed) and the
-- costs are the engine's, which honours a cost a line already carries as the cost of its entry.

REVOKE INSERT, UPDATE ON IN_MOVIMIENTO_DET FROM qev_usuarios, qev_administradores;

GRANT INSERT (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_TIPO_MOVIMIENTO, NUMERO_MOVIMIENTO, CODIGO_UBICA, CODIGO_PRODUCTO,
              CODIGO_UM, ENTRADA_UM, SALIDA_UM),
      UPDATE (CODIGO_UBICA, CODIGO_PRODUCTO, CODIGO_UM, ENTRADA_UM, SALIDA_UM)
   ON IN_MOVIMIENTO_DET TO qev_usuarios, qev_administradores;
