-- A line is written three times: inserted by its save, rewritten by the pricing of its day in the
-- same transaction, and given its cost when the day is authorised. Half of each page is left free,
-- so the rewrites stay on their page and touch no index. Its keys are checked at commit, against
-- the row as the pricing left it (checked at the insert, each key was checked again at the
-- pricing's rewrite of a row its own transaction had inserted).
ALTER TABLE TMP_HOJA_CTRL_DET SET (fillfactor = 50);
-- The unit's key names the product too, and a unit row cannot outlive its product (its own key
-- to the product, removed with it): the product's own key checked nothing the unit's did not.
ALTER TABLE TMP_HOJA_CTRL_DET
    DROP CONSTRAINT FK_TMP_HOJA_CTRL_DET_PRODUCTO,
    ALTER CONSTRAINT FK_TMP_HOJA_CTRL_DET_ENC DEFERRABLE INITIALLY DEFERRED,
    ALTER CONSTRAINT FK_TMP_HOJA_CTRL_DET_UM DEFERRABLE INITIALLY DEFERRED,
    ALTER CONSTRAINT FK_TMP_HOJA_CTRL_DET_VENDEDOR DEFERRABLE INITIALLY DEFERRED;
