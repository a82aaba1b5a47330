-- The central database's schema for a fresh install: the platform's own tables (qev_): messages and rights.
-- Made by ./qev esquema from db/central/cambios; never edited by hand: a change is a new file
-- in db/central/cambios, then ./qev esquema (docs/ESQUEMA.md).

SET statement_timeout = 0;
SET lock_timeout = 0;
SET idle_in_transaction_session_timeout = 0;
SET client_encoding = 'UTF8';
SET standard_conforming_strings = on;
SELECT pg_catalog.set_config('search_path', '', false);
SET check_function_bodies = false;
SET xmloption = content;
SET client_min_messages = warning;
SET row_security = off;

SET default_tablespace = '';

SET default_table_access_method = heap;

--
-- Name: qev_mensaje_restriccion; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.qev_mensaje_restriccion (
    tabla character varying(63) NOT NULL,
    restriccion character varying(63) NOT NULL,
    mensaje character varying(200) NOT NULL
);

--
-- Name: TABLE qev_mensaje_restriccion; Type: COMMENT; Schema: public; Owner: -
--

COMMENT ON TABLE public.qev_mensaje_restriccion IS 'Mensaje que ve el usuario cuando una fila no cumple una restricción CHECK de la tabla (nombres en mayúsculas).';

--
-- Name: qev_nombre_tabla; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.qev_nombre_tabla (
    tabla character varying(63) NOT NULL,
    nombre character varying(100) NOT NULL
);

--
-- Name: TABLE qev_nombre_tabla; Type: COMMENT; Schema: public; Owner: -
--

COMMENT ON TABLE public.qev_nombre_tabla IS 'Nombre en palabras de cada tabla, como lo leen los mensajes ("clientes" por GN_CLIENTE).';

--
-- Data for Name: qev_mensaje_restriccion; Type: TABLE DATA; Schema: public; Owner: -
--

COPY public.qev_mensaje_restriccion (tabla, restriccion, mensaje) FROM stdin;
\.

--
-- Data for Name: qev_nombre_tabla; Type: TABLE DATA; Schema: public; Owner: -
--

COPY public.qev_nombre_tabla (tabla, nombre) FROM stdin;
\.

--
-- Name: qev_mensaje_restriccion pk_qev_mensaje_restriccion; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.qev_mensaje_restriccion
    ADD CONSTRAINT pk_qev_mensaje_restriccion PRIMARY KEY (tabla, restriccion);

--
-- Name: qev_nombre_tabla pk_qev_nombre_tabla; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.qev_nombre_tabla
    ADD CONSTRAINT pk_qev_nombre_tabla PRIMARY KEY (tabla);

--
-- Name: TABLE qev_mensaje_restriccion; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT ON TABLE public.qev_mensaje_restriccion TO qev_usuarios;
GRANT SELECT ON TABLE public.qev_mensaje_restriccion TO qev_administradores;

--
-- Name: TABLE qev_nombre_tabla; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT ON TABLE public.qev_nombre_tabla TO qev_usuarios;
GRANT SELECT ON TABLE public.qev_nombre_tabla TO qev_administradores;
