-- Checks of the daily sales register, on a copy of the central template: the header modes by state,
-- right and version; the line refusals; the lines at once; the pricing on the sale date; a line deleted and the later
-- ones moved up; the control sheets and their counters; the authorisation into stock and the day
-- summary. Run by ./qev test inside a transaction that is rolled back.

\set ON_ERROR_STOP 1

-- Company RVT, branch S1 with warehouse B1 (locations U1, U2, U3) and its counter at sheet 120
-- (level PUB); branch S2 with warehouse B2 and no counter. Quetzales, dollars at 7.5, IVA 12 %, a
-- wide invoicing period. Products PA (units, boxes of 12), PB, PE (exempt), PD (10 % discount), SV
-- (a service). List L0 from 30 days ago with VAT in its prices, L1 from 2 days ago without.
INSERT INTO GN_EMPRESA (CODIGO_EMPRESA, NOMBRE_EMPRESA, NIT_EMPRESA) VALUES ('RVT', 'Registro', '1');
INSERT INTO GN_SUCURSAL (CODIGO_EMPRESA, CODIGO_SUCURSAL, NOMBRE_SUCURSAL)
VALUES ('RVT', 'S1', 'Central'), ('RVT', 'S2', 'Otra');
INSERT INTO GN_MONEDA (CODIGO_EMPRESA, CODIGO_MONEDA, DESCRIPCION_MONEDA, SIMBOLO, TASA_EQUIVALENTE_A_BASE)
VALUES ('RVT', 'GTQ', 'Quetzal', 'Q', 1), ('RVT', 'USD', 'Dólar', '$', 7.5);
INSERT INTO GN_IMPUESTO (CODIGO_EMPRESA, CODIGO_IMPUESTO, DESCRIPCION_IMPUESTO, PORCENTAJE_IMPUESTO) VALUES ('RVT', 'IVA', 'IVA', 12);
INSERT INTO GN_PARAMETRO (CODIGO_EMPRESA, MONEDA_BASE, MONEDA_DOLAR) VALUES ('RVT', 'GTQ', 'USD');
INSERT INTO GN_NIVEL_PRECIO (CODIGO_EMPRESA, CODIGO_NIVEL_PRECIO, DESCRIPCION_NIVEL_PRECIO, JERARQUIA_NIVEL,
                             CANTIDAD_INICIAL, CANTIDAD_FINAL)
VALUES ('RVT', 'PUB', 'Público', 10, NULL, NULL), ('RVT', 'MAY', 'Mayoreo', 5, 12, 1000);
INSERT INTO GN_VENDEDOR (CODIGO_EMPRESA, CODIGO_VENDEDOR, NOMBRE_VENDEDOR) VALUES ('RVT', 'V1', 'Uno'), ('RVT', 'V2', 'Dos');
INSERT INTO IN_TIPO_PRODUCTO (CODIGO_EMPRESA, CODIGO_TIPO_PROD, DESCRIPCION_TIPO_PROD, TIPO_PRODUCTO, DECIMAL_EN_PRECIO)
VALUES ('RVT', 'PRO', 'Productos', 'P', 2), ('RVT', 'SER', 'Servicios', 'S', 2);
SELECT pg_temp.catalogo_productos('RVT');
INSERT INTO IN_PRODUCTO (CODIGO_EMPRESA, CODIGO_PRODUCTO, DESCRIPCION_PRODUCTO, TIPO_COSTO, COSTO_ACTIVO, SUGERENCIA_COMPRA,
                         CODIGO_TIPO_PROD, CODIGO_TIPO_SUBCODIGO, CODIGO_FAMILIA, CODIGO_SUBFAMILIA, CODIGO_MARCA, EXENTO_IVA,
                         DESCUENTO_PRODUCTO)
SELECT 'RVT', p, 'Producto ' || p, t, 3, 'E', CASE WHEN p = 'SV' THEN 'SER' ELSE 'PRO' END, 'SIN', 'FAM', 'SUB', 'MAR', e, d
  FROM (VALUES ('PA', 'P', 'N', NULL), ('PB', 'P', 'N', NULL), ('PE', 'P', 'S', NULL), ('PD', 'P', 'N', 10),
               ('SV', 'S', 'N', NULL)) v(p, t, e, d);
INSERT INTO IN_PRODUCTO_UM (CODIGO_EMPRESA, CODIGO_PRODUCTO, CODIGO_UM, DESCRIPCION_UM, FACTOR_CONVERSION, ESTADO_UM)
SELECT 'RVT', p, u, u, f, 'A'
  FROM (VALUES ('PA', 'UNI', 1), ('PA', 'CAJ', 12), ('PB', 'UNI', 1), ('PE', 'UNI', 1), ('PD', 'UNI', 1),
               ('SV', 'UNI', 1)) v(p, u, f);
INSERT INTO IN_BODEGA (CODIGO_EMPRESA, CODIGO_BODEGA, DESCRIPCION_BODEGA, ESTADO_BODEGA, BODEGA_PARA_FACTURAR)
VALUES ('RVT', 'B1', 'Uno', 'A', 'S'), ('RVT', 'B2', 'Dos', 'A', 'S'), ('RVT', 'BI', 'Inactiva', 'I', 'S');
INSERT INTO IN_BODEGA_SUCURSAL (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_SUCURSAL)
VALUES ('RVT', 'B1', 'S1'), ('RVT', 'BI', 'S1'), ('RVT', 'B2', 'S2');
INSERT INTO IN_UBICACION (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_UBICA, DESCRIPCION_UBICA)
VALUES ('RVT', 'B1', 'U1', 'Uno'), ('RVT', 'B1', 'U2', 'Dos'), ('RVT', 'B1', 'U3', 'Tres'), ('RVT', 'B2', 'U1', 'Uno');
INSERT INTO IN_TIPO_MOVIMIENTO (CODIGO_EMPRESA, CODIGO_TIPO_MOVIMIENTO, DESCRIPCION_TIPO_MOVIMIENTO, TIPO_MOVIMIENTO,
                                SUGERENCIA_DE_COMPRA)
VALUES ('RVT', 'SVT', 'Salida por ventas', 'S', 0), ('RVT', 'ENT', 'Entrada', 'E', 0);
INSERT INTO IN_PARAMETRO (CODIGO_EMPRESA, CODIGO_UTILIZA, INFORMACION_CONTABLE, UNIDAD_MEDIDA_ST, CANT_BASE_DE_PRECIO,
                          DEDUCE_PRECIO_UM, SUGIERE_COMPRA_DIARIO, EXISTENCIA_TF)
VALUES ('RVT', 'P', 'N', 'UNI', 'N', 'N', 'N', 'I');
INSERT INTO FA_PARAMETRO (CODIGO_EMPRESA, IMPUESTO_IVA, DESPACHO_AUTOMATICO, INFORMACION_CONTABLE, TMOV_SAL_FACT,
                          COSTO_A_DEVOLVER, FACTURA_EN_DEVOLUCION, PORCENTAJE_DEVOLUCION, DATOS_TC_OPCIONAL, HOLGURA_TRABAJO)
VALUES ('RVT', 'IVA', 'M', 'S', 'SVT', 'A', 'R', 100, 'S', 40);
INSERT INTO TMP_PARAMETRO (CODIGO_EMPRESA, SAL_VTA, VENDEDOR_REGISTRO) VALUES ('RVT', 'SVT', 'V1');
INSERT INTO GN_LISTA_PRECIO_ENC (CODIGO_EMPRESA, CODIGO_LISTA, DESCRIPCION_LISTA, FECHA_INI, IVA_EN_PRECIO)
VALUES ('RVT', 'L0', 'Anterior', current_date - 30, 'S'), ('RVT', 'L1', 'Vigente', current_date - 2, 'N');
INSERT INTO GN_LISTA_PRECIO_SUCURSAL (CODIGO_EMPRESA, CODIGO_LISTA, CODIGO_SUCURSAL)
VALUES ('RVT', 'L0', 'S1'), ('RVT', 'L1', 'S1'), ('RVT', 'L1', 'S2');
INSERT INTO GN_LISTA_PRECIO_DET (CODIGO_EMPRESA, CODIGO_LISTA, CODIGO_MONEDA, CODIGO_PRODUCTO, CODIGO_UM,
                                 CODIGO_NIVEL_PRECIO, PRECIO_VENTA)
SELECT 'RVT', l, 'GTQ', p, u, n, v
  FROM (VALUES ('L0', 'PA', 'UNI', 'PUB', 11.20), ('L0', 'PA', 'CAJ', 'PUB', 112.00), ('L0', 'PB', 'UNI', 'PUB', 5.60),
               ('L0', 'PE', 'UNI', 'PUB', 11.20), ('L0', 'PD', 'UNI', 'PUB', 11.20), ('L0', 'SV', 'UNI', 'PUB', 50),
               ('L1', 'PA', 'UNI', 'PUB', 10.00), ('L1', 'PA', 'UNI', 'MAY', 9.00), ('L1', 'PA', 'CAJ', 'PUB', 100.00),
               ('L1', 'PB', 'UNI', 'PUB', 5.00), ('L1', 'PE', 'UNI', 'PUB', 10.00), ('L1', 'PD', 'UNI', 'PUB', 10.00),
               ('L1', 'SV', 'UNI', 'PUB', 40)) x(l, p, u, n, v);
INSERT INTO GN_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO, PERMITE_OPE, PERMITE_AUT, PERMITE_ADM, PERMITE_COS)
VALUES (qev_usuario(), 'Quien', 'Prueba', 1, 1, 1, 1);
-- Stock of B1: PA 5 at U1 and 8 at U2 (cost 4), PB 1 at U1 (cost 2).
SELECT in_movimiento_nuevo('RVT', 'B1', 'ENT', localtimestamp(0), NULL, 'Inicial',
                           ARRAY[ROW('U1', 'PA', 'UNI', 5), ROW('U2', 'PA', 'UNI', 8), ROW('U1', 'PB', 'UNI', 1)]::in_linea_movimiento[],
                           0, true, ARRAY[4, 4, 2], NULL);
CALL abc_tmp_corr_hoja_vta(1, 'RVT', 'S1', 'PUB', 120);

-- A day of S1 with its lines 'product unit quantity salesperson', saved as the window sends them:
-- the header, then the lines in one call that prices the day.
CREATE FUNCTION pg_temp.dia(fecha date, lineas text[], efectivo numeric DEFAULT 0, sucursal text DEFAULT 'S1',
                            bodega text DEFAULT 'B1') RETURNS void
    LANGUAGE plpgsql AS $$
DECLARE
    secuencias integer[];
    productos  bpchar[];
    unidades   bpchar[];
    cantidades numeric[];
    vendedores bpchar[];
BEGIN
    CALL abc_tmp_hoja_ctrl_enc(1, 'RVT', sucursal, fecha, bodega, 'Día', 7.5, efectivo, 0, 0, 0, 0, 0);
    SELECT array_agg(i ORDER BY i), array_agg(split_part(l, ' ', 1) ORDER BY i), array_agg(split_part(l, ' ', 2) ORDER BY i),
           array_agg(split_part(l, ' ', 3)::numeric ORDER BY i), array_agg(split_part(l, ' ', 4) ORDER BY i)
      INTO secuencias, productos, unidades, cantidades, vendedores
      FROM unnest(lineas) WITH ORDINALITY x(l, i);
    CALL tmp_hoja_ctrl_lineas('RVT', sucursal, fecha, secuencias, productos, unidades, cantidades, vendedores, true);
END
$$;
-- A day as 'state version | seq product unit quantity salesperson price total, ... | total over/short'.
CREATE FUNCTION pg_temp.dia_es(fecha date, sucursal text DEFAULT 'S1') RETURNS text
    LANGUAGE sql AS $$
    SELECT e.ESTADO_VENTA || ' ' || e.VERSION_REGISTRO || ' |'
           || coalesce((SELECT string_agg(format(' %s %s %s %s %s %s %s', d.SECUENCIA, rtrim(d.CODIGO_PRODUCTO), rtrim(d.CODIGO_UM),
                                                 trim_scale(d.CANTIDAD_VENTA_UM), rtrim(d.CODIGO_VENDEDOR),
                                                 trim_scale(d.PRECIO_VENTA), trim_scale(d.TOTAL_LINEA)), ',' ORDER BY d.SECUENCIA)
                          FROM TMP_HOJA_CTRL_DET d
                         WHERE d.CODIGO_EMPRESA = e.CODIGO_EMPRESA AND d.CODIGO_SUCURSAL = e.CODIGO_SUCURSAL
                           AND d.FECHA_VENTA = e.FECHA_VENTA), '')
           || ' | ' || trim_scale(e.TOTAL_DET) || ' ' || trim_scale(e.SOBRA_FALTA)
      FROM TMP_HOJA_CTRL_ENC e WHERE e.CODIGO_EMPRESA = 'RVT' AND e.CODIGO_SUCURSAL = sucursal AND e.FECHA_VENTA = fecha
$$;
-- Runs a table of steps in order: each statement's outcome ('ok' or SQLSTATE and message) must be
-- the expected one, then the totals are made and the condition after it must hold.
CREATE TEMP TABLE paso (n int, sentencia text, esperado text DEFAULT 'ok', despues text DEFAULT 'true');
-- The days of the register as they stand, told with a failed step.
CREATE FUNCTION pg_temp.dias_es() RETURNS text
    LANGUAGE sql AS $$
    SELECT format('days: %s', (SELECT string_agg(e.FECHA_VENTA || ' ' || pg_temp.dia_es(e.FECHA_VENTA, e.CODIGO_SUCURSAL), ' / ')
                               FROM TMP_HOJA_CTRL_ENC e WHERE e.CODIGO_EMPRESA = 'RVT'))
$$;

-- The header: modes by state and version, its refusals.
INSERT INTO paso (n, sentencia, esperado, despues) VALUES
    (1, $$CALL abc_tmp_hoja_ctrl_enc(1, 'RVT', 'S1', current_date, 'B2', 'x', 7.5, 0, 0, 0, 0, 0, 0)$$,
        'P0001 La bodega B2 no es una bodega activa de la sucursal S1', 'true'),
    (2, $$CALL abc_tmp_hoja_ctrl_enc(1, 'RVT', 'S1', current_date, 'BI', 'x', 7.5, 0, 0, 0, 0, 0, 0)$$,
        'P0001 La bodega BI no es una bodega activa de la sucursal S1', 'true'),
    (3, $$CALL abc_tmp_hoja_ctrl_enc(1, 'RVT', 'S1', current_date + 1, 'B1', 'x', 7.5, 0, 0, 0, 0, 0, 0)$$,
        'P0001 La fecha de venta ' || to_char(current_date + 1, 'DD/MM/YYYY') || ' es posterior a la fecha actual', 'true'),
    (4, $$CALL abc_tmp_hoja_ctrl_enc(1, 'RVT', 'S1', current_date, 'B1', 'x', 7.5, 10, -1, 0, 0, 0, 0)$$,
        'P0001 Los montos del desglose no pueden ser negativos', 'true'),
    (5, $$CALL abc_tmp_hoja_ctrl_enc(1, 'RVT', 'S1', current_date, 'B1', 'x', 0, 0, 0, 0, 0, 0, 0)$$,
        'P0001 La tasa del dólar debe ser mayor que cero', 'true'),
    (6, $$CALL abc_tmp_hoja_ctrl_enc(1, 'RVT', 'S1', current_date - 200, 'B1', 'x', 7.5, 0, 0, 0, 0, 0, 0)$$,
        'P0001 La fecha ' || to_char(current_date - 200, 'YYYY-MM-DD') || ' está fuera del periodo de trabajo de facturación ('
        || to_char(date_trunc('month', current_date)::date - 40, 'YYYY-MM-DD') || ' a '
        || to_char((date_trunc('month', current_date) + interval '1 month')::date - 1 + 40, 'YYYY-MM-DD') || ')', 'true'),
    (7, $$CALL abc_tmp_hoja_ctrl_enc(1, 'RVT', 'S1', current_date, 'B1', '3/4/5', 7.5, 100, 20, 0, 5, 0, 0.5)$$, 'ok',
        $$(SELECT OBS_DIA = '3/4/5' AND TOTAL_MNT = 125.5 AND SOBRA_FALTA = 125.5 AND ESTADO_VENTA = 'P' AND VERSION_REGISTRO = 1
             FROM TMP_HOJA_CTRL_ENC WHERE CODIGO_EMPRESA = 'RVT' AND FECHA_VENTA = current_date)$$),
    (8, $$CALL abc_tmp_hoja_ctrl_enc(1, 'RVT', 'S1', current_date, 'B1', 'x', 7.5, 0, 0, 0, 0, 0, 0)$$,
        '23505 llave duplicada viola restricción de unicidad «pk_tmp_hoja_ctrl_enc»', 'true'),
    -- Mode 3 keeps the date, warehouse and rate; raises the version.
    (9, $$CALL abc_tmp_hoja_ctrl_enc(3, 'RVT', 'S1', current_date, 'B2', 'otra', 9, 50, NULL, 0, 0, 0, 0, 1)$$, 'ok',
        $$(SELECT OBS_DIA = 'otra' AND TOTAL_MNT = 50 AND CODIGO_BODEGA = 'B1' AND TASA_DOLAR = 7.5 AND VERSION_REGISTRO = 2
             FROM TMP_HOJA_CTRL_ENC WHERE CODIGO_EMPRESA = 'RVT' AND FECHA_VENTA = current_date)$$),
    (10, $$CALL abc_tmp_hoja_ctrl_enc(3, 'RVT', 'S1', current_date, 'B1', 'vieja', 7.5, 1, 0, 0, 0, 0, 0, 1)$$,
         'P0001 El registro de ventas del día ' || to_char(current_date, 'DD/MM/YYYY')
         || ' fue modificado por otro usuario, vuelva a leerlo', 'true'),
    (11, $$CALL abc_tmp_hoja_ctrl_enc(2, 'RVT', 'S1', current_date, version_leida => 1)$$,
         'P0001 El registro de ventas del día ' || to_char(current_date, 'DD/MM/YYYY')
         || ' fue modificado por otro usuario, vuelva a leerlo', 'true'),
    (12, $$CALL abc_tmp_hoja_ctrl_enc(3, 'RVT', 'S1', current_date - 1, 'B1', 'x', 7.5, 0, 0, 0, 0, 0, 0)$$,
         'P0001 No existe el registro que desea modificar', 'true'),
    (13, $$CALL abc_tmp_hoja_ctrl_enc(2, 'RVT', 'S1', current_date, version_leida => 2)$$, 'ok',
         $$NOT EXISTS (SELECT FROM TMP_HOJA_CTRL_ENC WHERE CODIGO_EMPRESA = 'RVT')$$);
SELECT pg_temp.pasos('header', inmediatas => true, detalle => 'pg_temp.dias_es()');

-- Lines: their refusals, the salesperson as the catalogue spells it, a sequence replaced.
SELECT pg_temp.dia(current_date, ARRAY['PA UNI 2 V1']);
INSERT INTO paso (n, sentencia, esperado, despues) VALUES
    (1, $$CALL abc_tmp_hoja_ctrl_det('RVT', 'S1', current_date, 3, 'PA', 'UNI', 1, 'V1')$$,
        'P0001 La secuencia 3 no es válida para el día ' || to_char(current_date, 'DD/MM/YYYY'), 'true'),
    (2, $$CALL abc_tmp_hoja_ctrl_det('RVT', 'S1', current_date, 0, 'PA', 'UNI', 1, 'V1')$$,
        'P0001 La secuencia 0 no es válida para el día ' || to_char(current_date, 'DD/MM/YYYY'), 'true'),
    (3, $$CALL abc_tmp_hoja_ctrl_det('RVT', 'S1', current_date, 2, 'PA', 'UNI', 0, 'V1')$$,
        'P0001 La cantidad debe ser mayor que cero', 'true'),
    (4, $$CALL abc_tmp_hoja_ctrl_det('RVT', 'S1', current_date, 2, 'PA', 'DOC', 1, 'V1')$$,
        'P0001 La unidad de medida DOC no existe para el producto PA', 'true'),
    (5, $$CALL abc_tmp_hoja_ctrl_det('RVT', 'S1', current_date, 2, 'PA', 'UNI', 1, 'ZZ')$$,
        'P0001 El vendedor que ha especificado no existe', 'true'),
    (6, $$CALL abc_tmp_hoja_ctrl_det('RVT', 'S1', current_date, 2, 'PB', 'UNI', 3, ' v2 ')$$, 'ok',
        $$pg_temp.dia_es(current_date) = 'P 1 | 1 PA UNI 2 V1 11.2 22.4, 2 PB UNI 3 V2 0 0 | 22.4 -22.4'$$),
    (7, $$CALL abc_tmp_hoja_ctrl_det('RVT', 'S1', current_date, 1, 'PA', 'CAJ', 1, 'V2'); CALL tmp_calcula_hoja('RVT', 'S1', current_date)$$, 'ok',
        $$pg_temp.dia_es(current_date) = 'P 1 | 1 PA CAJ 1 V2 112 112, 2 PB UNI 3 V2 5.6 16.8 | 128.8 -128.8'$$),
    (8, $$CALL abc_tmp_hoja_ctrl_det('RVT', 'S1', current_date - 1, 1, 'PA', 'UNI', 1, 'V1')$$,
        'P0001 No existe el registro que desea modificar', 'true'),
    -- A product not in the catalogue is refused by its unit, before any key of the line.
    (9, $$CALL abc_tmp_hoja_ctrl_det('RVT', 'S1', current_date, 3, 'NOHAY', 'UNI', 1, 'V1')$$,
        'P0001 La unidad de medida UNI no existe para el producto NOHAY', 'true');
SELECT pg_temp.pasos('lines', inmediatas => true, detalle => 'pg_temp.dias_es()');
CALL abc_tmp_hoja_ctrl_enc(2, 'RVT', 'S1', current_date);

-- Lines at once (the window's save): as single saves in the arrays' order would, a sequence given
-- twice keeping the later; the first refusal with its place in the arrays, and nothing written.
CALL abc_tmp_hoja_ctrl_enc(1, 'RVT', 'S1', current_date, 'B1', 'Día', 7.5, 0, 0, 0, 0, 0, 0);
CREATE TEMP TABLE lote (n int, secuencias int[], productos text[], unidades text[], cantidades numeric[], vendedores text[],
                        esperado text, dia text);
INSERT INTO lote VALUES
    (1, '{1,2,3}', '{PA,PB,PA}', '{UNI,UNI,CAJ}', '{2,3,1}', '{V1," v2 ",V1}', 'ok',
        'P 1 | 1 PA UNI 2 V1 11.2 22.4, 2 PB UNI 3 V2 5.6 16.8, 3 PA CAJ 1 V1 112 112 | 151.2 -151.2'),
    (2, '{2,4,4}', '{PA,PB,PB}', '{UNI,UNI,UNI}', '{1,1,2}', '{V1,V1,V2}', 'ok',
        'P 1 | 1 PA UNI 2 V1 11.2 22.4, 2 PA UNI 1 V1 11.2 11.2, 3 PA CAJ 1 V1 112 112, 4 PB UNI 2 V2 5.6 11.2 | 156.8 -156.8'),
    (3, '{5,6,8}', '{PA,PA,PA}', '{UNI,UNI,UNI}', '{1,1,1}', '{V1,V1,V1}',
        'P0001 La secuencia 8 no es válida para el día ' || to_char(current_date, 'DD/MM/YYYY') || ' (línea 3)', NULL),
    (4, '{1,5}', '{PB,PA}', '{UNI,UNI}', '{1,0}', '{V1,V1}', 'P0001 La cantidad debe ser mayor que cero (línea 2)', NULL),
    (5, '{1,2}', '{PB,PA}', '{UNI,DOC}', '{1,1}', '{V1,V1}', 'P0001 La unidad de medida DOC no existe para el producto PA (línea 2)',
        NULL),
    (6, '{5,1}', '{PB,PA}', '{UNI,UNI}', '{1,1}', '{ZZ,V1}', 'P0001 El vendedor que ha especificado no existe (línea 1)', NULL),
    (7, '{5,6}', '{PB,PA}', '{UNI}', '{1,1}', '{V1,V1}',
        'P0001 Las listas de secuencias, productos, unidades, cantidades y vendedores deben tener el mismo largo', NULL),
    -- Past the day's last as the earlier elements leave it, a new sequence given twice (the later
    -- stays), and an earlier one replaced.
    (8, '{5,6,5,1}', '{PB,PA,PA,PB}', '{UNI,UNI,UNI,UNI}', '{1,1,3,4}', '{V1,V1,V2,V1}', 'ok',
        'P 1 | 1 PB UNI 4 V1 5.6 22.4, 2 PA UNI 1 V1 11.2 11.2, 3 PA CAJ 1 V1 112 112, 4 PB UNI 2 V2 5.6 11.2, '
        '5 PA UNI 3 V2 11.2 33.6, 6 PA UNI 1 V1 11.2 11.2 | 201.6 -201.6');
DO $$
DECLARE
    c     record;
    r     text;
    antes text;
BEGIN
    FOR c IN SELECT * FROM lote ORDER BY n LOOP
        antes := pg_temp.dia_es(current_date);
        r := pg_temp.error_detalle_de(format('CALL tmp_hoja_ctrl_lineas(%L, %L, current_date, %L, %L, %L, %L, %L)',
                                             'RVT', 'S1', c.secuencias, c.productos, c.unidades, c.cantidades, c.vendedores));
        IF r = 'ok' THEN
            CALL tmp_calcula_hoja('RVT', 'S1', current_date);
        END IF;
        PERFORM pg_temp.comprueba(r = c.esperado AND pg_temp.dia_es(current_date) = coalesce(c.dia, antes),
                                  format('lines at once %s: %s -> %s', c.n, r, pg_temp.dia_es(current_date)));
    END LOOP;
END
$$;
CALL abc_tmp_hoja_ctrl_enc(2, 'RVT', 'S1', current_date);

-- Lines at once priced by the same call: the day as the lines and then its pricing leave it, its
-- total made at once; a line the call does not send priced again when its price changed; a line
-- without a price refused with nothing written. Priced again unchanged, the day writes no line.
INSERT INTO IN_PRODUCTO_UM (CODIGO_EMPRESA, CODIGO_PRODUCTO, CODIGO_UM, DESCRIPCION_UM, FACTOR_CONVERSION, ESTADO_UM)
VALUES ('RVT', 'PB', 'CAJ', 'CAJ', 6, 'A');
CALL abc_tmp_hoja_ctrl_enc(1, 'RVT', 'S1', current_date, 'B1', 'Día', 7.5, 0, 0, 0, 0, 0, 0);
CREATE TEMP TABLE lote_precio (n int, antes text, secuencias int[], productos text[], unidades text[], cantidades numeric[],
                               esperado text, dia text);
INSERT INTO lote_precio VALUES
    (1, NULL, '{1,2,3}', '{PA,PB,PA}', '{UNI,UNI,CAJ}', '{2,3,1}', 'ok',
        'P 1 | 1 PA UNI 2 V1 11.2 22.4, 2 PB UNI 3 V1 5.6 16.8, 3 PA CAJ 1 V1 112 112 | 151.2 -151.2'),
    -- PB from 5 to 6 before tax: line 2 is not sent, and is priced again.
    (2, $$UPDATE GN_LISTA_PRECIO_DET SET PRECIO_VENTA = 6 WHERE CODIGO_EMPRESA = 'RVT' AND CODIGO_LISTA = 'L1'
              AND CODIGO_PRODUCTO = 'PB'$$,
        '{1,4}', '{PB,PE}', '{UNI,UNI}', '{1,1}', 'ok',
        'P 1 | 1 PB UNI 1 V1 6.72 6.72, 2 PB UNI 3 V1 6.72 20.16, 3 PA CAJ 1 V1 112 112, 4 PE UNI 1 V1 10 10 | 148.88 -148.88'),
    (3, NULL, '{2,5}', '{PA,PB}', '{UNI,CAJ}', '{1,1}',
        'P0001 No existe precio del producto PB en la unidad CAJ (nivel PUB, moneda GTQ) en la lista vigente', NULL);
DO $$
DECLARE
    c      record;
    r      text;
    antes  text;
    filas  text;
BEGIN
    FOR c IN SELECT * FROM lote_precio ORDER BY n LOOP
        IF c.antes IS NOT NULL THEN
            EXECUTE c.antes;
        END IF;
        antes := pg_temp.dia_es(current_date);
        r := pg_temp.error_detalle_de(format('CALL tmp_hoja_ctrl_lineas(%L, %L, current_date, %L, %L, %L, %L, %L, true)',
                                             'RVT', 'S1', c.secuencias, c.productos, c.unidades, c.cantidades,
                                             array_fill('V1'::text, ARRAY[cardinality(c.secuencias)])));
        PERFORM pg_temp.comprueba(r = c.esperado AND pg_temp.dia_es(current_date) = coalesce(c.dia, antes),
                                  format('lines priced at once %s: %s -> %s', c.n, r, pg_temp.dia_es(current_date)));
    END LOOP;
    -- The same day priced again: every line where it was (an update would move it).
    SELECT string_agg(d.ctid::text, ' ' ORDER BY d.SECUENCIA) INTO filas FROM TMP_HOJA_CTRL_DET d
     WHERE d.CODIGO_EMPRESA = 'RVT' AND d.CODIGO_SUCURSAL = 'S1' AND d.FECHA_VENTA = current_date;
    antes := pg_temp.dia_es(current_date);
    CALL tmp_calcula_hoja('RVT', 'S1', current_date);
    PERFORM pg_temp.comprueba(filas IS NOT NULL AND pg_temp.dia_es(current_date) = antes
                              AND filas = (SELECT string_agg(d.ctid::text, ' ' ORDER BY d.SECUENCIA) FROM TMP_HOJA_CTRL_DET d
                                            WHERE d.CODIGO_EMPRESA = 'RVT' AND d.CODIGO_SUCURSAL = 'S1'
                                              AND d.FECHA_VENTA = current_date),
                              format('priced again unchanged: %s', pg_temp.dia_es(current_date)));
END
$$;
CALL abc_tmp_hoja_ctrl_enc(2, 'RVT', 'S1', current_date);
UPDATE GN_LISTA_PRECIO_DET SET PRECIO_VENTA = 5 WHERE CODIGO_EMPRESA = 'RVT' AND CODIGO_LISTA = 'L1' AND CODIGO_PRODUCTO = 'PB';
DELETE FROM IN_PRODUCTO_UM WHERE CODIGO_EMPRESA = 'RVT' AND CODIGO_PRODUCTO = 'PB' AND CODIGO_UM = 'CAJ';

-- Pricing: the list in force on the sale date (VAT in its prices or not), the exempt product, the
-- product discount, the branch's level and the level by quantity.
CREATE TEMP TABLE precio (n int, fecha date, base_q char(1), nivel text, linea text, precio numeric, total numeric);
INSERT INTO precio VALUES
    (1, current_date, 'N', 'PUB', 'PA UNI 2 V1', 11.2, 22.40),      -- L1, no VAT in the price: 20 + 12 %
    (2, current_date - 5, 'N', 'PUB', 'PA UNI 2 V1', 11.2, 22.40),  -- L0, VAT in the price
    (3, current_date, 'N', 'PUB', 'PE UNI 1 V1', 10, 10),           -- exempt
    (4, current_date - 5, 'N', 'PUB', 'PE UNI 1 V1', 11.2, 11.20),  -- exempt, a price with VAT holds none: the shelf's
    (5, current_date, 'N', 'PUB', 'PD UNI 2 V1', 10.08, 20.16),     -- 20 - 10 % + 12 %
    (6, current_date, 'N', 'MAY', 'PA UNI 12 V1', 10.08, 120.96),   -- the branch's level
    (7, current_date, 'S', NULL, 'PA UNI 12 V1', 10.08, 120.96),    -- by quantity: MAY from 12
    (8, current_date, 'S', NULL, 'PA UNI 2 V1', 11.2, 22.40);       -- by quantity: below 12, the highest
CREATE FUNCTION pg_temp.prueba_precios() RETURNS void LANGUAGE plpgsql AS $$
DECLARE
    c record;
    e record;
BEGIN
    FOR c IN SELECT * FROM precio ORDER BY n LOOP
        UPDATE IN_PARAMETRO SET CANT_BASE_DE_PRECIO = c.base_q WHERE CODIGO_EMPRESA = 'RVT';
        UPDATE TMP_CORR_HOJA_VTA SET CODIGO_NIVEL_PRECIO = c.nivel WHERE CODIGO_EMPRESA = 'RVT' AND CODIGO_SUCURSAL = 'S1';
        PERFORM pg_temp.dia(c.fecha, ARRAY[c.linea], 100);
        SET CONSTRAINTS ALL IMMEDIATE;
        SET CONSTRAINTS ALL DEFERRED;
        SELECT d.PRECIO_VENTA, d.TOTAL_LINEA, d.VALOR_NETO + d.VALOR_IVA AS suma, h.TOTAL_DET, h.SOBRA_FALTA, h.TOTAL_MNT INTO e
          FROM TMP_HOJA_CTRL_DET d JOIN TMP_HOJA_CTRL_ENC h USING (CODIGO_EMPRESA, CODIGO_SUCURSAL, FECHA_VENTA)
         WHERE d.CODIGO_EMPRESA = 'RVT' AND d.FECHA_VENTA = c.fecha;
        PERFORM pg_temp.comprueba(e.PRECIO_VENTA = c.precio AND e.TOTAL_LINEA = c.total AND e.suma = c.total
                                  AND e.TOTAL_DET = c.total AND e.SOBRA_FALTA = e.TOTAL_MNT - e.TOTAL_DET,
                                  format('price %s: %s', c.n, e));
        CALL abc_tmp_hoja_ctrl_enc(2, 'RVT', 'S1', c.fecha);
    END LOOP;
    UPDATE IN_PARAMETRO SET CANT_BASE_DE_PRECIO = 'N' WHERE CODIGO_EMPRESA = 'RVT';
    UPDATE TMP_CORR_HOJA_VTA SET CODIGO_NIVEL_PRECIO = 'PUB' WHERE CODIGO_EMPRESA = 'RVT' AND CODIGO_SUCURSAL = 'S1';
END
$$;
SELECT pg_temp.prueba_precios();
-- fa_precio without a date keeps the list in force now; with one, the list of that day.
SELECT pg_temp.comprueba((SELECT precio FROM fa_precio('RVT', 'S1', 'PA', 'UNI', 'GTQ', 'PUB', 1)) = 10
                         AND (SELECT precio FROM fa_precio('RVT', 'S1', 'PA', 'UNI', 'GTQ', 'PUB', 1, NULL, current_date - 5)) = 11.20
                         AND (SELECT precio FROM fa_precio('RVT', 'S1', 'PA', 'UNI', 'GTQ', 'PUB', 1, NULL, current_date - 2)) = 10,
                         'fa_precio on a date');
-- A branch without a level while the company does not price by quantity.
SELECT pg_temp.comprueba(pg_temp.error_de($$SELECT pg_temp.dia(current_date, ARRAY['PA UNI 1 V1'], 0, 'S2', 'B2')$$)
                         = 'P0001 La sucursal S2 no tiene nivel de precio para el registro de ventas', 'no level');
-- There, a save of no lines of a day without lines has nothing to price.
CALL abc_tmp_hoja_ctrl_enc(1, 'RVT', 'S2', current_date, 'B2', 'Día', 7.5, 0, 0, 0, 0, 0, 0);
SELECT pg_temp.comprueba(pg_temp.error_de($$CALL tmp_hoja_ctrl_lineas('RVT', 'S2', current_date, '{}', '{}', '{}', '{}', '{}', true)$$)
                         = 'ok' AND pg_temp.dia_es(current_date, 'S2') = 'P 1 | | 0 0', 'no lines to price');
CALL abc_tmp_hoja_ctrl_enc(2, 'RVT', 'S2', current_date);

-- The lines' save makes the day's total before it returns, from its lines as written, and takes the
-- day off the transaction's list of totals owed; a line changed after it in the same transaction is
-- summed again when the totals are made (the event the save left queued), and a pricing makes it at
-- once too.
SET CONSTRAINTS ALL IMMEDIATE;
SET CONSTRAINTS ALL DEFERRED;
SELECT pg_temp.dia(current_date, ARRAY['PA UNI 2 V1', 'PB UNI 3 V2']);
SELECT pg_temp.comprueba(pg_temp.dia_es(current_date) = 'P 1 | 1 PA UNI 2 V1 11.2 22.4, 2 PB UNI 3 V2 5.6 16.8 | 39.2 -39.2'
                         AND coalesce(current_setting('qev.totales_tmp_hoja_ctrl_det', true), '') = '',
                         'the save makes its total: ' || pg_temp.dia_es(current_date));
UPDATE TMP_HOJA_CTRL_DET SET TOTAL_LINEA = 30 WHERE CODIGO_EMPRESA = 'RVT' AND CODIGO_SUCURSAL = 'S1'
                                               AND FECHA_VENTA = current_date AND SECUENCIA = 1;
SET CONSTRAINTS ALL IMMEDIATE;
SET CONSTRAINTS ALL DEFERRED;
SELECT pg_temp.comprueba(pg_temp.dia_es(current_date) = 'P 1 | 1 PA UNI 2 V1 11.2 30, 2 PB UNI 3 V2 5.6 16.8 | 46.8 -46.8',
                         'a later change summed: ' || pg_temp.dia_es(current_date));
CALL tmp_calcula_hoja('RVT', 'S1', current_date);
SELECT pg_temp.comprueba(pg_temp.dia_es(current_date) = 'P 1 | 1 PA UNI 2 V1 11.2 22.4, 2 PB UNI 3 V2 5.6 16.8 | 39.2 -39.2'
                         AND coalesce(current_setting('qev.totales_tmp_hoja_ctrl_det', true), '') = '',
                         'the pricing makes its total: ' || pg_temp.dia_es(current_date));
CALL abc_tmp_hoja_ctrl_enc(2, 'RVT', 'S1', current_date);

-- Line 2 of 5 deleted: the rest move up, the version rises, a stale deletion is refused.
SELECT pg_temp.dia(current_date, ARRAY['PA UNI 1 V1', 'PB UNI 1 V1', 'PE UNI 1 V1', 'PD UNI 1 V1', 'PA CAJ 1 V2']);
INSERT INTO paso (n, sentencia, esperado, despues) VALUES
    (1, $$CALL tmp_hoja_ctrl_det_elimina('RVT', 'S1', current_date, 2, 'PA', 'UNI', 1)$$,
        'P0001 La línea 2 del registro cambió, vuelva a leerlo', 'true'),
    (2, $$CALL tmp_hoja_ctrl_det_elimina('RVT', 'S1', current_date, 2, 'PB', 'UNI', 1)$$, 'ok',
        $$pg_temp.dia_es(current_date) = 'P 2 | 1 PA UNI 1 V1 11.2 11.2, 2 PE UNI 1 V1 10 10, 3 PD UNI 1 V1 10.08 10.08, 4 PA CAJ 1 V2 112 112 | 143.28 -143.28'$$),
    (3, $$CALL tmp_hoja_ctrl_det_elimina('RVT', 'S1', current_date, 1, 'PA', 'UNI', 1)$$,
        'P0001 El registro de ventas del día ' || to_char(current_date, 'DD/MM/YYYY')
        || ' fue modificado por otro usuario, vuelva a leerlo', 'true');
SELECT pg_temp.pasos('line deleted', inmediatas => true, detalle => 'pg_temp.dias_es()');
CALL abc_tmp_hoja_ctrl_enc(2, 'RVT', 'S1', current_date);

-- Control sheets: the counter of S1 gives 121, 122; a removed sheet is not given again; S2 has
-- no counter; a counter never below a sheet used; a counter changed meanwhile is refused.
INSERT INTO paso (n, sentencia, esperado, despues) VALUES
    (1, $$SELECT pg_temp.comprueba((SELECT hoja_control FROM tmp_toma_hoja('RVT', 'S1', current_date)) = 121, 'first')$$, 'ok', 'true'),
    (2, $$SELECT pg_temp.comprueba((SELECT hoja_control FROM tmp_toma_hoja('RVT', 'S1', current_date)) = 122, 'second')$$, 'ok', 'true'),
    (3, $$CALL tmp_elimina_hoja('RVT', 'S1', current_date, 121)$$, 'ok',
        $$(SELECT array_agg(HOJA_CONTROL) FROM TMP_HOJA_CTRL_NUM WHERE CODIGO_EMPRESA = 'RVT') = '{122}'$$),
    (4, $$SELECT pg_temp.comprueba((SELECT hoja_control FROM tmp_toma_hoja('RVT', 'S1', current_date)) = 123, 'third')$$, 'ok', 'true'),
    (5, $$SELECT pg_temp.comprueba(NOT EXISTS (SELECT FROM tmp_toma_hoja('RVT', 'S2', current_date)), 'no counter')$$, 'ok', 'true'),
    (6, $$CALL abc_tmp_corr_hoja_vta(3, 'RVT', 'S1', 'PUB', 100, 123)$$,
        'P0001 La última hoja de control no puede ser menor que 123, ya utilizada en la sucursal S1', 'true'),
    (7, $$CALL abc_tmp_corr_hoja_vta(3, 'RVT', 'S1', 'MAY', 130, 120)$$,
        'P0001 El correlativo de hojas de la sucursal S1 cambió mientras se editaba (ahora 123), vuelva a leerlo', 'true'),
    (8, $$CALL abc_tmp_corr_hoja_vta(3, 'RVT', 'S1', 'MAY', 130, 123)$$, 'ok',
        $$(SELECT CODIGO_NIVEL_PRECIO = 'MAY' AND ULTIMA_HOJA_CTRL = 130 FROM TMP_CORR_HOJA_VTA WHERE CODIGO_EMPRESA = 'RVT' AND CODIGO_SUCURSAL = 'S1')$$),
    (9, $$CALL abc_tmp_corr_hoja_vta(1, 'RVT', 'S1', NULL, 130)$$,
        'P0001 Se detectó que el nivel de precio no está en función de CANTIDAD DE VENTA, por lo que debe definir el nivel de la sucursal', 'true'),
    (10, $$CALL abc_tmp_corr_hoja_vta(1, 'RVT', 'S1', 'PUB', 130)$$, 'ok',
         $$(SELECT CODIGO_NIVEL_PRECIO = 'PUB' FROM TMP_CORR_HOJA_VTA WHERE CODIGO_EMPRESA = 'RVT' AND CODIGO_SUCURSAL = 'S1')$$),
    (11, $$UPDATE IN_PARAMETRO SET CANT_BASE_DE_PRECIO = 'S' WHERE CODIGO_EMPRESA = 'RVT';
           CALL abc_tmp_corr_hoja_vta(1, 'RVT', 'S2', NULL, 0); CALL abc_tmp_corr_hoja_vta(2, 'RVT', 'S2');
           UPDATE IN_PARAMETRO SET CANT_BASE_DE_PRECIO = 'N' WHERE CODIGO_EMPRESA = 'RVT'$$, 'ok',
         $$NOT EXISTS (SELECT FROM TMP_CORR_HOJA_VTA WHERE CODIGO_EMPRESA = 'RVT' AND CODIGO_SUCURSAL = 'S2')$$),
    (12, $$CALL abc_tmp_corr_hoja_vta(3, 'RVT', 'S1', 'PUB', 120)$$,
         'P0001 El correlativo de hojas de la sucursal S1 cambió mientras se editaba (ahora 130), vuelva a leerlo', 'true');
SELECT pg_temp.pasos('sheets', inmediatas => true, detalle => 'pg_temp.dias_es()');

-- Authorisation: PA 13 units over U2 (8) and U1 (5), 2 more below zero at U2; PB 3 over U1 (1), 2
-- below zero there; a service moves nothing. The movement, its reference, costs, state, summary.
DELETE FROM TMP_HOJA_CTRL_NUM WHERE CODIGO_EMPRESA = 'RVT';
SELECT pg_temp.dia(current_date, ARRAY['PA UNI 10 V1', 'PB UNI 3 V2', 'SV UNI 1 V1', 'PA UNI 5 V2'], 100);
CREATE TEMP TABLE autorizado AS SELECT * FROM tmp_autoriza_venta('RVT', 'S1', current_date);
SET CONSTRAINTS ALL IMMEDIATE;
SET CONSTRAINTS ALL DEFERRED;
SELECT pg_temp.comprueba((SELECT codigo_tipo_movimiento = 'SVT' AND numero_movimiento IS NOT NULL FROM autorizado), 'movement returned');
SELECT pg_temp.comprueba(
    (SELECT string_agg(format('%s %s %s %s', rtrim(d.CODIGO_UBICA), rtrim(d.CODIGO_PRODUCTO), trim_scale(d.SALIDA_UM),
                              trim_scale(d.COSTO_TOTAL_MOV)), ', ' ORDER BY d.CODIGO_UBICA, d.CODIGO_PRODUCTO)
       FROM IN_MOVIMIENTO_DET d JOIN autorizado a ON a.numero_movimiento = d.NUMERO_MOVIMIENTO
      WHERE d.CODIGO_EMPRESA = 'RVT' AND d.CODIGO_BODEGA = 'B1' AND d.CODIGO_TIPO_MOVIMIENTO = 'SVT')
    = 'U1 PA 5 20, U1 PB 3 6, U2 PA 10 40', 'movement lines: ' || (SELECT string_agg(format('%s %s %s %s', d.CODIGO_UBICA, d.CODIGO_PRODUCTO, d.SALIDA_UM, d.COSTO_TOTAL_MOV), ', ')
       FROM IN_MOVIMIENTO_DET d WHERE d.CODIGO_EMPRESA = 'RVT' AND d.CODIGO_TIPO_MOVIMIENTO = 'SVT'));
SELECT pg_temp.comprueba(
    (SELECT string_agg(format('%s %s %s', rtrim(u.CODIGO_UBICA), rtrim(u.CODIGO_PRODUCTO), trim_scale(u.DISPONIBLE_UP)), ', '
                       ORDER BY u.CODIGO_UBICA, u.CODIGO_PRODUCTO)
       FROM IN_UBICACION_PRODUCTO u WHERE u.CODIGO_EMPRESA = 'RVT' AND u.CODIGO_BODEGA = 'B1')
    = 'U1 PA 0, U1 PB -2, U2 PA -2', 'stock after');
-- The lookup the window prints the movement by.
SELECT pg_temp.comprueba((SELECT count(*) FROM IN_MOVIMIENTO_REFERENCIA r JOIN autorizado a ON a.numero_movimiento = r.NUMERO_MOVIMIENTO
                           WHERE r.CODIGO_EMPRESA = 'RVT' AND r.CODIGO_BODEGA = 'B1' AND r.TIPO_REFERENCIA = 'RV'
                             AND r.REFERENCIA1 = 'S1' AND r.REFERENCIA2 = to_char(current_date, 'MM/DD/YYYY')) = 1, 'reference RV');
SELECT pg_temp.comprueba((SELECT string_agg(format('%s %s', rtrim(d.CODIGO_PRODUCTO), trim_scale(d.COSTO_ST)), ', ' ORDER BY d.SECUENCIA)
                            FROM TMP_HOJA_CTRL_DET d WHERE d.CODIGO_EMPRESA = 'RVT') = 'PA 4, PB 2, SV 3, PA 4', 'costs');
SELECT pg_temp.comprueba((SELECT ESTADO_VENTA = 'A' AND USUARIO_AUTORIZACION = qev_usuario() AND TOTAL_DET = 229.6
                            FROM TMP_HOJA_CTRL_ENC WHERE CODIGO_EMPRESA = 'RVT'), 'authorised: ' || pg_temp.dia_es(current_date));
CREATE TEMP TABLE resumen AS
SELECT CODIGO_SUCURSAL, FECHA_RESUMEN, ORIGEN, CODIGO_PRODUCTO, CODIGO_VENDEDOR, CANTIDAD_ST, VALOR_BRUTO, VALOR_DESCUENTO,
       VALOR_NETO, VALOR_IVA, VALOR_TOTAL, VALOR_NETO_DOLAR, COSTO_VENTA
  FROM FA_RESUMENDIA_PR WHERE CODIGO_EMPRESA = 'RVT';
SELECT pg_temp.comprueba((SELECT string_agg(format('%s %s %s %s %s %s', ORIGEN, rtrim(CODIGO_PRODUCTO), rtrim(CODIGO_VENDEDOR),
                                                   trim_scale(CANTIDAD_ST), trim_scale(VALOR_NETO_DOLAR), trim_scale(COSTO_VENTA)),
                                            ', ' ORDER BY CODIGO_PRODUCTO, CODIGO_VENDEDOR) FROM resumen)
                         = 'RV PA V1 10 13.3333 40, RV PA V2 5 6.6667 20, RV PB V2 3 2 6, RV SV V1 1 5.3333 3',
                         'summary: ' || (SELECT string_agg(r::text, ' / ') FROM resumen r));
SELECT fa_resumen_dia_reconstruye('RVT', current_date - 30, current_date);
SELECT pg_temp.comprueba(NOT EXISTS (SELECT CODIGO_SUCURSAL, FECHA_RESUMEN, ORIGEN, CODIGO_PRODUCTO, CODIGO_VENDEDOR, CANTIDAD_ST,
                                            VALOR_BRUTO, VALOR_DESCUENTO, VALOR_NETO, VALOR_IVA, VALOR_TOTAL, VALOR_NETO_DOLAR,
                                            COSTO_VENTA FROM FA_RESUMENDIA_PR WHERE CODIGO_EMPRESA = 'RVT'
                                     EXCEPT SELECT * FROM resumen)
                         AND (SELECT count(*) FROM FA_RESUMENDIA_PR WHERE CODIGO_EMPRESA = 'RVT') = 4, 'summary = rebuild');
SELECT pg_temp.comprueba(NOT EXISTS (SELECT FROM in_verifica_existencias('RVT')), 'ledger');
INSERT INTO paso (n, sentencia, esperado, despues) VALUES
    (1, $$SELECT * FROM tmp_autoriza_venta('RVT', 'S1', current_date)$$,
        'P0001 Las ventas del día ' || to_char(current_date, 'DD/MM/YYYY') || ' ya están autorizadas, IMPOSIBLE AUTORIZARLAS', 'true'),
    (2, $$CALL abc_tmp_hoja_ctrl_enc(3, 'RVT', 'S1', current_date, 'B1', 'x', 7.5, 0, 0, 0, 0, 0, 0)$$,
        'P0001 Las ventas que desea modificar ya estan autorizadas, IMPOSIBLE EFECTUAR LA OPERACION', 'true'),
    (3, $$CALL abc_tmp_hoja_ctrl_enc(2, 'RVT', 'S1', current_date)$$,
        'P0001 Las ventas que desea eliminar ya estan autorizadas, IMPOSIBLE EFECTUAR LA OPERACION', 'true'),
    (4, $$CALL abc_tmp_hoja_ctrl_det('RVT', 'S1', current_date, 5, 'PA', 'UNI', 1, 'V1')$$,
        'P0001 Las ventas que desea modificar ya estan autorizadas, IMPOSIBLE EFECTUAR LA OPERACION', 'true'),
    (5, $$SELECT * FROM tmp_toma_hoja('RVT', 'S1', current_date)$$,
        'P0001 Las ventas que desea modificar ya estan autorizadas, IMPOSIBLE EFECTUAR LA OPERACION', 'true'),
    (6, $$UPDATE TMP_HOJA_CTRL_ENC SET CORR_IMPRESION = CORR_IMPRESION + 1 WHERE CODIGO_EMPRESA = 'RVT'$$, 'ok',
        $$(SELECT CORR_IMPRESION = 1 FROM TMP_HOJA_CTRL_ENC WHERE CODIGO_EMPRESA = 'RVT')$$),
    (7, $$UPDATE TMP_HOJA_CTRL_ENC SET ESTADO_VENTA = 'P' WHERE CODIGO_EMPRESA = 'RVT'$$,
        'P0001 Se detectó que el documento RVT-S1-' || current_date || ' no puede pasar del estado A al estado P', 'true'),
    -- An empty day, a day of services only, a movement outside the inventory period.
    (8, $$SELECT pg_temp.dia(current_date - 1, '{}'); SELECT * FROM tmp_autoriza_venta('RVT', 'S1', current_date - 1)$$,
        'P0001 El registro del día ' || to_char(current_date - 1, 'DD/MM/YYYY') || ' no tiene productos, IMPOSIBLE AUTORIZARLO', 'true'),
    (9, $$SELECT pg_temp.dia(current_date - 1, '{SV UNI 2 V1}');
          SELECT pg_temp.comprueba((SELECT codigo_tipo_movimiento IS NULL AND numero_movimiento IS NULL
                                      FROM tmp_autoriza_venta('RVT', 'S1', current_date - 1)), 'services only')$$, 'ok',
        $$(SELECT ESTADO_VENTA = 'A' FROM TMP_HOJA_CTRL_ENC WHERE CODIGO_EMPRESA = 'RVT' AND FECHA_VENTA = current_date - 1)$$),
    (10, $$UPDATE IN_PARAMETRO SET MES_TRABAJO = 1, ANIO_TRABAJO = 2000, HOLGURA_TRABAJO = 0 WHERE CODIGO_EMPRESA = 'RVT';
           SELECT pg_temp.dia(current_date - 2, '{PA UNI 1 V1}');
           SELECT * FROM tmp_autoriza_venta('RVT', 'S1', current_date - 2)$$,
         'P0001 La fecha ' || to_char(current_date - 2, 'YYYY-MM-DD') || ' está fuera del periodo de trabajo de inventario (2000-01-01 a 2000-01-31)', 'true');
SELECT pg_temp.pasos('after authorising', inmediatas => true, detalle => 'pg_temp.dias_es()');

-- Where a day's goods leave from, case after case on the stock the earlier ones left (B1 starts at
-- U1 PA 0, U2 PA -2, U1 PB -2): each case enters its stock 'location product quantity' first. Every
-- product within its largest location (a tie to the lower code; a product's units summed): each
-- line leaves whole from there. One unit over the largest location: the rest from the next one,
-- each line in its unit.
CREATE TEMP TABLE salida (n int, entradas text[], lineas text[], esperado text, existencia text);
INSERT INTO salida VALUES
    (1, '{U3 PA 30, U2 PA 2, U1 PB 7, U3 PB 5}', '{PA UNI 4 V1, PB UNI 5 V1, PA CAJ 1 V2}',
        'U1 PB UNI 5, U3 PA CAJ 1, U3 PA UNI 4', 'U1 PA 0, U1 PB 0, U2 PA 0, U3 PA 14, U3 PB 5'),
    (2, '{U2 PA 10}', '{PA CAJ 1 V1, PA UNI 3 V1}',
        'U2 PA UNI 1, U3 PA CAJ 1, U3 PA UNI 2', 'U1 PA 0, U1 PB 0, U2 PA 9, U3 PA 0, U3 PB 5');
DO $$
DECLARE
    c      record;
    numero integer;
    hecho  text;
    queda  text;
BEGIN
    FOR c IN SELECT * FROM salida ORDER BY n LOOP
        PERFORM in_movimiento_nuevo('RVT', 'B1', 'ENT', (current_date - 25)::timestamp, NULL, 'Entrada',
                                    ARRAY(SELECT ROW(split_part(e, ' ', 1), split_part(e, ' ', 2), 'UNI',
                                                     split_part(e, ' ', 3)::numeric)::in_linea_movimiento
                                            FROM unnest(c.entradas) e), 0, true,
                                    ARRAY(SELECT 4 FROM unnest(c.entradas) e), NULL);
        PERFORM pg_temp.dia(current_date - 20 - c.n, c.lineas);
        SELECT a.numero_movimiento INTO numero FROM tmp_autoriza_venta('RVT', 'S1', current_date - 20 - c.n) a;
        SELECT string_agg(format('%s %s %s %s', rtrim(d.CODIGO_UBICA), rtrim(d.CODIGO_PRODUCTO), rtrim(d.CODIGO_UM),
                                 trim_scale(d.SALIDA_UM)), ', ' ORDER BY d.CODIGO_UBICA, d.CODIGO_PRODUCTO, d.CODIGO_UM)
          INTO hecho FROM IN_MOVIMIENTO_DET d
         WHERE d.CODIGO_EMPRESA = 'RVT' AND d.CODIGO_BODEGA = 'B1' AND d.CODIGO_TIPO_MOVIMIENTO = 'SVT'
           AND d.NUMERO_MOVIMIENTO = numero;
        SELECT string_agg(format('%s %s %s', rtrim(u.CODIGO_UBICA), rtrim(u.CODIGO_PRODUCTO), trim_scale(u.DISPONIBLE_UP)), ', '
                          ORDER BY u.CODIGO_UBICA, u.CODIGO_PRODUCTO)
          INTO queda FROM IN_UBICACION_PRODUCTO u WHERE u.CODIGO_EMPRESA = 'RVT' AND u.CODIGO_BODEGA = 'B1';
        PERFORM pg_temp.comprueba(hecho IS NOT DISTINCT FROM c.esperado AND queda IS NOT DISTINCT FROM c.existencia,
                                  format('goods leaving %s: %s; stock %s', c.n, hecho, queda));
    END LOOP;
END
$$;
SELECT pg_temp.comprueba(NOT EXISTS (SELECT FROM in_verifica_existencias('RVT')), 'ledger after the days'' goods left');

-- A day whose goods all leave whole from their products' largest locations: the engine is handed
-- the location rows the split locked, by their addresses, and the lines' unit factors, so it looks
-- up no location row, location nor product type again (the pricing reads each line's type once);
-- the movement's lines in stock units and the stock left as when it looked them up itself.
SELECT pg_temp.dia(current_date - 23, '{PA UNI 2 V1, PB UNI 1 V1, PA CAJ 0.5 V2}');
CREATE TEMP TABLE lecturas AS
SELECT c.relname, sum(pg_stat_get_xact_numscans(i.indexrelid)) AS n
  FROM pg_index i JOIN pg_class c ON c.oid = i.indrelid
 WHERE c.relname IN ('in_ubicacion_producto', 'in_tipo_producto') GROUP BY c.relname;
CREATE TEMP TABLE autorizado_entero AS SELECT * FROM tmp_autoriza_venta('RVT', 'S1', current_date - 23);
SELECT pg_temp.comprueba(
    (SELECT string_agg(format('%s %s', l.relname, sum_n - l.n), ', ' ORDER BY l.relname)
       FROM lecturas l
       CROSS JOIN LATERAL (SELECT sum(pg_stat_get_xact_numscans(i.indexrelid)) AS sum_n
                             FROM pg_index i WHERE i.indrelid = l.relname::regclass) x)
    IN ('in_tipo_producto 3, in_ubicacion_producto 1', 'in_tipo_producto 3, in_ubicacion_producto 2'),
    'rows read again: ' || (SELECT string_agg(format('%s %s', l.relname, x.sum_n - l.n), ', ' ORDER BY l.relname)
                              FROM lecturas l
                              CROSS JOIN LATERAL (SELECT sum(pg_stat_get_xact_numscans(i.indexrelid)) AS sum_n
                                                    FROM pg_index i WHERE i.indrelid = l.relname::regclass) x));
SELECT pg_temp.comprueba(
    (SELECT string_agg(format('%s %s %s %s %s', rtrim(d.CODIGO_UBICA), rtrim(d.CODIGO_PRODUCTO), rtrim(d.CODIGO_UM),
                              trim_scale(d.SALIDA_UM), trim_scale(d.SALIDA_ST)), ', '
                       ORDER BY d.CODIGO_UBICA, d.CODIGO_PRODUCTO, d.CODIGO_UM)
       FROM IN_MOVIMIENTO_DET d JOIN autorizado_entero a ON a.numero_movimiento = d.NUMERO_MOVIMIENTO
      WHERE d.CODIGO_EMPRESA = 'RVT' AND d.CODIGO_BODEGA = 'B1' AND d.CODIGO_TIPO_MOVIMIENTO = 'SVT')
    = 'U2 PA CAJ 0.5 6, U2 PA UNI 2 2, U3 PB UNI 1 1'
    AND (SELECT string_agg(format('%s %s %s', rtrim(u.CODIGO_UBICA), rtrim(u.CODIGO_PRODUCTO), trim_scale(u.DISPONIBLE_UP)), ', '
                           ORDER BY u.CODIGO_UBICA, u.CODIGO_PRODUCTO)
           FROM IN_UBICACION_PRODUCTO u WHERE u.CODIGO_EMPRESA = 'RVT' AND u.CODIGO_BODEGA = 'B1')
        = 'U1 PA 0, U1 PB 0, U2 PA 1, U3 PA 0, U3 PB 4',
    'goods leaving whole: ' || (SELECT string_agg(format('%s %s %s %s', d.CODIGO_UBICA, d.CODIGO_PRODUCTO, d.CODIGO_UM, d.SALIDA_ST), ', ')
                                  FROM IN_MOVIMIENTO_DET d JOIN autorizado_entero a ON a.numero_movimiento = d.NUMERO_MOVIMIENTO
                                 WHERE d.CODIGO_EMPRESA = 'RVT' AND d.CODIGO_TIPO_MOVIMIENTO = 'SVT'));
SELECT pg_temp.comprueba(NOT EXISTS (SELECT FROM in_verifica_existencias('RVT')), 'ledger after the goods left whole');

-- A day whose list price changed after its save: the authorisation prices it again, so its lines,
-- its total and its share of the summary carry the new price (VAT in L0's prices).
SELECT pg_temp.dia(current_date - 4, '{PA UNI 2 V1, SV UNI 1 V2}');
UPDATE GN_LISTA_PRECIO_DET SET PRECIO_VENTA = 12.32
 WHERE CODIGO_EMPRESA = 'RVT' AND CODIGO_LISTA = 'L0' AND CODIGO_PRODUCTO = 'PA' AND CODIGO_UM = 'UNI' AND CODIGO_NIVEL_PRECIO = 'PUB';
SELECT pg_temp.comprueba(pg_temp.dia_es(current_date - 4) = 'P 1 | 1 PA UNI 2 V1 11.2 22.4, 2 SV UNI 1 V2 50 50 | 72.4 -72.4',
                         'saved at the old price: ' || pg_temp.dia_es(current_date - 4));
SELECT FROM tmp_autoriza_venta('RVT', 'S1', current_date - 4);
SET CONSTRAINTS ALL IMMEDIATE;
SET CONSTRAINTS ALL DEFERRED;
SELECT pg_temp.comprueba(pg_temp.dia_es(current_date - 4) = 'A 1 | 1 PA UNI 2 V1 12.32 24.64, 2 SV UNI 1 V2 50 50 | 74.64 -74.64',
                         'priced again by the authorisation: ' || pg_temp.dia_es(current_date - 4));
SELECT pg_temp.comprueba((SELECT string_agg(format('%s %s %s %s %s', rtrim(CODIGO_PRODUCTO), trim_scale(VALOR_NETO),
                                                   trim_scale(VALOR_IVA), trim_scale(VALOR_TOTAL), trim_scale(CANTIDAD_ST)),
                                            ', ' ORDER BY CODIGO_PRODUCTO)
                            FROM FA_RESUMENDIA_PR WHERE CODIGO_EMPRESA = 'RVT' AND FECHA_RESUMEN = current_date - 4)
                         = 'PA 22 2.64 24.64 2, SV 44.64 5.36 50 1',
                         'summary at the new price: ' || (SELECT string_agg(r::text, ' / ') FROM FA_RESUMENDIA_PR r
                                                           WHERE r.CODIGO_EMPRESA = 'RVT' AND r.FECHA_RESUMEN = current_date - 4));
UPDATE GN_LISTA_PRECIO_DET SET PRECIO_VENTA = 11.20
 WHERE CODIGO_EMPRESA = 'RVT' AND CODIGO_LISTA = 'L0' AND CODIGO_PRODUCTO = 'PA' AND CODIGO_UM = 'UNI' AND CODIGO_NIVEL_PRECIO = 'PUB';

-- Rights, as the users themselves: OPE saves days, lines and sheets but does not authorise; AUT
-- authorises; without ADM no counter; nobody writes the tables directly.
CREATE ROLE qev_rvt_ope LOGIN IN ROLE qev_usuarios;
CREATE ROLE qev_rvt_aut LOGIN IN ROLE qev_usuarios;
INSERT INTO GN_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO, PERMITE_OPE, PERMITE_AUT)
VALUES ('qev_rvt_ope', 'O', 'O', 1, 0), ('qev_rvt_aut', 'A', 'A', 0, 1);
INSERT INTO GN_USUARIO_EMPRESA (USUARIO, CODIGO_EMPRESA) SELECT u, 'RVT' FROM unnest(ARRAY['qev_rvt_ope', 'qev_rvt_aut']) u;
UPDATE IN_PARAMETRO SET MES_TRABAJO = NULL, ANIO_TRABAJO = NULL, HOLGURA_TRABAJO = NULL WHERE CODIGO_EMPRESA = 'RVT';
GRANT EXECUTE ON FUNCTION pg_temp.error_de(text), pg_temp.dia(date, text[], numeric, text, text) TO PUBLIC;
CREATE TEMP TABLE derecho (n int, usuario text, sentencia text, esperado text);
INSERT INTO derecho VALUES
    (1, 'qev_rvt_ope', $$SELECT pg_temp.dia(current_date - 3, '{PA UNI 1 V1}')$$, 'ok'),
    (2, 'qev_rvt_ope', $$SELECT * FROM tmp_toma_hoja('RVT', 'S1', current_date - 3)$$, 'ok'),
    (3, 'qev_rvt_ope', $$SELECT * FROM tmp_autoriza_venta('RVT', 'S1', current_date - 3)$$,
        'P0001 El usuario qev_rvt_ope no tiene el permiso AUT para esta operación'),
    (4, 'qev_rvt_aut', $$CALL abc_tmp_hoja_ctrl_det('RVT', 'S1', current_date - 3, 2, 'PA', 'UNI', 1, 'V1')$$,
        'P0001 El usuario qev_rvt_aut no tiene el permiso OPE para esta operación'),
    (5, 'qev_rvt_ope', $$CALL abc_tmp_corr_hoja_vta(3, 'RVT', 'S1', 'PUB', 200, 131)$$,
        'P0001 El usuario qev_rvt_ope no tiene el permiso ADM para esta operación'),
    (6, 'qev_rvt_ope', $$UPDATE TMP_HOJA_CTRL_ENC SET MNT_EFECTIVO = 1 WHERE CODIGO_EMPRESA = 'RVT'$$,
        '42501 permiso denegado a la tabla tmp_hoja_ctrl_enc'),
    (7, 'qev_rvt_ope', $$UPDATE TMP_CORR_HOJA_VTA SET ULTIMA_HOJA_CTRL = 0 WHERE CODIGO_EMPRESA = 'RVT'$$,
        '42501 permiso denegado a la tabla tmp_corr_hoja_vta'),
    (8, 'qev_rvt_ope', $$INSERT INTO TMP_HOJA_CTRL_NUM VALUES ('RVT', 'S1', current_date, 999)$$,
        '42501 permiso denegado a la tabla tmp_hoja_ctrl_num'),
    (9, 'qev_rvt_aut', $$SELECT * FROM tmp_autoriza_venta('RVT', 'S1', current_date - 3)$$, 'ok'),
    (10, 'qev_rvt_ope', $$SELECT tmp_precia_dia('RVT', 'S1', current_date - 3)$$,
         '42501 permiso denegado a la función tmp_precia_dia');
SELECT pg_temp.prueba_derechos();
SELECT pg_temp.comprueba(NOT EXISTS (SELECT FROM in_verifica_existencias('RVT')), 'ledger at the end');
