-- An empty picture file is stored as a row without bytes: IMAGEN Null.
ALTER TABLE GN_EMPRESA_IMAGEN ALTER COLUMN IMAGEN DROP NOT NULL;
