-- Two products costed by layers, first-in first-out (CAF001) and last-in first-out (ACE001): three
-- purchases each at rising costs and a sale, made and authorised by the movement engine.
INSERT INTO IN_PRODUCTO (CODIGO_EMPRESA, CODIGO_PRODUCTO, DESCRIPCION_PRODUCTO, DESCRIPCION_CORTA_PRODUCTO,
                         CODIGO_BARRAS, COD_PRODUCTO_PROVEEDOR, ESTADO_PRODUCTO, TIPO_COSTO, COSTO_ACTIVO,
                         ORIGEN_PRODUCTO, SUGERENCIA_COMPRA, TPO_TIEMPO_DISPONIBLE, MIN_TIEMPO_DISPONIBLE,
                         MAX_TIEMPO_DISPONIBLE, CODIGO_TIPO_PROD, CODIGO_TIPO_SUBCODIGO, CODIGO_BARRAS_SUBCODIGO,
                         CODIGO_FAMILIA, CODIGO_SUBFAMILIA, CODIGO_MARCA, EXENTO_IVA, DESCUENTO_PRODUCTO,
                         PRODUCTO_COMPUESTO)
VALUES ('TLE', 'CAF001', 'Café molido de altura, bolsa de 1 libra', 'Café molido 1 lb',
        '7401234500134', 'SOL-CM-01', 'A', 'E', 0, 'N', 'E', 'D', 7, 30,
        'ABA', 'SIN', 'N', 'ABA', 'GRA', 'SOL', 'N', 0, 'N'),
       ('TLE', 'ACE001', 'Aceite vegetal, botella de 1 litro', 'Aceite 1 lt',
        '7401234500141', 'GEN-AV-01', 'A', 'U', 0, 'N', 'E', 'D', 7, 30,
        'ABA', 'SIN', 'N', 'ABA', 'GRA', 'GEN', 'N', 0, 'N');
INSERT INTO IN_PRODUCTO_UM (CODIGO_EMPRESA, CODIGO_PRODUCTO, CODIGO_UM, DESCRIPCION_UM, DESCRIPCION_CORTA_UM,
                            FACTOR_CONVERSION, ESTADO_UM)
VALUES ('TLE', 'CAF001', 'UNI', 'Unidad Stock', 'Stock', 1, 'A'),
       ('TLE', 'ACE001', 'UNI', 'Unidad Stock', 'Stock', 1, 'A');

DO $$
DECLARE
    compra record;
    numero integer;
BEGIN
    FOR compra IN SELECT * FROM (VALUES (1, 20, 24.50, 13.75), (2, 30, 26.00, 14.20), (3, 25, 27.80, 15.10)) c(n, q, cafe, aceite)
                  ORDER BY c.n LOOP
        numero := in_movimiento_crea('TLE', 'B01', 'ECO', localtimestamp(0), NULL, 'Compra ' || compra.n,
                                     ARRAY[('A-01', 'CAF001', 'UNI', compra.q), ('A-01', 'ACE001', 'UNI', compra.q)]::in_linea_movimiento[]);
        UPDATE IN_MOVIMIENTO_DET SET COSTO_UNITARIO_ST = CASE CODIGO_PRODUCTO WHEN 'CAF001' THEN compra.cafe ELSE compra.aceite END
         WHERE CODIGO_EMPRESA = 'TLE' AND CODIGO_BODEGA = 'B01' AND CODIGO_TIPO_MOVIMIENTO = 'ECO' AND NUMERO_MOVIMIENTO = numero;
        PERFORM in_movimiento_aplica('TLE', 'B01', 'ECO', numero);
    END LOOP;
    PERFORM in_movimiento_aplica('TLE', 'B01', 'SVT',
                in_movimiento_crea('TLE', 'B01', 'SVT', localtimestamp(0), NULL, 'Venta de mostrador',
                                   ARRAY[('A-01', 'CAF001', 'UNI', 35), ('A-01', 'ACE001', 'UNI', 35)]::in_linea_movimiento[]));
END
$$;
