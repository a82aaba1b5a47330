-- Opening stock of the demo products: an entry by purchase into the central warehouse, made and
-- authorised by the movement engine (stock, line costs and averages as a user's would be).
SELECT in_movimiento_aplica('TLE', 'B01', 'ECO',
           in_movimiento_crea('TLE', 'B01', 'ECO', localtimestamp(0), NULL, 'Existencia inicial',
               ARRAY[('A-01',   'ARR001', 'UNI', 120),
                     ('A-01',   'FRI001', 'UNI', 80),
                     ('A-02',   'AZU001', 'LB',  500),
                     ('REF-01', 'LEC001', 'UNI', 48),
                     ('REF-01', 'QUE001', 'LB',  20),
                     ('A-02',   'AGU001', 'UNI', 60),
                     ('A-02',   'DET001', 'UNI', 30)]::in_linea_movimiento[]));
