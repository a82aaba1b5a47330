-- The messages of the till database's check constraints and its tables' names in words (tables
-- made by 220_qev_mensajes.sql). One row per check constraint: a new constraint gets its message
-- here, in the business's words, or the test that walks the constraints fails. Messages name the
-- field and the rule, never the constraint.

DELETE FROM QEV_MENSAJE_RESTRICCION;
INSERT INTO QEV_MENSAJE_RESTRICCION (TABLA, RESTRICCION, MENSAJE) VALUES
    ('PV_MONEDA', 'CK_PV_MONEDA_TASA', 'Tasa equivalente a base debe ser mayor que cero'),
    ('PV_PARAMETRO', 'CK_PV_PARAMETRO_CANT_BASE', 'Cant. base de precio debe ser S (sí) o N (no)'),
    ('PV_PARAMETRO', 'CK_PV_PARAMETRO_CODIGO_UTILIZA', 'Código utiliza debe ser B, P o S'),
    ('PV_PARAMETRO', 'CK_PV_PARAMETRO_DATOS_TC', 'Datos TC opcional debe ser S (sí) o N (no)'),
    ('PV_PARAMETRO', 'CK_PV_PARAMETRO_DEDUCE', 'Deduce precio UM debe ser S (sí) o N (no)'),
    ('PV_PARAMETRO', 'CK_PV_PARAMETRO_DEVOLUCION', 'Porcentaje devolución debe ser mayor que 0 y a lo sumo 100'),
    ('PV_PARAMETRO', 'CK_PV_PARAMETRO_IMPUESTO', 'Porcentaje impuesto no puede ser negativo'),
    ('PV_PARAMETRO', 'CK_PV_PARAMETRO_IVA_EN_PRECIO', 'IVA en precio debe ser S (sí) o N (no)'),
    ('PV_PARAMETRO_LOCAL', 'CK_PV_PARAMETRO_LOCAL_RECIBO', 'Último recibo no puede ser negativo'),
    ('PV_PARAMETRO_LOCAL', 'CK_PV_PARAMETRO_LOCAL_VALE', 'Último vale no puede ser negativo'),
    ('PV_PUNTO_VENTA', 'CK_PV_PUNTO_VENTA_TIPO', 'Tipo punto venta debe ser P, F o A'),
    ('PV_PUNTO_VENTA_GAVETA', 'CK_PV_PUNTO_VENTA_GAVETA_MONTO', 'Monto inicial no puede ser negativo'),
    ('PV_SERIE', 'CK_PV_SERIE_TIPO', 'Tipo correlativo debe ser A, T o M'),
    ('PV_SERIE_CORRELATIVO', 'CK_PV_SERIE_CORRELATIVO_ACTUAL', 'El número actual debe estar dentro del rango de la serie'),
    ('PV_SERIE_CORRELATIVO', 'CK_PV_SERIE_CORRELATIVO_AVISO', 'Aviso cant. falta no puede ser negativo'),
    ('PV_SERIE_CORRELATIVO', 'CK_PV_SERIE_CORRELATIVO_ESTADO', 'Estado correlativo debe ser P, A o C'),
    ('PV_SERIE_CORRELATIVO', 'CK_PV_SERIE_CORRELATIVO_INI', 'Número inicial no puede ser negativo'),
    ('PV_SERIE_CORRELATIVO', 'CK_PV_SERIE_CORRELATIVO_RANGO', 'El número inicial del rango no puede ser mayor que el número final'),
    ('PV_SERIE_CORRELATIVO', 'CK_PV_SERIE_CORRELATIVO_SECUENCIA', 'Secuencia debe ser mayor que cero'),
    ('PV_USUARIO', 'CK_PV_USUARIO_CUA', 'Permite cua debe ser 0 (no) o 1 (sí)'),
    ('PV_USUARIO', 'CK_PV_USUARIO_FAC', 'Permite fac debe ser 0 (no) o 1 (sí)'),
    ('PV_USUARIO', 'CK_PV_USUARIO_MINUSCULAS', 'El usuario debe escribirse en minúsculas'),
    ('PV_USUARIO', 'CK_PV_USUARIO_PED', 'Permite ped debe ser 0 (no) o 1 (sí)'),
    ('QEV_DERECHO', 'QEV_DERECHO_MODO_CHECK', 'Modo debe ser D, R, A o S');

DELETE FROM QEV_NOMBRE_TABLA;
INSERT INTO QEV_NOMBRE_TABLA (TABLA, NOMBRE) VALUES
    ('PV_MONEDA', 'monedas'),
    ('PV_PARAMETRO', 'parámetros del punto de venta'),
    ('PV_PARAMETRO_LOCAL', 'vales y recibos del punto de venta'),
    ('PV_PUNTO_VENTA', 'puntos de venta'),
    ('PV_PUNTO_VENTA_GAVETA', 'gavetas de puntos de venta'),
    ('PV_SERIE', 'series'),
    ('PV_SERIE_CORRELATIVO', 'correlativos de series'),
    ('PV_USUARIO', 'usuarios');
