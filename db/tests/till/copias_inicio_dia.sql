-- The copies the start of day loads, written by real till logins: a cashier with the order right
-- only, a cashier with every till right, a supervisor holding a discount code, a clerk holding the
-- right to keep the till's catalogues and an administrator (the synchroniser's kind of login). On
-- a till no start of day has loaded the catalogue forms' writes pass for the clerk with that right
-- (a cashier cannot price what he sells); once one has, only an administrator changes the copies,
-- but for the sale's own writes of its customers. A customer's discount is given only by a login
-- that may grant one, on any till.

\set ON_ERROR_STOP 1

INSERT INTO PV_PARAMETRO (CODIGO_EMPRESA, NOMBRE_EMPRESA, NIT_EMPRESA, CODIGO_SUCURSAL, NOMBRE_SUCURSAL,
                          PORCENTAJE_IMPUESTO, IVA_EN_PRECIO, CODIGO_UTILIZA, CANT_BASE_DE_PRECIO, DEDUCE_PRECIO_UM,
                          UNIDAD_MEDIDA_ST, MONEDA_BASE, MONEDA_DOLAR, PORCENTAJE_DEVOLUCION, DATOS_TC_OPCIONAL)
VALUES ('E01', 'Empresa', '1', 'S01', 'Central', 12, 'N', 'S', 'N', 'N', 'UNI', 'GTQ', 'USD', 100, 'N');
INSERT INTO PV_MONEDA VALUES ('E01', 'GTQ', 'Quetzal', 'Q', 1);
INSERT INTO PV_NIVEL_PRECIO VALUES ('E01', 'PUB', 'Público', 10, NULL, NULL);
INSERT INTO PV_PRODUCTO VALUES ('E01', 'P1', 'Uno', '7401', NULL, 0, 2, 'N', 0, 'P');
INSERT INTO PV_PRODUCTO_UM VALUES ('E01', 'P1', 'UNI', 'Unidad', 1);
INSERT INTO PV_LISTA_PRECIO VALUES ('E01', 'P1', 'UNI', 'GTQ', 'PUB', 100);
INSERT INTO PV_CLIENTE_OMISION VALUES ('E01', 'N', 'N', 'N', 0, 'GTQ', 'PUB');
INSERT INTO PV_CLIENTE (CODIGO_EMPRESA, NIT_CLIENTE, CODIGO_CLIENTE, NOMBRE_FACTURA, EXENTO_IVA, IVA_EN_PRECIO,
                        DESCUENTO_CLIENTE, CODIGO_MONEDA, PAGA_EN_CHEQUES, ACTUALIZAR_REGISTRO)
VALUES ('E01', '123', 7, 'Central', 'N', 'N', 0, 'GTQ', 'N', 0), ('E01', '555', 0, 'De la caja', 'N', 'N', 0, 'GTQ', 'N', 1);
INSERT INTO PV_SERIE VALUES ('E01', 'S01', 'A', 'Facturas', 'A', NULL);
INSERT INTO PV_VENDEDOR VALUES ('E01', 'V01', 'Vera', NULL);
CALL abc_pv_serie_correlativo(modo_abc => 1, codigo_empresa => 'E01', codigo_sucursal => 'S01', codigo_serie => 'A',
                              secuencia => 1, numero_ini => 1, numero_fin => 100,
                              numero_autorizacion => 'R-1 del: 01/02/2024');

CREATE ROLE qpv_cop_ped LOGIN IN ROLE qev_pv_usuarios;
CREATE ROLE qpv_cop_tot LOGIN IN ROLE qev_pv_usuarios;
CREATE ROLE qpv_cop_sup LOGIN IN ROLE qev_pv_usuarios;
CREATE ROLE qpv_cop_cat LOGIN IN ROLE qev_pv_usuarios;
CREATE ROLE qpv_cop_adm LOGIN IN ROLE qev_administradores;
INSERT INTO PV_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO, PERMITE_PED, PERMITE_FAC, PERMITE_CUA, PERMITE_CAT,
                        CODIGO_DESCUENTO)
VALUES ('qpv_cop_ped', 'Pedidos', 'Caja', 1, 0, 0, 0, NULL), ('qpv_cop_tot', 'Todo', 'Caja', 1, 1, 1, 0, NULL),
       ('qpv_cop_sup', 'Supervisor', 'Caja', 1, 1, 1, 0, pv_cifra_codigo('1234')),
       ('qpv_cop_cat', 'Catálogos', 'Caja', 0, 0, 0, 1, NULL);

-- Statements as the forms, the sale and a login in psql send them.
\set lista '$$CALL abc_pv_lista_precio(3, ''E01'', ''P1'', ''UNI'', ''GTQ'', ''PUB'', 0.01)$$'
\set unidad '$$INSERT INTO PV_PRODUCTO_UM VALUES (''E01'', ''P1'', ''CJ'', ''Caja'', 0)$$'
\set dispositivo '$$INSERT INTO PV_CLIENTE_DESCUENTO VALUES (''E01'', 7, ''TARJ'', ''B'', NULL, NULL, 100)$$'
\set nuevo '$$CALL abc_pv_cliente(1, ''E01'', ''NUEVO'', 0, ''Nuevo'', ''Ciudad'', ''5555'', ''N'', ''N'', 0, ''GTQ'', ''PUB'', ''N'')$$'
\set nuevo_100 '$$CALL abc_pv_cliente(1, ''E01'', ''NUEVO'', 0, ''Nuevo'', ''Ciudad'', NULL, ''N'', ''N'', 100, ''GTQ'', ''PUB'', ''N'')$$'
\set nuevo_exento '$$CALL abc_pv_cliente(1, ''E01'', ''NUEVO'', 0, ''Nuevo'', ''Ciudad'', NULL, ''S'', ''N'', 0, ''GTQ'', ''PUB'', ''N'')$$'
\set cliente_100 '$$CALL abc_pv_cliente(3, ''E01'', ''123'', 7, ''Central'', NULL, NULL, ''N'', ''N'', 100, ''GTQ'', NULL, ''N'')$$'
\set cliente_igual '$$CALL abc_pv_cliente(3, ''E01'', ''123'', 7, ''Otro nombre'', NULL, NULL, ''N'', ''N'', 0, ''GTQ'', NULL, ''N'')$$'
\set cliente_exento '$$CALL abc_pv_cliente(3, ''E01'', ''123'', 7, ''Central'', NULL, NULL, ''S'', ''N'', 0, ''GTQ'', NULL, ''N'')$$'
\set descuento_100 '$$UPDATE PV_CLIENTE SET DESCUENTO_CLIENTE = 100 WHERE NIT_CLIENTE = ''123''$$'
\set nombre '$$UPDATE PV_CLIENTE SET NOMBRE_FACTURA = ''Otro'', DIRECCION_FACTURA = ''Calle'', TELEFONO_CLIENTE = ''1'', ACTUALIZAR_REGISTRO = 1 WHERE NIT_CLIENTE = ''123''$$'
\set parametros '$$INSERT INTO PV_PARAMETRO (CODIGO_EMPRESA, NOMBRE_EMPRESA, NIT_EMPRESA, CODIGO_SUCURSAL, NOMBRE_SUCURSAL, PORCENTAJE_IMPUESTO, IVA_EN_PRECIO, CODIGO_UTILIZA, CANT_BASE_DE_PRECIO, DEDUCE_PRECIO_UM, UNIDAD_MEDIDA_ST, MONEDA_BASE, MONEDA_DOLAR, PORCENTAJE_DEVOLUCION, DATOS_TC_OPCIONAL) VALUES (''E01'', ''Empresa'', ''1'', ''S01'', ''Central'', 12.000, ''N'', ''S'', ''N'', ''N'', ''UNI'', ''GTQ'', ''USD'', 100.000, ''N'') ON CONFLICT (CODIGO_EMPRESA) DO UPDATE SET NOMBRE_EMPRESA = excluded.NOMBRE_EMPRESA, NIT_EMPRESA = excluded.NIT_EMPRESA, CODIGO_SUCURSAL = excluded.CODIGO_SUCURSAL, NOMBRE_SUCURSAL = excluded.NOMBRE_SUCURSAL, PORCENTAJE_IMPUESTO = excluded.PORCENTAJE_IMPUESTO, IVA_EN_PRECIO = excluded.IVA_EN_PRECIO, CODIGO_UTILIZA = excluded.CODIGO_UTILIZA, CANT_BASE_DE_PRECIO = excluded.CANT_BASE_DE_PRECIO, DEDUCE_PRECIO_UM = excluded.DEDUCE_PRECIO_UM, UNIDAD_MEDIDA_ST = excluded.UNIDAD_MEDIDA_ST, MONEDA_BASE = excluded.MONEDA_BASE, MONEDA_DOLAR = excluded.MONEDA_DOLAR, PORCENTAJE_DEVOLUCION = excluded.PORCENTAJE_DEVOLUCION, DATOS_TC_OPCIONAL = excluded.DATOS_TC_OPCIONAL$$'

\set msg_desc '''P0001 Solo un usuario con código de descuento puede cambiar el descuento del cliente.'''
\set msg_nuevo '''P0001 Un cliente nuevo tiene el descuento de las características de los nuevos clientes (0 %): solo un usuario con código de descuento puede darle otro.'''
\set msg_dispositivos '''P0001 No puede modificar dispositivos de descuento de clientes en esta caja: vienen del inicio de día y solo el sincronizador o un administrador puede cambiar esa información.'''
\set nuevo_otras '''P0001 Un cliente nuevo de esta caja toma las características de los nuevos clientes: solo el sincronizador o un administrador puede darle otras.'''

-- Each statement run by each login, undone; the outcome expected of the cashier with the order
-- right, the full cashier, the supervisor, the clerk with the catalogues right and the
-- administrator.
CREATE TEMPORARY TABLE copia (fase text, n int, sentencia text, ped text, tot text, sup text, cat text, adm text);

-- A till no start of day has loaded: the catalogue forms' writes are the catalogues right's (a
-- bare table name: its refusal), the sale's own writes of its customers any till user's; the
-- copies no form keeps are the administrators', the customer discounts only a discount code's.
INSERT INTO copia VALUES
    ('propia', 1, :lista, 'precios', 'precios', 'precios', 'ok', 'ok'),
    ('propia', 2, $$UPDATE PV_PRODUCTO SET DESCUENTO_PRODUCTO = 5$$, 'productos', 'productos', 'productos', 'ok', 'ok'),
    ('propia', 3, :dispositivo, :msg_dispositivos, :msg_dispositivos, :msg_dispositivos, :msg_dispositivos, 'ok'),
    ('propia', 4, :nuevo, 'ok', 'ok', 'ok', 'ok', 'ok'),
    ('propia', 5, :nuevo_100, :msg_nuevo, :msg_nuevo, 'ok', :msg_nuevo, 'ok'),
    ('propia', 6, :nuevo_exento, :nuevo_otras, :nuevo_otras, :nuevo_otras, 'ok', 'ok'),
    ('propia', 7, :cliente_igual, 'ok', 'ok', 'ok', 'ok', 'ok'),
    ('propia', 8, :cliente_100, :msg_desc, :msg_desc, 'clientes', :msg_desc, 'ok'),
    ('propia', 9, :descuento_100, :msg_desc, :msg_desc, 'clientes', :msg_desc, 'ok'),
    -- A customer is deleted through its save (a cashier's DELETE would let him lock the table).
    ('propia', 10, $$CALL abc_pv_cliente(2, 'E01', '555')$$, 'clientes', 'clientes', 'clientes', 'ok', 'ok'),
    ('propia', 11, $$CALL pv_elimina_rangos_serie('E01', 'S01', 'A')$$, 'correlativos de series',
     'correlativos de series', 'correlativos de series', 'ok', 'ok'),
    ('propia', 12, $$UPDATE PV_PARAMETRO SET PORCENTAJE_IMPUESTO = 0$$, 'parámetros del punto de venta',
     'parámetros del punto de venta', 'parámetros del punto de venta', 'ok', 'ok'),
    ('propia', 13, :parametros, 'ok', 'ok', 'ok', 'ok', 'ok'),
    ('propia', 14, $$CALL abc_pv_producto(3, 'E01', 'P1', 'Uno', '7401', NULL, 0, 2, 'N', 100, 'P')$$, 'productos',
     'productos', 'productos', 'ok', 'ok');

-- A till the start of day has loaded: the copies are the synchroniser's (an administrator's); the
-- sale still adds its customers with the defaults and writes their name, address and telephone,
-- and the parameters form still rewrites the row it shows.
\set copias '''P0001 No puede modificar %s en esta caja: vienen del inicio de día y solo el sincronizador o un administrador puede cambiar esa información.'''
\set propias '''P0001 No puede modificar %s en esta caja: solo un usuario con derecho a los catálogos de la caja o un administrador puede cambiar esa información.'''
INSERT INTO copia (fase, n, sentencia, ped, tot, sup, adm) VALUES
    ('cargada', 1, $$UPDATE PV_LISTA_PRECIO SET PRECIO_VENTA = 0.01$$, 'precios', 'precios', 'precios', 'ok'),
    ('cargada', 2, :lista, 'precios', 'precios', 'precios', 'ok'),
    ('cargada', 3, $$UPDATE PV_PRODUCTO SET DESCUENTO_PRODUCTO = 100$$, 'productos', 'productos', 'productos', 'ok'),
    ('cargada', 4, :unidad, 'unidades de medida de productos', 'unidades de medida de productos',
     'unidades de medida de productos', 'ok'),
    ('cargada', 5, $$DELETE FROM PV_PRODUCTO_UM$$, 'unidades de medida de productos', 'unidades de medida de productos',
     'unidades de medida de productos', 'ok'),
    ('cargada', 6, :dispositivo, :msg_dispositivos, :msg_dispositivos, :msg_dispositivos, 'ok'),
    ('cargada', 7, $$UPDATE PV_NIVEL_PRECIO SET JERARQUIA_NIVEL = 0$$, 'niveles de precio', 'niveles de precio',
     'niveles de precio', 'ok'),
    ('cargada', 8, $$INSERT INTO PV_MONEDA VALUES ('E01', 'USD', 'Dólar', '$', 0.01)$$, 'monedas', 'monedas', 'monedas', 'ok'),
    ('cargada', 9, $$INSERT INTO PV_SERIE VALUES ('E01', 'S01', 'B', 'Otra', 'M', NULL)$$, 'series', 'series', 'series', 'ok'),
    ('cargada', 10, $$CALL pv_elimina_rangos_serie('E01', 'S01', 'A')$$, 'correlativos de series',
     'correlativos de series', 'correlativos de series', 'ok'),
    ('cargada', 11, $$UPDATE PV_PARAMETRO SET PORCENTAJE_IMPUESTO = 0$$, 'parámetros del punto de venta',
     'parámetros del punto de venta', 'parámetros del punto de venta', 'ok'),
    ('cargada', 12, :parametros, 'ok', 'ok', 'ok', 'ok'),
    ('cargada', 13, $$INSERT INTO PV_PARAMETRO (CODIGO_EMPRESA, NOMBRE_EMPRESA) VALUES ('E02', 'Otra')$$,
     'parámetros del punto de venta', 'parámetros del punto de venta', 'parámetros del punto de venta', '23502'),
    ('cargada', 14, $$UPDATE PV_VENDEDOR SET USUARIO = 'qpv_cop_ped'$$, 'vendedores', 'vendedores', 'vendedores', 'ok'),
    ('cargada', 15, :nuevo, 'ok', 'ok', 'ok', 'ok'),
    ('cargada', 16, :nuevo_100, :msg_nuevo, :msg_nuevo, 'ok', 'ok'),
    ('cargada', 17, :nuevo_exento, :nuevo_otras, :nuevo_otras, :nuevo_otras, 'ok'),
    ('cargada', 18, :nombre, 'ok', 'ok', 'ok', 'ok'),
    ('cargada', 19, :cliente_igual, 'ok', 'ok', 'ok', 'ok'),
    ('cargada', 25, :cliente_exento, 'clientes', 'clientes', 'clientes', 'ok'),
    ('cargada', 20, :cliente_100, :msg_desc, :msg_desc, 'clientes', 'ok'),
    ('cargada', 21, :descuento_100, :msg_desc, :msg_desc, 'clientes', 'ok'),
    ('cargada', 22, $$UPDATE PV_CLIENTE SET ACTUALIZAR_REGISTRO = 0 WHERE NIT_CLIENTE = '555'$$, 'clientes', 'clientes',
     'clientes', 'ok'),
    ('cargada', 23, $$CALL abc_pv_cliente(2, 'E01', '555')$$, 'clientes', 'clientes', 'clientes', 'ok'),
    ('cargada', 24, $$UPDATE PV_CLIENTE_OMISION SET DESCUENTO_CLIENTE = 100$$, 'características de nuevos clientes',
     'características de nuevos clientes', 'características de nuevos clientes', 'ok');
-- Once a start of day has loaded, the clerk with the catalogues right is a cashier like the others.
UPDATE copia SET cat = tot WHERE fase = 'cargada';
-- A bare table name stands for the refusal of the copies: on a till of its own, the catalogues
-- right's; on a loaded one, the synchroniser's.
CREATE FUNCTION pg_temp.rechazo(esperado text, fase text) RETURNS text LANGUAGE sql
    RETURN CASE WHEN esperado = 'ok' OR esperado LIKE 'P0001 %' OR esperado ~ '^[0-9A-Z]{5}$' THEN esperado
                WHEN fase = 'propia' THEN format(:propias, esperado)
                ELSE format(:copias, esperado) END;
UPDATE copia SET ped = pg_temp.rechazo(ped, fase), tot = pg_temp.rechazo(tot, fase), sup = pg_temp.rechazo(sup, fase),
                 cat = pg_temp.rechazo(cat, fase);

CREATE FUNCTION pg_temp.prueba_copias(que text) RETURNS void LANGUAGE plpgsql AS $$
DECLARE
    c record;
    resultado text;
BEGIN
    FOR c IN
        SELECT k.n, k.sentencia, l.login, l.esperado
          FROM copia k
         CROSS JOIN LATERAL (VALUES ('qpv_cop_ped', k.ped), ('qpv_cop_tot', k.tot), ('qpv_cop_sup', k.sup),
                                    ('qpv_cop_cat', k.cat), ('qpv_cop_adm', k.adm)) AS l(login, esperado)
         WHERE k.fase = que ORDER BY k.n
    LOOP
        resultado := pg_temp.como(c.login, c.sentencia);
        resultado := CASE WHEN resultado LIKE 'P0001 %' OR resultado = 'ok' THEN resultado ELSE left(resultado, 5) END;
        PERFORM pg_temp.comprueba(resultado = c.esperado,
                                  format('%s %s, %s: %s gives %s, not %s', que, c.n, c.login, c.sentencia, resultado,
                                         c.esperado));
    END LOOP;
END
$$;

SELECT pg_temp.prueba_copias('propia');

-- The order right's cashier on a till of its own prices nothing: his 0.01 is refused and the
-- price stays the one the catalogues' clerk keeps.
SET SESSION AUTHORIZATION qpv_cop_ped;
SELECT pg_temp.comprueba(pg_temp.error_de(:lista) = format(:propias, 'precios'), 'the cashier''s 0.01 is refused');
RESET SESSION AUTHORIZATION;
SELECT pg_temp.comprueba_fila(PRECIO_VENTA = 100, 'the price is the clerk''s') FROM PV_LISTA_PRECIO;

-- The start of day's mark, as pv_inicio_dia_termina leaves it.
INSERT INTO PV_SINCRONIZACION (DIRECCION, ID_CONJUNTO, FECHA_CONJUNTO) VALUES ('INICIO_DIA', gen_random_uuid(), now());
SELECT pg_temp.prueba_copias('cargada');

-- Nothing of what was refused was written: a cashier's refused statement leaves the copies as
-- they were, and the sale's new customer is the one the defaults make.
SET SESSION AUTHORIZATION qpv_cop_ped;
SELECT pg_temp.comprueba(pg_temp.error_de($$UPDATE PV_LISTA_PRECIO SET PRECIO_VENTA = 0.01$$) LIKE 'P0001 %',
                         'the cashier''s price change is refused');
CALL abc_pv_cliente(1, 'E01', 'NUEVO', 0, 'Nuevo', 'Ciudad', NULL, 'N', 'N', 0, 'GTQ', 'PUB', 'N');
RESET SESSION AUTHORIZATION;
SELECT pg_temp.comprueba_fila(PRECIO_VENTA = 100, 'the price is the start of day''s') FROM PV_LISTA_PRECIO;
SELECT pg_temp.comprueba(count(*) = 1 AND min(DESCUENTO_CLIENTE) = 0 AND min(ACTUALIZAR_REGISTRO) = 1,
                         'the sale''s new customer, with the defaults'' discount, marked for the day-end')
  FROM PV_CLIENTE WHERE NIT_CLIENTE = 'NUEVO';
