-- Checks of posting and cancelling invoices, on a copy of the central template: the refusals of
-- posting, the dispatch over the branch's invoicing warehouses and locations, the cost of sale by
-- cost type, cancelling pending and posted invoices (stock, averages and summary back), the rights,
-- and the day summary against its rebuild. Run by ./qev test inside a transaction that is rolled
-- back. Every step of a table of steps is followed by the ledger check and the summary check.

\set ON_ERROR_STOP 1

-- The headers' totals are made at commit; this transaction, rolled back, makes them at the end of
-- each statement.
SET CONSTRAINTS ALL IMMEDIATE;

-- Company FCT, branch S1 with the invoicing warehouses B1 (locations U1, U2) and B2 (U1), B3 of
-- other use and B4 inactive; branch S2 with B5. Quetzales and dollars at 7.75, IVA 12 %. Products:
-- PP costed by the company average (units and boxes of 12), PB by the warehouse's, PS by its
-- active cost 7, and the service SRV (active cost 4). Movement types SFA (exit by invoice), EAN
-- (entry by cancellation), ENT (opening entries). Series FC (typed numbers, letter format), FS
-- without format.
INSERT INTO GN_EMPRESA (CODIGO_EMPRESA, NOMBRE_EMPRESA, NIT_EMPRESA) VALUES ('FCT', 'Facturación', '1');
INSERT INTO GN_SUCURSAL (CODIGO_EMPRESA, CODIGO_SUCURSAL, NOMBRE_SUCURSAL) VALUES ('FCT', 'S1', 'Central'), ('FCT', 'S2', 'Norte');
INSERT INTO GN_MONEDA (CODIGO_EMPRESA, CODIGO_MONEDA, DESCRIPCION_MONEDA, SIMBOLO, TASA_EQUIVALENTE_A_BASE)
VALUES ('FCT', 'GTQ', 'Quetzal', 'Q', 1), ('FCT', 'USD', 'Dólar', '$', 7.75);
INSERT INTO GN_IMPUESTO (CODIGO_EMPRESA, CODIGO_IMPUESTO, DESCRIPCION_IMPUESTO, PORCENTAJE_IMPUESTO) VALUES ('FCT', 'IVA', 'IVA', 12);
INSERT INTO GN_PARAMETRO (CODIGO_EMPRESA, MONEDA_BASE, MONEDA_DOLAR) VALUES ('FCT', 'GTQ', 'USD');
INSERT INTO GN_NIVEL_PRECIO (CODIGO_EMPRESA, CODIGO_NIVEL_PRECIO, DESCRIPCION_NIVEL_PRECIO, JERARQUIA_NIVEL)
VALUES ('FCT', 'PUB', 'Público', 10);
INSERT INTO GN_CONDICION_PAGO (CODIGO_EMPRESA, CODIGO_CONDICION, DESCRIPCION_CONDICION, DIAS_PLAZO) VALUES ('FCT', 'CON', 'Contado', 0);
INSERT INTO GN_CLASE_CLIENTE (CODIGO_EMPRESA, CODIGO_CLASE, DESCRIPCION_CLASE) VALUES ('FCT', 'GEN', 'General');
INSERT INTO GN_CLIENTE (CODIGO_EMPRESA, CODIGO_CLIENTE, NOMBRE_CLIENTE, FECHA_INICIO_RELACION, LIMITE_CREDITO_CLIENTE,
                        EXENTO_IVA, IVA_EN_PRECIO, UBICACION_CLIENTE, TIPO_CLIENTE, CODIGO_CLASE, CODIGO_MONEDA,
                        CODIGO_NIVEL_PRECIO, CODIGO_CONDICION, PAGA_EN_CHEQUES)
VALUES ('FCT', 1, 'Cliente', '2020-01-01', 0, 'N', 'S', 'L', 'I', 'GEN', 'GTQ', 'PUB', 'CON', 'N');
INSERT INTO GN_VENDEDOR (CODIGO_EMPRESA, CODIGO_VENDEDOR, NOMBRE_VENDEDOR) VALUES ('FCT', 'V1', 'Uno'), ('FCT', 'V2', 'Dos');
INSERT INTO IN_TIPO_PRODUCTO (CODIGO_EMPRESA, CODIGO_TIPO_PROD, DESCRIPCION_TIPO_PROD, TIPO_PRODUCTO)
VALUES ('FCT', 'PRO', 'Productos', 'P'), ('FCT', 'SER', 'Servicios', 'S');
INSERT INTO IN_TIPO_SUBCODIGO (CODIGO_EMPRESA, CODIGO_TIPO_SUBCODIGO, DESCRIPCION_TIPO_SUBCODIGO, TIPO_SUBCODIGO)
VALUES ('FCT', 'SIN', 'Sin', 'NO');
INSERT INTO IN_FAMILIA (CODIGO_EMPRESA, CODIGO_FAMILIA, DESCRIPCION_FAMILIA) VALUES ('FCT', 'FAM', 'Familia');
INSERT INTO IN_SUBFAMILIA (CODIGO_EMPRESA, CODIGO_FAMILIA, CODIGO_SUBFAMILIA, DESCRIPCION_SUBFAMILIA)
VALUES ('FCT', 'FAM', 'SUB', 'Subfamilia');
INSERT INTO IN_MARCA (CODIGO_EMPRESA, CODIGO_MARCA, DESCRIPCION_MARCA) VALUES ('FCT', 'MAR', 'Marca');
INSERT INTO IN_PRODUCTO (CODIGO_EMPRESA, CODIGO_PRODUCTO, DESCRIPCION_PRODUCTO, TIPO_COSTO, COSTO_ACTIVO, SUGERENCIA_COMPRA,
                         CODIGO_TIPO_PROD, CODIGO_TIPO_SUBCODIGO, CODIGO_FAMILIA, CODIGO_SUBFAMILIA, CODIGO_MARCA)
SELECT 'FCT', p, 'Producto ' || p, c, a, 'E', t, 'SIN', 'FAM', 'SUB', 'MAR'
  FROM (VALUES ('PP', 'P', 0, 'PRO'), ('PB', 'B', 0, 'PRO'), ('PS', 'S', 7, 'PRO'), ('SRV', 'S', 4, 'SER')) v(p, c, a, t);
INSERT INTO IN_PRODUCTO_UM (CODIGO_EMPRESA, CODIGO_PRODUCTO, CODIGO_UM, DESCRIPCION_UM, FACTOR_CONVERSION, ESTADO_UM)
SELECT 'FCT', p, u, u, f, 'A'
  FROM (VALUES ('PP', 'UNI', 1), ('PP', 'CAJ', 12), ('PB', 'UNI', 1), ('PS', 'UNI', 1), ('SRV', 'UNI', 1)) v(p, u, f);
INSERT INTO IN_BODEGA (CODIGO_EMPRESA, CODIGO_BODEGA, DESCRIPCION_BODEGA, ESTADO_BODEGA, BODEGA_PARA_FACTURAR)
VALUES ('FCT', 'B1', 'Uno', 'A', 'S'), ('FCT', 'B2', 'Dos', 'A', 'S'), ('FCT', 'B3', 'Dañada', 'A', 'N'),
       ('FCT', 'B4', 'Cerrada', 'I', 'S'), ('FCT', 'B5', 'Norte', 'A', 'S');
INSERT INTO IN_BODEGA_SUCURSAL (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_SUCURSAL)
VALUES ('FCT', 'B1', 'S1'), ('FCT', 'B2', 'S1'), ('FCT', 'B3', 'S1'), ('FCT', 'B4', 'S1'), ('FCT', 'B5', 'S2');
INSERT INTO IN_UBICACION (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_UBICA, DESCRIPCION_UBICA)
VALUES ('FCT', 'B1', 'U1', 'Uno'), ('FCT', 'B1', 'U2', 'Dos'), ('FCT', 'B2', 'U1', 'Uno'), ('FCT', 'B3', 'U1', 'Uno'),
       ('FCT', 'B4', 'U1', 'Uno'), ('FCT', 'B5', 'U1', 'Uno');
INSERT INTO IN_TIPO_MOVIMIENTO (CODIGO_EMPRESA, CODIGO_TIPO_MOVIMIENTO, DESCRIPCION_TIPO_MOVIMIENTO, TIPO_MOVIMIENTO,
                                SUGERENCIA_DE_COMPRA)
VALUES ('FCT', 'SFA', 'Salida por factura', 'S', 0), ('FCT', 'EAN', 'Entrada por anulación', 'E', 0),
       ('FCT', 'ENT', 'Entrada', 'E', 0);
INSERT INTO IN_PARAMETRO (CODIGO_EMPRESA, CODIGO_UTILIZA, INFORMACION_CONTABLE, UNIDAD_MEDIDA_ST, CANT_BASE_DE_PRECIO,
                          DEDUCE_PRECIO_UM, SUGIERE_COMPRA_DIARIO, EXISTENCIA_TF)
VALUES ('FCT', 'P', 'N', 'UNI', 'N', 'N', 'N', 'I');
INSERT INTO FA_PARAMETRO (CODIGO_EMPRESA, IMPUESTO_IVA, DESPACHO_AUTOMATICO, INFORMACION_CONTABLE, TMOV_SAL_FACT,
                          TMOV_ENT_ANUL_FACT, COSTO_A_DEVOLVER, FACTURA_EN_DEVOLUCION, PORCENTAJE_DEVOLUCION, DATOS_TC_OPCIONAL)
VALUES ('FCT', 'IVA', 'A', 'N', 'SFA', 'EAN', 'A', 'R', 100, 'S');
INSERT INTO GN_MOTIVO (CODIGO_EMPRESA, TIPO_MOTIVO, VALOR_MOTIVO, DESCRIPCION_MOTIVO, ESTADO_MOTIVO)
VALUES ('FCT', 'ANFAC', 'ERR', 'Error', 'A'), ('FCT', 'ANFAC', 'VIE', 'Inactivo', 'I'), ('FCT', 'TRASB', 'OTR', 'Otro', 'A');
INSERT INTO GN_LISTA_PRECIO_ENC (CODIGO_EMPRESA, CODIGO_LISTA, DESCRIPCION_LISTA, FECHA_INI, IVA_EN_PRECIO)
VALUES ('FCT', 'L1', 'General', '2024-01-01', 'S');
INSERT INTO GN_LISTA_PRECIO_SUCURSAL (CODIGO_EMPRESA, CODIGO_LISTA, CODIGO_SUCURSAL) VALUES ('FCT', 'L1', 'S1');
INSERT INTO GN_LISTA_PRECIO_DET (CODIGO_EMPRESA, CODIGO_LISTA, CODIGO_MONEDA, CODIGO_PRODUCTO, CODIGO_UM,
                                 CODIGO_NIVEL_PRECIO, PRECIO_VENTA)
SELECT 'FCT', 'L1', 'GTQ', p, u, 'PUB', v
  FROM (VALUES ('PP', 'UNI', 11.20), ('PP', 'CAJ', 112.00), ('PB', 'UNI', 5.60), ('PS', 'UNI', 22.40),
               ('SRV', 'UNI', 56.00)) x(p, u, v);
INSERT INTO GN_SERIE (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, DESCRIPCION_SERIE, TIPO_CORRELATIVO, MODULO_FA,
                      FORMATO_FA, CANTIDAD_DET_FACTURA, ESTADO_SERIE)
VALUES ('FCT', 'S1', 'FC', 'Oficina', 'M', 'S', 'Factura_Carta', 0, 'A'),
       ('FCT', 'S1', 'FS', 'Sin formato', 'M', 'S', ' ', 0, 'A');
INSERT INTO GN_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO, PERMITE_OPE, PERMITE_AUT, PERMITE_ADM, PERMITE_COS)
VALUES (qev_usuario(), 'Quien', 'Prueba', 1, 1, 1, 1);

-- An entry of stock at a cost per unit, made and authorised by the engine.
CREATE FUNCTION pg_temp.entrada(bodega text, ubica text, producto text, cantidad numeric, costo numeric) RETURNS void
    LANGUAGE plpgsql AS $$
DECLARE
    numero integer;
BEGIN
    numero := in_movimiento_crea('FCT', bodega, 'ENT', localtimestamp(0), NULL, 'Inicial',
                                 ARRAY[ROW(ubica, producto, 'UNI', cantidad)]::in_linea_movimiento[]);
    UPDATE IN_MOVIMIENTO_DET SET COSTO_UNITARIO_ST = costo
     WHERE CODIGO_EMPRESA = 'FCT' AND CODIGO_BODEGA = bodega AND CODIGO_TIPO_MOVIMIENTO = 'ENT' AND NUMERO_MOVIMIENTO = numero;
    PERFORM in_movimiento_aplica('FCT', bodega, 'ENT', numero);
END
$$;
SELECT pg_temp.entrada(b, u, p, q, c)
  FROM (VALUES ('B1', 'U1', 'PP', 10, 5), ('B1', 'U2', 'PP', 4, 5), ('B2', 'U1', 'PP', 6, 8), ('B3', 'U1', 'PP', 50, 5),
               ('B4', 'U1', 'PP', 50, 5), ('B5', 'U1', 'PP', 50, 5), ('B1', 'U1', 'PB', 10, 2), ('B2', 'U1', 'PB', 10, 4),
               ('B1', 'U2', 'PS', 20, 6)) v(b, u, p, q, c);

-- A pending invoice of FC (or the series given) in S1, dated today, with lines 'product unit
-- quantity'.
CREATE FUNCTION pg_temp.factura(numero integer, lineas text[], serie text DEFAULT 'FC', vendedor text DEFAULT 'V1',
                                moneda text DEFAULT 'GTQ') RETURNS integer
    LANGUAGE plpgsql AS $$
DECLARE
    l text;
BEGIN
    CALL abc_fa_factura_enc(1, 'FCT', 'S1', serie, numero, current_date, NULL, 'N', 0, 0, 0, 0, 1, 'CON', 'PUB', vendedor,
                            moneda, NULL, NULL, NULL, 0);
    FOREACH l IN ARRAY lineas LOOP
        CALL abc_fa_factura_det('FCT', 'S1', serie, numero, 1, moneda, current_date, 'N', 'PUB', 0, split_part(l, ' ', 1),
                                split_part(l, ' ', 2), split_part(l, ' ', 3)::numeric, NULL);
    END LOOP;
    RETURN numero;
END
$$;
