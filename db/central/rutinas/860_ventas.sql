-- Arithmetic of a sales line, shared with the till database.
\ir ../../rutinas/ventas.sql
