-- Look-ups by key that the till's copies had no index for: a customer by its code (a voucher's
-- lines read its price level, the voucher list and the customer box its name; the table's key
-- starts with the tax number), and a company's highest voucher number across its branches (each
-- new voucher's number). Without them each read went through every customer, or every voucher the
-- company ever made.

CREATE INDEX IF NOT EXISTS IX_PV_CLIENTE_CODIGO ON PV_CLIENTE (CODIGO_EMPRESA, CODIGO_CLIENTE);
CREATE INDEX IF NOT EXISTS IX_PV_VALE_DEV_ENC_NUMERO ON PV_VALE_DEV_ENC (CODIGO_EMPRESA, NUMERO_VALE);
