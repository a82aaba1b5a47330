-- The company's defaults name the cash condition and the public price level.
UPDATE GN_CLIENTE_OMISION
   SET CODIGO_CONDICION = 'CON', CODIGO_NIVEL_PRECIO = 'PUB'
 WHERE CODIGO_EMPRESA = 'TLE';
