-- The plain saves abc_<table>: each table with the columns its save passes. Registering a table
-- again replaces its procedure, so a changed column list is one changed line here.

CALL qev_registra_abc('GN_EMPRESA',
    'CODIGO_EMPRESA, NOMBRE_EMPRESA, NOMBRE_CORTO_EMPRESA, NIT_EMPRESA, DIRECCION_EMPRESA, TELEFONO_EMPRESA, ESTADO_EMPRESA');

CALL qev_registra_abc('GN_SUCURSAL',
    'CODIGO_EMPRESA, CODIGO_SUCURSAL, NOMBRE_SUCURSAL, NOMBRE_CORTO_SUCURSAL, DIRECCION_SUCURSAL, TELEFONO_SUCURSAL, ESTADO_SUCURSAL');
