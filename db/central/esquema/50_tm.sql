-- The central database's schema for a fresh install: the parameters (tm_).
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
-- Name: tm_fa_cliente; Type: TABLE; Schema: public; Owner: -
--

CREATE UNLOGGED TABLE public.tm_fa_cliente (
    codigo_empresa character(5),
    nit_cliente character varying(25),
    codigo_cliente integer,
    nombre_factura character varying(80),
    direccion_factura character varying(80),
    telefono_cliente character varying(30),
    exento_iva character(1),
    iva_en_precio character(1),
    descuento_cliente numeric(6,3),
    codigo_moneda character(5),
    codigo_nivel_precio character(5),
    paga_en_cheques character(1)
);

--
-- Name: tm_fa_cliente_mapa; Type: TABLE; Schema: public; Owner: -
--

CREATE UNLOGGED TABLE public.tm_fa_cliente_mapa (
    codigo_empresa character(5) NOT NULL,
    nit_cliente character varying(25) NOT NULL,
    codigo_pv integer NOT NULL,
    codigo_cliente integer
);

--
-- Name: tm_fa_factura_cheque; Type: TABLE; Schema: public; Owner: -
--

CREATE UNLOGGED TABLE public.tm_fa_factura_cheque (
    codigo_empresa character(5),
    codigo_sucursal character(5),
    secuencia_ingreso integer,
    codigo_banco character(5),
    serie_cheque character varying(5),
    numero_cheque integer,
    fecha_cheque date,
    monto_cheque numeric(19,4)
);

--
-- Name: tm_fa_factura_descuento; Type: TABLE; Schema: public; Owner: -
--

CREATE UNLOGGED TABLE public.tm_fa_factura_descuento (
    codigo_empresa character(5),
    codigo_sucursal character(5),
    secuencia_ingreso integer,
    codigo_descuento character varying(80)
);

--
-- Name: tm_fa_factura_det; Type: TABLE; Schema: public; Owner: -
--

CREATE UNLOGGED TABLE public.tm_fa_factura_det (
    codigo_empresa character(5),
    codigo_sucursal character(5),
    secuencia_ingreso integer,
    codigo_producto character(30),
    codigo_um character(5),
    corr_ingreso integer,
    cantidad_um numeric(15,5),
    cantidad_st numeric(15,5),
    reserva_st numeric(15,5),
    precio_um numeric(19,4),
    descuento_producto numeric(6,3),
    precio_um_neto numeric(19,4),
    precio_um_iva numeric(19,4),
    valor_bruto numeric(19,4),
    valor_descuento_p numeric(19,4),
    valor_descuento_c numeric(19,4),
    valor_neto numeric(19,4),
    valor_iva numeric(19,4),
    valor_total numeric(19,4)
);

--
-- Name: tm_fa_factura_det_subcodigo; Type: TABLE; Schema: public; Owner: -
--

CREATE UNLOGGED TABLE public.tm_fa_factura_det_subcodigo (
    codigo_empresa character(5),
    codigo_sucursal character(5),
    secuencia_ingreso integer,
    codigo_producto character(30),
    codigo_um character(5),
    subcodigo_producto character(25),
    cantidad_um numeric(15,5)
);

--
-- Name: tm_fa_factura_devolucion; Type: TABLE; Schema: public; Owner: -
--

CREATE UNLOGGED TABLE public.tm_fa_factura_devolucion (
    codigo_empresa character(5),
    codigo_sucursal character(5),
    secuencia_ingreso integer,
    fecha_devolucion date,
    codigo_cliente integer,
    codigo_producto character(30),
    codigo_um character(5),
    codigo_bodega character(5),
    codigo_ubica character(10),
    codigo_nivel_precio character(5),
    codigo_moneda character(5),
    cantidad_um numeric(15,5),
    valor_motivo character(5),
    tasa_cliente numeric(13,7),
    tasa_moneda_base numeric(13,7),
    tasa_dolar numeric(13,7),
    porcentaje_aplicado numeric(6,3),
    numero_vale integer
);

--
-- Name: tm_fa_factura_devolucion_subcodigo; Type: TABLE; Schema: public; Owner: -
--

CREATE UNLOGGED TABLE public.tm_fa_factura_devolucion_subcodigo (
    codigo_empresa character(5),
    codigo_sucursal character(5),
    secuencia_ingreso integer,
    fecha_factura date,
    codigo_cliente integer,
    codigo_producto character(30),
    codigo_um character(5),
    codigo_bodega character(5),
    codigo_ubica character(10),
    subcodigo_producto character(25),
    cantidad_um numeric(15,5),
    numero_vale integer
);

--
-- Name: tm_fa_factura_enc; Type: TABLE; Schema: public; Owner: -
--

CREATE UNLOGGED TABLE public.tm_fa_factura_enc (
    codigo_empresa character(5),
    codigo_sucursal character(5),
    secuencia_ingreso integer,
    codigo_punto_venta character(5),
    codigo_serie character(3),
    numero_factura integer,
    fecha_factura date,
    estado_factura character(1),
    usuario_creacion character varying(15),
    fecha_creacion timestamp(0) without time zone,
    usuario_autorizacion character varying(15),
    fecha_autorizacion timestamp(0) without time zone,
    porcentaje_iva numeric(6,3),
    descuento_cliente numeric(6,3),
    descuento_dispositivo numeric(6,3),
    descuento_transaccion numeric(6,3),
    nit_cliente character varying(25),
    codigo_cliente integer,
    codigo_nivel_precio character(5),
    codigo_vendedor character(5),
    codigo_moneda character(5),
    tasa_cliente numeric(13,7),
    tasa_moneda_base numeric(13,7),
    tasa_dolar numeric(13,7),
    monto_bruto numeric(19,4),
    monto_descuento_p numeric(19,4),
    monto_descuento_c numeric(19,4),
    monto_neto numeric(19,4),
    monto_iva numeric(19,4),
    monto_total numeric(19,4),
    monto_efectivo numeric(19,4),
    monto_cheque numeric(19,4),
    monto_tc numeric(19,4),
    monto_otros numeric(19,4),
    monto_devolucion numeric(19,4),
    corr_impresion integer,
    valor_motivo character(5),
    obs_cancelacion character varying(255),
    usuario_cancelo character varying(15),
    fecha_cancelo timestamp(0) without time zone,
    nombre_factura character varying(80),
    direccion_factura character varying(80),
    correlativo_cuadre integer
);

--
-- Name: tm_fa_factura_obs; Type: TABLE; Schema: public; Owner: -
--

CREATE UNLOGGED TABLE public.tm_fa_factura_obs (
    codigo_empresa character(5),
    codigo_sucursal character(5),
    secuencia_ingreso integer,
    observacion_factura text
);

--
-- Name: tm_fa_factura_otros; Type: TABLE; Schema: public; Owner: -
--

CREATE UNLOGGED TABLE public.tm_fa_factura_otros (
    codigo_empresa character(5),
    codigo_sucursal character(5),
    secuencia_ingreso integer,
    codigo_tipo_pago character(5),
    secuencia_otro integer,
    llave1 character varying(15),
    llave2 character varying(15),
    llave3 character varying(15),
    llave4 character varying(15),
    monto_otro numeric(19,4)
);

--
-- Name: tm_fa_factura_reserva; Type: TABLE; Schema: public; Owner: -
--

CREATE UNLOGGED TABLE public.tm_fa_factura_reserva (
    codigo_empresa character(5),
    codigo_sucursal character(5),
    secuencia_ingreso integer,
    codigo_bodega character(5),
    codigo_ubica character(10),
    codigo_producto character(30),
    codigo_um character(5),
    reserva_um numeric(15,5),
    reserva_st numeric(15,5)
);

--
-- Name: tm_fa_factura_reserva_subcodigo; Type: TABLE; Schema: public; Owner: -
--

CREATE UNLOGGED TABLE public.tm_fa_factura_reserva_subcodigo (
    codigo_empresa character(5),
    codigo_sucursal character(5),
    secuencia_ingreso integer,
    codigo_bodega character(5),
    codigo_ubica character(10),
    codigo_producto character(30),
    codigo_um character(5),
    subcodigo_producto character(25),
    reserva_um numeric(15,5),
    reserva_st numeric(15,5)
);

--
-- Name: tm_fa_factura_tc; Type: TABLE; Schema: public; Owner: -
--

CREATE UNLOGGED TABLE public.tm_fa_factura_tc (
    codigo_empresa character(5),
    codigo_sucursal character(5),
    secuencia_ingreso integer,
    numero_tc character varying(25),
    vencimiento_tc character(5),
    codigo_emisor character(5),
    numero_autorizacion integer,
    monto_tc numeric(19,4)
);

--
-- Name: tm_fa_punto_venta_cuadre; Type: TABLE; Schema: public; Owner: -
--

CREATE UNLOGGED TABLE public.tm_fa_punto_venta_cuadre (
    codigo_empresa character(5),
    codigo_sucursal character(5),
    codigo_punto_venta character(5),
    codigo_moneda character(5),
    fecha_liquidacion timestamp(0) without time zone,
    correlativo_cuadre integer,
    efectivo_reportado numeric(19,4),
    cheque_reportado numeric(19,4),
    tc_reportado numeric(19,4),
    otros_reportado numeric(19,4),
    efectivo_fisico numeric(19,4),
    cheque_fisico numeric(19,4),
    tc_fisico numeric(19,4),
    otros_fisico numeric(19,4),
    gastos_especiales_fisico numeric(19,4),
    observacion character varying(255),
    descuadre numeric(19,4),
    usuario_liquidacion character varying(15),
    monto_recibo_dia numeric(19,4)
);

--
-- Name: tm_fa_punto_venta_deposito; Type: TABLE; Schema: public; Owner: -
--

CREATE UNLOGGED TABLE public.tm_fa_punto_venta_deposito (
    codigo_empresa character(5),
    codigo_sucursal character(5),
    codigo_punto_venta character(5),
    codigo_moneda character(5),
    fecha_liquidacion timestamp(0) without time zone,
    correlativo_cuadre integer,
    codigo_banco character(5),
    codigo_cuenta character(5),
    numero_boleta character varying(20),
    monto_efectivo numeric(19,4),
    monto_cheques_propios numeric(19,4),
    monto_cheques_otros numeric(19,4),
    total_deposito numeric(19,4)
);

--
-- Name: tm_fa_serie_correlativo; Type: TABLE; Schema: public; Owner: -
--

CREATE UNLOGGED TABLE public.tm_fa_serie_correlativo (
    codigo_empresa character(5),
    codigo_sucursal character(5),
    codigo_serie character(3),
    secuencia integer,
    numero_ini integer,
    numero_act integer,
    numero_fin integer,
    aviso_cant_falta integer,
    numero_autorizacion character varying(40),
    usuario_creacion character varying(15),
    fecha_creacion timestamp(0) without time zone,
    estado_correlativo character(1)
);

--
-- Name: tm_in_toma_fisica; Type: TABLE; Schema: public; Owner: -
--

CREATE UNLOGGED TABLE public.tm_in_toma_fisica (
    proceso_id integer NOT NULL,
    codigo_producto character(30) NOT NULL,
    descripcion_producto character varying(80),
    codigo_identificador character varying(60) NOT NULL,
    unidad_sugerida character(5),
    decimales smallint
);

--
-- Name: TABLE tm_in_toma_fisica; Type: COMMENT; Schema: public; Owner: -
--

COMMENT ON TABLE public.tm_in_toma_fisica IS 'Productos e identificadores que una conexión exporta a un archivo de intercambio.';

--
-- Name: tm_parametro_trigger; Type: TABLE; Schema: public; Owner: -
--

CREATE UNLOGGED TABLE public.tm_parametro_trigger (
    id_tmp bigint NOT NULL,
    proceso_id integer NOT NULL,
    codigo1_tmp character(5),
    inicio_sesion timestamp with time zone NOT NULL
);

--
-- Name: TABLE tm_parametro_trigger; Type: COMMENT; Schema: public; Owner: -
--

COMMENT ON TABLE public.tm_parametro_trigger IS 'Parámetros que una conexión deja a los disparadores de la misma conexión.';

--
-- Name: tm_parametro_trigger_id_tmp_seq; Type: SEQUENCE; Schema: public; Owner: -
--

ALTER TABLE public.tm_parametro_trigger ALTER COLUMN id_tmp ADD GENERATED ALWAYS AS IDENTITY (
    SEQUENCE NAME public.tm_parametro_trigger_id_tmp_seq
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1
);

--
-- Data for Name: tm_fa_cliente; Type: TABLE DATA; Schema: public; Owner: -
--

COPY public.tm_fa_cliente (codigo_empresa, nit_cliente, codigo_cliente, nombre_factura, direccion_factura, telefono_cliente, exento_iva, iva_en_precio, descuento_cliente, codigo_moneda, codigo_nivel_precio, paga_en_cheques) FROM stdin;
\.

--
-- Data for Name: tm_fa_cliente_mapa; Type: TABLE DATA; Schema: public; Owner: -
--

COPY public.tm_fa_cliente_mapa (codigo_empresa, nit_cliente, codigo_pv, codigo_cliente) FROM stdin;
\.

--
-- Data for Name: tm_fa_factura_cheque; Type: TABLE DATA; Schema: public; Owner: -
--

COPY public.tm_fa_factura_cheque (codigo_empresa, codigo_sucursal, secuencia_ingreso, codigo_banco, serie_cheque, numero_cheque, fecha_cheque, monto_cheque) FROM stdin;
\.

--
-- Data for Name: tm_fa_factura_descuento; Type: TABLE DATA; Schema: public; Owner: -
--

COPY public.tm_fa_factura_descuento (codigo_empresa, codigo_sucursal, secuencia_ingreso, codigo_descuento) FROM stdin;
\.

--
-- Data for Name: tm_fa_factura_det; Type: TABLE DATA; Schema: public; Owner: -
--

COPY public.tm_fa_factura_det (codigo_empresa, codigo_sucursal, secuencia_ingreso, codigo_producto, codigo_um, corr_ingreso, cantidad_um, cantidad_st, reserva_st, precio_um, descuento_producto, precio_um_neto, precio_um_iva, valor_bruto, valor_descuento_p, valor_descuento_c, valor_neto, valor_iva, valor_total) FROM stdin;
\.

--
-- Data for Name: tm_fa_factura_det_subcodigo; Type: TABLE DATA; Schema: public; Owner: -
--

COPY public.tm_fa_factura_det_subcodigo (codigo_empresa, codigo_sucursal, secuencia_ingreso, codigo_producto, codigo_um, subcodigo_producto, cantidad_um) FROM stdin;
\.

--
-- Data for Name: tm_fa_factura_devolucion; Type: TABLE DATA; Schema: public; Owner: -
--

COPY public.tm_fa_factura_devolucion (codigo_empresa, codigo_sucursal, secuencia_ingreso, fecha_devolucion, codigo_cliente, codigo_producto, codigo_um, codigo_bodega, codigo_ubica, codigo_nivel_precio, codigo_moneda, cantidad_um, valor_motivo, tasa_cliente, tasa_moneda_base, tasa_dolar, porcentaje_aplicado, numero_vale) FROM stdin;
\.

--
-- Data for Name: tm_fa_factura_devolucion_subcodigo; Type: TABLE DATA; Schema: public; Owner: -
--

COPY public.tm_fa_factura_devolucion_subcodigo (codigo_empresa, codigo_sucursal, secuencia_ingreso, fecha_factura, codigo_cliente, codigo_producto, codigo_um, codigo_bodega, codigo_ubica, subcodigo_producto, cantidad_um, numero_vale) FROM stdin;
\.

--
-- Data for Name: tm_fa_factura_enc; Type: TABLE DATA; Schema: public; Owner: -
--

COPY public.tm_fa_factura_enc (codigo_empresa, codigo_sucursal, secuencia_ingreso, codigo_punto_venta, codigo_serie, numero_factura, fecha_factura, estado_factura, usuario_creacion, fecha_creacion, usuario_autorizacion, fecha_autorizacion, porcentaje_iva, descuento_cliente, descuento_dispositivo, descuento_transaccion, nit_cliente, codigo_cliente, codigo_nivel_precio, codigo_vendedor, codigo_moneda, tasa_cliente, tasa_moneda_base, tasa_dolar, monto_bruto, monto_descuento_p, monto_descuento_c, monto_neto, monto_iva, monto_total, monto_efectivo, monto_cheque, monto_tc, monto_otros, monto_devolucion, corr_impresion, valor_motivo, obs_cancelacion, usuario_cancelo, fecha_cancelo, nombre_factura, direccion_factura, correlativo_cuadre) FROM stdin;
\.

--
-- Data for Name: tm_fa_factura_obs; Type: TABLE DATA; Schema: public; Owner: -
--

COPY public.tm_fa_factura_obs (codigo_empresa, codigo_sucursal, secuencia_ingreso, observacion_factura) FROM stdin;
\.

--
-- Data for Name: tm_fa_factura_otros; Type: TABLE DATA; Schema: public; Owner: -
--

COPY public.tm_fa_factura_otros (codigo_empresa, codigo_sucursal, secuencia_ingreso, codigo_tipo_pago, secuencia_otro, llave1, llave2, llave3, llave4, monto_otro) FROM stdin;
\.

--
-- Data for Name: tm_fa_factura_reserva; Type: TABLE DATA; Schema: public; Owner: -
--

COPY public.tm_fa_factura_reserva (codigo_empresa, codigo_sucursal, secuencia_ingreso, codigo_bodega, codigo_ubica, codigo_producto, codigo_um, reserva_um, reserva_st) FROM stdin;
\.

--
-- Data for Name: tm_fa_factura_reserva_subcodigo; Type: TABLE DATA; Schema: public; Owner: -
--

COPY public.tm_fa_factura_reserva_subcodigo (codigo_empresa, codigo_sucursal, secuencia_ingreso, codigo_bodega, codigo_ubica, codigo_producto, codigo_um, subcodigo_producto, reserva_um, reserva_st) FROM stdin;
\.

--
-- Data for Name: tm_fa_factura_tc; Type: TABLE DATA; Schema: public; Owner: -
--

COPY public.tm_fa_factura_tc (codigo_empresa, codigo_sucursal, secuencia_ingreso, numero_tc, vencimiento_tc, codigo_emisor, numero_autorizacion, monto_tc) FROM stdin;
\.

--
-- Data for Name: tm_fa_punto_venta_cuadre; Type: TABLE DATA; Schema: public; Owner: -
--

COPY public.tm_fa_punto_venta_cuadre (codigo_empresa, codigo_sucursal, codigo_punto_venta, codigo_moneda, fecha_liquidacion, correlativo_cuadre, efectivo_reportado, cheque_reportado, tc_reportado, otros_reportado, efectivo_fisico, cheque_fisico, tc_fisico, otros_fisico, gastos_especiales_fisico, observacion, descuadre, usuario_liquidacion, monto_recibo_dia) FROM stdin;
\.

--
-- Data for Name: tm_fa_punto_venta_deposito; Type: TABLE DATA; Schema: public; Owner: -
--

COPY public.tm_fa_punto_venta_deposito (codigo_empresa, codigo_sucursal, codigo_punto_venta, codigo_moneda, fecha_liquidacion, correlativo_cuadre, codigo_banco, codigo_cuenta, numero_boleta, monto_efectivo, monto_cheques_propios, monto_cheques_otros, total_deposito) FROM stdin;
\.

--
-- Data for Name: tm_fa_serie_correlativo; Type: TABLE DATA; Schema: public; Owner: -
--

COPY public.tm_fa_serie_correlativo (codigo_empresa, codigo_sucursal, codigo_serie, secuencia, numero_ini, numero_act, numero_fin, aviso_cant_falta, numero_autorizacion, usuario_creacion, fecha_creacion, estado_correlativo) FROM stdin;
\.

--
-- Data for Name: tm_in_toma_fisica; Type: TABLE DATA; Schema: public; Owner: -
--

COPY public.tm_in_toma_fisica (proceso_id, codigo_producto, descripcion_producto, codigo_identificador, unidad_sugerida, decimales) FROM stdin;
\.

--
-- Data for Name: tm_parametro_trigger; Type: TABLE DATA; Schema: public; Owner: -
--

COPY public.tm_parametro_trigger (id_tmp, proceso_id, codigo1_tmp, inicio_sesion) FROM stdin;
\.

--
-- Name: tm_parametro_trigger_id_tmp_seq; Type: SEQUENCE SET; Schema: public; Owner: -
--

SELECT pg_catalog.setval('public.tm_parametro_trigger_id_tmp_seq', 1, false);

--
-- Name: tm_fa_cliente_mapa pk_tm_fa_cliente_mapa; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.tm_fa_cliente_mapa
    ADD CONSTRAINT pk_tm_fa_cliente_mapa PRIMARY KEY (codigo_empresa, nit_cliente, codigo_pv);

--
-- Name: tm_parametro_trigger pk_tm_parametro_trigger; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.tm_parametro_trigger
    ADD CONSTRAINT pk_tm_parametro_trigger PRIMARY KEY (id_tmp);

--
-- Name: ix_tm_in_toma_fisica_proceso; Type: INDEX; Schema: public; Owner: -
--

CREATE INDEX ix_tm_in_toma_fisica_proceso ON public.tm_in_toma_fisica USING btree (proceso_id);

--
-- Name: ix_tm_parametro_trigger_proceso; Type: INDEX; Schema: public; Owner: -
--

CREATE INDEX ix_tm_parametro_trigger_proceso ON public.tm_parametro_trigger USING btree (proceso_id);

--
-- Name: TABLE tm_fa_cliente; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.tm_fa_cliente TO qev_usuarios;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.tm_fa_cliente TO qev_administradores;

--
-- Name: TABLE tm_fa_cliente_mapa; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.tm_fa_cliente_mapa TO qev_usuarios;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.tm_fa_cliente_mapa TO qev_administradores;

--
-- Name: TABLE tm_fa_factura_cheque; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.tm_fa_factura_cheque TO qev_usuarios;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.tm_fa_factura_cheque TO qev_administradores;

--
-- Name: TABLE tm_fa_factura_descuento; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.tm_fa_factura_descuento TO qev_usuarios;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.tm_fa_factura_descuento TO qev_administradores;

--
-- Name: TABLE tm_fa_factura_det; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.tm_fa_factura_det TO qev_usuarios;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.tm_fa_factura_det TO qev_administradores;

--
-- Name: TABLE tm_fa_factura_det_subcodigo; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.tm_fa_factura_det_subcodigo TO qev_usuarios;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.tm_fa_factura_det_subcodigo TO qev_administradores;

--
-- Name: TABLE tm_fa_factura_devolucion; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.tm_fa_factura_devolucion TO qev_usuarios;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.tm_fa_factura_devolucion TO qev_administradores;

--
-- Name: TABLE tm_fa_factura_devolucion_subcodigo; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.tm_fa_factura_devolucion_subcodigo TO qev_usuarios;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.tm_fa_factura_devolucion_subcodigo TO qev_administradores;

--
-- Name: TABLE tm_fa_factura_enc; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.tm_fa_factura_enc TO qev_usuarios;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.tm_fa_factura_enc TO qev_administradores;

--
-- Name: TABLE tm_fa_factura_obs; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.tm_fa_factura_obs TO qev_usuarios;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.tm_fa_factura_obs TO qev_administradores;

--
-- Name: TABLE tm_fa_factura_otros; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.tm_fa_factura_otros TO qev_usuarios;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.tm_fa_factura_otros TO qev_administradores;

--
-- Name: TABLE tm_fa_factura_reserva; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.tm_fa_factura_reserva TO qev_usuarios;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.tm_fa_factura_reserva TO qev_administradores;

--
-- Name: TABLE tm_fa_factura_reserva_subcodigo; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.tm_fa_factura_reserva_subcodigo TO qev_usuarios;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.tm_fa_factura_reserva_subcodigo TO qev_administradores;

--
-- Name: TABLE tm_fa_factura_tc; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.tm_fa_factura_tc TO qev_usuarios;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.tm_fa_factura_tc TO qev_administradores;

--
-- Name: TABLE tm_fa_punto_venta_cuadre; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.tm_fa_punto_venta_cuadre TO qev_usuarios;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.tm_fa_punto_venta_cuadre TO qev_administradores;

--
-- Name: TABLE tm_fa_punto_venta_deposito; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.tm_fa_punto_venta_deposito TO qev_usuarios;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.tm_fa_punto_venta_deposito TO qev_administradores;

--
-- Name: TABLE tm_fa_serie_correlativo; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.tm_fa_serie_correlativo TO qev_usuarios;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.tm_fa_serie_correlativo TO qev_administradores;

--
-- Name: TABLE tm_in_toma_fisica; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.tm_in_toma_fisica TO qev_usuarios;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.tm_in_toma_fisica TO qev_administradores;

--
-- Name: TABLE tm_parametro_trigger; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.tm_parametro_trigger TO qev_usuarios;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.tm_parametro_trigger TO qev_administradores;

--
-- Name: SEQUENCE tm_parametro_trigger_id_tmp_seq; Type: ACL; Schema: public; Owner: -
--

GRANT ALL ON SEQUENCE public.tm_parametro_trigger_id_tmp_seq TO qev_usuarios;
GRANT ALL ON SEQUENCE public.tm_parametro_trigger_id_tmp_seq TO qev_administradores;
