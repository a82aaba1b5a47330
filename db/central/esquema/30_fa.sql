-- The central database's schema for a fresh install: the invoicing tables (fa_): invoices, orders, returns, quotations, payments.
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
-- Name: fa_correlativo; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.fa_correlativo (
    codigo_empresa character(5) NOT NULL,
    codigo_sucursal character(5) NOT NULL,
    tipo_corr character(1) NOT NULL,
    ultimo_numero integer DEFAULT 0 NOT NULL,
    CONSTRAINT ck_fa_correlativo_ultimo CHECK ((ultimo_numero >= 0))
);

--
-- Name: TABLE fa_correlativo; Type: COMMENT; Schema: public; Owner: -
--

COMMENT ON TABLE public.fa_correlativo IS 'Último número usado por sucursal de cada tipo de FA_TIPO_CORRELATIVO (pedidos P, cotizaciones C, devoluciones D).';

--
-- Name: fa_cotizacion_descuento; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.fa_cotizacion_descuento (
    codigo_empresa character(5) NOT NULL,
    codigo_sucursal character(5) NOT NULL,
    numero_cotizacion integer NOT NULL,
    codigo_descuento character varying(80) NOT NULL
);

--
-- Name: TABLE fa_cotizacion_descuento; Type: COMMENT; Schema: public; Owner: -
--

COMMENT ON TABLE public.fa_cotizacion_descuento IS 'Dispositivo de descuento (tarjeta o huella) aplicado en una cotización.';

--
-- Name: fa_cotizacion_det; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.fa_cotizacion_det (
    codigo_empresa character(5) NOT NULL,
    codigo_sucursal character(5) NOT NULL,
    numero_cotizacion integer NOT NULL,
    codigo_producto character(30) NOT NULL,
    codigo_um character(5) NOT NULL,
    corr_ingreso integer NOT NULL,
    cantidad_um numeric(15,5) NOT NULL,
    cantidad_st numeric(15,5) DEFAULT 0 NOT NULL,
    precio_base numeric(19,4) DEFAULT 0 NOT NULL,
    iva_en_precio character(1) DEFAULT 'N'::bpchar NOT NULL,
    precio_um numeric(19,4) DEFAULT 0 NOT NULL,
    descuento_producto numeric(6,3) DEFAULT 0 NOT NULL,
    precio_um_neto numeric(19,4) DEFAULT 0 NOT NULL,
    precio_um_iva numeric(19,4) DEFAULT 0 NOT NULL,
    valor_bruto numeric(19,4) DEFAULT 0 NOT NULL,
    valor_descuento_p numeric(19,4) DEFAULT 0 NOT NULL,
    valor_descuento_c numeric(19,4) DEFAULT 0 NOT NULL,
    valor_neto numeric(19,4) DEFAULT 0 NOT NULL,
    valor_iva numeric(19,4) DEFAULT 0 NOT NULL,
    valor_total numeric(19,4) DEFAULT 0 NOT NULL,
    CONSTRAINT ck_fa_cotizacion_det_cantidad CHECK ((cantidad_um > (0)::numeric)),
    CONSTRAINT ck_fa_cotizacion_det_iva_en_precio CHECK ((iva_en_precio = ANY (ARRAY['S'::bpchar, 'N'::bpchar])))
);

--
-- Name: TABLE fa_cotizacion_det; Type: COMMENT; Schema: public; Owner: -
--

COMMENT ON TABLE public.fa_cotizacion_det IS 'Líneas de las cotizaciones: un producto en una unidad y su precio de lista.';

--
-- Name: fa_cotizacion_enc; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.fa_cotizacion_enc (
    codigo_empresa character(5) NOT NULL,
    codigo_sucursal character(5) NOT NULL,
    numero_cotizacion integer NOT NULL,
    fecha_cotizacion date NOT NULL,
    exportacion character(1) DEFAULT 'N'::bpchar NOT NULL,
    porcentaje_iva numeric(6,3) DEFAULT 0 NOT NULL,
    descuento_cliente numeric(6,3) DEFAULT 0 NOT NULL,
    descuento_dispositivo numeric(6,3) DEFAULT 0 NOT NULL,
    descuento_transaccion numeric(6,3) DEFAULT 0 NOT NULL,
    codigo_cliente integer NOT NULL,
    codigo_condicion character(5),
    codigo_nivel_precio character(5),
    codigo_vendedor character(5) NOT NULL,
    codigo_moneda character(5) NOT NULL,
    tasa_moneda_base numeric(13,7) DEFAULT 1 NOT NULL,
    tasa_cliente numeric(13,7) DEFAULT 1 NOT NULL,
    tasa_dolar numeric(13,7) DEFAULT 1 NOT NULL,
    estado_cotizacion character(1) DEFAULT 'C'::bpchar NOT NULL,
    monto_bruto numeric(19,4) DEFAULT 0 NOT NULL,
    monto_descuento_p numeric(19,4) DEFAULT 0 NOT NULL,
    monto_descuento_c numeric(19,4) DEFAULT 0 NOT NULL,
    monto_neto numeric(19,4) DEFAULT 0 NOT NULL,
    monto_iva numeric(19,4) DEFAULT 0 NOT NULL,
    monto_total numeric(19,4) DEFAULT 0 NOT NULL,
    numero_pedido integer,
    fecha_creacion timestamp(0) without time zone DEFAULT LOCALTIMESTAMP(0) NOT NULL,
    usuario_creacion character varying(15) DEFAULT (lower((SESSION_USER)::text))::character varying(15) NOT NULL,
    fecha_cancelo timestamp(0) without time zone,
    usuario_cancelo character varying(15),
    tipo_motivo character(5) DEFAULT 'SOLVT'::bpchar NOT NULL,
    valor_motivo character(5),
    obs_cancelacion character varying(80),
    CONSTRAINT ck_fa_cotizacion_enc_descuentos CHECK ((((descuento_cliente >= (0)::numeric) AND (descuento_cliente <= (100)::numeric)) AND ((descuento_dispositivo >= (0)::numeric) AND (descuento_dispositivo <= (100)::numeric)) AND ((descuento_transaccion >= (0)::numeric) AND (descuento_transaccion <= (100)::numeric)) AND (descuento_transaccion = (descuento_cliente + descuento_dispositivo)))),
    CONSTRAINT ck_fa_cotizacion_enc_estado CHECK ((estado_cotizacion = ANY (ARRAY['C'::bpchar, 'P'::bpchar, 'X'::bpchar]))),
    CONSTRAINT ck_fa_cotizacion_enc_exportacion CHECK ((exportacion = ANY (ARRAY['N'::bpchar, 'S'::bpchar]))),
    CONSTRAINT ck_fa_cotizacion_enc_iva CHECK ((porcentaje_iva >= (0)::numeric)),
    CONSTRAINT ck_fa_cotizacion_enc_numero CHECK ((numero_cotizacion > 0)),
    CONSTRAINT ck_fa_cotizacion_enc_pedido CHECK (((estado_cotizacion = 'P'::bpchar) = (numero_pedido IS NOT NULL))),
    CONSTRAINT ck_fa_cotizacion_enc_tasa_base CHECK ((tasa_moneda_base > (0)::numeric)),
    CONSTRAINT ck_fa_cotizacion_enc_tasa_cliente CHECK ((tasa_cliente > (0)::numeric)),
    CONSTRAINT ck_fa_cotizacion_enc_tasa_dolar CHECK ((tasa_dolar > (0)::numeric)),
    CONSTRAINT ck_fa_cotizacion_enc_tipo_motivo CHECK ((tipo_motivo = 'SOLVT'::bpchar))
);

--
-- Name: TABLE fa_cotizacion_enc; Type: COMMENT; Schema: public; Owner: -
--

COMMENT ON TABLE public.fa_cotizacion_enc IS 'Cotizaciones: C cotizada, P pedido generado, X anulada; montos en la moneda del documento.';

--
-- Name: fa_cotizacion_nit; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.fa_cotizacion_nit (
    codigo_empresa character(5) NOT NULL,
    codigo_sucursal character(5) NOT NULL,
    numero_cotizacion integer NOT NULL,
    nit_cliente character varying(25) NOT NULL,
    nombre_factura character varying(80),
    direccion_factura character varying(80)
);

--
-- Name: TABLE fa_cotizacion_nit; Type: COMMENT; Schema: public; Owner: -
--

COMMENT ON TABLE public.fa_cotizacion_nit IS 'N.I.T., nombre y dirección a imprimir en una cotización.';

--
-- Name: fa_cotizacion_obs; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.fa_cotizacion_obs (
    codigo_empresa character(5) NOT NULL,
    codigo_sucursal character(5) NOT NULL,
    numero_cotizacion integer NOT NULL,
    observacion_cotizacion text NOT NULL
);

--
-- Name: TABLE fa_cotizacion_obs; Type: COMMENT; Schema: public; Owner: -
--

COMMENT ON TABLE public.fa_cotizacion_obs IS 'Observaciones de una cotización (texto enriquecido).';

--
-- Name: fa_devolucion_det; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.fa_devolucion_det (
    codigo_empresa character(5) NOT NULL,
    codigo_sucursal character(5) NOT NULL,
    numero_devolucion integer NOT NULL,
    codigo_producto character(30) NOT NULL,
    codigo_um character(5) NOT NULL,
    cantidad_um numeric(15,5) NOT NULL,
    cantidad_st numeric(15,5) NOT NULL,
    codigo_bodega character(5) NOT NULL,
    codigo_ubica character(10) NOT NULL,
    tipo_motivo character(5) DEFAULT 'ESTME'::bpchar NOT NULL,
    valor_motivo character(5),
    porcentaje_aplicado numeric(6,3) NOT NULL,
    precio_um numeric(19,4) DEFAULT 0 NOT NULL,
    descuento_producto numeric(6,3) DEFAULT 0 NOT NULL,
    precio_um_neto numeric(19,4) DEFAULT 0 NOT NULL,
    precio_um_iva numeric(19,4) DEFAULT 0 NOT NULL,
    valor_bruto numeric(19,4) DEFAULT 0 NOT NULL,
    valor_descuento_p numeric(19,4) DEFAULT 0 NOT NULL,
    valor_descuento_c numeric(19,4) DEFAULT 0 NOT NULL,
    valor_neto numeric(19,4) DEFAULT 0 NOT NULL,
    valor_iva numeric(19,4) DEFAULT 0 NOT NULL,
    valor_total numeric(19,4) DEFAULT 0 NOT NULL,
    bruto_aplicado numeric(19,4) DEFAULT 0 NOT NULL,
    dp_aplicado numeric(19,4) DEFAULT 0 NOT NULL,
    dc_aplicado numeric(19,4) DEFAULT 0 NOT NULL,
    neto_aplicado numeric(19,4) DEFAULT 0 NOT NULL,
    iva_aplicado numeric(19,4) DEFAULT 0 NOT NULL,
    total_aplicado numeric(19,4) DEFAULT 0 NOT NULL,
    CONSTRAINT ck_fa_devolucion_det_cantidad CHECK (((cantidad_um > (0)::numeric) AND (cantidad_st > (0)::numeric))),
    CONSTRAINT ck_fa_devolucion_det_porcentaje CHECK (((porcentaje_aplicado >= (0)::numeric) AND (porcentaje_aplicado <= (100)::numeric))),
    CONSTRAINT ck_fa_devolucion_det_tipo_motivo CHECK ((tipo_motivo = 'ESTME'::bpchar))
);

--
-- Name: TABLE fa_devolucion_det; Type: COMMENT; Schema: public; Owner: -
--

COMMENT ON TABLE public.fa_devolucion_det IS 'Líneas de las devoluciones: producto y unidad que vuelven, bodega y ubicación que los reciben, estado, valores del documento y los reconocidos al cliente.';

--
-- Name: fa_devolucion_enc; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.fa_devolucion_enc (
    codigo_empresa character(5) NOT NULL,
    codigo_sucursal character(5) NOT NULL,
    numero_devolucion integer NOT NULL,
    fecha_devolucion date NOT NULL,
    fecha_contabilidad date,
    estado_devolucion character(1) DEFAULT 'P'::bpchar NOT NULL,
    codigo_cliente integer NOT NULL,
    codigo_vendedor character(5) NOT NULL,
    codigo_moneda character(5) NOT NULL,
    codigo_nivel_precio character(5),
    exportacion character(1) DEFAULT 'N'::bpchar NOT NULL,
    costo_a_devolver character(1) NOT NULL,
    factura_sucursal character(5),
    factura_serie character(3),
    factura_numero integer,
    porcentaje_iva numeric(6,3) DEFAULT 0 NOT NULL,
    descuento_cliente numeric(6,3) DEFAULT 0 NOT NULL,
    descuento_dispositivo numeric(6,3) DEFAULT 0 NOT NULL,
    descuento_transaccion numeric(6,3) DEFAULT 0 NOT NULL,
    tasa_moneda_base numeric(13,7) DEFAULT 1 NOT NULL,
    tasa_cliente numeric(13,7) DEFAULT 1 NOT NULL,
    tasa_dolar numeric(13,7) DEFAULT 1 NOT NULL,
    monto_bruto numeric(19,4) DEFAULT 0 NOT NULL,
    monto_descuento_p numeric(19,4) DEFAULT 0 NOT NULL,
    monto_descuento_c numeric(19,4) DEFAULT 0 NOT NULL,
    monto_neto numeric(19,4) DEFAULT 0 NOT NULL,
    monto_iva numeric(19,4) DEFAULT 0 NOT NULL,
    monto_total numeric(19,4) DEFAULT 0 NOT NULL,
    bruto_aplicado numeric(19,4) DEFAULT 0 NOT NULL,
    dp_aplicado numeric(19,4) DEFAULT 0 NOT NULL,
    dc_aplicado numeric(19,4) DEFAULT 0 NOT NULL,
    neto_aplicado numeric(19,4) DEFAULT 0 NOT NULL,
    iva_aplicado numeric(19,4) DEFAULT 0 NOT NULL,
    total_aplicado numeric(19,4) DEFAULT 0 NOT NULL,
    fecha_creacion timestamp(0) without time zone DEFAULT LOCALTIMESTAMP(0) NOT NULL,
    usuario_creacion character varying(15) DEFAULT (lower((SESSION_USER)::text))::character varying(15) NOT NULL,
    fecha_autorizacion timestamp(0) without time zone,
    usuario_autorizacion character varying(15),
    fecha_cancelo timestamp(0) without time zone,
    usuario_cancelo character varying(15),
    tipo_motivo character(5) DEFAULT 'ANDEV'::bpchar NOT NULL,
    valor_motivo character(5),
    obs_cancelacion character varying(255),
    corr_impresion integer DEFAULT 0 NOT NULL,
    CONSTRAINT ck_fa_devolucion_enc_costo CHECK ((costo_a_devolver = ANY (ARRAY['A'::bpchar, 'O'::bpchar]))),
    CONSTRAINT ck_fa_devolucion_enc_estado CHECK ((estado_devolucion = ANY (ARRAY['P'::bpchar, 'A'::bpchar, 'X'::bpchar]))),
    CONSTRAINT ck_fa_devolucion_enc_exportacion CHECK ((exportacion = ANY (ARRAY['N'::bpchar, 'S'::bpchar]))),
    CONSTRAINT ck_fa_devolucion_enc_factura CHECK ((((factura_sucursal IS NULL) = (factura_serie IS NULL)) AND ((factura_serie IS NULL) = (factura_numero IS NULL)))),
    CONSTRAINT ck_fa_devolucion_enc_numero CHECK ((numero_devolucion > 0)),
    CONSTRAINT ck_fa_devolucion_enc_porcentajes CHECK (((porcentaje_iva >= (0)::numeric) AND ((descuento_cliente >= (0)::numeric) AND (descuento_cliente <= (100)::numeric)) AND ((descuento_dispositivo >= (0)::numeric) AND (descuento_dispositivo <= (100)::numeric)) AND ((descuento_transaccion >= (0)::numeric) AND (descuento_transaccion <= (100)::numeric)))),
    CONSTRAINT ck_fa_devolucion_enc_tasas CHECK (((tasa_moneda_base > (0)::numeric) AND (tasa_cliente > (0)::numeric) AND (tasa_dolar > (0)::numeric))),
    CONSTRAINT ck_fa_devolucion_enc_tipo_motivo CHECK ((tipo_motivo = 'ANDEV'::bpchar))
);

--
-- Name: TABLE fa_devolucion_enc; Type: COMMENT; Schema: public; Owner: -
--

COMMENT ON TABLE public.fa_devolucion_enc IS 'Devoluciones de venta: P pendiente, A autorizada, X anulada; montos en la moneda del documento.';

--
-- Name: fa_devolucion_inv_ref; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.fa_devolucion_inv_ref (
    codigo_empresa character(5) NOT NULL,
    codigo_sucursal character(5) NOT NULL,
    numero_devolucion integer NOT NULL,
    movimiento_bodega character(5) NOT NULL,
    movimiento_tipo character(5) NOT NULL,
    movimiento_numero integer NOT NULL,
    ingreso_tipo character(5),
    ingreso_numero integer,
    CONSTRAINT ck_fa_devolucion_inv_ref_ingreso CHECK (((ingreso_tipo IS NULL) = (ingreso_numero IS NULL)))
);

--
-- Name: TABLE fa_devolucion_inv_ref; Type: COMMENT; Schema: public; Owner: -
--

COMMENT ON TABLE public.fa_devolucion_inv_ref IS 'Movimientos de inventario (y el ingreso con costo al que pertenecen) generados al autorizar cada devolución.';

--
-- Name: fa_devolucion_obs; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.fa_devolucion_obs (
    codigo_empresa character(5) NOT NULL,
    codigo_sucursal character(5) NOT NULL,
    numero_devolucion integer NOT NULL,
    observacion_devolucion text NOT NULL
);

--
-- Name: TABLE fa_devolucion_obs; Type: COMMENT; Schema: public; Owner: -
--

COMMENT ON TABLE public.fa_devolucion_obs IS 'Observaciones de una devolución (texto enriquecido).';

--
-- Name: fa_devolucion_pv; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.fa_devolucion_pv (
    codigo_empresa character(5) NOT NULL,
    codigo_sucursal character(5) NOT NULL,
    nombre_pc character varying(63) NOT NULL,
    origen character(1) NOT NULL,
    numero integer NOT NULL,
    numero_devolucion integer NOT NULL,
    fecha_documento date NOT NULL,
    id_caja uuid DEFAULT '00000000-0000-0000-0000-000000000000'::uuid NOT NULL,
    CONSTRAINT ck_fa_devolucion_pv_origen CHECK ((origen = ANY (ARRAY['F'::bpchar, 'V'::bpchar])))
);

--
-- Name: TABLE fa_devolucion_pv; Type: COMMENT; Schema: public; Owner: -
--

COMMENT ON TABLE public.fa_devolucion_pv IS 'Mercadería devuelta en una caja (F por una venta, V por un vale) y la devolución que la ingresó.';

--
-- Name: fa_factura_cheque; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.fa_factura_cheque (
    codigo_empresa character(5) NOT NULL,
    codigo_sucursal character(5) NOT NULL,
    codigo_serie character(3) NOT NULL,
    numero_factura integer NOT NULL,
    codigo_banco character(5) NOT NULL,
    serie_cheque character varying(5) NOT NULL,
    numero_cheque integer NOT NULL,
    fecha_cheque date NOT NULL,
    monto_cheque numeric(19,4) NOT NULL,
    CONSTRAINT ck_fa_factura_cheque_monto CHECK ((monto_cheque >= (0)::numeric)),
    CONSTRAINT ck_fa_factura_cheque_numero CHECK ((numero_cheque >= 0))
);

--
-- Name: TABLE fa_factura_cheque; Type: COMMENT; Schema: public; Owner: -
--

COMMENT ON TABLE public.fa_factura_cheque IS 'Cheques con que se paga una factura de contado.';

--
-- Name: fa_factura_descuento; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.fa_factura_descuento (
    codigo_empresa character(5) NOT NULL,
    codigo_sucursal character(5) NOT NULL,
    codigo_serie character(3) NOT NULL,
    numero_factura integer NOT NULL,
    codigo_descuento character varying(80) NOT NULL
);

--
-- Name: TABLE fa_factura_descuento; Type: COMMENT; Schema: public; Owner: -
--

COMMENT ON TABLE public.fa_factura_descuento IS 'Dispositivo de descuento (tarjeta o huella) aplicado en una factura.';

--
-- Name: fa_factura_det; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.fa_factura_det (
    codigo_empresa character(5) NOT NULL,
    codigo_sucursal character(5) NOT NULL,
    codigo_serie character(3) NOT NULL,
    numero_factura integer NOT NULL,
    codigo_producto character(30) NOT NULL,
    codigo_um character(5) NOT NULL,
    corr_ingreso integer NOT NULL,
    cantidad_um numeric(15,5) NOT NULL,
    cantidad_st numeric(15,5) DEFAULT 0 NOT NULL,
    devuelto_st numeric(15,5) DEFAULT 0 NOT NULL,
    precio_um numeric(19,4) DEFAULT 0 NOT NULL,
    descuento_producto numeric(6,3) DEFAULT 0 NOT NULL,
    precio_um_neto numeric(19,4) DEFAULT 0 NOT NULL,
    precio_um_iva numeric(19,4) DEFAULT 0 NOT NULL,
    valor_bruto numeric(19,4) DEFAULT 0 NOT NULL,
    valor_descuento_p numeric(19,4) DEFAULT 0 NOT NULL,
    valor_descuento_c numeric(19,4) DEFAULT 0 NOT NULL,
    valor_neto numeric(19,4) DEFAULT 0 NOT NULL,
    valor_iva numeric(19,4) DEFAULT 0 NOT NULL,
    valor_total numeric(19,4) DEFAULT 0 NOT NULL,
    costo_st numeric(20,10) DEFAULT 0 NOT NULL,
    costo_total numeric(30,10) DEFAULT 0 NOT NULL,
    CONSTRAINT ck_fa_factura_det_cantidad CHECK ((cantidad_um > (0)::numeric)),
    CONSTRAINT ck_fa_factura_det_devuelto CHECK ((devuelto_st >= (0)::numeric))
);

--
-- Name: TABLE fa_factura_det; Type: COMMENT; Schema: public; Owner: -
--

COMMENT ON TABLE public.fa_factura_det IS 'Líneas de las facturas: un producto en una unidad, con sus precios y valores calculados por la base de datos.';

--
-- Name: fa_factura_enc; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.fa_factura_enc (
    codigo_empresa character(5) NOT NULL,
    codigo_sucursal character(5) NOT NULL,
    codigo_serie character(3) NOT NULL,
    numero_factura integer NOT NULL,
    fecha_factura date NOT NULL,
    fecha_contabilidad date,
    exportacion character(1) DEFAULT 'N'::bpchar NOT NULL,
    porcentaje_iva numeric(6,3) DEFAULT 0 NOT NULL,
    descuento_cliente numeric(6,3) DEFAULT 0 NOT NULL,
    descuento_dispositivo numeric(6,3) DEFAULT 0 NOT NULL,
    descuento_transaccion numeric(6,3) DEFAULT 0 NOT NULL,
    codigo_cliente integer NOT NULL,
    codigo_condicion character(5),
    codigo_nivel_precio character(5),
    codigo_vendedor character(5) NOT NULL,
    codigo_moneda character(5) NOT NULL,
    tasa_moneda_base numeric(13,7) DEFAULT 1 NOT NULL,
    tasa_cliente numeric(13,7) DEFAULT 1 NOT NULL,
    tasa_dolar numeric(13,7) DEFAULT 1 NOT NULL,
    monto_efectivo numeric(19,4) DEFAULT 0 NOT NULL,
    estado_factura character(1) DEFAULT 'P'::bpchar NOT NULL,
    monto_bruto numeric(19,4) DEFAULT 0 NOT NULL,
    monto_descuento_p numeric(19,4) DEFAULT 0 NOT NULL,
    monto_descuento_c numeric(19,4) DEFAULT 0 NOT NULL,
    monto_neto numeric(19,4) DEFAULT 0 NOT NULL,
    monto_iva numeric(19,4) DEFAULT 0 NOT NULL,
    monto_total numeric(19,4) DEFAULT 0 NOT NULL,
    monto_cheque numeric(19,4) DEFAULT 0 NOT NULL,
    monto_tc numeric(19,4) DEFAULT 0 NOT NULL,
    monto_otros numeric(19,4) DEFAULT 0 NOT NULL,
    monto_devolucion numeric(19,4) DEFAULT 0 NOT NULL,
    corr_reserva integer,
    fecha_creacion timestamp(0) without time zone DEFAULT LOCALTIMESTAMP(0) NOT NULL,
    usuario_creacion character varying(15) DEFAULT (lower((SESSION_USER)::text))::character varying(15) NOT NULL,
    fecha_autorizacion timestamp(0) without time zone,
    usuario_autorizacion character varying(15),
    fecha_cancelo timestamp(0) without time zone,
    usuario_cancelo character varying(15),
    tipo_motivo character(5) DEFAULT 'ANFAC'::bpchar NOT NULL,
    valor_motivo character(5),
    obs_cancelacion character varying(255),
    corr_impresion integer DEFAULT 0 NOT NULL,
    codigo_punto_venta character(5),
    secuencia_ingreso integer,
    correlativo_cuadre integer,
    id_caja uuid,
    CONSTRAINT ck_fa_factura_enc_descuentos CHECK ((((descuento_cliente >= (0)::numeric) AND (descuento_cliente <= (100)::numeric)) AND ((descuento_dispositivo >= (0)::numeric) AND (descuento_dispositivo <= (100)::numeric)) AND ((descuento_transaccion >= (0)::numeric) AND (descuento_transaccion <= (100)::numeric)) AND (descuento_transaccion = (descuento_cliente + descuento_dispositivo)))),
    CONSTRAINT ck_fa_factura_enc_efectivo CHECK ((monto_efectivo >= (0)::numeric)),
    CONSTRAINT ck_fa_factura_enc_estado CHECK ((estado_factura = ANY (ARRAY['P'::bpchar, 'F'::bpchar, 'X'::bpchar]))),
    CONSTRAINT ck_fa_factura_enc_exportacion CHECK ((exportacion = ANY (ARRAY['N'::bpchar, 'S'::bpchar]))),
    CONSTRAINT ck_fa_factura_enc_iva CHECK ((porcentaje_iva >= (0)::numeric)),
    CONSTRAINT ck_fa_factura_enc_numero CHECK ((numero_factura > 0)),
    CONSTRAINT ck_fa_factura_enc_tipo_motivo CHECK ((tipo_motivo = 'ANFAC'::bpchar))
);

--
-- Name: TABLE fa_factura_enc; Type: COMMENT; Schema: public; Owner: -
--

COMMENT ON TABLE public.fa_factura_enc IS 'Facturas de venta: P pendiente, F facturada, X anulada; montos en la moneda del documento.';

--
-- Name: fa_factura_nit; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.fa_factura_nit (
    codigo_empresa character(5) NOT NULL,
    codigo_sucursal character(5) NOT NULL,
    codigo_serie character(3) NOT NULL,
    numero_factura integer NOT NULL,
    nit_cliente character varying(25) NOT NULL,
    nombre_factura character varying(80),
    direccion_factura character varying(80)
);

--
-- Name: TABLE fa_factura_nit; Type: COMMENT; Schema: public; Owner: -
--

COMMENT ON TABLE public.fa_factura_nit IS 'N.I.T., nombre y dirección a imprimir en una factura.';

--
-- Name: fa_factura_obs; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.fa_factura_obs (
    codigo_empresa character(5) NOT NULL,
    codigo_sucursal character(5) NOT NULL,
    codigo_serie character(3) NOT NULL,
    numero_factura integer NOT NULL,
    observacion_factura text NOT NULL
);

--
-- Name: TABLE fa_factura_obs; Type: COMMENT; Schema: public; Owner: -
--

COMMENT ON TABLE public.fa_factura_obs IS 'Observaciones de una factura (texto enriquecido).';

--
-- Name: fa_factura_otros; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.fa_factura_otros (
    codigo_empresa character(5) NOT NULL,
    codigo_sucursal character(5) NOT NULL,
    codigo_serie character(3) NOT NULL,
    numero_factura integer NOT NULL,
    codigo_tipo_pago character(5) NOT NULL,
    secuencia_otro integer NOT NULL,
    llave1 character varying(15),
    llave2 character varying(15),
    llave3 character varying(15),
    llave4 character varying(15),
    monto_otro numeric(19,4) NOT NULL,
    CONSTRAINT ck_fa_factura_otros_monto CHECK ((monto_otro >= (0)::numeric)),
    CONSTRAINT ck_fa_factura_otros_secuencia CHECK ((secuencia_otro > 0))
);

--
-- Name: TABLE fa_factura_otros; Type: COMMENT; Schema: public; Owner: -
--

COMMENT ON TABLE public.fa_factura_otros IS 'Pagos de otros tipos de una factura de contado: hasta cuatro datos (fechas como texto MM/DD/YYYY) y el monto.';

--
-- Name: fa_factura_reserva; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.fa_factura_reserva (
    codigo_empresa character(5) NOT NULL,
    codigo_sucursal character(5) NOT NULL,
    codigo_serie character(3) NOT NULL,
    numero_factura integer NOT NULL,
    codigo_bodega character(5) NOT NULL,
    codigo_ubica character(10) NOT NULL,
    codigo_producto character(30) NOT NULL,
    codigo_um character(5) NOT NULL,
    reserva_um numeric(15,5) NOT NULL,
    reserva_st numeric(15,5) NOT NULL
);

--
-- Name: TABLE fa_factura_reserva; Type: COMMENT; Schema: public; Owner: -
--

COMMENT ON TABLE public.fa_factura_reserva IS 'Despacho de las facturas: cantidad de cada producto y unidad tomada de cada bodega y ubicación.';

--
-- Name: fa_factura_tc; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.fa_factura_tc (
    codigo_empresa character(5) NOT NULL,
    codigo_sucursal character(5) NOT NULL,
    codigo_serie character(3) NOT NULL,
    numero_factura integer NOT NULL,
    secuencia_tc integer NOT NULL,
    numero_tc character varying(25) NOT NULL,
    vencimiento_tc character(5),
    codigo_emisor character(5),
    numero_autorizacion integer,
    monto_tc numeric(19,4) NOT NULL,
    CONSTRAINT ck_fa_factura_tc_autorizacion CHECK ((numero_autorizacion >= 0)),
    CONSTRAINT ck_fa_factura_tc_monto CHECK ((monto_tc >= (0)::numeric)),
    CONSTRAINT ck_fa_factura_tc_secuencia CHECK ((secuencia_tc > 0)),
    CONSTRAINT ck_fa_factura_tc_vencimiento CHECK ((vencimiento_tc ~ '^(0[1-9]|1[0-2])/[0-9]{2}$'::text))
);

--
-- Name: TABLE fa_factura_tc; Type: COMMENT; Schema: public; Owner: -
--

COMMENT ON TABLE public.fa_factura_tc IS 'Pagos con tarjeta de crédito de una factura de contado; el número de la tarjeta se guarda enmascarado.';

--
-- Name: fa_parametro; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.fa_parametro (
    codigo_empresa character(5) NOT NULL,
    impuesto_iva character(5),
    despacho_automatico character(1) NOT NULL,
    mes_trabajo smallint,
    anio_trabajo smallint,
    holgura_trabajo smallint,
    informacion_contable character(1) NOT NULL,
    tmov_sal_fact character(5),
    tmov_ent_anul_fact character(5),
    tmov_ent_devol character(5),
    costo_a_devolver character(1) NOT NULL,
    factura_en_devolucion character(1) NOT NULL,
    porcentaje_devolucion numeric(6,3) NOT NULL,
    porcentaje_opcional character(1) DEFAULT 'S'::bpchar NOT NULL,
    tipo_ingreso_devol character(5),
    prov_ingreso_devol integer,
    datos_tc_opcional character(1) NOT NULL,
    CONSTRAINT ck_fa_parametro_contable CHECK ((informacion_contable = ANY (ARRAY['S'::bpchar, 'N'::bpchar]))),
    CONSTRAINT ck_fa_parametro_costo_devolver CHECK ((costo_a_devolver = ANY (ARRAY['A'::bpchar, 'O'::bpchar, 'S'::bpchar]))),
    CONSTRAINT ck_fa_parametro_datos_tc CHECK ((datos_tc_opcional = ANY (ARRAY['S'::bpchar, 'N'::bpchar]))),
    CONSTRAINT ck_fa_parametro_despacho CHECK ((despacho_automatico = ANY (ARRAY['A'::bpchar, 'M'::bpchar]))),
    CONSTRAINT ck_fa_parametro_factura_devolucion CHECK ((factura_en_devolucion = ANY (ARRAY['R'::bpchar, 'O'::bpchar]))),
    CONSTRAINT ck_fa_parametro_porcentaje CHECK (((porcentaje_devolucion >= (0)::numeric) AND (porcentaje_devolucion <= (100)::numeric))),
    CONSTRAINT ck_fa_parametro_porcentaje_opcional CHECK ((porcentaje_opcional = ANY (ARRAY['S'::bpchar, 'N'::bpchar])))
);

--
-- Name: TABLE fa_parametro; Type: COMMENT; Schema: public; Owner: -
--

COMMENT ON TABLE public.fa_parametro IS 'Parámetros de facturación de cada empresa: IVA, periodo de trabajo, tipos de movimiento y reglas de devoluciones.';

--
-- Name: fa_pedido_cheque; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.fa_pedido_cheque (
    codigo_empresa character(5) NOT NULL,
    codigo_sucursal character(5) NOT NULL,
    numero_pedido integer NOT NULL,
    codigo_banco character(5) NOT NULL,
    serie_cheque character varying(5) NOT NULL,
    numero_cheque integer NOT NULL,
    fecha_cheque date NOT NULL,
    monto_cheque numeric(19,4) NOT NULL,
    CONSTRAINT ck_fa_pedido_cheque_monto CHECK ((monto_cheque >= (0)::numeric)),
    CONSTRAINT ck_fa_pedido_cheque_numero CHECK ((numero_cheque >= 0))
);

--
-- Name: TABLE fa_pedido_cheque; Type: COMMENT; Schema: public; Owner: -
--

COMMENT ON TABLE public.fa_pedido_cheque IS 'Cheques con que se paga un pedido de contado.';

--
-- Name: fa_pedido_descuento; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.fa_pedido_descuento (
    codigo_empresa character(5) NOT NULL,
    codigo_sucursal character(5) NOT NULL,
    numero_pedido integer NOT NULL,
    codigo_descuento character varying(80) NOT NULL
);

--
-- Name: TABLE fa_pedido_descuento; Type: COMMENT; Schema: public; Owner: -
--

COMMENT ON TABLE public.fa_pedido_descuento IS 'Dispositivo de descuento (tarjeta o huella) aplicado en un pedido.';

--
-- Name: fa_pedido_det; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.fa_pedido_det (
    codigo_empresa character(5) NOT NULL,
    codigo_sucursal character(5) NOT NULL,
    numero_pedido integer NOT NULL,
    codigo_producto character(30) NOT NULL,
    codigo_um character(5) NOT NULL,
    corr_ingreso integer NOT NULL,
    cantidad_um numeric(15,5) NOT NULL,
    cantidad_st numeric(15,5) DEFAULT 0 NOT NULL,
    reserva_st numeric(15,5) DEFAULT 0 NOT NULL,
    facturado_st numeric(15,5) DEFAULT 0 NOT NULL,
    precio_base numeric(19,4) DEFAULT 0 NOT NULL,
    iva_en_precio character(1) DEFAULT 'N'::bpchar NOT NULL,
    precio_cotizado character(1) DEFAULT 'N'::bpchar NOT NULL,
    precio_um numeric(19,4) DEFAULT 0 NOT NULL,
    descuento_producto numeric(6,3) DEFAULT 0 NOT NULL,
    precio_um_neto numeric(19,4) DEFAULT 0 NOT NULL,
    precio_um_iva numeric(19,4) DEFAULT 0 NOT NULL,
    valor_bruto numeric(19,4) DEFAULT 0 NOT NULL,
    valor_descuento_p numeric(19,4) DEFAULT 0 NOT NULL,
    valor_descuento_c numeric(19,4) DEFAULT 0 NOT NULL,
    valor_neto numeric(19,4) DEFAULT 0 NOT NULL,
    valor_iva numeric(19,4) DEFAULT 0 NOT NULL,
    valor_total numeric(19,4) DEFAULT 0 NOT NULL,
    CONSTRAINT ck_fa_pedido_det_cantidad CHECK ((cantidad_um > (0)::numeric)),
    CONSTRAINT ck_fa_pedido_det_cotizado CHECK ((precio_cotizado = ANY (ARRAY['S'::bpchar, 'N'::bpchar]))),
    CONSTRAINT ck_fa_pedido_det_facturado CHECK ((facturado_st >= (0)::numeric)),
    CONSTRAINT ck_fa_pedido_det_iva_en_precio CHECK ((iva_en_precio = ANY (ARRAY['S'::bpchar, 'N'::bpchar]))),
    CONSTRAINT ck_fa_pedido_det_pendiente CHECK (((reserva_st + facturado_st) <= cantidad_st)),
    CONSTRAINT ck_fa_pedido_det_reserva CHECK ((reserva_st >= (0)::numeric))
);

--
-- Name: TABLE fa_pedido_det; Type: COMMENT; Schema: public; Owner: -
--

COMMENT ON TABLE public.fa_pedido_det IS 'Líneas de los pedidos: un producto en una unidad, su precio de lista, lo reservado y lo facturado (unidad de inventario).';

--
-- Name: fa_pedido_enc; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.fa_pedido_enc (
    codigo_empresa character(5) NOT NULL,
    codigo_sucursal character(5) NOT NULL,
    numero_pedido integer NOT NULL,
    fecha_pedido date NOT NULL,
    fecha_contabilidad date,
    exportacion character(1) DEFAULT 'N'::bpchar NOT NULL,
    porcentaje_iva numeric(6,3) DEFAULT 0 NOT NULL,
    descuento_cliente numeric(6,3) DEFAULT 0 NOT NULL,
    descuento_dispositivo numeric(6,3) DEFAULT 0 NOT NULL,
    descuento_transaccion numeric(6,3) DEFAULT 0 NOT NULL,
    codigo_cliente integer NOT NULL,
    codigo_condicion character(5),
    codigo_nivel_precio character(5),
    codigo_vendedor character(5) NOT NULL,
    codigo_moneda character(5) NOT NULL,
    tasa_moneda_base numeric(13,7) DEFAULT 1 NOT NULL,
    tasa_cliente numeric(13,7) DEFAULT 1 NOT NULL,
    tasa_dolar numeric(13,7) DEFAULT 1 NOT NULL,
    monto_efectivo numeric(19,4) DEFAULT 0 NOT NULL,
    estado_pedido character(1) DEFAULT 'P'::bpchar NOT NULL,
    monto_bruto numeric(19,4) DEFAULT 0 NOT NULL,
    monto_descuento_p numeric(19,4) DEFAULT 0 NOT NULL,
    monto_descuento_c numeric(19,4) DEFAULT 0 NOT NULL,
    monto_neto numeric(19,4) DEFAULT 0 NOT NULL,
    monto_iva numeric(19,4) DEFAULT 0 NOT NULL,
    monto_total numeric(19,4) DEFAULT 0 NOT NULL,
    monto_cheque numeric(19,4) DEFAULT 0 NOT NULL,
    monto_tc numeric(19,4) DEFAULT 0 NOT NULL,
    monto_otros numeric(19,4) DEFAULT 0 NOT NULL,
    corr_reserva integer DEFAULT 1 NOT NULL,
    numero_cotizacion integer,
    fecha_creacion timestamp(0) without time zone DEFAULT LOCALTIMESTAMP(0) NOT NULL,
    usuario_creacion character varying(15) DEFAULT (lower((SESSION_USER)::text))::character varying(15) NOT NULL,
    fecha_cancelo timestamp(0) without time zone,
    usuario_cancelo character varying(15),
    tipo_motivo character(5) DEFAULT 'SOLVT'::bpchar NOT NULL,
    valor_motivo character(5),
    obs_cancelacion character varying(255),
    CONSTRAINT ck_fa_pedido_enc_corr_reserva CHECK ((corr_reserva > 0)),
    CONSTRAINT ck_fa_pedido_enc_descuentos CHECK ((((descuento_cliente >= (0)::numeric) AND (descuento_cliente <= (100)::numeric)) AND ((descuento_dispositivo >= (0)::numeric) AND (descuento_dispositivo <= (100)::numeric)) AND ((descuento_transaccion >= (0)::numeric) AND (descuento_transaccion <= (100)::numeric)) AND (descuento_transaccion = (descuento_cliente + descuento_dispositivo)))),
    CONSTRAINT ck_fa_pedido_enc_efectivo CHECK ((monto_efectivo >= (0)::numeric)),
    CONSTRAINT ck_fa_pedido_enc_estado CHECK ((estado_pedido = ANY (ARRAY['P'::bpchar, 'R'::bpchar, 'F'::bpchar, 'X'::bpchar]))),
    CONSTRAINT ck_fa_pedido_enc_exportacion CHECK ((exportacion = ANY (ARRAY['N'::bpchar, 'S'::bpchar]))),
    CONSTRAINT ck_fa_pedido_enc_iva CHECK ((porcentaje_iva >= (0)::numeric)),
    CONSTRAINT ck_fa_pedido_enc_numero CHECK ((numero_pedido > 0)),
    CONSTRAINT ck_fa_pedido_enc_tasa_base CHECK ((tasa_moneda_base > (0)::numeric)),
    CONSTRAINT ck_fa_pedido_enc_tasa_cliente CHECK ((tasa_cliente > (0)::numeric)),
    CONSTRAINT ck_fa_pedido_enc_tasa_dolar CHECK ((tasa_dolar > (0)::numeric)),
    CONSTRAINT ck_fa_pedido_enc_tipo_motivo CHECK ((tipo_motivo = 'SOLVT'::bpchar))
);

--
-- Name: TABLE fa_pedido_enc; Type: COMMENT; Schema: public; Owner: -
--

COMMENT ON TABLE public.fa_pedido_enc IS 'Pedidos de venta: P pedido, R facturado en parte, F facturado, X anulado; montos en la moneda del documento.';

--
-- Name: fa_pedido_factura; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.fa_pedido_factura (
    codigo_empresa character(5) NOT NULL,
    codigo_sucursal character(5) NOT NULL,
    codigo_serie character(3) NOT NULL,
    numero_factura integer NOT NULL,
    numero_pedido integer NOT NULL
);

--
-- Name: TABLE fa_pedido_factura; Type: COMMENT; Schema: public; Owner: -
--

COMMENT ON TABLE public.fa_pedido_factura IS 'Pedido de la sucursal que originó una factura.';

--
-- Name: fa_pedido_nit; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.fa_pedido_nit (
    codigo_empresa character(5) NOT NULL,
    codigo_sucursal character(5) NOT NULL,
    numero_pedido integer NOT NULL,
    nit_cliente character varying(25) NOT NULL,
    nombre_factura character varying(80),
    direccion_factura character varying(80)
);

--
-- Name: TABLE fa_pedido_nit; Type: COMMENT; Schema: public; Owner: -
--

COMMENT ON TABLE public.fa_pedido_nit IS 'N.I.T., nombre y dirección a imprimir en las facturas de un pedido.';

--
-- Name: fa_pedido_obs; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.fa_pedido_obs (
    codigo_empresa character(5) NOT NULL,
    codigo_sucursal character(5) NOT NULL,
    numero_pedido integer NOT NULL,
    observacion_pedido text NOT NULL
);

--
-- Name: TABLE fa_pedido_obs; Type: COMMENT; Schema: public; Owner: -
--

COMMENT ON TABLE public.fa_pedido_obs IS 'Observaciones de un pedido (texto enriquecido).';

--
-- Name: fa_pedido_otros; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.fa_pedido_otros (
    codigo_empresa character(5) NOT NULL,
    codigo_sucursal character(5) NOT NULL,
    numero_pedido integer NOT NULL,
    codigo_tipo_pago character(5) NOT NULL,
    secuencia_otro integer NOT NULL,
    llave1 character varying(15),
    llave2 character varying(15),
    llave3 character varying(15),
    llave4 character varying(15),
    monto_otro numeric(19,4) NOT NULL,
    CONSTRAINT ck_fa_pedido_otros_monto CHECK ((monto_otro >= (0)::numeric)),
    CONSTRAINT ck_fa_pedido_otros_secuencia CHECK ((secuencia_otro > 0))
);

--
-- Name: TABLE fa_pedido_otros; Type: COMMENT; Schema: public; Owner: -
--

COMMENT ON TABLE public.fa_pedido_otros IS 'Pagos de otros tipos de un pedido de contado: hasta cuatro datos y el monto.';

--
-- Name: fa_pedido_reserva; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.fa_pedido_reserva (
    codigo_empresa character(5) NOT NULL,
    codigo_sucursal character(5) NOT NULL,
    numero_pedido integer NOT NULL,
    corr_reserva integer NOT NULL,
    codigo_bodega character(5) NOT NULL,
    codigo_ubica character(10) NOT NULL,
    codigo_producto character(30) NOT NULL,
    codigo_um character(5) NOT NULL,
    um_solicitada character(5) NOT NULL,
    reserva_um numeric(15,5) NOT NULL,
    reserva_st numeric(15,5) DEFAULT 0 NOT NULL,
    CONSTRAINT ck_fa_pedido_reserva_st CHECK ((reserva_st >= (0)::numeric)),
    CONSTRAINT ck_fa_pedido_reserva_um CHECK ((reserva_um >= (0)::numeric))
);

--
-- Name: TABLE fa_pedido_reserva; Type: COMMENT; Schema: public; Owner: -
--

COMMENT ON TABLE public.fa_pedido_reserva IS 'Existencia reservada para cada línea de un pedido por bodega y ubicación; solo la secuencia vigente reserva.';

--
-- Name: fa_pedido_tc; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.fa_pedido_tc (
    codigo_empresa character(5) NOT NULL,
    codigo_sucursal character(5) NOT NULL,
    numero_pedido integer NOT NULL,
    secuencia_tc integer NOT NULL,
    numero_tc character varying(25) NOT NULL,
    vencimiento_tc character(5),
    codigo_emisor character(5),
    numero_autorizacion integer,
    monto_tc numeric(19,4) NOT NULL,
    CONSTRAINT ck_fa_pedido_tc_autorizacion CHECK ((numero_autorizacion >= 0)),
    CONSTRAINT ck_fa_pedido_tc_monto CHECK ((monto_tc >= (0)::numeric)),
    CONSTRAINT ck_fa_pedido_tc_secuencia CHECK ((secuencia_tc > 0)),
    CONSTRAINT ck_fa_pedido_tc_vencimiento CHECK ((vencimiento_tc ~ '^(0[1-9]|1[0-2])/[0-9]{2}$'::text))
);

--
-- Name: TABLE fa_pedido_tc; Type: COMMENT; Schema: public; Owner: -
--

COMMENT ON TABLE public.fa_pedido_tc IS 'Pagos con tarjeta de crédito de un pedido de contado; el número de la tarjeta se guarda enmascarado.';

--
-- Name: fa_resumendia_pr; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.fa_resumendia_pr (
    codigo_empresa character(5) NOT NULL,
    codigo_sucursal character(5) NOT NULL,
    fecha_resumen date NOT NULL,
    origen character(2) NOT NULL,
    codigo_producto character(30) NOT NULL,
    codigo_vendedor character(5) NOT NULL,
    cantidad_st numeric(19,5) DEFAULT 0 NOT NULL,
    valor_bruto numeric(19,4) DEFAULT 0 NOT NULL,
    valor_descuento numeric(19,4) DEFAULT 0 NOT NULL,
    valor_neto numeric(19,4) DEFAULT 0 NOT NULL,
    valor_iva numeric(19,4) DEFAULT 0 NOT NULL,
    valor_total numeric(19,4) DEFAULT 0 NOT NULL,
    valor_neto_dolar numeric(19,4) DEFAULT 0 NOT NULL,
    costo_venta numeric(30,10) DEFAULT 0 NOT NULL,
    cantidad_devuelta_st numeric(19,5) DEFAULT 0 NOT NULL,
    valor_devuelto numeric(19,4) DEFAULT 0 NOT NULL,
    valor_devuelto_dolar numeric(19,4) DEFAULT 0 NOT NULL,
    costo_devuelto numeric(30,10) DEFAULT 0 NOT NULL
);

--
-- Name: TABLE fa_resumendia_pr; Type: COMMENT; Schema: public; Owner: -
--

COMMENT ON TABLE public.fa_resumendia_pr IS 'Resumen diario de ventas por sucursal, origen, producto y vendedor, en moneda base, con su costo de venta.';

--
-- Name: fa_tipo_correlativo; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.fa_tipo_correlativo (
    tipo_corr character(1) NOT NULL,
    tabla character varying(63) NOT NULL,
    columna character varying(63) NOT NULL,
    descripcion character varying(30) NOT NULL,
    CONSTRAINT ck_fa_tipo_correlativo_columna CHECK (((columna)::text ~ '^[A-Z_][A-Z0-9_]*$'::text)),
    CONSTRAINT ck_fa_tipo_correlativo_tabla CHECK (((tabla)::text ~ '^[A-Z_][A-Z0-9_]*$'::text))
);

--
-- Name: TABLE fa_tipo_correlativo; Type: COMMENT; Schema: public; Owner: -
--

COMMENT ON TABLE public.fa_tipo_correlativo IS 'Tipos de los documentos de facturación numerados por sucursal: la tabla y la columna de sus números.';

--
-- Data for Name: fa_correlativo; Type: TABLE DATA; Schema: public; Owner: -
--

COPY public.fa_correlativo (codigo_empresa, codigo_sucursal, tipo_corr, ultimo_numero) FROM stdin;
\.

--
-- Data for Name: fa_cotizacion_descuento; Type: TABLE DATA; Schema: public; Owner: -
--

COPY public.fa_cotizacion_descuento (codigo_empresa, codigo_sucursal, numero_cotizacion, codigo_descuento) FROM stdin;
\.

--
-- Data for Name: fa_cotizacion_det; Type: TABLE DATA; Schema: public; Owner: -
--

COPY public.fa_cotizacion_det (codigo_empresa, codigo_sucursal, numero_cotizacion, codigo_producto, codigo_um, corr_ingreso, cantidad_um, cantidad_st, precio_base, iva_en_precio, precio_um, descuento_producto, precio_um_neto, precio_um_iva, valor_bruto, valor_descuento_p, valor_descuento_c, valor_neto, valor_iva, valor_total) FROM stdin;
\.

--
-- Data for Name: fa_cotizacion_enc; Type: TABLE DATA; Schema: public; Owner: -
--

COPY public.fa_cotizacion_enc (codigo_empresa, codigo_sucursal, numero_cotizacion, fecha_cotizacion, exportacion, porcentaje_iva, descuento_cliente, descuento_dispositivo, descuento_transaccion, codigo_cliente, codigo_condicion, codigo_nivel_precio, codigo_vendedor, codigo_moneda, tasa_moneda_base, tasa_cliente, tasa_dolar, estado_cotizacion, monto_bruto, monto_descuento_p, monto_descuento_c, monto_neto, monto_iva, monto_total, numero_pedido, fecha_creacion, usuario_creacion, fecha_cancelo, usuario_cancelo, tipo_motivo, valor_motivo, obs_cancelacion) FROM stdin;
\.

--
-- Data for Name: fa_cotizacion_nit; Type: TABLE DATA; Schema: public; Owner: -
--

COPY public.fa_cotizacion_nit (codigo_empresa, codigo_sucursal, numero_cotizacion, nit_cliente, nombre_factura, direccion_factura) FROM stdin;
\.

--
-- Data for Name: fa_cotizacion_obs; Type: TABLE DATA; Schema: public; Owner: -
--

COPY public.fa_cotizacion_obs (codigo_empresa, codigo_sucursal, numero_cotizacion, observacion_cotizacion) FROM stdin;
\.

--
-- Data for Name: fa_devolucion_det; Type: TABLE DATA; Schema: public; Owner: -
--

COPY public.fa_devolucion_det (codigo_empresa, codigo_sucursal, numero_devolucion, codigo_producto, codigo_um, cantidad_um, cantidad_st, codigo_bodega, codigo_ubica, tipo_motivo, valor_motivo, porcentaje_aplicado, precio_um, descuento_producto, precio_um_neto, precio_um_iva, valor_bruto, valor_descuento_p, valor_descuento_c, valor_neto, valor_iva, valor_total, bruto_aplicado, dp_aplicado, dc_aplicado, neto_aplicado, iva_aplicado, total_aplicado) FROM stdin;
\.

--
-- Data for Name: fa_devolucion_enc; Type: TABLE DATA; Schema: public; Owner: -
--

COPY public.fa_devolucion_enc (codigo_empresa, codigo_sucursal, numero_devolucion, fecha_devolucion, fecha_contabilidad, estado_devolucion, codigo_cliente, codigo_vendedor, codigo_moneda, codigo_nivel_precio, exportacion, costo_a_devolver, factura_sucursal, factura_serie, factura_numero, porcentaje_iva, descuento_cliente, descuento_dispositivo, descuento_transaccion, tasa_moneda_base, tasa_cliente, tasa_dolar, monto_bruto, monto_descuento_p, monto_descuento_c, monto_neto, monto_iva, monto_total, bruto_aplicado, dp_aplicado, dc_aplicado, neto_aplicado, iva_aplicado, total_aplicado, fecha_creacion, usuario_creacion, fecha_autorizacion, usuario_autorizacion, fecha_cancelo, usuario_cancelo, tipo_motivo, valor_motivo, obs_cancelacion, corr_impresion) FROM stdin;
\.

--
-- Data for Name: fa_devolucion_inv_ref; Type: TABLE DATA; Schema: public; Owner: -
--

COPY public.fa_devolucion_inv_ref (codigo_empresa, codigo_sucursal, numero_devolucion, movimiento_bodega, movimiento_tipo, movimiento_numero, ingreso_tipo, ingreso_numero) FROM stdin;
\.

--
-- Data for Name: fa_devolucion_obs; Type: TABLE DATA; Schema: public; Owner: -
--

COPY public.fa_devolucion_obs (codigo_empresa, codigo_sucursal, numero_devolucion, observacion_devolucion) FROM stdin;
\.

--
-- Data for Name: fa_devolucion_pv; Type: TABLE DATA; Schema: public; Owner: -
--

COPY public.fa_devolucion_pv (codigo_empresa, codigo_sucursal, nombre_pc, origen, numero, numero_devolucion, fecha_documento, id_caja) FROM stdin;
\.

--
-- Data for Name: fa_factura_cheque; Type: TABLE DATA; Schema: public; Owner: -
--

COPY public.fa_factura_cheque (codigo_empresa, codigo_sucursal, codigo_serie, numero_factura, codigo_banco, serie_cheque, numero_cheque, fecha_cheque, monto_cheque) FROM stdin;
\.

--
-- Data for Name: fa_factura_descuento; Type: TABLE DATA; Schema: public; Owner: -
--

COPY public.fa_factura_descuento (codigo_empresa, codigo_sucursal, codigo_serie, numero_factura, codigo_descuento) FROM stdin;
\.

--
-- Data for Name: fa_factura_det; Type: TABLE DATA; Schema: public; Owner: -
--

COPY public.fa_factura_det (codigo_empresa, codigo_sucursal, codigo_serie, numero_factura, codigo_producto, codigo_um, corr_ingreso, cantidad_um, cantidad_st, devuelto_st, precio_um, descuento_producto, precio_um_neto, precio_um_iva, valor_bruto, valor_descuento_p, valor_descuento_c, valor_neto, valor_iva, valor_total, costo_st, costo_total) FROM stdin;
\.

--
-- Data for Name: fa_factura_enc; Type: TABLE DATA; Schema: public; Owner: -
--

COPY public.fa_factura_enc (codigo_empresa, codigo_sucursal, codigo_serie, numero_factura, fecha_factura, fecha_contabilidad, exportacion, porcentaje_iva, descuento_cliente, descuento_dispositivo, descuento_transaccion, codigo_cliente, codigo_condicion, codigo_nivel_precio, codigo_vendedor, codigo_moneda, tasa_moneda_base, tasa_cliente, tasa_dolar, monto_efectivo, estado_factura, monto_bruto, monto_descuento_p, monto_descuento_c, monto_neto, monto_iva, monto_total, monto_cheque, monto_tc, monto_otros, monto_devolucion, corr_reserva, fecha_creacion, usuario_creacion, fecha_autorizacion, usuario_autorizacion, fecha_cancelo, usuario_cancelo, tipo_motivo, valor_motivo, obs_cancelacion, corr_impresion, codigo_punto_venta, secuencia_ingreso, correlativo_cuadre, id_caja) FROM stdin;
\.

--
-- Data for Name: fa_factura_nit; Type: TABLE DATA; Schema: public; Owner: -
--

COPY public.fa_factura_nit (codigo_empresa, codigo_sucursal, codigo_serie, numero_factura, nit_cliente, nombre_factura, direccion_factura) FROM stdin;
\.

--
-- Data for Name: fa_factura_obs; Type: TABLE DATA; Schema: public; Owner: -
--

COPY public.fa_factura_obs (codigo_empresa, codigo_sucursal, codigo_serie, numero_factura, observacion_factura) FROM stdin;
\.

--
-- Data for Name: fa_factura_otros; Type: TABLE DATA; Schema: public; Owner: -
--

COPY public.fa_factura_otros (codigo_empresa, codigo_sucursal, codigo_serie, numero_factura, codigo_tipo_pago, secuencia_otro, llave1, llave2, llave3, llave4, monto_otro) FROM stdin;
\.

--
-- Data for Name: fa_factura_reserva; Type: TABLE DATA; Schema: public; Owner: -
--

COPY public.fa_factura_reserva (codigo_empresa, codigo_sucursal, codigo_serie, numero_factura, codigo_bodega, codigo_ubica, codigo_producto, codigo_um, reserva_um, reserva_st) FROM stdin;
\.

--
-- Data for Name: fa_factura_tc; Type: TABLE DATA; Schema: public; Owner: -
--

COPY public.fa_factura_tc (codigo_empresa, codigo_sucursal, codigo_serie, numero_factura, secuencia_tc, numero_tc, vencimiento_tc, codigo_emisor, numero_autorizacion, monto_tc) FROM stdin;
\.

--
-- Data for Name: fa_parametro; Type: TABLE DATA; Schema: public; Owner: -
--

COPY public.fa_parametro (codigo_empresa, impuesto_iva, despacho_automatico, mes_trabajo, anio_trabajo, holgura_trabajo, informacion_contable, tmov_sal_fact, tmov_ent_anul_fact, tmov_ent_devol, costo_a_devolver, factura_en_devolucion, porcentaje_devolucion, porcentaje_opcional, tipo_ingreso_devol, prov_ingreso_devol, datos_tc_opcional) FROM stdin;
\.

--
-- Data for Name: fa_pedido_cheque; Type: TABLE DATA; Schema: public; Owner: -
--

COPY public.fa_pedido_cheque (codigo_empresa, codigo_sucursal, numero_pedido, codigo_banco, serie_cheque, numero_cheque, fecha_cheque, monto_cheque) FROM stdin;
\.

--
-- Data for Name: fa_pedido_descuento; Type: TABLE DATA; Schema: public; Owner: -
--

COPY public.fa_pedido_descuento (codigo_empresa, codigo_sucursal, numero_pedido, codigo_descuento) FROM stdin;
\.

--
-- Data for Name: fa_pedido_det; Type: TABLE DATA; Schema: public; Owner: -
--

COPY public.fa_pedido_det (codigo_empresa, codigo_sucursal, numero_pedido, codigo_producto, codigo_um, corr_ingreso, cantidad_um, cantidad_st, reserva_st, facturado_st, precio_base, iva_en_precio, precio_cotizado, precio_um, descuento_producto, precio_um_neto, precio_um_iva, valor_bruto, valor_descuento_p, valor_descuento_c, valor_neto, valor_iva, valor_total) FROM stdin;
\.

--
-- Data for Name: fa_pedido_enc; Type: TABLE DATA; Schema: public; Owner: -
--

COPY public.fa_pedido_enc (codigo_empresa, codigo_sucursal, numero_pedido, fecha_pedido, fecha_contabilidad, exportacion, porcentaje_iva, descuento_cliente, descuento_dispositivo, descuento_transaccion, codigo_cliente, codigo_condicion, codigo_nivel_precio, codigo_vendedor, codigo_moneda, tasa_moneda_base, tasa_cliente, tasa_dolar, monto_efectivo, estado_pedido, monto_bruto, monto_descuento_p, monto_descuento_c, monto_neto, monto_iva, monto_total, monto_cheque, monto_tc, monto_otros, corr_reserva, numero_cotizacion, fecha_creacion, usuario_creacion, fecha_cancelo, usuario_cancelo, tipo_motivo, valor_motivo, obs_cancelacion) FROM stdin;
\.

--
-- Data for Name: fa_pedido_factura; Type: TABLE DATA; Schema: public; Owner: -
--

COPY public.fa_pedido_factura (codigo_empresa, codigo_sucursal, codigo_serie, numero_factura, numero_pedido) FROM stdin;
\.

--
-- Data for Name: fa_pedido_nit; Type: TABLE DATA; Schema: public; Owner: -
--

COPY public.fa_pedido_nit (codigo_empresa, codigo_sucursal, numero_pedido, nit_cliente, nombre_factura, direccion_factura) FROM stdin;
\.

--
-- Data for Name: fa_pedido_obs; Type: TABLE DATA; Schema: public; Owner: -
--

COPY public.fa_pedido_obs (codigo_empresa, codigo_sucursal, numero_pedido, observacion_pedido) FROM stdin;
\.

--
-- Data for Name: fa_pedido_otros; Type: TABLE DATA; Schema: public; Owner: -
--

COPY public.fa_pedido_otros (codigo_empresa, codigo_sucursal, numero_pedido, codigo_tipo_pago, secuencia_otro, llave1, llave2, llave3, llave4, monto_otro) FROM stdin;
\.

--
-- Data for Name: fa_pedido_reserva; Type: TABLE DATA; Schema: public; Owner: -
--

COPY public.fa_pedido_reserva (codigo_empresa, codigo_sucursal, numero_pedido, corr_reserva, codigo_bodega, codigo_ubica, codigo_producto, codigo_um, um_solicitada, reserva_um, reserva_st) FROM stdin;
\.

--
-- Data for Name: fa_pedido_tc; Type: TABLE DATA; Schema: public; Owner: -
--

COPY public.fa_pedido_tc (codigo_empresa, codigo_sucursal, numero_pedido, secuencia_tc, numero_tc, vencimiento_tc, codigo_emisor, numero_autorizacion, monto_tc) FROM stdin;
\.

--
-- Data for Name: fa_resumendia_pr; Type: TABLE DATA; Schema: public; Owner: -
--

COPY public.fa_resumendia_pr (codigo_empresa, codigo_sucursal, fecha_resumen, origen, codigo_producto, codigo_vendedor, cantidad_st, valor_bruto, valor_descuento, valor_neto, valor_iva, valor_total, valor_neto_dolar, costo_venta, cantidad_devuelta_st, valor_devuelto, valor_devuelto_dolar, costo_devuelto) FROM stdin;
\.

--
-- Data for Name: fa_tipo_correlativo; Type: TABLE DATA; Schema: public; Owner: -
--

COPY public.fa_tipo_correlativo (tipo_corr, tabla, columna, descripcion) FROM stdin;
C	FA_COTIZACION_ENC	NUMERO_COTIZACION	Cotizaciones
D	FA_DEVOLUCION_ENC	NUMERO_DEVOLUCION	Devoluciones
P	FA_PEDIDO_ENC	NUMERO_PEDIDO	Pedidos
\.

--
-- Name: fa_correlativo pk_fa_correlativo; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.fa_correlativo
    ADD CONSTRAINT pk_fa_correlativo PRIMARY KEY (codigo_empresa, codigo_sucursal, tipo_corr);

--
-- Name: fa_cotizacion_descuento pk_fa_cotizacion_descuento; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.fa_cotizacion_descuento
    ADD CONSTRAINT pk_fa_cotizacion_descuento PRIMARY KEY (codigo_empresa, codigo_sucursal, numero_cotizacion);

--
-- Name: fa_cotizacion_det pk_fa_cotizacion_det; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.fa_cotizacion_det
    ADD CONSTRAINT pk_fa_cotizacion_det PRIMARY KEY (codigo_empresa, codigo_sucursal, numero_cotizacion, codigo_producto, codigo_um);

--
-- Name: fa_cotizacion_enc pk_fa_cotizacion_enc; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.fa_cotizacion_enc
    ADD CONSTRAINT pk_fa_cotizacion_enc PRIMARY KEY (codigo_empresa, codigo_sucursal, numero_cotizacion);

--
-- Name: fa_cotizacion_nit pk_fa_cotizacion_nit; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.fa_cotizacion_nit
    ADD CONSTRAINT pk_fa_cotizacion_nit PRIMARY KEY (codigo_empresa, codigo_sucursal, numero_cotizacion);

--
-- Name: fa_cotizacion_obs pk_fa_cotizacion_obs; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.fa_cotizacion_obs
    ADD CONSTRAINT pk_fa_cotizacion_obs PRIMARY KEY (codigo_empresa, codigo_sucursal, numero_cotizacion);

--
-- Name: fa_devolucion_det pk_fa_devolucion_det; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.fa_devolucion_det
    ADD CONSTRAINT pk_fa_devolucion_det PRIMARY KEY (codigo_empresa, codigo_sucursal, numero_devolucion, codigo_producto, codigo_um);

--
-- Name: fa_devolucion_enc pk_fa_devolucion_enc; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.fa_devolucion_enc
    ADD CONSTRAINT pk_fa_devolucion_enc PRIMARY KEY (codigo_empresa, codigo_sucursal, numero_devolucion);

--
-- Name: fa_devolucion_inv_ref pk_fa_devolucion_inv_ref; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.fa_devolucion_inv_ref
    ADD CONSTRAINT pk_fa_devolucion_inv_ref PRIMARY KEY (codigo_empresa, codigo_sucursal, numero_devolucion, movimiento_bodega, movimiento_tipo, movimiento_numero);

--
-- Name: fa_devolucion_obs pk_fa_devolucion_obs; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.fa_devolucion_obs
    ADD CONSTRAINT pk_fa_devolucion_obs PRIMARY KEY (codigo_empresa, codigo_sucursal, numero_devolucion);

--
-- Name: fa_devolucion_pv pk_fa_devolucion_pv; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.fa_devolucion_pv
    ADD CONSTRAINT pk_fa_devolucion_pv PRIMARY KEY (codigo_empresa, codigo_sucursal, nombre_pc, id_caja, origen, numero, fecha_documento);

--
-- Name: fa_factura_cheque pk_fa_factura_cheque; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.fa_factura_cheque
    ADD CONSTRAINT pk_fa_factura_cheque PRIMARY KEY (codigo_empresa, codigo_sucursal, codigo_serie, numero_factura, codigo_banco, serie_cheque, numero_cheque);

--
-- Name: fa_factura_descuento pk_fa_factura_descuento; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.fa_factura_descuento
    ADD CONSTRAINT pk_fa_factura_descuento PRIMARY KEY (codigo_empresa, codigo_sucursal, codigo_serie, numero_factura);

--
-- Name: fa_factura_det pk_fa_factura_det; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.fa_factura_det
    ADD CONSTRAINT pk_fa_factura_det PRIMARY KEY (codigo_empresa, codigo_sucursal, codigo_serie, numero_factura, codigo_producto, codigo_um);

--
-- Name: fa_factura_enc pk_fa_factura_enc; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.fa_factura_enc
    ADD CONSTRAINT pk_fa_factura_enc PRIMARY KEY (codigo_empresa, codigo_sucursal, codigo_serie, numero_factura);

--
-- Name: fa_factura_nit pk_fa_factura_nit; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.fa_factura_nit
    ADD CONSTRAINT pk_fa_factura_nit PRIMARY KEY (codigo_empresa, codigo_sucursal, codigo_serie, numero_factura);

--
-- Name: fa_factura_obs pk_fa_factura_obs; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.fa_factura_obs
    ADD CONSTRAINT pk_fa_factura_obs PRIMARY KEY (codigo_empresa, codigo_sucursal, codigo_serie, numero_factura);

--
-- Name: fa_factura_otros pk_fa_factura_otros; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.fa_factura_otros
    ADD CONSTRAINT pk_fa_factura_otros PRIMARY KEY (codigo_empresa, codigo_sucursal, codigo_serie, numero_factura, codigo_tipo_pago, secuencia_otro) DEFERRABLE;

--
-- Name: fa_factura_reserva pk_fa_factura_reserva; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.fa_factura_reserva
    ADD CONSTRAINT pk_fa_factura_reserva PRIMARY KEY (codigo_empresa, codigo_sucursal, codigo_serie, numero_factura, codigo_bodega, codigo_ubica, codigo_producto, codigo_um);

--
-- Name: fa_factura_tc pk_fa_factura_tc; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.fa_factura_tc
    ADD CONSTRAINT pk_fa_factura_tc PRIMARY KEY (codigo_empresa, codigo_sucursal, codigo_serie, numero_factura, secuencia_tc);

--
-- Name: fa_parametro pk_fa_parametro; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.fa_parametro
    ADD CONSTRAINT pk_fa_parametro PRIMARY KEY (codigo_empresa);

--
-- Name: fa_pedido_cheque pk_fa_pedido_cheque; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.fa_pedido_cheque
    ADD CONSTRAINT pk_fa_pedido_cheque PRIMARY KEY (codigo_empresa, codigo_sucursal, numero_pedido, codigo_banco, serie_cheque, numero_cheque);

--
-- Name: fa_pedido_descuento pk_fa_pedido_descuento; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.fa_pedido_descuento
    ADD CONSTRAINT pk_fa_pedido_descuento PRIMARY KEY (codigo_empresa, codigo_sucursal, numero_pedido);

--
-- Name: fa_pedido_det pk_fa_pedido_det; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.fa_pedido_det
    ADD CONSTRAINT pk_fa_pedido_det PRIMARY KEY (codigo_empresa, codigo_sucursal, numero_pedido, codigo_producto, codigo_um);

--
-- Name: fa_pedido_enc pk_fa_pedido_enc; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.fa_pedido_enc
    ADD CONSTRAINT pk_fa_pedido_enc PRIMARY KEY (codigo_empresa, codigo_sucursal, numero_pedido);

--
-- Name: fa_pedido_factura pk_fa_pedido_factura; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.fa_pedido_factura
    ADD CONSTRAINT pk_fa_pedido_factura PRIMARY KEY (codigo_empresa, codigo_sucursal, codigo_serie, numero_factura);

--
-- Name: fa_pedido_nit pk_fa_pedido_nit; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.fa_pedido_nit
    ADD CONSTRAINT pk_fa_pedido_nit PRIMARY KEY (codigo_empresa, codigo_sucursal, numero_pedido);

--
-- Name: fa_pedido_obs pk_fa_pedido_obs; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.fa_pedido_obs
    ADD CONSTRAINT pk_fa_pedido_obs PRIMARY KEY (codigo_empresa, codigo_sucursal, numero_pedido);

--
-- Name: fa_pedido_otros pk_fa_pedido_otros; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.fa_pedido_otros
    ADD CONSTRAINT pk_fa_pedido_otros PRIMARY KEY (codigo_empresa, codigo_sucursal, numero_pedido, codigo_tipo_pago, secuencia_otro) DEFERRABLE;

--
-- Name: fa_pedido_reserva pk_fa_pedido_reserva; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.fa_pedido_reserva
    ADD CONSTRAINT pk_fa_pedido_reserva PRIMARY KEY (codigo_empresa, codigo_sucursal, numero_pedido, corr_reserva, codigo_bodega, codigo_ubica, codigo_producto, codigo_um);

--
-- Name: fa_pedido_tc pk_fa_pedido_tc; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.fa_pedido_tc
    ADD CONSTRAINT pk_fa_pedido_tc PRIMARY KEY (codigo_empresa, codigo_sucursal, numero_pedido, secuencia_tc);

--
-- Name: fa_resumendia_pr pk_fa_resumendia_pr; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.fa_resumendia_pr
    ADD CONSTRAINT pk_fa_resumendia_pr PRIMARY KEY (codigo_empresa, codigo_sucursal, fecha_resumen, origen, codigo_producto, codigo_vendedor);

--
-- Name: fa_tipo_correlativo pk_fa_tipo_correlativo; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.fa_tipo_correlativo
    ADD CONSTRAINT pk_fa_tipo_correlativo PRIMARY KEY (tipo_corr);

--
-- Name: fa_cotizacion_det uq_fa_cotizacion_det_corr; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.fa_cotizacion_det
    ADD CONSTRAINT uq_fa_cotizacion_det_corr UNIQUE (codigo_empresa, codigo_sucursal, numero_cotizacion, corr_ingreso);

--
-- Name: fa_factura_det uq_fa_factura_det_corr; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.fa_factura_det
    ADD CONSTRAINT uq_fa_factura_det_corr UNIQUE (codigo_empresa, codigo_sucursal, codigo_serie, numero_factura, corr_ingreso);

--
-- Name: fa_pedido_det uq_fa_pedido_det_corr; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.fa_pedido_det
    ADD CONSTRAINT uq_fa_pedido_det_corr UNIQUE (codigo_empresa, codigo_sucursal, numero_pedido, corr_ingreso);

--
-- Name: ix_fa_cotizacion_descuento_dispositivo; Type: INDEX; Schema: public; Owner: -
--

CREATE INDEX ix_fa_cotizacion_descuento_dispositivo ON public.fa_cotizacion_descuento USING btree (codigo_descuento);

--
-- Name: ix_fa_cotizacion_det_producto; Type: INDEX; Schema: public; Owner: -
--

CREATE INDEX ix_fa_cotizacion_det_producto ON public.fa_cotizacion_det USING btree (codigo_producto, codigo_um);

--
-- Name: ix_fa_cotizacion_enc_cliente; Type: INDEX; Schema: public; Owner: -
--

CREATE INDEX ix_fa_cotizacion_enc_cliente ON public.fa_cotizacion_enc USING btree (codigo_empresa, codigo_cliente);

--
-- Name: ix_fa_cotizacion_enc_fecha; Type: INDEX; Schema: public; Owner: -
--

CREATE INDEX ix_fa_cotizacion_enc_fecha ON public.fa_cotizacion_enc USING btree (codigo_empresa, codigo_sucursal, fecha_cotizacion);

--
-- Name: ix_fa_cotizacion_enc_moneda; Type: INDEX; Schema: public; Owner: -
--

CREATE INDEX ix_fa_cotizacion_enc_moneda ON public.fa_cotizacion_enc USING btree (codigo_empresa, codigo_moneda);

--
-- Name: ix_fa_cotizacion_enc_motivo; Type: INDEX; Schema: public; Owner: -
--

CREATE INDEX ix_fa_cotizacion_enc_motivo ON public.fa_cotizacion_enc USING btree (codigo_empresa, tipo_motivo, valor_motivo);

--
-- Name: ix_fa_cotizacion_enc_vendedor; Type: INDEX; Schema: public; Owner: -
--

CREATE INDEX ix_fa_cotizacion_enc_vendedor ON public.fa_cotizacion_enc USING btree (codigo_empresa, codigo_vendedor);

--
-- Name: ix_fa_devolucion_det_producto; Type: INDEX; Schema: public; Owner: -
--

CREATE INDEX ix_fa_devolucion_det_producto ON public.fa_devolucion_det USING btree (codigo_empresa, codigo_producto, codigo_um);

--
-- Name: ix_fa_devolucion_det_ubicacion; Type: INDEX; Schema: public; Owner: -
--

CREATE INDEX ix_fa_devolucion_det_ubicacion ON public.fa_devolucion_det USING btree (codigo_empresa, codigo_bodega, codigo_ubica);

--
-- Name: ix_fa_devolucion_enc_cliente; Type: INDEX; Schema: public; Owner: -
--

CREATE INDEX ix_fa_devolucion_enc_cliente ON public.fa_devolucion_enc USING btree (codigo_empresa, codigo_cliente);

--
-- Name: ix_fa_devolucion_enc_empresa_fecha; Type: INDEX; Schema: public; Owner: -
--

CREATE INDEX ix_fa_devolucion_enc_empresa_fecha ON public.fa_devolucion_enc USING btree (codigo_empresa, fecha_devolucion);

--
-- Name: ix_fa_devolucion_enc_factura; Type: INDEX; Schema: public; Owner: -
--

CREATE INDEX ix_fa_devolucion_enc_factura ON public.fa_devolucion_enc USING btree (codigo_empresa, factura_sucursal, factura_serie, factura_numero);

--
-- Name: ix_fa_devolucion_enc_fecha; Type: INDEX; Schema: public; Owner: -
--

CREATE INDEX ix_fa_devolucion_enc_fecha ON public.fa_devolucion_enc USING btree (codigo_empresa, codigo_sucursal, fecha_devolucion);

--
-- Name: ix_fa_devolucion_enc_vendedor; Type: INDEX; Schema: public; Owner: -
--

CREATE INDEX ix_fa_devolucion_enc_vendedor ON public.fa_devolucion_enc USING btree (codigo_empresa, codigo_vendedor);

--
-- Name: ix_fa_devolucion_inv_ref_ingreso; Type: INDEX; Schema: public; Owner: -
--

CREATE INDEX ix_fa_devolucion_inv_ref_ingreso ON public.fa_devolucion_inv_ref USING btree (codigo_empresa, codigo_sucursal, ingreso_tipo, ingreso_numero);

--
-- Name: ix_fa_devolucion_inv_ref_movimiento; Type: INDEX; Schema: public; Owner: -
--

CREATE INDEX ix_fa_devolucion_inv_ref_movimiento ON public.fa_devolucion_inv_ref USING btree (codigo_empresa, movimiento_bodega, movimiento_tipo, movimiento_numero);

--
-- Name: ix_fa_factura_cheque_banco; Type: INDEX; Schema: public; Owner: -
--

CREATE INDEX ix_fa_factura_cheque_banco ON public.fa_factura_cheque USING btree (codigo_banco);

--
-- Name: ix_fa_factura_descuento_dispositivo; Type: INDEX; Schema: public; Owner: -
--

CREATE INDEX ix_fa_factura_descuento_dispositivo ON public.fa_factura_descuento USING btree (codigo_descuento);

--
-- Name: ix_fa_factura_det_producto; Type: INDEX; Schema: public; Owner: -
--

CREATE INDEX ix_fa_factura_det_producto ON public.fa_factura_det USING btree (codigo_producto, codigo_um);

--
-- Name: ix_fa_factura_enc_cliente; Type: INDEX; Schema: public; Owner: -
--

CREATE INDEX ix_fa_factura_enc_cliente ON public.fa_factura_enc USING btree (codigo_empresa, codigo_cliente);

--
-- Name: ix_fa_factura_enc_empresa_fecha; Type: INDEX; Schema: public; Owner: -
--

CREATE INDEX ix_fa_factura_enc_empresa_fecha ON public.fa_factura_enc USING btree (codigo_empresa, fecha_factura);

--
-- Name: ix_fa_factura_enc_fecha; Type: INDEX; Schema: public; Owner: -
--

CREATE INDEX ix_fa_factura_enc_fecha ON public.fa_factura_enc USING btree (codigo_empresa, codigo_sucursal, fecha_factura);

--
-- Name: ix_fa_factura_otros_tipo; Type: INDEX; Schema: public; Owner: -
--

CREATE INDEX ix_fa_factura_otros_tipo ON public.fa_factura_otros USING btree (codigo_tipo_pago);

--
-- Name: ix_fa_factura_reserva_ubicacion; Type: INDEX; Schema: public; Owner: -
--

CREATE INDEX ix_fa_factura_reserva_ubicacion ON public.fa_factura_reserva USING btree (codigo_bodega, codigo_ubica);

--
-- Name: ix_fa_factura_reserva_um; Type: INDEX; Schema: public; Owner: -
--

CREATE INDEX ix_fa_factura_reserva_um ON public.fa_factura_reserva USING btree (codigo_producto, codigo_um);

--
-- Name: ix_fa_factura_tc_emisor; Type: INDEX; Schema: public; Owner: -
--

CREATE INDEX ix_fa_factura_tc_emisor ON public.fa_factura_tc USING btree (codigo_emisor);

--
-- Name: ix_fa_pedido_cheque_banco; Type: INDEX; Schema: public; Owner: -
--

CREATE INDEX ix_fa_pedido_cheque_banco ON public.fa_pedido_cheque USING btree (codigo_banco);

--
-- Name: ix_fa_pedido_descuento_dispositivo; Type: INDEX; Schema: public; Owner: -
--

CREATE INDEX ix_fa_pedido_descuento_dispositivo ON public.fa_pedido_descuento USING btree (codigo_descuento);

--
-- Name: ix_fa_pedido_det_producto; Type: INDEX; Schema: public; Owner: -
--

CREATE INDEX ix_fa_pedido_det_producto ON public.fa_pedido_det USING btree (codigo_producto, codigo_um);

--
-- Name: ix_fa_pedido_enc_cliente; Type: INDEX; Schema: public; Owner: -
--

CREATE INDEX ix_fa_pedido_enc_cliente ON public.fa_pedido_enc USING btree (codigo_empresa, codigo_cliente);

--
-- Name: ix_fa_pedido_enc_cotizacion; Type: INDEX; Schema: public; Owner: -
--

CREATE INDEX ix_fa_pedido_enc_cotizacion ON public.fa_pedido_enc USING btree (codigo_empresa, codigo_sucursal, numero_cotizacion);

--
-- Name: ix_fa_pedido_enc_fecha; Type: INDEX; Schema: public; Owner: -
--

CREATE INDEX ix_fa_pedido_enc_fecha ON public.fa_pedido_enc USING btree (codigo_empresa, codigo_sucursal, fecha_pedido);

--
-- Name: ix_fa_pedido_enc_moneda; Type: INDEX; Schema: public; Owner: -
--

CREATE INDEX ix_fa_pedido_enc_moneda ON public.fa_pedido_enc USING btree (codigo_empresa, codigo_moneda);

--
-- Name: ix_fa_pedido_enc_vendedor; Type: INDEX; Schema: public; Owner: -
--

CREATE INDEX ix_fa_pedido_enc_vendedor ON public.fa_pedido_enc USING btree (codigo_empresa, codigo_vendedor);

--
-- Name: ix_fa_pedido_factura_pedido; Type: INDEX; Schema: public; Owner: -
--

CREATE INDEX ix_fa_pedido_factura_pedido ON public.fa_pedido_factura USING btree (codigo_empresa, codigo_sucursal, numero_pedido);

--
-- Name: ix_fa_pedido_otros_tipo; Type: INDEX; Schema: public; Owner: -
--

CREATE INDEX ix_fa_pedido_otros_tipo ON public.fa_pedido_otros USING btree (codigo_tipo_pago);

--
-- Name: ix_fa_pedido_reserva_det; Type: INDEX; Schema: public; Owner: -
--

CREATE INDEX ix_fa_pedido_reserva_det ON public.fa_pedido_reserva USING btree (codigo_empresa, codigo_sucursal, numero_pedido, codigo_producto, um_solicitada);

--
-- Name: ix_fa_pedido_reserva_ubicacion; Type: INDEX; Schema: public; Owner: -
--

CREATE INDEX ix_fa_pedido_reserva_ubicacion ON public.fa_pedido_reserva USING btree (codigo_bodega, codigo_ubica, codigo_producto);

--
-- Name: ix_fa_pedido_reserva_um; Type: INDEX; Schema: public; Owner: -
--

CREATE INDEX ix_fa_pedido_reserva_um ON public.fa_pedido_reserva USING btree (codigo_producto, codigo_um);

--
-- Name: ix_fa_pedido_tc_emisor; Type: INDEX; Schema: public; Owner: -
--

CREATE INDEX ix_fa_pedido_tc_emisor ON public.fa_pedido_tc USING btree (codigo_emisor);

--
-- Name: ix_fa_resumendia_pr_fecha; Type: INDEX; Schema: public; Owner: -
--

CREATE INDEX ix_fa_resumendia_pr_fecha ON public.fa_resumendia_pr USING btree (codigo_empresa, fecha_resumen);

--
-- Name: ix_fa_resumendia_pr_producto; Type: INDEX; Schema: public; Owner: -
--

CREATE INDEX ix_fa_resumendia_pr_producto ON public.fa_resumendia_pr USING btree (codigo_empresa, codigo_producto);

--
-- Name: ix_fa_resumendia_pr_vendedor; Type: INDEX; Schema: public; Owner: -
--

CREATE INDEX ix_fa_resumendia_pr_vendedor ON public.fa_resumendia_pr USING btree (codigo_empresa, codigo_vendedor);

--
-- Name: uq_fa_cotizacion_enc_pedido; Type: INDEX; Schema: public; Owner: -
--

CREATE UNIQUE INDEX uq_fa_cotizacion_enc_pedido ON public.fa_cotizacion_enc USING btree (codigo_empresa, codigo_sucursal, numero_pedido);

--
-- Name: ux_fa_factura_enc_punto_venta; Type: INDEX; Schema: public; Owner: -
--

CREATE UNIQUE INDEX ux_fa_factura_enc_punto_venta ON public.fa_factura_enc USING btree (codigo_empresa, codigo_sucursal, codigo_punto_venta, secuencia_ingreso, id_caja);

--
-- Name: TABLE fa_correlativo; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT ON TABLE public.fa_correlativo TO qev_usuarios;
GRANT SELECT ON TABLE public.fa_correlativo TO qev_administradores;

--
-- Name: TABLE fa_cotizacion_descuento; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.fa_cotizacion_descuento TO qev_usuarios;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.fa_cotizacion_descuento TO qev_administradores;

--
-- Name: TABLE fa_cotizacion_det; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.fa_cotizacion_det TO qev_usuarios;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.fa_cotizacion_det TO qev_administradores;

--
-- Name: TABLE fa_cotizacion_enc; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.fa_cotizacion_enc TO qev_usuarios;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.fa_cotizacion_enc TO qev_administradores;

--
-- Name: TABLE fa_cotizacion_nit; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.fa_cotizacion_nit TO qev_usuarios;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.fa_cotizacion_nit TO qev_administradores;

--
-- Name: TABLE fa_cotizacion_obs; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.fa_cotizacion_obs TO qev_usuarios;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.fa_cotizacion_obs TO qev_administradores;

--
-- Name: TABLE fa_devolucion_det; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.fa_devolucion_det TO qev_usuarios;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.fa_devolucion_det TO qev_administradores;

--
-- Name: TABLE fa_devolucion_enc; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.fa_devolucion_enc TO qev_usuarios;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.fa_devolucion_enc TO qev_administradores;

--
-- Name: TABLE fa_devolucion_inv_ref; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.fa_devolucion_inv_ref TO qev_usuarios;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.fa_devolucion_inv_ref TO qev_administradores;

--
-- Name: TABLE fa_devolucion_obs; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.fa_devolucion_obs TO qev_usuarios;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.fa_devolucion_obs TO qev_administradores;

--
-- Name: TABLE fa_devolucion_pv; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.fa_devolucion_pv TO qev_usuarios;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.fa_devolucion_pv TO qev_administradores;

--
-- Name: TABLE fa_factura_cheque; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.fa_factura_cheque TO qev_usuarios;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.fa_factura_cheque TO qev_administradores;

--
-- Name: TABLE fa_factura_descuento; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.fa_factura_descuento TO qev_usuarios;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.fa_factura_descuento TO qev_administradores;

--
-- Name: TABLE fa_factura_det; Type: ACL; Schema: public; Owner: -
--

GRANT INSERT,DELETE,UPDATE ON TABLE public.fa_factura_det TO qev_usuarios;
GRANT INSERT,DELETE,UPDATE ON TABLE public.fa_factura_det TO qev_administradores;

--
-- Name: COLUMN fa_factura_det.codigo_empresa; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT(codigo_empresa) ON TABLE public.fa_factura_det TO qev_usuarios;
GRANT SELECT(codigo_empresa) ON TABLE public.fa_factura_det TO qev_administradores;

--
-- Name: COLUMN fa_factura_det.codigo_sucursal; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT(codigo_sucursal) ON TABLE public.fa_factura_det TO qev_usuarios;
GRANT SELECT(codigo_sucursal) ON TABLE public.fa_factura_det TO qev_administradores;

--
-- Name: COLUMN fa_factura_det.codigo_serie; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT(codigo_serie) ON TABLE public.fa_factura_det TO qev_usuarios;
GRANT SELECT(codigo_serie) ON TABLE public.fa_factura_det TO qev_administradores;

--
-- Name: COLUMN fa_factura_det.numero_factura; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT(numero_factura) ON TABLE public.fa_factura_det TO qev_usuarios;
GRANT SELECT(numero_factura) ON TABLE public.fa_factura_det TO qev_administradores;

--
-- Name: COLUMN fa_factura_det.codigo_producto; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT(codigo_producto) ON TABLE public.fa_factura_det TO qev_usuarios;
GRANT SELECT(codigo_producto) ON TABLE public.fa_factura_det TO qev_administradores;

--
-- Name: COLUMN fa_factura_det.codigo_um; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT(codigo_um) ON TABLE public.fa_factura_det TO qev_usuarios;
GRANT SELECT(codigo_um) ON TABLE public.fa_factura_det TO qev_administradores;

--
-- Name: COLUMN fa_factura_det.corr_ingreso; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT(corr_ingreso) ON TABLE public.fa_factura_det TO qev_usuarios;
GRANT SELECT(corr_ingreso) ON TABLE public.fa_factura_det TO qev_administradores;

--
-- Name: COLUMN fa_factura_det.cantidad_um; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT(cantidad_um) ON TABLE public.fa_factura_det TO qev_usuarios;
GRANT SELECT(cantidad_um) ON TABLE public.fa_factura_det TO qev_administradores;

--
-- Name: COLUMN fa_factura_det.cantidad_st; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT(cantidad_st) ON TABLE public.fa_factura_det TO qev_usuarios;
GRANT SELECT(cantidad_st) ON TABLE public.fa_factura_det TO qev_administradores;

--
-- Name: COLUMN fa_factura_det.devuelto_st; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT(devuelto_st) ON TABLE public.fa_factura_det TO qev_usuarios;
GRANT SELECT(devuelto_st) ON TABLE public.fa_factura_det TO qev_administradores;

--
-- Name: COLUMN fa_factura_det.precio_um; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT(precio_um) ON TABLE public.fa_factura_det TO qev_usuarios;
GRANT SELECT(precio_um) ON TABLE public.fa_factura_det TO qev_administradores;

--
-- Name: COLUMN fa_factura_det.descuento_producto; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT(descuento_producto) ON TABLE public.fa_factura_det TO qev_usuarios;
GRANT SELECT(descuento_producto) ON TABLE public.fa_factura_det TO qev_administradores;

--
-- Name: COLUMN fa_factura_det.precio_um_neto; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT(precio_um_neto) ON TABLE public.fa_factura_det TO qev_usuarios;
GRANT SELECT(precio_um_neto) ON TABLE public.fa_factura_det TO qev_administradores;

--
-- Name: COLUMN fa_factura_det.precio_um_iva; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT(precio_um_iva) ON TABLE public.fa_factura_det TO qev_usuarios;
GRANT SELECT(precio_um_iva) ON TABLE public.fa_factura_det TO qev_administradores;

--
-- Name: COLUMN fa_factura_det.valor_bruto; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT(valor_bruto) ON TABLE public.fa_factura_det TO qev_usuarios;
GRANT SELECT(valor_bruto) ON TABLE public.fa_factura_det TO qev_administradores;

--
-- Name: COLUMN fa_factura_det.valor_descuento_p; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT(valor_descuento_p) ON TABLE public.fa_factura_det TO qev_usuarios;
GRANT SELECT(valor_descuento_p) ON TABLE public.fa_factura_det TO qev_administradores;

--
-- Name: COLUMN fa_factura_det.valor_descuento_c; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT(valor_descuento_c) ON TABLE public.fa_factura_det TO qev_usuarios;
GRANT SELECT(valor_descuento_c) ON TABLE public.fa_factura_det TO qev_administradores;

--
-- Name: COLUMN fa_factura_det.valor_neto; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT(valor_neto) ON TABLE public.fa_factura_det TO qev_usuarios;
GRANT SELECT(valor_neto) ON TABLE public.fa_factura_det TO qev_administradores;

--
-- Name: COLUMN fa_factura_det.valor_iva; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT(valor_iva) ON TABLE public.fa_factura_det TO qev_usuarios;
GRANT SELECT(valor_iva) ON TABLE public.fa_factura_det TO qev_administradores;

--
-- Name: COLUMN fa_factura_det.valor_total; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT(valor_total) ON TABLE public.fa_factura_det TO qev_usuarios;
GRANT SELECT(valor_total) ON TABLE public.fa_factura_det TO qev_administradores;

--
-- Name: TABLE fa_factura_enc; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.fa_factura_enc TO qev_usuarios;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.fa_factura_enc TO qev_administradores;

--
-- Name: TABLE fa_factura_nit; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.fa_factura_nit TO qev_usuarios;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.fa_factura_nit TO qev_administradores;

--
-- Name: TABLE fa_factura_obs; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.fa_factura_obs TO qev_usuarios;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.fa_factura_obs TO qev_administradores;

--
-- Name: TABLE fa_factura_otros; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.fa_factura_otros TO qev_usuarios;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.fa_factura_otros TO qev_administradores;

--
-- Name: TABLE fa_factura_reserva; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.fa_factura_reserva TO qev_usuarios;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.fa_factura_reserva TO qev_administradores;

--
-- Name: TABLE fa_factura_tc; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.fa_factura_tc TO qev_usuarios;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.fa_factura_tc TO qev_administradores;

--
-- Name: TABLE fa_parametro; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.fa_parametro TO qev_usuarios;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.fa_parametro TO qev_administradores;

--
-- Name: TABLE fa_pedido_cheque; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.fa_pedido_cheque TO qev_usuarios;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.fa_pedido_cheque TO qev_administradores;

--
-- Name: TABLE fa_pedido_descuento; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.fa_pedido_descuento TO qev_usuarios;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.fa_pedido_descuento TO qev_administradores;

--
-- Name: TABLE fa_pedido_det; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.fa_pedido_det TO qev_usuarios;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.fa_pedido_det TO qev_administradores;

--
-- Name: TABLE fa_pedido_enc; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.fa_pedido_enc TO qev_usuarios;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.fa_pedido_enc TO qev_administradores;

--
-- Name: TABLE fa_pedido_factura; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.fa_pedido_factura TO qev_usuarios;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.fa_pedido_factura TO qev_administradores;

--
-- Name: TABLE fa_pedido_nit; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.fa_pedido_nit TO qev_usuarios;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.fa_pedido_nit TO qev_administradores;

--
-- Name: TABLE fa_pedido_obs; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.fa_pedido_obs TO qev_usuarios;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.fa_pedido_obs TO qev_administradores;

--
-- Name: TABLE fa_pedido_otros; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.fa_pedido_otros TO qev_usuarios;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.fa_pedido_otros TO qev_administradores;

--
-- Name: TABLE fa_pedido_reserva; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.fa_pedido_reserva TO qev_usuarios;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.fa_pedido_reserva TO qev_administradores;

--
-- Name: TABLE fa_pedido_tc; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.fa_pedido_tc TO qev_usuarios;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.fa_pedido_tc TO qev_administradores;

--
-- Name: TABLE fa_resumendia_pr; Type: ACL; Schema: public; Owner: -
--

GRANT INSERT,DELETE,UPDATE ON TABLE public.fa_resumendia_pr TO qev_usuarios;
GRANT INSERT,DELETE,UPDATE ON TABLE public.fa_resumendia_pr TO qev_administradores;

--
-- Name: COLUMN fa_resumendia_pr.codigo_empresa; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT(codigo_empresa) ON TABLE public.fa_resumendia_pr TO qev_usuarios;
GRANT SELECT(codigo_empresa) ON TABLE public.fa_resumendia_pr TO qev_administradores;

--
-- Name: COLUMN fa_resumendia_pr.codigo_sucursal; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT(codigo_sucursal) ON TABLE public.fa_resumendia_pr TO qev_usuarios;
GRANT SELECT(codigo_sucursal) ON TABLE public.fa_resumendia_pr TO qev_administradores;

--
-- Name: COLUMN fa_resumendia_pr.fecha_resumen; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT(fecha_resumen) ON TABLE public.fa_resumendia_pr TO qev_usuarios;
GRANT SELECT(fecha_resumen) ON TABLE public.fa_resumendia_pr TO qev_administradores;

--
-- Name: COLUMN fa_resumendia_pr.origen; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT(origen) ON TABLE public.fa_resumendia_pr TO qev_usuarios;
GRANT SELECT(origen) ON TABLE public.fa_resumendia_pr TO qev_administradores;

--
-- Name: COLUMN fa_resumendia_pr.codigo_producto; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT(codigo_producto) ON TABLE public.fa_resumendia_pr TO qev_usuarios;
GRANT SELECT(codigo_producto) ON TABLE public.fa_resumendia_pr TO qev_administradores;

--
-- Name: COLUMN fa_resumendia_pr.codigo_vendedor; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT(codigo_vendedor) ON TABLE public.fa_resumendia_pr TO qev_usuarios;
GRANT SELECT(codigo_vendedor) ON TABLE public.fa_resumendia_pr TO qev_administradores;

--
-- Name: COLUMN fa_resumendia_pr.cantidad_st; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT(cantidad_st) ON TABLE public.fa_resumendia_pr TO qev_usuarios;
GRANT SELECT(cantidad_st) ON TABLE public.fa_resumendia_pr TO qev_administradores;

--
-- Name: COLUMN fa_resumendia_pr.valor_bruto; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT(valor_bruto) ON TABLE public.fa_resumendia_pr TO qev_usuarios;
GRANT SELECT(valor_bruto) ON TABLE public.fa_resumendia_pr TO qev_administradores;

--
-- Name: COLUMN fa_resumendia_pr.valor_descuento; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT(valor_descuento) ON TABLE public.fa_resumendia_pr TO qev_usuarios;
GRANT SELECT(valor_descuento) ON TABLE public.fa_resumendia_pr TO qev_administradores;

--
-- Name: COLUMN fa_resumendia_pr.valor_neto; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT(valor_neto) ON TABLE public.fa_resumendia_pr TO qev_usuarios;
GRANT SELECT(valor_neto) ON TABLE public.fa_resumendia_pr TO qev_administradores;

--
-- Name: COLUMN fa_resumendia_pr.valor_iva; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT(valor_iva) ON TABLE public.fa_resumendia_pr TO qev_usuarios;
GRANT SELECT(valor_iva) ON TABLE public.fa_resumendia_pr TO qev_administradores;

--
-- Name: COLUMN fa_resumendia_pr.valor_total; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT(valor_total) ON TABLE public.fa_resumendia_pr TO qev_usuarios;
GRANT SELECT(valor_total) ON TABLE public.fa_resumendia_pr TO qev_administradores;

--
-- Name: COLUMN fa_resumendia_pr.valor_neto_dolar; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT(valor_neto_dolar) ON TABLE public.fa_resumendia_pr TO qev_usuarios;
GRANT SELECT(valor_neto_dolar) ON TABLE public.fa_resumendia_pr TO qev_administradores;

--
-- Name: COLUMN fa_resumendia_pr.cantidad_devuelta_st; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT(cantidad_devuelta_st) ON TABLE public.fa_resumendia_pr TO qev_usuarios;
GRANT SELECT(cantidad_devuelta_st) ON TABLE public.fa_resumendia_pr TO qev_administradores;

--
-- Name: COLUMN fa_resumendia_pr.valor_devuelto; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT(valor_devuelto) ON TABLE public.fa_resumendia_pr TO qev_usuarios;
GRANT SELECT(valor_devuelto) ON TABLE public.fa_resumendia_pr TO qev_administradores;

--
-- Name: COLUMN fa_resumendia_pr.valor_devuelto_dolar; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT(valor_devuelto_dolar) ON TABLE public.fa_resumendia_pr TO qev_usuarios;
GRANT SELECT(valor_devuelto_dolar) ON TABLE public.fa_resumendia_pr TO qev_administradores;

--
-- Name: TABLE fa_tipo_correlativo; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.fa_tipo_correlativo TO qev_usuarios;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.fa_tipo_correlativo TO qev_administradores;
