-- More stock of the products the pending demo invoices sell by the box and the pack (a case of
-- milk, ten packs of water), so that a user can issue them: an entry by purchase into the central
-- warehouse, made and authorised by the movement engine like the opening stock.
SELECT in_movimiento_aplica('TLE', 'B01', 'ECO',
           in_movimiento_crea('TLE', 'B01', 'ECO', localtimestamp(0), NULL, 'Reposición para las facturas pendientes',
               ARRAY[('REF-01', 'LEC001', 'UNI', 120),
                     ('A-02',   'AGU001', 'UNI', 480),
                     ('A-01',   'ARR001', 'UNI', 100),
                     ('A-01',   'FRI001', 'UNI', 50),
                     ('A-02',   'AZU001', 'LB',  200)]::in_linea_movimiento[]));
