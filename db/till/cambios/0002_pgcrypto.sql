-- Salted hashes of the till users' authorisation codes (crypt, gen_salt). pgcrypto is a trusted
-- extension: the database's owner creates it.
CREATE EXTENSION IF NOT EXISTS pgcrypto WITH SCHEMA public;
