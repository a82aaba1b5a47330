-- Cost layers of the products costed first-in first-out ('E') or last-in first-out ('U'): each entry
-- makes a layer at its cost, each exit takes from the layers and records what it took, so that a
-- cancellation can give back exactly those layers. Written only by the movement engine.
-- A row names its movement line, product and layer by their keys, without foreign keys: the lines
-- of an authorised movement are never deleted, the engine alone writes these rows (and deletes a
-- product's consumptions with its layers), and it updates the very lines and layers it writes rows
-- for in the same transaction, where a key's share lock on each would make every such update take
-- a multi-transaction lock.

CREATE TABLE IN_COSTO_CAPA (
    CODIGO_EMPRESA          char(5)        NOT NULL,
    CODIGO_PRODUCTO         char(30)       NOT NULL,
    SECUENCIA               bigint         GENERATED ALWAYS AS IDENTITY,
    -- The movement line that made it; Null for the layer opened when the product took the type.
    CODIGO_BODEGA           char(5),
    CODIGO_TIPO_MOVIMIENTO  char(5),
    NUMERO_MOVIMIENTO       integer,
    CODIGO_UBICA            char(10),
    CODIGO_UM               char(5),
    FECHA_CAPA              timestamp(0)   NOT NULL,
    CANTIDAD_ST             numeric(18,5)  NOT NULL,
    SALDO_ST                numeric(18,5)  NOT NULL,
    COSTO_UNITARIO_ST       numeric(20,10) NOT NULL,
    CONSTRAINT PK_IN_COSTO_CAPA PRIMARY KEY (CODIGO_EMPRESA, CODIGO_PRODUCTO, SECUENCIA),
    CONSTRAINT CK_IN_COSTO_CAPA_SALDO CHECK (SALDO_ST >= 0 AND SALDO_ST <= CANTIDAD_ST)
);
COMMENT ON TABLE IN_COSTO_CAPA IS
    'Capas de costo de los productos PEPS y UEPS: cantidad que entró, saldo que queda y su costo por unidad de inventario.';
-- The layers still with balance, in their order; a movement's layers (its lines' deletes check them).
CREATE INDEX IX_IN_COSTO_CAPA_SALDO ON IN_COSTO_CAPA (CODIGO_EMPRESA, CODIGO_PRODUCTO, SECUENCIA) WHERE SALDO_ST > 0;
CREATE INDEX IX_IN_COSTO_CAPA_MOVIMIENTO ON IN_COSTO_CAPA (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_TIPO_MOVIMIENTO,
                                                           NUMERO_MOVIMIENTO);

CREATE TABLE IN_COSTO_CAPA_CONSUMO (
    CODIGO_EMPRESA          char(5)        NOT NULL,
    CODIGO_PRODUCTO         char(30)       NOT NULL,
    SECUENCIA_CONSUMO       bigint         GENERATED ALWAYS AS IDENTITY,
    -- The layer taken from; Null while an exit beyond the layers' balance waits for an entry.
    SECUENCIA               bigint,
    -- The exit line; Null for the shortage found when the product took the type.
    CODIGO_BODEGA           char(5),
    CODIGO_TIPO_MOVIMIENTO  char(5),
    NUMERO_MOVIMIENTO       integer,
    CODIGO_UBICA            char(10),
    CODIGO_UM               char(5),
    CANTIDAD_ST             numeric(18,5)  NOT NULL,
    COSTO_UNITARIO_ST       numeric(20,10) NOT NULL,
    -- Given back to the layer by a cancellation of the exit.
    DEVUELTO_ST             numeric(18,5)  NOT NULL DEFAULT 0,
    CONSTRAINT PK_IN_COSTO_CAPA_CONSUMO PRIMARY KEY (CODIGO_EMPRESA, CODIGO_PRODUCTO, SECUENCIA_CONSUMO),
    CONSTRAINT CK_IN_COSTO_CAPA_CONSUMO_CANTIDAD CHECK (CANTIDAD_ST > 0 AND DEVUELTO_ST >= 0 AND DEVUELTO_ST <= CANTIDAD_ST)
);
COMMENT ON TABLE IN_COSTO_CAPA_CONSUMO IS
    'Lo que cada salida tomó de las capas de costo (capa nula: salida sin saldo que espera una entrada) y lo devuelto por su anulación.';
CREATE INDEX IX_IN_COSTO_CAPA_CONSUMO_MOVIMIENTO ON IN_COSTO_CAPA_CONSUMO (CODIGO_EMPRESA, CODIGO_BODEGA,
                                                                          CODIGO_TIPO_MOVIMIENTO, NUMERO_MOVIMIENTO);
CREATE INDEX IX_IN_COSTO_CAPA_CONSUMO_FALTANTE ON IN_COSTO_CAPA_CONSUMO (CODIGO_EMPRESA, CODIGO_PRODUCTO, SECUENCIA_CONSUMO)
    WHERE SECUENCIA IS NULL;

-- Read-only to users and administrators; the costs only with COS, through the engine's readers.
REVOKE ALL ON IN_COSTO_CAPA, IN_COSTO_CAPA_CONSUMO FROM PUBLIC, qev_usuarios, qev_administradores;
GRANT SELECT (CODIGO_EMPRESA, CODIGO_PRODUCTO, SECUENCIA, CODIGO_BODEGA, CODIGO_TIPO_MOVIMIENTO, NUMERO_MOVIMIENTO,
              CODIGO_UBICA, CODIGO_UM, FECHA_CAPA, CANTIDAD_ST, SALDO_ST)
    ON IN_COSTO_CAPA TO qev_usuarios, qev_administradores;
GRANT SELECT (CODIGO_EMPRESA, CODIGO_PRODUCTO, SECUENCIA_CONSUMO, SECUENCIA, CODIGO_BODEGA, CODIGO_TIPO_MOVIMIENTO,
              NUMERO_MOVIMIENTO, CODIGO_UBICA, CODIGO_UM, CANTIDAD_ST, DEVUELTO_ST)
    ON IN_COSTO_CAPA_CONSUMO TO qev_usuarios, qev_administradores;

-- Products already typed 'E' or 'U': their stock opens one layer at the current average (a shortage
-- waits for the next entry at it).
INSERT INTO IN_COSTO_CAPA (CODIGO_EMPRESA, CODIGO_PRODUCTO, FECHA_CAPA, CANTIDAD_ST, SALDO_ST, COSTO_UNITARIO_ST)
SELECT p.CODIGO_EMPRESA, p.CODIGO_PRODUCTO, localtimestamp(0), e.q, e.q, p.COSTO_PROMEDIO
  FROM IN_PRODUCTO p
  JOIN (SELECT b.CODIGO_EMPRESA, b.CODIGO_PRODUCTO, sum(b.DISPONIBLE_BP + b.RESERVA_BP) AS q
          FROM IN_BODEGA_PRODUCTO b GROUP BY 1, 2) e ON e.CODIGO_EMPRESA = p.CODIGO_EMPRESA AND e.CODIGO_PRODUCTO = p.CODIGO_PRODUCTO
 WHERE p.TIPO_COSTO IN ('E', 'U') AND e.q > 0;
INSERT INTO IN_COSTO_CAPA_CONSUMO (CODIGO_EMPRESA, CODIGO_PRODUCTO, CANTIDAD_ST, COSTO_UNITARIO_ST)
SELECT p.CODIGO_EMPRESA, p.CODIGO_PRODUCTO, -e.q, p.COSTO_PROMEDIO
  FROM IN_PRODUCTO p
  JOIN (SELECT b.CODIGO_EMPRESA, b.CODIGO_PRODUCTO, sum(b.DISPONIBLE_BP + b.RESERVA_BP) AS q
          FROM IN_BODEGA_PRODUCTO b GROUP BY 1, 2) e ON e.CODIGO_EMPRESA = p.CODIGO_EMPRESA AND e.CODIGO_PRODUCTO = p.CODIGO_PRODUCTO
 WHERE p.TIPO_COSTO IN ('E', 'U') AND e.q < 0;
