-- The plain saves abc_<table> of the till: each table with the columns its save passes.

CALL qev_registra_abc('PV_SERIE',
    'CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, DESCRIPCION_SERIE, TIPO_CORRELATIVO, FORMATO_FA');
