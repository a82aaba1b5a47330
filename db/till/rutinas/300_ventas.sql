-- Arithmetic of a sales line, shared with the central database.
\ir ../../rutinas/ventas.sql
