-- An income type whose counter has handed out numbers stays: incomes carry those numbers. Deleting
-- a type takes only its counters still at 0, which a trigger deletes after locking them; the
-- counters' key on their type no longer cascades, so nothing else can take them silently.

ALTER TABLE IN_CORRELATIVO_INGRESO DROP CONSTRAINT FK_IN_CORRELATIVO_INGRESO_TIPO;
ALTER TABLE IN_CORRELATIVO_INGRESO ADD CONSTRAINT FK_IN_CORRELATIVO_INGRESO_TIPO
    FOREIGN KEY (CODIGO_EMPRESA, CODIGO_TIPO_INGRESO)
    REFERENCES IN_TIPO_INGRESO (CODIGO_EMPRESA, CODIGO_TIPO_INGRESO);
-- The trigger that takes the counters at 0 is in rutinas/300_in_tipo_ingreso.sql.
