-- The till's sales by date range ("Ventas por rango de fechas") name the company and the dates,
-- not the branch: through the index that starts with the branch they read every sale the till
-- keeps. By company and date a range reads its own days.
CREATE INDEX IF NOT EXISTS IX_PV_FACTURA_ENC_EMPRESA_FECHA ON PV_FACTURA_ENC (CODIGO_EMPRESA, FECHA_FACTURA);
