-- Two months of sales for the statistics windows, made by the routines the forms run, as a login
-- with the rights OPE, AUT, ADM and COS for this file only: garments of a men's and a women's
-- sub-code type and groceries of their own; stock for them at both branches; posted invoices of
-- the typed series FM, numbered from 9001, every few days at the central branch and at Mixco, one
-- cancelled; an authorised register day a week at Mixco (some short or over in cash), weeks
-- before the register days the other demo rows hold there; and an authorised return at Mixco. The
-- day summary is written by the posting, the register's authorisation and the return's. Each
-- document is made with the invoicing working period on its own month, as a user catching up
-- would, and the period is left as it was. Only these products, numbers and days are used, so the
-- stock, numbers and register days the other demo rows give keep what they were. A state folder
-- that already holds these invoices keeps what it has.

CREATE TEMPORARY TABLE demo_estadisticas ON COMMIT DROP AS
SELECT qev_usuario() AS usuario WHERE NOT EXISTS (SELECT FROM GN_USUARIO WHERE USUARIO = qev_usuario());
INSERT INTO GN_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO, PERMITE_OPE, PERMITE_AUT, PERMITE_ADM, PERMITE_COS)
SELECT usuario, 'Carga', 'de demostración', 1, 1, 1, 1 FROM demo_estadisticas;

INSERT INTO IN_TIPO_SUBCODIGO (CODIGO_EMPRESA, CODIGO_TIPO_SUBCODIGO, DESCRIPCION_TIPO_SUBCODIGO, TIPO_SUBCODIGO,
                               GENERO, ESTADO_TIPO_SUBCODIGO)
VALUES ('TLE', 'CAB', 'Ropa de caballero', 'NO', 'M', 'A'),
       ('TLE', 'DAM', 'Ropa de dama',      'NO', 'F', 'A')
ON CONFLICT DO NOTHING;

INSERT INTO IN_PRODUCTO (CODIGO_EMPRESA, CODIGO_PRODUCTO, DESCRIPCION_PRODUCTO, DESCRIPCION_CORTA_PRODUCTO,
                         CODIGO_BARRAS, COD_PRODUCTO_PROVEEDOR, ESTADO_PRODUCTO, TIPO_COSTO, COSTO_PROMEDIO,
                         COSTO_ACTIVO, ORIGEN_PRODUCTO, SUGERENCIA_COMPRA, TPO_TIEMPO_DISPONIBLE,
                         MIN_TIEMPO_DISPONIBLE, MAX_TIEMPO_DISPONIBLE, CODIGO_TIPO_PROD, CODIGO_TIPO_SUBCODIGO,
                         CODIGO_BARRAS_SUBCODIGO, CODIGO_FAMILIA, CODIGO_SUBFAMILIA, CODIGO_MARCA, EXENTO_IVA,
                         DESCUENTO_PRODUCTO, PRODUCTO_COMPUESTO)
VALUES ('TLE', 'PAN001', 'Pantalón de vestir de caballero, Moda Urbana', 'Pantalón caballero',
        '7409900000029', 'MU-PANT', 'A', 'P', 120.0000000000, 0, 'I', 'E', 'M', 1, 3,
        'ABA', 'CAB', 'N', 'ROP', 'CAM', 'MOD', 'N', 0, 'N'),
       ('TLE', 'BLU001', 'Blusa de seda de dama, Moda Urbana', 'Blusa dama',
        '7409900000036', 'MU-BLUS', 'A', 'P', 90.0000000000, 0, 'I', 'E', 'M', 1, 3,
        'ABA', 'DAM', 'N', 'ROP', 'CAM', 'MOD', 'N', 0, 'N'),
       ('TLE', 'CAF001', 'Café molido de altura, bolsa de 1 libra', 'Café molido 1 lb',
        '7409900000043', 'SOL-CA-01', 'A', 'P', 28.5000000000, 0, 'N', 'E', 'D', 7, 30,
        'ABA', 'SIN', 'N', 'ABA', 'GRA', 'SOL', 'N', 0, 'N'),
       ('TLE', 'FRI002', 'Frijol rojo seleccionado, bolsa de 1 libra', 'Frijol rojo 1 lb',
        '7409900000050', 'SOL-FR-01', 'A', 'P', 5.7500000000, 0, 'N', 'E', 'D', 7, 30,
        'ABA', 'SIN', 'N', 'ABA', 'GRA', 'SOL', 'N', 0, 'N'),
       ('TLE', 'LEC002', 'Leche descremada pasteurizada, 1 litro', 'Leche descrem. 1 lt',
        '7409900000067', 'LP-D1000', 'A', 'P', 9.9000000000, 0, 'N', 'E', 'D', 3, 7,
        'ABA', 'SIN', 'N', 'LAC', 'LEC', 'PAL', 'N', 0, 'N'),
       ('TLE', 'AGU002', 'Agua pura Cristalina, botella de 1.5 litros', 'Agua 1.5 lt',
        '7409900000074', 'CRI-1500', 'A', 'P', 3.6000000000, 0, 'N', 'E', 'D', 7, 21,
        'ABA', 'SIN', 'N', 'BEB', 'AGU', 'CRI', 'N', 0, 'N')
ON CONFLICT DO NOTHING;

INSERT INTO IN_PRODUCTO_UM (CODIGO_EMPRESA, CODIGO_PRODUCTO, CODIGO_UM, DESCRIPCION_UM, DESCRIPCION_CORTA_UM,
                            FACTOR_CONVERSION, ESTADO_UM)
SELECT 'TLE', p.producto, 'UNI', 'Unidad Stock', 'Stock', 1, 'A'
  FROM unnest(ARRAY['PAN001', 'BLU001', 'CAF001', 'FRI002', 'LEC002', 'AGU002']) p(producto)
ON CONFLICT DO NOTHING;
INSERT INTO IN_PRODUCTO_UM_FUNCION (CODIGO_EMPRESA, CODIGO_PRODUCTO, CODIGO_UM, USO_UM)
SELECT 'TLE', p.producto, 'UNI', u.uso
  FROM unnest(ARRAY['PAN001', 'BLU001', 'CAF001', 'FRI002', 'LEC002', 'AGU002']) p(producto)
 CROSS JOIN (VALUES ('FACT '), ('INVC ')) u(uso)
ON CONFLICT DO NOTHING;

-- Public prices in quetzales and in dollars at the demo rate of 7.75.
INSERT INTO GN_LISTA_PRECIO_DET (CODIGO_EMPRESA, CODIGO_LISTA, CODIGO_MONEDA, CODIGO_PRODUCTO,
                                 CODIGO_UM, CODIGO_NIVEL_PRECIO, PRECIO_VENTA, MARGEN_GANANCIA)
SELECT 'TLE', 'GEN', m.moneda, p.producto, 'UNI', n.nivel, round(p.precio * n.factor / m.tasa, 4), 0
  FROM (VALUES ('PAN001', 249.00), ('BLU001', 189.00), ('CAF001', 36.00), ('FRI002', 7.50), ('LEC002', 12.50),
               ('AGU002', 6.50)) p(producto, precio)
 CROSS JOIN (VALUES ('PUB', 1.00), ('MAY', 0.95)) n(nivel, factor)
 CROSS JOIN (VALUES ('GTQ', 1.00), ('USD', 7.75)) m(moneda, tasa)
ON CONFLICT DO NOTHING;

INSERT INTO GN_SERIE (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, DESCRIPCION_SERIE, TIPO_CORRELATIVO,
                      MODULO_FA, FORMATO_FA, CANTIDAD_DET_FACTURA, MODULO_CC, FORMATO_CC, ESTADO_SERIE)
VALUES ('TLE', 'MIX', 'FM', 'Facturas manuales', 'M', 'S', 'Factura_Carta', 20, 'N', NULL, 'A')
ON CONFLICT (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE) DO NOTHING;

DO $demo$
DECLARE
    inicio constant date := current_date - 60;
    numero integer;
    k      integer;
    f      date;
    suc    text;
    l      text;
    n      integer;
    lineas text[];
    mes0   integer;
    anio0  integer;
BEGIN
    IF EXISTS (SELECT FROM FA_FACTURA_ENC e WHERE e.CODIGO_EMPRESA = 'TLE' AND e.CODIGO_SERIE = 'FM'
                  AND e.NUMERO_FACTURA BETWEEN 9001 AND 9099) THEN
        RETURN;
    END IF;
    SELECT p.MES_TRABAJO, p.ANIO_TRABAJO INTO mes0, anio0 FROM FA_PARAMETRO p WHERE p.CODIGO_EMPRESA = 'TLE';
    -- The goods, entered before the period at both branches.
    BEGIN
        numero := in_movimiento_crea('TLE', 'B01', 'EAJ', (inicio - 5)::timestamp, NULL, 'Inventario de temporada',
                      ARRAY[('A-01', 'PAN001', 'UNI', 300), ('A-01', 'BLU001', 'UNI', 300), ('A-01', 'CAF001', 'UNI', 400),
                            ('A-01', 'LEC002', 'UNI', 400)]::in_linea_movimiento[]);
        CALL in_autoriza_movimiento('TLE', 'B01', 'EAJ', numero);
        numero := in_movimiento_crea('TLE', 'B02', 'EAJ', (inicio - 5)::timestamp, NULL, 'Inventario de temporada',
                      ARRAY[('P-01', 'PAN001', 'UNI', 300), ('P-01', 'BLU001', 'UNI', 300), ('P-01', 'CAF001', 'UNI', 400),
                            ('P-01', 'FRI002', 'UNI', 400), ('P-01', 'LEC002', 'UNI', 400),
                            ('P-01', 'AGU002', 'UNI', 400)]::in_linea_movimiento[]);
        CALL in_autoriza_movimiento('TLE', 'B02', 'EAJ', numero);
    EXCEPTION WHEN OTHERS THEN
        RAISE NOTICE 'Inventario de la demostración de estadísticas no creado: %', SQLERRM;
    END;

    -- An invoice every third day at each branch, garments and groceries in varying amounts.
    FOR k IN 0 .. 19 LOOP
        f := inicio + k * 3;
        FOREACH suc IN ARRAY ARRAY['CEN', 'MIX'] LOOP
            numero := 9001 + k;
            lineas := ARRAY['PAN001 UNI ' || 1 + k % 3, 'BLU001 UNI ' || 1 + (k + 1) % 4,
                            'CAF001 UNI ' || 2 + k % 5, 'LEC002 UNI ' || 1 + k % 2];
            IF suc = 'MIX' THEN
                lineas := lineas || ('AGU002 UNI ' || 3 + k % 4);
            END IF;
            BEGIN
                UPDATE FA_PARAMETRO SET MES_TRABAJO = extract(month FROM f)::integer, ANIO_TRABAJO = extract(year FROM f)::integer
                 WHERE CODIGO_EMPRESA = 'TLE';
                CALL abc_fa_factura_enc(1, 'TLE', suc, 'FM', numero, f, NULL, 'N', NULL, 0, 0, 0, 1, 'CON', 'PUB',
                                        CASE WHEN k % 2 = 0 THEN 'V01' ELSE 'V02' END, 'GTQ', NULL, NULL, NULL, 0);
                INSERT INTO FA_FACTURA_NIT (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, NUMERO_FACTURA, NIT_CLIENTE,
                                            NOMBRE_FACTURA, DIRECCION_FACTURA)
                VALUES ('TLE', suc, 'FM', numero, 'C/F', 'Consumidor Final', 'Ciudad');
                FOREACH l IN ARRAY lineas LOOP
                    CALL abc_fa_factura_det('TLE', suc, 'FM', numero, 1, 'GTQ', f, 'N', 'PUB', 0, split_part(l, ' ', 1),
                                            split_part(l, ' ', 2), split_part(l, ' ', 3)::numeric, NULL);
                END LOOP;
                UPDATE FA_FACTURA_ENC SET USUARIO_CREACION = 'demo'
                 WHERE CODIGO_EMPRESA = 'TLE' AND CODIGO_SUCURSAL = suc AND CODIGO_SERIE = 'FM' AND NUMERO_FACTURA = numero;
                CALL fa_facturacion('TLE', suc, 'FM', numero);
                IF k = 7 AND suc = 'CEN' THEN
                    CALL fa_anula_factura('TLE', suc, 'FM', numero, 'ERR', 'Precio equivocado');
                END IF;
            EXCEPTION WHEN OTHERS THEN
                RAISE NOTICE 'Factura FM-% de % de la demostración no creada: %', numero, suc, SQLERRM;
            END;
        END LOOP;
    END LOOP;

    -- A register day a week at Mixco, authorised into stock.
    IF NOT EXISTS (SELECT FROM TMP_CORR_HOJA_VTA c WHERE c.CODIGO_EMPRESA = 'TLE' AND c.CODIGO_SUCURSAL = 'MIX') THEN
        CALL abc_tmp_corr_hoja_vta(1, 'TLE', 'MIX', 'PUB', 45);
    END IF;
    FOR k IN 0 .. 7 LOOP
        f := inicio + 1 + k * 7;
        CONTINUE WHEN EXISTS (SELECT FROM TMP_HOJA_CTRL_ENC e WHERE e.CODIGO_EMPRESA = 'TLE' AND e.CODIGO_SUCURSAL = 'MIX'
                                 AND e.FECHA_VENTA = f);
        BEGIN
            UPDATE FA_PARAMETRO SET MES_TRABAJO = extract(month FROM f)::integer, ANIO_TRABAJO = extract(year FROM f)::integer
             WHERE CODIGO_EMPRESA = 'TLE';
            CALL abc_tmp_hoja_ctrl_enc(1, 'TLE', 'MIX', f, 'B02', 'Ventas del día', 7.75,
                                       CASE WHEN k % 3 = 0 THEN 900 ELSE 1000 END + 10 * k, 0, 0, 0, 0, 0);
            PERFORM tmp_toma_hoja('TLE', 'MIX', f);
            n := 0;
            FOREACH l IN ARRAY ARRAY['PAN001 UNI ' || 1 + k % 2 || ' V01', 'BLU001 UNI ' || 2 + k % 3 || ' V02',
                                     'FRI002 UNI ' || 5 + k || ' V01'] LOOP
                n := n + 1;
                CALL abc_tmp_hoja_ctrl_det('TLE', 'MIX', f, n, split_part(l, ' ', 1), split_part(l, ' ', 2),
                                           split_part(l, ' ', 3)::numeric, split_part(l, ' ', 4));
            END LOOP;
            CALL tmp_calcula_hoja('TLE', 'MIX', f);
            PERFORM tmp_autoriza_venta('TLE', 'MIX', f);
        EXCEPTION WHEN OTHERS THEN
            RAISE NOTICE 'Registro de ventas del % de la demostración omitido: %', f, SQLERRM;
        END;
    END LOOP;

    -- A damaged blouse and a pair of trousers come back to Mixco from its first invoice.
    IF NOT EXISTS (SELECT FROM FA_DEVOLUCION_ENC e WHERE e.CODIGO_EMPRESA = 'TLE' AND e.CODIGO_SUCURSAL = 'MIX') THEN
        f := inicio + 4;
        BEGIN
            UPDATE FA_PARAMETRO SET MES_TRABAJO = extract(month FROM f)::integer, ANIO_TRABAJO = extract(year FROM f)::integer
             WHERE CODIGO_EMPRESA = 'TLE';
            numero := 1;
            CALL abc_fa_devolucion_enc(1, 'TLE', 'MIX', numero, f, NULL, 'A', 'MIX', 9001, 'FM', 'N', NULL,
                                       0, 0, 0, 1, 'PUB', 'V01', 'GTQ', NULL, NULL, NULL);
            FOREACH l IN ARRAY ARRAY['BLU001 UNI 1 DAN 100', 'PAN001 UNI 1 BUE 100'] LOOP
                CALL abc_fa_devolucion_det('TLE', 'MIX', numero, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL,
                                           NULL, split_part(l, ' ', 1), split_part(l, ' ', 2), 'B02', 'P-01',
                                           split_part(l, ' ', 3)::numeric, split_part(l, ' ', 5)::numeric,
                                           split_part(l, ' ', 4));
            END LOOP;
            UPDATE FA_DEVOLUCION_ENC SET USUARIO_CREACION = 'demo'
             WHERE CODIGO_EMPRESA = 'TLE' AND CODIGO_SUCURSAL = 'MIX' AND NUMERO_DEVOLUCION = numero;
            CALL fa_autoriza_devolucion('TLE', 'MIX', numero);
        EXCEPTION WHEN OTHERS THEN
            RAISE NOTICE 'Devolución de la demostración de estadísticas no creada: %', SQLERRM;
        END;
    END IF;
    UPDATE FA_PARAMETRO SET MES_TRABAJO = mes0, ANIO_TRABAJO = anio0 WHERE CODIGO_EMPRESA = 'TLE';
END
$demo$;

UPDATE FA_FACTURA_ENC
   SET USUARIO_AUTORIZACION = CASE WHEN USUARIO_AUTORIZACION IS NOT NULL THEN 'demo' END,
       USUARIO_CANCELO = CASE WHEN USUARIO_CANCELO IS NOT NULL THEN 'demo' END
 WHERE CODIGO_EMPRESA = 'TLE' AND CODIGO_SERIE = 'FM' AND NUMERO_FACTURA BETWEEN 9001 AND 9099
   AND (USUARIO_AUTORIZACION = qev_usuario() OR USUARIO_CANCELO = qev_usuario());
UPDATE FA_DEVOLUCION_ENC SET USUARIO_AUTORIZACION = 'demo'
 WHERE CODIGO_EMPRESA = 'TLE' AND CODIGO_SUCURSAL = 'MIX' AND USUARIO_AUTORIZACION = qev_usuario();

DELETE FROM GN_USUARIO WHERE USUARIO IN (SELECT usuario FROM demo_estadisticas);
