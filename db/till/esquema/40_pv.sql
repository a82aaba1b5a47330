-- The till database's schema for a fresh install: the point of sale tables (pv_).
-- Made by ./qev esquema from db/till/cambios; never edited by hand: a change is a new file
-- in db/till/cambios, then ./qev esquema (docs/ESQUEMA.md).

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
-- Name: pv_banco; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.pv_banco (
    codigo_empresa character(5) NOT NULL,
    codigo_banco character(5) NOT NULL,
    descripcion_banco character varying(80) NOT NULL
);

--
-- Name: TABLE pv_banco; Type: COMMENT; Schema: public; Owner: -
--

COMMENT ON TABLE public.pv_banco IS 'Bancos de la empresa en el punto de venta.';

--
-- Name: pv_banco_cuenta; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.pv_banco_cuenta (
    codigo_empresa character(5) NOT NULL,
    codigo_banco character(5) NOT NULL,
    codigo_cuenta character(5) NOT NULL,
    numero_cuenta character varying(20) NOT NULL,
    nombre_cuenta character varying(80) NOT NULL,
    codigo_moneda character(5) NOT NULL
);

--
-- Name: TABLE pv_banco_cuenta; Type: COMMENT; Schema: public; Owner: -
--

COMMENT ON TABLE public.pv_banco_cuenta IS 'Cuentas de la empresa en cada banco, con su moneda.';

--
-- Name: pv_bodega; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.pv_bodega (
    codigo_empresa character(5) NOT NULL,
    codigo_bodega character(5) NOT NULL,
    descripcion_bodega character varying(80) NOT NULL,
    responsable_bodega character varying(80),
    codigo_barras character varying(30),
    bodega_del_punto smallint DEFAULT 0 NOT NULL,
    CONSTRAINT ck_pv_bodega_del_punto CHECK ((bodega_del_punto = ANY (ARRAY[0, 1])))
);

--
-- Name: TABLE pv_bodega; Type: COMMENT; Schema: public; Owner: -
--

COMMENT ON TABLE public.pv_bodega IS 'Bodegas de la caja; BODEGA_DEL_PUNTO = 1 las del punto de venta.';

--
-- Name: pv_bodega_producto; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.pv_bodega_producto (
    codigo_empresa character(5) NOT NULL,
    codigo_bodega character(5) NOT NULL,
    codigo_producto character(30) NOT NULL,
    disponible_bp numeric(18,5) DEFAULT 0 NOT NULL,
    reserva_bp numeric(18,5) DEFAULT 0 NOT NULL,
    transito_bp numeric(18,5) DEFAULT 0 NOT NULL
);

--
-- Name: TABLE pv_bodega_producto; Type: COMMENT; Schema: public; Owner: -
--

COMMENT ON TABLE public.pv_bodega_producto IS 'Copia de la existencia por bodega y producto (unidad de stock).';

--
-- Name: pv_cliente; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.pv_cliente (
    codigo_empresa character(5) NOT NULL,
    nit_cliente character varying(25) NOT NULL,
    codigo_cliente integer DEFAULT 0 NOT NULL,
    nombre_factura character varying(80),
    direccion_factura character varying(80),
    telefono_cliente character varying(30),
    exento_iva character(1),
    iva_en_precio character(1),
    descuento_cliente numeric(6,3),
    codigo_moneda character(5),
    codigo_nivel_precio character(5),
    paga_en_cheques character(1),
    actualizar_registro smallint DEFAULT 0 NOT NULL,
    CONSTRAINT ck_pv_cliente_actualizar CHECK ((actualizar_registro = ANY (ARRAY[0, 1]))),
    CONSTRAINT ck_pv_cliente_cheques CHECK ((paga_en_cheques = ANY (ARRAY['S'::bpchar, 'N'::bpchar]))),
    CONSTRAINT ck_pv_cliente_exento CHECK ((exento_iva = ANY (ARRAY['S'::bpchar, 'N'::bpchar]))),
    CONSTRAINT ck_pv_cliente_iva_precio CHECK ((iva_en_precio = ANY (ARRAY['S'::bpchar, 'N'::bpchar])))
);

--
-- Name: TABLE pv_cliente; Type: COMMENT; Schema: public; Owner: -
--

COMMENT ON TABLE public.pv_cliente IS 'Clientes de la caja por N.I.T.; ACTUALIZAR_REGISTRO = 1 los que el sincronizador envía a la central.';

--
-- Name: pv_cliente_descuento; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.pv_cliente_descuento (
    codigo_empresa character(5) NOT NULL,
    codigo_cliente integer NOT NULL,
    codigo_descuento character varying(80) NOT NULL,
    tipo_dispositivo character(1) NOT NULL,
    mano_huella character(1),
    dedo_huella character(1),
    descuento_cliente numeric(6,3) NOT NULL,
    CONSTRAINT ck_pv_cliente_descuento_dedo CHECK ((dedo_huella = ANY (ARRAY['P'::bpchar, 'I'::bpchar, 'M'::bpchar, 'A'::bpchar, 'N'::bpchar]))),
    CONSTRAINT ck_pv_cliente_descuento_mano CHECK ((mano_huella = ANY (ARRAY['D'::bpchar, 'I'::bpchar]))),
    CONSTRAINT ck_pv_cliente_descuento_porcentaje CHECK (((descuento_cliente >= (0)::numeric) AND (descuento_cliente <= 999.999))),
    CONSTRAINT ck_pv_cliente_descuento_tipo CHECK ((tipo_dispositivo = ANY (ARRAY['B'::bpchar, 'H'::bpchar])))
);

--
-- Name: TABLE pv_cliente_descuento; Type: COMMENT; Schema: public; Owner: -
--

COMMENT ON TABLE public.pv_cliente_descuento IS 'Dispositivos de descuento de los clientes (B tarjeta de barras, H huella) y su porcentaje.';

--
-- Name: pv_cliente_omision; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.pv_cliente_omision (
    codigo_empresa character(5) NOT NULL,
    exento_iva character(1),
    iva_en_precio character(1),
    paga_en_cheques character(1),
    descuento_cliente numeric(6,3),
    codigo_moneda character(5),
    codigo_nivel_precio character(5),
    CONSTRAINT ck_pv_cliente_omision_cheques CHECK ((paga_en_cheques = ANY (ARRAY['S'::bpchar, 'N'::bpchar]))),
    CONSTRAINT ck_pv_cliente_omision_exento CHECK ((exento_iva = ANY (ARRAY['S'::bpchar, 'N'::bpchar]))),
    CONSTRAINT ck_pv_cliente_omision_iva_precio CHECK ((iva_en_precio = ANY (ARRAY['S'::bpchar, 'N'::bpchar])))
);

--
-- Name: TABLE pv_cliente_omision; Type: COMMENT; Schema: public; Owner: -
--

COMMENT ON TABLE public.pv_cliente_omision IS 'Valores con los que empieza cada cliente creado en la caja (una fila por empresa).';

--
-- Name: pv_emisor_tc; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.pv_emisor_tc (
    codigo_empresa character(5) NOT NULL,
    codigo_emisor character(5) NOT NULL,
    descripcion_emisor character varying(80) NOT NULL
);

--
-- Name: TABLE pv_emisor_tc; Type: COMMENT; Schema: public; Owner: -
--

COMMENT ON TABLE public.pv_emisor_tc IS 'Emisores de tarjetas de crédito de la empresa en la caja.';

--
-- Name: pv_factura_cheque; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.pv_factura_cheque (
    codigo_empresa character(5) NOT NULL,
    codigo_sucursal character(5) NOT NULL,
    secuencia_ingreso integer NOT NULL,
    codigo_banco character(5) NOT NULL,
    serie_cheque character varying(5) NOT NULL,
    numero_cheque integer NOT NULL,
    fecha_cheque date NOT NULL,
    monto_cheque numeric(19,4) NOT NULL,
    CONSTRAINT ck_pv_factura_cheque_monto CHECK ((monto_cheque >= (0)::numeric)),
    CONSTRAINT ck_pv_factura_cheque_numero CHECK ((numero_cheque >= 0))
);

--
-- Name: TABLE pv_factura_cheque; Type: COMMENT; Schema: public; Owner: -
--

COMMENT ON TABLE public.pv_factura_cheque IS 'Cheques con que se paga una transacción de la caja.';

--
-- Name: pv_factura_descuento; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.pv_factura_descuento (
    codigo_empresa character(5) NOT NULL,
    codigo_sucursal character(5) NOT NULL,
    secuencia_ingreso integer NOT NULL,
    codigo_descuento character varying(80) NOT NULL
);

--
-- Name: TABLE pv_factura_descuento; Type: COMMENT; Schema: public; Owner: -
--

COMMENT ON TABLE public.pv_factura_descuento IS 'Dispositivo de descuento (tarjeta o huella) aplicado en una transacción de la caja.';

--
-- Name: pv_factura_det; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.pv_factura_det (
    codigo_empresa character(5) NOT NULL,
    codigo_sucursal character(5) NOT NULL,
    secuencia_ingreso integer NOT NULL,
    codigo_producto character(30) NOT NULL,
    codigo_um character(5) NOT NULL,
    corr_ingreso integer NOT NULL,
    cantidad_um numeric(15,5) NOT NULL,
    cantidad_st numeric(15,5) DEFAULT 0 NOT NULL,
    reserva_st numeric(15,5) DEFAULT 0 NOT NULL,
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
    CONSTRAINT ck_pv_factura_det_cantidad CHECK ((cantidad_um > (0)::numeric))
);

--
-- Name: TABLE pv_factura_det; Type: COMMENT; Schema: public; Owner: -
--

COMMENT ON TABLE public.pv_factura_det IS 'Líneas de una transacción de la caja: un producto en una unidad, con sus precios, valores y lo reservado (unidad de stock).';

--
-- Name: pv_factura_det_subcodigo; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.pv_factura_det_subcodigo (
    codigo_empresa character(5) NOT NULL,
    codigo_sucursal character(5) NOT NULL,
    secuencia_ingreso integer NOT NULL,
    codigo_producto character(30) NOT NULL,
    codigo_um character(5) NOT NULL,
    subcodigo_producto character(25) NOT NULL,
    cantidad_um numeric(15,5) NOT NULL,
    CONSTRAINT ck_pv_factura_det_subcodigo_cantidad CHECK ((cantidad_um > (0)::numeric))
);

--
-- Name: TABLE pv_factura_det_subcodigo; Type: COMMENT; Schema: public; Owner: -
--

COMMENT ON TABLE public.pv_factura_det_subcodigo IS 'Subcódigos (variantes) de una línea de venta de la caja y su cantidad.';

--
-- Name: pv_factura_devolucion; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.pv_factura_devolucion (
    codigo_empresa character(5) NOT NULL,
    codigo_sucursal character(5) NOT NULL,
    secuencia_ingreso integer NOT NULL,
    codigo_producto character(30) NOT NULL,
    codigo_um character(5) NOT NULL,
    codigo_bodega character(5) NOT NULL,
    codigo_ubica character(10) NOT NULL,
    cantidad_um numeric(15,5) NOT NULL,
    cantidad_st numeric(15,5) DEFAULT 0 NOT NULL,
    precio_um numeric(19,4) DEFAULT 0 NOT NULL,
    porc_aplicable numeric(6,3) NOT NULL,
    total_aplicado numeric(19,4) DEFAULT 0 NOT NULL,
    valor_motivo character(5) NOT NULL,
    CONSTRAINT ck_pv_factura_devolucion_cantidad CHECK ((cantidad_um > (0)::numeric)),
    CONSTRAINT ck_pv_factura_devolucion_porcentaje CHECK (((porc_aplicable >= (0)::numeric) AND (porc_aplicable <= (100)::numeric)))
);

--
-- Name: TABLE pv_factura_devolucion; Type: COMMENT; Schema: public; Owner: -
--

COMMENT ON TABLE public.pv_factura_devolucion IS 'Mercadería que el cliente devuelve como pago de una transacción de la caja, valorada al porcentaje aplicado.';

--
-- Name: pv_factura_devolucion_subcodigo; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.pv_factura_devolucion_subcodigo (
    codigo_empresa character(5) NOT NULL,
    codigo_sucursal character(5) NOT NULL,
    secuencia_ingreso integer NOT NULL,
    codigo_producto character(30) NOT NULL,
    codigo_um character(5) NOT NULL,
    codigo_bodega character(5) NOT NULL,
    codigo_ubica character(10) NOT NULL,
    subcodigo_producto character(25) NOT NULL,
    cantidad_um numeric(15,5) NOT NULL,
    CONSTRAINT ck_pv_factura_devolucion_subcodigo_cantidad CHECK ((cantidad_um > (0)::numeric))
);

--
-- Name: TABLE pv_factura_devolucion_subcodigo; Type: COMMENT; Schema: public; Owner: -
--

COMMENT ON TABLE public.pv_factura_devolucion_subcodigo IS 'Subcódigos (variantes) de la mercadería recibida en devolución como pago de una venta de la caja.';

--
-- Name: pv_factura_enc; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.pv_factura_enc (
    codigo_empresa character(5) NOT NULL,
    codigo_sucursal character(5) NOT NULL,
    secuencia_ingreso integer NOT NULL,
    codigo_punto_venta character(5),
    fecha_factura date NOT NULL,
    estado_factura character(1) DEFAULT 'P'::bpchar NOT NULL,
    codigo_serie character(3),
    numero_factura integer,
    porcentaje_iva numeric(6,3) DEFAULT 0 NOT NULL,
    descuento_cliente numeric(6,3) DEFAULT 0 NOT NULL,
    descuento_dispositivo numeric(6,3) DEFAULT 0 NOT NULL,
    descuento_transaccion numeric(6,3) DEFAULT 0 NOT NULL,
    nit_cliente character varying(25) NOT NULL,
    codigo_cliente integer DEFAULT 0 NOT NULL,
    codigo_nivel_precio character(5),
    codigo_vendedor character(5) NOT NULL,
    codigo_moneda character(5) NOT NULL,
    tasa_cliente numeric(13,7) DEFAULT 1 NOT NULL,
    tasa_moneda_base numeric(13,7) DEFAULT 1 NOT NULL,
    tasa_dolar numeric(13,7) DEFAULT 1 NOT NULL,
    nombre_factura character varying(80),
    direccion_factura character varying(80),
    monto_bruto numeric(19,4) DEFAULT 0 NOT NULL,
    monto_descuento_p numeric(19,4) DEFAULT 0 NOT NULL,
    monto_descuento_c numeric(19,4) DEFAULT 0 NOT NULL,
    monto_neto numeric(19,4) DEFAULT 0 NOT NULL,
    monto_iva numeric(19,4) DEFAULT 0 NOT NULL,
    monto_total numeric(19,4) DEFAULT 0 NOT NULL,
    monto_efectivo numeric(19,4) DEFAULT 0 NOT NULL,
    monto_cheque numeric(19,4) DEFAULT 0 NOT NULL,
    monto_tc numeric(19,4) DEFAULT 0 NOT NULL,
    monto_otros numeric(19,4) DEFAULT 0 NOT NULL,
    monto_devolucion numeric(19,4) DEFAULT 0 NOT NULL,
    fecha_creacion timestamp(0) without time zone DEFAULT LOCALTIMESTAMP(0) NOT NULL,
    usuario_creacion character varying(15) DEFAULT (lower((SESSION_USER)::text))::character varying(15) NOT NULL,
    usuario_autorizacion character varying(15),
    fecha_autorizacion timestamp(0) without time zone,
    usuario_cancelo character varying(15),
    fecha_cancelo timestamp(0) without time zone,
    valor_motivo character(5),
    obs_cancelacion character varying(255),
    corr_impresion integer DEFAULT 0 NOT NULL,
    correlativo_cuadre integer,
    correlativo_cuadre_anul integer,
    actualizado_a_central smallint DEFAULT 0 NOT NULL,
    CONSTRAINT ck_pv_factura_enc_actualizado CHECK ((actualizado_a_central = ANY (ARRAY[0, 1]))),
    CONSTRAINT ck_pv_factura_enc_descuentos CHECK ((((descuento_cliente >= (0)::numeric) AND (descuento_cliente <= (100)::numeric)) AND ((descuento_dispositivo >= (0)::numeric) AND (descuento_dispositivo <= (100)::numeric)) AND ((descuento_transaccion >= (0)::numeric) AND (descuento_transaccion <= (100)::numeric)))),
    CONSTRAINT ck_pv_factura_enc_efectivo CHECK ((monto_efectivo >= (0)::numeric)),
    CONSTRAINT ck_pv_factura_enc_estado CHECK ((estado_factura = ANY (ARRAY['P'::bpchar, 'F'::bpchar, 'X'::bpchar]))),
    CONSTRAINT ck_pv_factura_enc_numerada CHECK (((codigo_serie IS NULL) = (numero_factura IS NULL))),
    CONSTRAINT ck_pv_factura_enc_secuencia CHECK ((secuencia_ingreso > 0))
);

--
-- Name: TABLE pv_factura_enc; Type: COMMENT; Schema: public; Owner: -
--

COMMENT ON TABLE public.pv_factura_enc IS 'Transacciones de venta de la caja: P pedido pendiente, F facturada, X anulada; montos en la moneda del documento.';

--
-- Name: pv_factura_obs; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.pv_factura_obs (
    codigo_empresa character(5) NOT NULL,
    codigo_sucursal character(5) NOT NULL,
    secuencia_ingreso integer NOT NULL,
    observacion_factura text NOT NULL
);

--
-- Name: TABLE pv_factura_obs; Type: COMMENT; Schema: public; Owner: -
--

COMMENT ON TABLE public.pv_factura_obs IS 'Observaciones de una transacción de la caja (texto enriquecido).';

--
-- Name: pv_factura_otros; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.pv_factura_otros (
    codigo_empresa character(5) NOT NULL,
    codigo_sucursal character(5) NOT NULL,
    secuencia_ingreso integer NOT NULL,
    codigo_tipo_pago character(5) NOT NULL,
    secuencia_otro integer NOT NULL,
    llave1 character varying(15),
    llave2 character varying(15),
    llave3 character varying(15),
    llave4 character varying(15),
    monto_otro numeric(19,4) NOT NULL,
    CONSTRAINT ck_pv_factura_otros_monto CHECK ((monto_otro >= (0)::numeric)),
    CONSTRAINT ck_pv_factura_otros_secuencia CHECK ((secuencia_otro > 0))
);

--
-- Name: TABLE pv_factura_otros; Type: COMMENT; Schema: public; Owner: -
--

COMMENT ON TABLE public.pv_factura_otros IS 'Pagos de otros tipos de una transacción de la caja: hasta cuatro datos (fechas como texto MM/DD/YYYY) y el monto.';

--
-- Name: pv_factura_reserva; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.pv_factura_reserva (
    codigo_empresa character(5) NOT NULL,
    codigo_sucursal character(5) NOT NULL,
    secuencia_ingreso integer NOT NULL,
    codigo_bodega character(5) NOT NULL,
    codigo_ubica character(10) NOT NULL,
    codigo_producto character(30) NOT NULL,
    codigo_um character(5) NOT NULL,
    um_solicitada character(5) NOT NULL,
    reserva_um numeric(15,5) NOT NULL,
    reserva_st numeric(15,5) NOT NULL
);

--
-- Name: TABLE pv_factura_reserva; Type: COMMENT; Schema: public; Owner: -
--

COMMENT ON TABLE public.pv_factura_reserva IS 'Reservas de mercadería de una transacción por bodega, ubicación y unidad; UM_SOLICITADA la unidad de la línea.';

--
-- Name: pv_factura_reserva_subcodigo; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.pv_factura_reserva_subcodigo (
    codigo_empresa character(5) NOT NULL,
    codigo_sucursal character(5) NOT NULL,
    secuencia_ingreso integer NOT NULL,
    codigo_bodega character(5) NOT NULL,
    codigo_ubica character(10) NOT NULL,
    codigo_producto character(30) NOT NULL,
    codigo_um character(5) NOT NULL,
    subcodigo_producto character(25) NOT NULL,
    reserva_um numeric(15,5) NOT NULL,
    reserva_st numeric(15,5) NOT NULL
);

--
-- Name: TABLE pv_factura_reserva_subcodigo; Type: COMMENT; Schema: public; Owner: -
--

COMMENT ON TABLE public.pv_factura_reserva_subcodigo IS 'Subcódigos (variantes) de las reservas de mercadería de una venta de la caja.';

--
-- Name: pv_factura_tc; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.pv_factura_tc (
    codigo_empresa character(5) NOT NULL,
    codigo_sucursal character(5) NOT NULL,
    secuencia_ingreso integer NOT NULL,
    secuencia_tc integer NOT NULL,
    numero_tc character varying(25) NOT NULL,
    vencimiento_tc character(5),
    codigo_emisor character(5),
    numero_autorizacion integer,
    monto_tc numeric(19,4) NOT NULL,
    CONSTRAINT ck_pv_factura_tc_autorizacion CHECK ((numero_autorizacion >= 0)),
    CONSTRAINT ck_pv_factura_tc_monto CHECK ((monto_tc >= (0)::numeric)),
    CONSTRAINT ck_pv_factura_tc_secuencia CHECK ((secuencia_tc > 0)),
    CONSTRAINT ck_pv_factura_tc_vencimiento CHECK ((vencimiento_tc ~ '^(0[1-9]|1[0-2])/[0-9]{2}$'::text))
);

--
-- Name: TABLE pv_factura_tc; Type: COMMENT; Schema: public; Owner: -
--

COMMENT ON TABLE public.pv_factura_tc IS 'Pagos con tarjeta de crédito de una transacción de la caja; el número de la tarjeta se guarda enmascarado.';

--
-- Name: pv_lista_precio; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.pv_lista_precio (
    codigo_empresa character(5) NOT NULL,
    codigo_producto character(30) NOT NULL,
    codigo_um character(5) NOT NULL,
    codigo_moneda character(5) NOT NULL,
    codigo_nivel_precio character(5) NOT NULL,
    precio_venta numeric(19,4) NOT NULL,
    CONSTRAINT ck_pv_lista_precio_precio CHECK ((precio_venta >= (0)::numeric))
);

--
-- Name: TABLE pv_lista_precio; Type: COMMENT; Schema: public; Owner: -
--

COMMENT ON TABLE public.pv_lista_precio IS 'Precio de venta por producto, unidad, moneda y nivel de precio en la caja.';

--
-- Name: pv_moneda; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.pv_moneda (
    codigo_empresa character(5) NOT NULL,
    codigo_moneda character(5) NOT NULL,
    descripcion_moneda character varying(80) NOT NULL,
    simbolo character varying(3) NOT NULL,
    tasa_equivalente_a_base numeric(13,7) NOT NULL,
    CONSTRAINT ck_pv_moneda_tasa CHECK ((tasa_equivalente_a_base > (0)::numeric))
);

--
-- Name: TABLE pv_moneda; Type: COMMENT; Schema: public; Owner: -
--

COMMENT ON TABLE public.pv_moneda IS 'Monedas de la empresa en el punto de venta y su tasa de cambio a la moneda base.';

--
-- Name: pv_motivo; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.pv_motivo (
    codigo_empresa character(5) NOT NULL,
    tipo_motivo character(5) NOT NULL,
    valor_motivo character(5) NOT NULL,
    descripcion_motivo character varying(80) NOT NULL,
    CONSTRAINT ck_pv_motivo_tipo CHECK ((tipo_motivo = ANY (ARRAY['TRASB'::bpchar, 'TOMAF'::bpchar, 'SOLVT'::bpchar, 'ANFAC'::bpchar, 'ANDEV'::bpchar, 'ESTME'::bpchar])))
);

--
-- Name: TABLE pv_motivo; Type: COMMENT; Schema: public; Owner: -
--

COMMENT ON TABLE public.pv_motivo IS 'Motivos de los sucesos del punto de venta, por tipo de suceso.';

--
-- Name: pv_nivel_precio; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.pv_nivel_precio (
    codigo_empresa character(5) NOT NULL,
    codigo_nivel_precio character(5) NOT NULL,
    descripcion_nivel_precio character varying(80) NOT NULL,
    jerarquia_nivel smallint NOT NULL,
    cantidad_inicial numeric(15,5),
    cantidad_final numeric(15,5),
    CONSTRAINT ck_pv_nivel_precio_jerarquia CHECK (((jerarquia_nivel >= 0) AND (jerarquia_nivel <= 255)))
);

--
-- Name: TABLE pv_nivel_precio; Type: COMMENT; Schema: public; Owner: -
--

COMMENT ON TABLE public.pv_nivel_precio IS 'Niveles de precio de la caja, por jerarquía (menor = mejor) y rango de cantidades.';

--
-- Name: pv_otro_tipo_pago; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.pv_otro_tipo_pago (
    codigo_empresa character(5) NOT NULL,
    codigo_tipo_pago character(5) NOT NULL,
    descripcion_corta_tipo_pago character varying(20),
    tipo_col1 character(1) NOT NULL,
    titulo_col1 character varying(15) NOT NULL,
    tipo_col2 character(1),
    titulo_col2 character varying(15),
    tipo_col3 character(1),
    titulo_col3 character varying(15),
    tipo_col4 character(1),
    titulo_col4 character varying(15),
    tipo_pago_especial character(1),
    codigo_moneda character(5),
    CONSTRAINT ck_pv_otro_tipo_pago_especial CHECK ((tipo_pago_especial = ANY (ARRAY['M'::bpchar, 'R'::bpchar, 'V'::bpchar]))),
    CONSTRAINT ck_pv_otro_tipo_pago_tipo1 CHECK ((tipo_col1 = ANY (ARRAY['C'::bpchar, 'N'::bpchar, 'F'::bpchar]))),
    CONSTRAINT ck_pv_otro_tipo_pago_tipo2 CHECK ((tipo_col2 = ANY (ARRAY['C'::bpchar, 'N'::bpchar, 'F'::bpchar]))),
    CONSTRAINT ck_pv_otro_tipo_pago_tipo3 CHECK ((tipo_col3 = ANY (ARRAY['C'::bpchar, 'N'::bpchar, 'F'::bpchar]))),
    CONSTRAINT ck_pv_otro_tipo_pago_tipo4 CHECK ((tipo_col4 = ANY (ARRAY['C'::bpchar, 'N'::bpchar, 'F'::bpchar])))
);

--
-- Name: TABLE pv_otro_tipo_pago; Type: COMMENT; Schema: public; Owner: -
--

COMMENT ON TABLE public.pv_otro_tipo_pago IS 'Otros tipos de pago de la caja: datos a solicitar y tipo especial (M otra moneda, R recibo, V vales).';

--
-- Name: pv_parametro; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.pv_parametro (
    codigo_empresa character(5) NOT NULL,
    nombre_empresa character varying(80) NOT NULL,
    nit_empresa character varying(15) NOT NULL,
    codigo_sucursal character(5) NOT NULL,
    nombre_sucursal character varying(80) NOT NULL,
    direccion_sucursal character varying(80),
    telefono_sucursal character varying(30),
    porcentaje_impuesto numeric(6,3) NOT NULL,
    iva_en_precio character(1) NOT NULL,
    codigo_utiliza character(1) NOT NULL,
    cant_base_de_precio character(1) NOT NULL,
    deduce_precio_um character(1) NOT NULL,
    unidad_medida_st character(5) NOT NULL,
    moneda_base character(5),
    moneda_dolar character(5),
    porcentaje_devolucion numeric(6,3) NOT NULL,
    datos_tc_opcional character(1) NOT NULL,
    CONSTRAINT ck_pv_parametro_cant_base CHECK ((cant_base_de_precio = ANY (ARRAY['N'::bpchar, 'S'::bpchar]))),
    CONSTRAINT ck_pv_parametro_codigo_utiliza CHECK ((codigo_utiliza = ANY (ARRAY['B'::bpchar, 'P'::bpchar, 'S'::bpchar]))),
    CONSTRAINT ck_pv_parametro_datos_tc CHECK ((datos_tc_opcional = ANY (ARRAY['S'::bpchar, 'N'::bpchar]))),
    CONSTRAINT ck_pv_parametro_deduce CHECK ((deduce_precio_um = ANY (ARRAY['S'::bpchar, 'N'::bpchar]))),
    CONSTRAINT ck_pv_parametro_devolucion CHECK (((porcentaje_devolucion >= (0)::numeric) AND (porcentaje_devolucion <= (100)::numeric))),
    CONSTRAINT ck_pv_parametro_impuesto CHECK ((porcentaje_impuesto >= (0)::numeric)),
    CONSTRAINT ck_pv_parametro_iva_en_precio CHECK ((iva_en_precio = ANY (ARRAY['S'::bpchar, 'N'::bpchar])))
);

--
-- Name: TABLE pv_parametro; Type: COMMENT; Schema: public; Owner: -
--

COMMENT ON TABLE public.pv_parametro IS 'Parámetros del punto de venta por empresa: empresa, sucursal de la caja y parámetros comerciales.';

--
-- Name: pv_parametro_local; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.pv_parametro_local (
    codigo_empresa character(5) NOT NULL,
    ultimo_vale integer NOT NULL,
    ultimo_recibo integer NOT NULL,
    CONSTRAINT ck_pv_parametro_local_recibo CHECK ((ultimo_recibo >= 0)),
    CONSTRAINT ck_pv_parametro_local_vale CHECK ((ultimo_vale >= 0))
);

--
-- Name: TABLE pv_parametro_local; Type: COMMENT; Schema: public; Owner: -
--

COMMENT ON TABLE public.pv_parametro_local IS 'Último número de vale y de recibo de caja utilizado en este punto de venta, por empresa.';

--
-- Name: pv_producto; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.pv_producto (
    codigo_empresa character(5) NOT NULL,
    codigo_producto character(30) NOT NULL,
    descripcion_producto character varying(80) NOT NULL,
    codigo_barras character varying(30),
    cod_producto_proveedor character varying(30),
    decimales_cantidad smallint NOT NULL,
    decimales_precio smallint NOT NULL,
    exento_iva character(1),
    descuento_producto numeric(6,3),
    tipo_producto character(1),
    CONSTRAINT ck_pv_producto_decimales_cantidad CHECK (((decimales_cantidad >= 0) AND (decimales_cantidad <= 255))),
    CONSTRAINT ck_pv_producto_decimales_precio CHECK (((decimales_precio >= 0) AND (decimales_precio <= 255))),
    CONSTRAINT ck_pv_producto_exento CHECK ((exento_iva = ANY (ARRAY['S'::bpchar, 'N'::bpchar]))),
    CONSTRAINT ck_pv_producto_tipo CHECK ((tipo_producto = ANY (ARRAY['P'::bpchar, 'S'::bpchar])))
);

--
-- Name: TABLE pv_producto; Type: COMMENT; Schema: public; Owner: -
--

COMMENT ON TABLE public.pv_producto IS 'Productos de la caja: códigos, decimales de cantidad y precio, exención, descuento y naturaleza (P producto, S servicio).';

--
-- Name: pv_producto_asociado; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.pv_producto_asociado (
    codigo_empresa character(5) NOT NULL,
    codigo_producto character(30) NOT NULL,
    producto_asociado character(30) NOT NULL,
    cantidad_asociada numeric(15,5),
    codigo_um character(5)
);

--
-- Name: TABLE pv_producto_asociado; Type: COMMENT; Schema: public; Owner: -
--

COMMENT ON TABLE public.pv_producto_asociado IS 'Productos que acompañan a otro en la venta: cantidad fija o (nula) la del producto; unidad propia o (nula) la del producto.';

--
-- Name: pv_producto_subcodigo; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.pv_producto_subcodigo (
    codigo_empresa character(5) NOT NULL,
    codigo_producto character(30) NOT NULL,
    subcodigo_producto character(25) NOT NULL,
    subcodigo_barras character varying(60),
    subcodigo_n1 character(5),
    subcodigo_n2 character(5),
    subcodigo_n3 character(5),
    subcodigo_n4 character(5),
    subcodigo_n5 character(5)
);

--
-- Name: TABLE pv_producto_subcodigo; Type: COMMENT; Schema: public; Owner: -
--

COMMENT ON TABLE public.pv_producto_subcodigo IS 'Subcódigos (variantes) de los productos, copia de la central que el inicio de día recarga.';

--
-- Name: pv_producto_um; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.pv_producto_um (
    codigo_empresa character(5) NOT NULL,
    codigo_producto character(30) NOT NULL,
    codigo_um character(5) NOT NULL,
    descripcion_um character varying(80) NOT NULL,
    factor_conversion numeric(15,5) NOT NULL,
    CONSTRAINT ck_pv_producto_um_factor CHECK ((factor_conversion >= (0)::numeric))
);

--
-- Name: TABLE pv_producto_um; Type: COMMENT; Schema: public; Owner: -
--

COMMENT ON TABLE public.pv_producto_um IS 'Unidades de medida de un producto de la caja y su factor de conversión.';

--
-- Name: pv_punto_venta; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.pv_punto_venta (
    codigo_empresa character(5) NOT NULL,
    codigo_sucursal character(5) NOT NULL,
    codigo_punto_venta character(5) NOT NULL,
    tipo_punto_venta character(1) NOT NULL,
    codigo_serie character(3) NOT NULL,
    nombre_pc character varying(63) NOT NULL,
    responsable_punto_venta character varying(80) NOT NULL,
    CONSTRAINT ck_pv_punto_venta_tipo CHECK ((tipo_punto_venta = ANY (ARRAY['P'::bpchar, 'F'::bpchar, 'A'::bpchar])))
);

--
-- Name: TABLE pv_punto_venta; Type: COMMENT; Schema: public; Owner: -
--

COMMENT ON TABLE public.pv_punto_venta IS 'Puntos de venta de la sucursal de la caja: función P pedidos, F facturación, A ambos; serie y computadora asignada.';

--
-- Name: pv_punto_venta_cuadre; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.pv_punto_venta_cuadre (
    codigo_empresa character(5) NOT NULL,
    codigo_sucursal character(5) NOT NULL,
    codigo_punto_venta character(5) NOT NULL,
    codigo_moneda character(5) NOT NULL,
    correlativo_cuadre integer NOT NULL,
    efectivo_reportado numeric(19,4) DEFAULT 0 NOT NULL,
    cheque_reportado numeric(19,4) DEFAULT 0 NOT NULL,
    tc_reportado numeric(19,4) DEFAULT 0 NOT NULL,
    otros_reportado numeric(19,4) DEFAULT 0 NOT NULL,
    efectivo_fisico numeric(19,4) DEFAULT 0 NOT NULL,
    cheque_fisico numeric(19,4) DEFAULT 0 NOT NULL,
    tc_fisico numeric(19,4) DEFAULT 0 NOT NULL,
    otros_fisico numeric(19,4) DEFAULT 0 NOT NULL,
    gastos_especiales_fisico numeric(19,4) DEFAULT 0 NOT NULL,
    observacion character varying(255),
    descuadre numeric(19,4) DEFAULT 0 NOT NULL,
    usuario_liquidacion character varying(15) NOT NULL,
    fecha_liquidacion timestamp(0) without time zone NOT NULL,
    actualizado_a_central smallint DEFAULT 0 NOT NULL,
    factura_inicial integer,
    factura_final integer,
    CONSTRAINT ck_pv_punto_venta_cuadre_actualizado CHECK ((actualizado_a_central = ANY (ARRAY[0, 1]))),
    CONSTRAINT ck_pv_punto_venta_cuadre_correlativo CHECK ((correlativo_cuadre > 0))
);

--
-- Name: TABLE pv_punto_venta_cuadre; Type: COMMENT; Schema: public; Owner: -
--

COMMENT ON TABLE public.pv_punto_venta_cuadre IS 'Cuadres de caja confirmados, uno por gaveta (moneda): lo reportado por los documentos, lo contado y la diferencia.';

--
-- Name: pv_punto_venta_cuadre_otros; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.pv_punto_venta_cuadre_otros (
    codigo_empresa character(5) NOT NULL,
    codigo_sucursal character(5) NOT NULL,
    codigo_punto_venta character(5) NOT NULL,
    codigo_moneda character(5) NOT NULL,
    correlativo_cuadre integer NOT NULL,
    codigo_tipo_pago character(5) NOT NULL,
    monto_reportado numeric(19,4) DEFAULT 0 NOT NULL,
    monto_fisico numeric(19,4) DEFAULT 0 NOT NULL
);

--
-- Name: TABLE pv_punto_venta_cuadre_otros; Type: COMMENT; Schema: public; Owner: -
--

COMMENT ON TABLE public.pv_punto_venta_cuadre_otros IS 'Desglose de un cuadre de caja por otro tipo de pago: lo reportado por las facturas y lo contado.';

--
-- Name: pv_punto_venta_deposito; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.pv_punto_venta_deposito (
    codigo_empresa character(5) NOT NULL,
    codigo_sucursal character(5) NOT NULL,
    codigo_punto_venta character(5) NOT NULL,
    codigo_moneda character(5) NOT NULL,
    correlativo_cuadre integer NOT NULL,
    codigo_banco character(5) DEFAULT ' '::bpchar NOT NULL,
    codigo_cuenta character(5) DEFAULT ' '::bpchar NOT NULL,
    numero_boleta character varying(20) DEFAULT ' '::character varying NOT NULL,
    monto_efectivo numeric(19,4) DEFAULT 0 NOT NULL,
    monto_cheques_propios numeric(19,4) DEFAULT 0 NOT NULL,
    monto_cheques_otros numeric(19,4) DEFAULT 0 NOT NULL,
    total_deposito numeric(19,4) DEFAULT 0 NOT NULL
);

--
-- Name: TABLE pv_punto_venta_deposito; Type: COMMENT; Schema: public; Owner: -
--

COMMENT ON TABLE public.pv_punto_venta_deposito IS 'Depósito bancario de un cuadre de caja por gaveta: banco, cuenta, boleta y montos (" " sin banco, cuenta o boleta).';

--
-- Name: pv_punto_venta_gaveta; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.pv_punto_venta_gaveta (
    codigo_empresa character(5) NOT NULL,
    codigo_sucursal character(5) NOT NULL,
    codigo_punto_venta character(5) NOT NULL,
    codigo_moneda character(5) NOT NULL,
    descripcion_caja character varying(80) NOT NULL,
    monto_inicial numeric(16,2) NOT NULL,
    CONSTRAINT ck_pv_punto_venta_gaveta_monto CHECK ((monto_inicial >= (0)::numeric))
);

--
-- Name: TABLE pv_punto_venta_gaveta; Type: COMMENT; Schema: public; Owner: -
--

COMMENT ON TABLE public.pv_punto_venta_gaveta IS 'Gavetas de los puntos de venta que facturan: una por moneda, con su monto al iniciar el día.';

--
-- Name: pv_recibo_caja_cheque; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.pv_recibo_caja_cheque (
    codigo_empresa character(5) NOT NULL,
    codigo_sucursal character(5) NOT NULL,
    numero_recibo integer NOT NULL,
    codigo_banco character(5) NOT NULL,
    serie_cheque character varying(5) NOT NULL,
    numero_cheque integer NOT NULL,
    fecha_cheque date NOT NULL,
    monto_cheque numeric(19,4) NOT NULL,
    CONSTRAINT ck_pv_recibo_caja_cheque_monto CHECK ((monto_cheque >= (0)::numeric)),
    CONSTRAINT ck_pv_recibo_caja_cheque_numero CHECK ((numero_cheque >= 0))
);

--
-- Name: TABLE pv_recibo_caja_cheque; Type: COMMENT; Schema: public; Owner: -
--

COMMENT ON TABLE public.pv_recibo_caja_cheque IS 'Cheques recibidos en un recibo de caja.';

--
-- Name: pv_recibo_caja_enc; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.pv_recibo_caja_enc (
    codigo_empresa character(5) NOT NULL,
    codigo_sucursal character(5) NOT NULL,
    numero_recibo integer NOT NULL,
    fecha_recibo timestamp(0) without time zone DEFAULT LOCALTIMESTAMP(0) NOT NULL,
    secuencia_ingreso_origen integer DEFAULT 0 NOT NULL,
    monto_efectivo numeric(19,4) DEFAULT 0 NOT NULL,
    monto_cheque numeric(19,4) DEFAULT 0 NOT NULL,
    monto_tc numeric(19,4) DEFAULT 0 NOT NULL,
    monto_otros numeric(19,4) DEFAULT 0 NOT NULL,
    monto_total numeric(19,4) DEFAULT 0 NOT NULL,
    saldo_recibo numeric(19,4) DEFAULT 0 NOT NULL,
    estado_recibo character(1) DEFAULT 'P'::bpchar NOT NULL,
    correlativo_cuadre_reg integer,
    correlativo_cuadre_anul integer,
    usuario_creacion character varying(15) DEFAULT (lower((SESSION_USER)::text))::character varying(15) NOT NULL,
    usuario_cancelo character varying(15),
    fecha_cancelo timestamp(0) without time zone,
    CONSTRAINT ck_pv_recibo_caja_enc_efectivo CHECK ((monto_efectivo >= (0)::numeric)),
    CONSTRAINT ck_pv_recibo_caja_enc_estado CHECK ((estado_recibo = ANY (ARRAY['P'::bpchar, 'A'::bpchar, 'X'::bpchar]))),
    CONSTRAINT ck_pv_recibo_caja_enc_numero CHECK ((numero_recibo > 0)),
    CONSTRAINT ck_pv_recibo_caja_enc_origen CHECK ((secuencia_ingreso_origen >= 0)),
    CONSTRAINT ck_pv_recibo_caja_enc_saldo CHECK ((saldo_recibo >= (0)::numeric))
);

--
-- Name: TABLE pv_recibo_caja_enc; Type: COMMENT; Schema: public; Owner: -
--

COMMENT ON TABLE public.pv_recibo_caja_enc IS 'Recibos de caja: P en elaboración, A autorizado, X anulado; su saldo paga transacciones de la caja.';

--
-- Name: pv_recibo_caja_otros; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.pv_recibo_caja_otros (
    codigo_empresa character(5) NOT NULL,
    codigo_sucursal character(5) NOT NULL,
    numero_recibo integer NOT NULL,
    codigo_tipo_pago character(5) NOT NULL,
    secuencia_otro integer NOT NULL,
    llave1 character varying(15),
    llave2 character varying(15),
    llave3 character varying(15),
    llave4 character varying(15),
    monto_otro numeric(19,4) NOT NULL,
    CONSTRAINT ck_pv_recibo_caja_otros_monto CHECK ((monto_otro >= (0)::numeric)),
    CONSTRAINT ck_pv_recibo_caja_otros_secuencia CHECK ((secuencia_otro > 0))
);

--
-- Name: TABLE pv_recibo_caja_otros; Type: COMMENT; Schema: public; Owner: -
--

COMMENT ON TABLE public.pv_recibo_caja_otros IS 'Pagos de otros tipos de un recibo de caja: hasta cuatro datos (fechas como texto MM/DD/YYYY) y el monto.';

--
-- Name: pv_recibo_caja_tc; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.pv_recibo_caja_tc (
    codigo_empresa character(5) NOT NULL,
    codigo_sucursal character(5) NOT NULL,
    numero_recibo integer NOT NULL,
    secuencia_tc integer NOT NULL,
    numero_tc character varying(25) NOT NULL,
    vencimiento_tc character(5),
    codigo_emisor character(5),
    numero_autorizacion integer,
    monto_tc numeric(19,4) NOT NULL,
    CONSTRAINT ck_pv_recibo_caja_tc_autorizacion CHECK ((numero_autorizacion >= 0)),
    CONSTRAINT ck_pv_recibo_caja_tc_monto CHECK ((monto_tc >= (0)::numeric)),
    CONSTRAINT ck_pv_recibo_caja_tc_secuencia CHECK ((secuencia_tc > 0)),
    CONSTRAINT ck_pv_recibo_caja_tc_vencimiento CHECK ((vencimiento_tc ~ '^(0[1-9]|1[0-2])/[0-9]{2}$'::text))
);

--
-- Name: TABLE pv_recibo_caja_tc; Type: COMMENT; Schema: public; Owner: -
--

COMMENT ON TABLE public.pv_recibo_caja_tc IS 'Pagos con tarjeta de crédito de un recibo de caja; el número de la tarjeta se guarda enmascarado.';

--
-- Name: pv_serie; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.pv_serie (
    codigo_empresa character(5) NOT NULL,
    codigo_sucursal character(5) NOT NULL,
    codigo_serie character(3) NOT NULL,
    descripcion_serie character varying(80) NOT NULL,
    tipo_correlativo character(1) NOT NULL,
    formato_fa character varying(80),
    CONSTRAINT ck_pv_serie_tipo CHECK ((tipo_correlativo = ANY (ARRAY['A'::bpchar, 'T'::bpchar, 'M'::bpchar])))
);

--
-- Name: TABLE pv_serie; Type: COMMENT; Schema: public; Owner: -
--

COMMENT ON TABLE public.pv_serie IS 'Series de facturas de la sucursal de la caja: tipo de correlativo y formato de impresión.';

--
-- Name: pv_serie_correlativo; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.pv_serie_correlativo (
    codigo_empresa character(5) NOT NULL,
    codigo_sucursal character(5) NOT NULL,
    codigo_serie character(3) NOT NULL,
    secuencia integer NOT NULL,
    numero_ini integer NOT NULL,
    numero_fin integer NOT NULL,
    numero_act integer,
    aviso_cant_falta integer DEFAULT 0 NOT NULL,
    numero_autorizacion character varying(40) NOT NULL,
    fecha_creacion timestamp(0) without time zone DEFAULT LOCALTIMESTAMP(0) NOT NULL,
    usuario_creacion character varying(15) DEFAULT SESSION_USER NOT NULL,
    estado_correlativo character(1) DEFAULT 'P'::bpchar NOT NULL,
    CONSTRAINT ck_pv_serie_correlativo_actual CHECK (((numero_act IS NULL) OR ((numero_act >= numero_ini) AND (numero_act <= numero_fin)))),
    CONSTRAINT ck_pv_serie_correlativo_estado CHECK ((estado_correlativo = ANY (ARRAY['P'::bpchar, 'A'::bpchar, 'C'::bpchar]))),
    CONSTRAINT ck_pv_serie_correlativo_rango CHECK ((numero_ini <= numero_fin)),
    CONSTRAINT ck_pv_serie_correlativo_secuencia CHECK ((secuencia >= 1))
);

--
-- Name: TABLE pv_serie_correlativo; Type: COMMENT; Schema: public; Owner: -
--

COMMENT ON TABLE public.pv_serie_correlativo IS 'Rangos autorizados de cada serie: P pendiente, A activo, C cerrado.';

--
-- Name: pv_sincronizacion; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.pv_sincronizacion (
    direccion character varying(20) NOT NULL,
    id_conjunto uuid NOT NULL,
    fecha_conjunto timestamp with time zone NOT NULL,
    fecha_carga timestamp(0) without time zone DEFAULT LOCALTIMESTAMP(0) NOT NULL,
    CONSTRAINT ck_pv_sincronizacion_direccion CHECK (((direccion)::text = ANY ((ARRAY['INICIO_DIA'::character varying, 'FIN_DIA'::character varying])::text[])))
);

--
-- Name: TABLE pv_sincronizacion; Type: COMMENT; Schema: public; Owner: -
--

COMMENT ON TABLE public.pv_sincronizacion IS 'Último conjunto de archivos tomado por el sincronizador en cada dirección, y cuándo se hizo.';

--
-- Name: pv_sincronizacion_clave; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.pv_sincronizacion_clave (
    unica boolean DEFAULT true NOT NULL,
    clave bytea NOT NULL,
    fecha_clave timestamp(0) without time zone DEFAULT LOCALTIMESTAMP(0) NOT NULL,
    CONSTRAINT ck_pv_sincronizacion_clave_largo CHECK ((octet_length(clave) = 32)),
    CONSTRAINT ck_pv_sincronizacion_clave_unica CHECK (unica)
);

--
-- Name: TABLE pv_sincronizacion_clave; Type: COMMENT; Schema: public; Owner: -
--

COMMENT ON TABLE public.pv_sincronizacion_clave IS 'Clave propia de la caja con la que firma sus fines de día.';

--
-- Name: pv_sincronizacion_lote; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.pv_sincronizacion_lote (
    id_lote uuid NOT NULL,
    maquina character varying(63) NOT NULL,
    caja uuid NOT NULL,
    manifiesto text NOT NULL,
    filas jsonb NOT NULL,
    estado_lote character(1) DEFAULT 'E'::bpchar NOT NULL,
    fecha_creacion timestamp(0) without time zone DEFAULT LOCALTIMESTAMP(0) NOT NULL,
    fecha_registro timestamp(0) without time zone,
    CONSTRAINT ck_pv_sincronizacion_lote_estado CHECK ((estado_lote = ANY (ARRAY['E'::bpchar, 'R'::bpchar])))
);

--
-- Name: TABLE pv_sincronizacion_lote; Type: COMMENT; Schema: public; Owner: -
--

COMMENT ON TABLE public.pv_sincronizacion_lote IS 'Fines de día extraídos por la caja: su resumen firmado y las filas que llevó; E enviado, R registrado por la central.';

--
-- Name: pv_ubicacion; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.pv_ubicacion (
    codigo_empresa character(5) NOT NULL,
    codigo_bodega character(5) NOT NULL,
    codigo_ubica character(10) NOT NULL,
    descripcion_ubica character varying(80) NOT NULL,
    codigo_barras character varying(30)
);

--
-- Name: TABLE pv_ubicacion; Type: COMMENT; Schema: public; Owner: -
--

COMMENT ON TABLE public.pv_ubicacion IS 'Ubicaciones dentro de una bodega de la caja.';

--
-- Name: pv_ubicacion_producto; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.pv_ubicacion_producto (
    codigo_empresa character(5) NOT NULL,
    codigo_bodega character(5) NOT NULL,
    codigo_ubica character(10) NOT NULL,
    codigo_producto character(30) NOT NULL,
    disponible_up numeric(18,5) DEFAULT 0 NOT NULL,
    reserva_up numeric(18,5) DEFAULT 0 NOT NULL,
    transito_up numeric(18,5) DEFAULT 0 NOT NULL
);

--
-- Name: TABLE pv_ubicacion_producto; Type: COMMENT; Schema: public; Owner: -
--

COMMENT ON TABLE public.pv_ubicacion_producto IS 'Copia de la existencia por ubicación y producto (unidad de stock).';

--
-- Name: pv_usuario; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.pv_usuario (
    usuario character varying(15) NOT NULL,
    nombres_usuario character varying(80) NOT NULL,
    apellidos_usuario character varying(80) NOT NULL,
    permite_ped smallint DEFAULT 0 NOT NULL,
    permite_fac smallint DEFAULT 0 NOT NULL,
    permite_cua smallint DEFAULT 0 NOT NULL,
    codigo_descuento character varying(80),
    codigo_anulacion character varying(80),
    permite_cat smallint DEFAULT 0 NOT NULL,
    CONSTRAINT ck_pv_usuario_cat CHECK ((permite_cat = ANY (ARRAY[0, 1]))),
    CONSTRAINT ck_pv_usuario_cua CHECK ((permite_cua = ANY (ARRAY[0, 1]))),
    CONSTRAINT ck_pv_usuario_fac CHECK ((permite_fac = ANY (ARRAY[0, 1]))),
    CONSTRAINT ck_pv_usuario_minusculas CHECK (((usuario)::text = lower((usuario)::text))),
    CONSTRAINT ck_pv_usuario_ped CHECK ((permite_ped = ANY (ARRAY[0, 1])))
);

--
-- Name: TABLE pv_usuario; Type: COMMENT; Schema: public; Owner: -
--

COMMENT ON TABLE public.pv_usuario IS 'Usuarios del punto de venta (un registro por login de la base), derechos PERMITE_<PED|FAC|CUA> y códigos de autorización cifrados.';

--
-- Name: COLUMN pv_usuario.permite_cat; Type: COMMENT; Schema: public; Owner: -
--

COMMENT ON COLUMN public.pv_usuario.permite_cat IS 'Mantiene los catálogos propios de la caja (caja sin inicio de día): 1 sí, 0 no.';

--
-- Name: pv_vale_dev_det; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.pv_vale_dev_det (
    codigo_empresa character(5) NOT NULL,
    codigo_sucursal character(5) NOT NULL,
    numero_vale integer NOT NULL,
    codigo_producto character(30) NOT NULL,
    codigo_um character(5) NOT NULL,
    codigo_bodega character(5) NOT NULL,
    codigo_ubica character(10) NOT NULL,
    cantidad_um numeric(15,5) NOT NULL,
    precio_um numeric(19,4) DEFAULT 0 NOT NULL,
    porc_aplicable numeric(6,3) NOT NULL,
    total_aplicado numeric(19,4) DEFAULT 0 NOT NULL,
    valor_motivo character(5) NOT NULL,
    cantidad_st numeric(15,5) DEFAULT 0 NOT NULL,
    CONSTRAINT ck_pv_vale_dev_det_cantidad CHECK ((cantidad_um > (0)::numeric))
);

--
-- Name: TABLE pv_vale_dev_det; Type: COMMENT; Schema: public; Owner: -
--

COMMENT ON TABLE public.pv_vale_dev_det IS 'Mercadería de un vale por devolución, valorada al porcentaje aplicado.';

--
-- Name: pv_vale_dev_det_subcodigo; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.pv_vale_dev_det_subcodigo (
    codigo_empresa character(5) NOT NULL,
    codigo_sucursal character(5) NOT NULL,
    numero_vale integer NOT NULL,
    codigo_producto character(30) NOT NULL,
    codigo_um character(5) NOT NULL,
    codigo_bodega character(5) NOT NULL,
    codigo_ubica character(10) NOT NULL,
    subcodigo_producto character varying(30) NOT NULL,
    cantidad_um numeric(15,5) NOT NULL
);

--
-- Name: TABLE pv_vale_dev_det_subcodigo; Type: COMMENT; Schema: public; Owner: -
--

COMMENT ON TABLE public.pv_vale_dev_det_subcodigo IS 'Mercadería de un vale por devolución por subcódigo de producto.';

--
-- Name: pv_vale_dev_enc; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.pv_vale_dev_enc (
    codigo_empresa character(5) NOT NULL,
    codigo_sucursal character(5) NOT NULL,
    numero_vale integer NOT NULL,
    fecha_vale date NOT NULL,
    codigo_cliente integer NOT NULL,
    observacion_vale character varying(255),
    valor_vale numeric(19,4) DEFAULT 0 NOT NULL,
    saldo_vale numeric(19,4) DEFAULT 0 NOT NULL,
    estado_vale character(1) DEFAULT 'P'::bpchar NOT NULL,
    usuario_creacion character varying(15) DEFAULT (lower((SESSION_USER)::text))::character varying(15) NOT NULL,
    fecha_creacion timestamp(0) without time zone DEFAULT LOCALTIMESTAMP(0) NOT NULL,
    actualizado_a_central smallint DEFAULT 0 NOT NULL,
    CONSTRAINT ck_pv_vale_dev_enc_actualizado CHECK ((actualizado_a_central = ANY (ARRAY[0, 1]))),
    CONSTRAINT ck_pv_vale_dev_enc_cliente CHECK ((codigo_cliente > 0)),
    CONSTRAINT ck_pv_vale_dev_enc_estado CHECK ((estado_vale = ANY (ARRAY['P'::bpchar, 'A'::bpchar]))),
    CONSTRAINT ck_pv_vale_dev_enc_numero CHECK ((numero_vale > 0)),
    CONSTRAINT ck_pv_vale_dev_enc_saldo CHECK (((saldo_vale >= (0)::numeric) AND (saldo_vale <= valor_vale)))
);

--
-- Name: TABLE pv_vale_dev_enc; Type: COMMENT; Schema: public; Owner: -
--

COMMENT ON TABLE public.pv_vale_dev_enc IS 'Vales por devolución de mercadería: P pendiente, A autorizado; su saldo paga ventas del mismo cliente.';

--
-- Name: pv_vendedor; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.pv_vendedor (
    codigo_empresa character(5) NOT NULL,
    codigo_vendedor character(5) NOT NULL,
    nombre_vendedor character varying(80) NOT NULL,
    usuario character varying(15)
);

--
-- Name: TABLE pv_vendedor; Type: COMMENT; Schema: public; Owner: -
--

COMMENT ON TABLE public.pv_vendedor IS 'Vendedores de la empresa y el login con el que venden en la caja.';

--
-- Data for Name: pv_banco; Type: TABLE DATA; Schema: public; Owner: -
--

COPY public.pv_banco (codigo_empresa, codigo_banco, descripcion_banco) FROM stdin;
\.

--
-- Data for Name: pv_banco_cuenta; Type: TABLE DATA; Schema: public; Owner: -
--

COPY public.pv_banco_cuenta (codigo_empresa, codigo_banco, codigo_cuenta, numero_cuenta, nombre_cuenta, codigo_moneda) FROM stdin;
\.

--
-- Data for Name: pv_bodega; Type: TABLE DATA; Schema: public; Owner: -
--

COPY public.pv_bodega (codigo_empresa, codigo_bodega, descripcion_bodega, responsable_bodega, codigo_barras, bodega_del_punto) FROM stdin;
\.

--
-- Data for Name: pv_bodega_producto; Type: TABLE DATA; Schema: public; Owner: -
--

COPY public.pv_bodega_producto (codigo_empresa, codigo_bodega, codigo_producto, disponible_bp, reserva_bp, transito_bp) FROM stdin;
\.

--
-- Data for Name: pv_cliente; Type: TABLE DATA; Schema: public; Owner: -
--

COPY public.pv_cliente (codigo_empresa, nit_cliente, codigo_cliente, nombre_factura, direccion_factura, telefono_cliente, exento_iva, iva_en_precio, descuento_cliente, codigo_moneda, codigo_nivel_precio, paga_en_cheques, actualizar_registro) FROM stdin;
\.

--
-- Data for Name: pv_cliente_descuento; Type: TABLE DATA; Schema: public; Owner: -
--

COPY public.pv_cliente_descuento (codigo_empresa, codigo_cliente, codigo_descuento, tipo_dispositivo, mano_huella, dedo_huella, descuento_cliente) FROM stdin;
\.

--
-- Data for Name: pv_cliente_omision; Type: TABLE DATA; Schema: public; Owner: -
--

COPY public.pv_cliente_omision (codigo_empresa, exento_iva, iva_en_precio, paga_en_cheques, descuento_cliente, codigo_moneda, codigo_nivel_precio) FROM stdin;
\.

--
-- Data for Name: pv_emisor_tc; Type: TABLE DATA; Schema: public; Owner: -
--

COPY public.pv_emisor_tc (codigo_empresa, codigo_emisor, descripcion_emisor) FROM stdin;
\.

--
-- Data for Name: pv_factura_cheque; Type: TABLE DATA; Schema: public; Owner: -
--

COPY public.pv_factura_cheque (codigo_empresa, codigo_sucursal, secuencia_ingreso, codigo_banco, serie_cheque, numero_cheque, fecha_cheque, monto_cheque) FROM stdin;
\.

--
-- Data for Name: pv_factura_descuento; Type: TABLE DATA; Schema: public; Owner: -
--

COPY public.pv_factura_descuento (codigo_empresa, codigo_sucursal, secuencia_ingreso, codigo_descuento) FROM stdin;
\.

--
-- Data for Name: pv_factura_det; Type: TABLE DATA; Schema: public; Owner: -
--

COPY public.pv_factura_det (codigo_empresa, codigo_sucursal, secuencia_ingreso, codigo_producto, codigo_um, corr_ingreso, cantidad_um, cantidad_st, reserva_st, precio_um, descuento_producto, precio_um_neto, precio_um_iva, valor_bruto, valor_descuento_p, valor_descuento_c, valor_neto, valor_iva, valor_total) FROM stdin;
\.

--
-- Data for Name: pv_factura_det_subcodigo; Type: TABLE DATA; Schema: public; Owner: -
--

COPY public.pv_factura_det_subcodigo (codigo_empresa, codigo_sucursal, secuencia_ingreso, codigo_producto, codigo_um, subcodigo_producto, cantidad_um) FROM stdin;
\.

--
-- Data for Name: pv_factura_devolucion; Type: TABLE DATA; Schema: public; Owner: -
--

COPY public.pv_factura_devolucion (codigo_empresa, codigo_sucursal, secuencia_ingreso, codigo_producto, codigo_um, codigo_bodega, codigo_ubica, cantidad_um, cantidad_st, precio_um, porc_aplicable, total_aplicado, valor_motivo) FROM stdin;
\.

--
-- Data for Name: pv_factura_devolucion_subcodigo; Type: TABLE DATA; Schema: public; Owner: -
--

COPY public.pv_factura_devolucion_subcodigo (codigo_empresa, codigo_sucursal, secuencia_ingreso, codigo_producto, codigo_um, codigo_bodega, codigo_ubica, subcodigo_producto, cantidad_um) FROM stdin;
\.

--
-- Data for Name: pv_factura_enc; Type: TABLE DATA; Schema: public; Owner: -
--

COPY public.pv_factura_enc (codigo_empresa, codigo_sucursal, secuencia_ingreso, codigo_punto_venta, fecha_factura, estado_factura, codigo_serie, numero_factura, porcentaje_iva, descuento_cliente, descuento_dispositivo, descuento_transaccion, nit_cliente, codigo_cliente, codigo_nivel_precio, codigo_vendedor, codigo_moneda, tasa_cliente, tasa_moneda_base, tasa_dolar, nombre_factura, direccion_factura, monto_bruto, monto_descuento_p, monto_descuento_c, monto_neto, monto_iva, monto_total, monto_efectivo, monto_cheque, monto_tc, monto_otros, monto_devolucion, fecha_creacion, usuario_creacion, usuario_autorizacion, fecha_autorizacion, usuario_cancelo, fecha_cancelo, valor_motivo, obs_cancelacion, corr_impresion, correlativo_cuadre, correlativo_cuadre_anul, actualizado_a_central) FROM stdin;
\.

--
-- Data for Name: pv_factura_obs; Type: TABLE DATA; Schema: public; Owner: -
--

COPY public.pv_factura_obs (codigo_empresa, codigo_sucursal, secuencia_ingreso, observacion_factura) FROM stdin;
\.

--
-- Data for Name: pv_factura_otros; Type: TABLE DATA; Schema: public; Owner: -
--

COPY public.pv_factura_otros (codigo_empresa, codigo_sucursal, secuencia_ingreso, codigo_tipo_pago, secuencia_otro, llave1, llave2, llave3, llave4, monto_otro) FROM stdin;
\.

--
-- Data for Name: pv_factura_reserva; Type: TABLE DATA; Schema: public; Owner: -
--

COPY public.pv_factura_reserva (codigo_empresa, codigo_sucursal, secuencia_ingreso, codigo_bodega, codigo_ubica, codigo_producto, codigo_um, um_solicitada, reserva_um, reserva_st) FROM stdin;
\.

--
-- Data for Name: pv_factura_reserva_subcodigo; Type: TABLE DATA; Schema: public; Owner: -
--

COPY public.pv_factura_reserva_subcodigo (codigo_empresa, codigo_sucursal, secuencia_ingreso, codigo_bodega, codigo_ubica, codigo_producto, codigo_um, subcodigo_producto, reserva_um, reserva_st) FROM stdin;
\.

--
-- Data for Name: pv_factura_tc; Type: TABLE DATA; Schema: public; Owner: -
--

COPY public.pv_factura_tc (codigo_empresa, codigo_sucursal, secuencia_ingreso, secuencia_tc, numero_tc, vencimiento_tc, codigo_emisor, numero_autorizacion, monto_tc) FROM stdin;
\.

--
-- Data for Name: pv_lista_precio; Type: TABLE DATA; Schema: public; Owner: -
--

COPY public.pv_lista_precio (codigo_empresa, codigo_producto, codigo_um, codigo_moneda, codigo_nivel_precio, precio_venta) FROM stdin;
\.

--
-- Data for Name: pv_moneda; Type: TABLE DATA; Schema: public; Owner: -
--

COPY public.pv_moneda (codigo_empresa, codigo_moneda, descripcion_moneda, simbolo, tasa_equivalente_a_base) FROM stdin;
\.

--
-- Data for Name: pv_motivo; Type: TABLE DATA; Schema: public; Owner: -
--

COPY public.pv_motivo (codigo_empresa, tipo_motivo, valor_motivo, descripcion_motivo) FROM stdin;
\.

--
-- Data for Name: pv_nivel_precio; Type: TABLE DATA; Schema: public; Owner: -
--

COPY public.pv_nivel_precio (codigo_empresa, codigo_nivel_precio, descripcion_nivel_precio, jerarquia_nivel, cantidad_inicial, cantidad_final) FROM stdin;
\.

--
-- Data for Name: pv_otro_tipo_pago; Type: TABLE DATA; Schema: public; Owner: -
--

COPY public.pv_otro_tipo_pago (codigo_empresa, codigo_tipo_pago, descripcion_corta_tipo_pago, tipo_col1, titulo_col1, tipo_col2, titulo_col2, tipo_col3, titulo_col3, tipo_col4, titulo_col4, tipo_pago_especial, codigo_moneda) FROM stdin;
\.

--
-- Data for Name: pv_parametro; Type: TABLE DATA; Schema: public; Owner: -
--

COPY public.pv_parametro (codigo_empresa, nombre_empresa, nit_empresa, codigo_sucursal, nombre_sucursal, direccion_sucursal, telefono_sucursal, porcentaje_impuesto, iva_en_precio, codigo_utiliza, cant_base_de_precio, deduce_precio_um, unidad_medida_st, moneda_base, moneda_dolar, porcentaje_devolucion, datos_tc_opcional) FROM stdin;
\.

--
-- Data for Name: pv_parametro_local; Type: TABLE DATA; Schema: public; Owner: -
--

COPY public.pv_parametro_local (codigo_empresa, ultimo_vale, ultimo_recibo) FROM stdin;
\.

--
-- Data for Name: pv_producto; Type: TABLE DATA; Schema: public; Owner: -
--

COPY public.pv_producto (codigo_empresa, codigo_producto, descripcion_producto, codigo_barras, cod_producto_proveedor, decimales_cantidad, decimales_precio, exento_iva, descuento_producto, tipo_producto) FROM stdin;
\.

--
-- Data for Name: pv_producto_asociado; Type: TABLE DATA; Schema: public; Owner: -
--

COPY public.pv_producto_asociado (codigo_empresa, codigo_producto, producto_asociado, cantidad_asociada, codigo_um) FROM stdin;
\.

--
-- Data for Name: pv_producto_subcodigo; Type: TABLE DATA; Schema: public; Owner: -
--

COPY public.pv_producto_subcodigo (codigo_empresa, codigo_producto, subcodigo_producto, subcodigo_barras, subcodigo_n1, subcodigo_n2, subcodigo_n3, subcodigo_n4, subcodigo_n5) FROM stdin;
\.

--
-- Data for Name: pv_producto_um; Type: TABLE DATA; Schema: public; Owner: -
--

COPY public.pv_producto_um (codigo_empresa, codigo_producto, codigo_um, descripcion_um, factor_conversion) FROM stdin;
\.

--
-- Data for Name: pv_punto_venta; Type: TABLE DATA; Schema: public; Owner: -
--

COPY public.pv_punto_venta (codigo_empresa, codigo_sucursal, codigo_punto_venta, tipo_punto_venta, codigo_serie, nombre_pc, responsable_punto_venta) FROM stdin;
\.

--
-- Data for Name: pv_punto_venta_cuadre; Type: TABLE DATA; Schema: public; Owner: -
--

COPY public.pv_punto_venta_cuadre (codigo_empresa, codigo_sucursal, codigo_punto_venta, codigo_moneda, correlativo_cuadre, efectivo_reportado, cheque_reportado, tc_reportado, otros_reportado, efectivo_fisico, cheque_fisico, tc_fisico, otros_fisico, gastos_especiales_fisico, observacion, descuadre, usuario_liquidacion, fecha_liquidacion, actualizado_a_central, factura_inicial, factura_final) FROM stdin;
\.

--
-- Data for Name: pv_punto_venta_cuadre_otros; Type: TABLE DATA; Schema: public; Owner: -
--

COPY public.pv_punto_venta_cuadre_otros (codigo_empresa, codigo_sucursal, codigo_punto_venta, codigo_moneda, correlativo_cuadre, codigo_tipo_pago, monto_reportado, monto_fisico) FROM stdin;
\.

--
-- Data for Name: pv_punto_venta_deposito; Type: TABLE DATA; Schema: public; Owner: -
--

COPY public.pv_punto_venta_deposito (codigo_empresa, codigo_sucursal, codigo_punto_venta, codigo_moneda, correlativo_cuadre, codigo_banco, codigo_cuenta, numero_boleta, monto_efectivo, monto_cheques_propios, monto_cheques_otros, total_deposito) FROM stdin;
\.

--
-- Data for Name: pv_punto_venta_gaveta; Type: TABLE DATA; Schema: public; Owner: -
--

COPY public.pv_punto_venta_gaveta (codigo_empresa, codigo_sucursal, codigo_punto_venta, codigo_moneda, descripcion_caja, monto_inicial) FROM stdin;
\.

--
-- Data for Name: pv_recibo_caja_cheque; Type: TABLE DATA; Schema: public; Owner: -
--

COPY public.pv_recibo_caja_cheque (codigo_empresa, codigo_sucursal, numero_recibo, codigo_banco, serie_cheque, numero_cheque, fecha_cheque, monto_cheque) FROM stdin;
\.

--
-- Data for Name: pv_recibo_caja_enc; Type: TABLE DATA; Schema: public; Owner: -
--

COPY public.pv_recibo_caja_enc (codigo_empresa, codigo_sucursal, numero_recibo, fecha_recibo, secuencia_ingreso_origen, monto_efectivo, monto_cheque, monto_tc, monto_otros, monto_total, saldo_recibo, estado_recibo, correlativo_cuadre_reg, correlativo_cuadre_anul, usuario_creacion, usuario_cancelo, fecha_cancelo) FROM stdin;
\.

--
-- Data for Name: pv_recibo_caja_otros; Type: TABLE DATA; Schema: public; Owner: -
--

COPY public.pv_recibo_caja_otros (codigo_empresa, codigo_sucursal, numero_recibo, codigo_tipo_pago, secuencia_otro, llave1, llave2, llave3, llave4, monto_otro) FROM stdin;
\.

--
-- Data for Name: pv_recibo_caja_tc; Type: TABLE DATA; Schema: public; Owner: -
--

COPY public.pv_recibo_caja_tc (codigo_empresa, codigo_sucursal, numero_recibo, secuencia_tc, numero_tc, vencimiento_tc, codigo_emisor, numero_autorizacion, monto_tc) FROM stdin;
\.

--
-- Data for Name: pv_serie; Type: TABLE DATA; Schema: public; Owner: -
--

COPY public.pv_serie (codigo_empresa, codigo_sucursal, codigo_serie, descripcion_serie, tipo_correlativo, formato_fa) FROM stdin;
\.

--
-- Data for Name: pv_serie_correlativo; Type: TABLE DATA; Schema: public; Owner: -
--

COPY public.pv_serie_correlativo (codigo_empresa, codigo_sucursal, codigo_serie, secuencia, numero_ini, numero_fin, numero_act, aviso_cant_falta, numero_autorizacion, fecha_creacion, usuario_creacion, estado_correlativo) FROM stdin;
\.

--
-- Data for Name: pv_sincronizacion; Type: TABLE DATA; Schema: public; Owner: -
--

COPY public.pv_sincronizacion (direccion, id_conjunto, fecha_conjunto, fecha_carga) FROM stdin;
\.

--
-- Data for Name: pv_sincronizacion_clave; Type: TABLE DATA; Schema: public; Owner: -
--

COPY public.pv_sincronizacion_clave (unica, clave, fecha_clave) FROM stdin;
\.

--
-- Data for Name: pv_sincronizacion_lote; Type: TABLE DATA; Schema: public; Owner: -
--

COPY public.pv_sincronizacion_lote (id_lote, maquina, caja, manifiesto, filas, estado_lote, fecha_creacion, fecha_registro) FROM stdin;
\.

--
-- Data for Name: pv_ubicacion; Type: TABLE DATA; Schema: public; Owner: -
--

COPY public.pv_ubicacion (codigo_empresa, codigo_bodega, codigo_ubica, descripcion_ubica, codigo_barras) FROM stdin;
\.

--
-- Data for Name: pv_ubicacion_producto; Type: TABLE DATA; Schema: public; Owner: -
--

COPY public.pv_ubicacion_producto (codigo_empresa, codigo_bodega, codigo_ubica, codigo_producto, disponible_up, reserva_up, transito_up) FROM stdin;
\.

--
-- Data for Name: pv_usuario; Type: TABLE DATA; Schema: public; Owner: -
--

COPY public.pv_usuario (usuario, nombres_usuario, apellidos_usuario, permite_ped, permite_fac, permite_cua, codigo_descuento, codigo_anulacion, permite_cat) FROM stdin;
\.

--
-- Data for Name: pv_vale_dev_det; Type: TABLE DATA; Schema: public; Owner: -
--

COPY public.pv_vale_dev_det (codigo_empresa, codigo_sucursal, numero_vale, codigo_producto, codigo_um, codigo_bodega, codigo_ubica, cantidad_um, precio_um, porc_aplicable, total_aplicado, valor_motivo, cantidad_st) FROM stdin;
\.

--
-- Data for Name: pv_vale_dev_det_subcodigo; Type: TABLE DATA; Schema: public; Owner: -
--

COPY public.pv_vale_dev_det_subcodigo (codigo_empresa, codigo_sucursal, numero_vale, codigo_producto, codigo_um, codigo_bodega, codigo_ubica, subcodigo_producto, cantidad_um) FROM stdin;
\.

--
-- Data for Name: pv_vale_dev_enc; Type: TABLE DATA; Schema: public; Owner: -
--

COPY public.pv_vale_dev_enc (codigo_empresa, codigo_sucursal, numero_vale, fecha_vale, codigo_cliente, observacion_vale, valor_vale, saldo_vale, estado_vale, usuario_creacion, fecha_creacion, actualizado_a_central) FROM stdin;
\.

--
-- Data for Name: pv_vendedor; Type: TABLE DATA; Schema: public; Owner: -
--

COPY public.pv_vendedor (codigo_empresa, codigo_vendedor, nombre_vendedor, usuario) FROM stdin;
\.

--
-- Name: pv_serie_correlativo ex_pv_serie_correlativo_traslape; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.pv_serie_correlativo
    ADD CONSTRAINT ex_pv_serie_correlativo_traslape EXCLUDE USING gist (codigo_empresa WITH =, codigo_sucursal WITH =, codigo_serie WITH =, int8range((numero_ini)::bigint, (numero_fin)::bigint, '[]'::text) WITH &&) DEFERRABLE INITIALLY DEFERRED;

--
-- Name: pv_banco pk_pv_banco; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.pv_banco
    ADD CONSTRAINT pk_pv_banco PRIMARY KEY (codigo_empresa, codigo_banco);

--
-- Name: pv_banco_cuenta pk_pv_banco_cuenta; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.pv_banco_cuenta
    ADD CONSTRAINT pk_pv_banco_cuenta PRIMARY KEY (codigo_empresa, codigo_banco, codigo_cuenta);

--
-- Name: pv_bodega pk_pv_bodega; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.pv_bodega
    ADD CONSTRAINT pk_pv_bodega PRIMARY KEY (codigo_empresa, codigo_bodega);

--
-- Name: pv_bodega_producto pk_pv_bodega_producto; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.pv_bodega_producto
    ADD CONSTRAINT pk_pv_bodega_producto PRIMARY KEY (codigo_empresa, codigo_bodega, codigo_producto);

--
-- Name: pv_cliente pk_pv_cliente; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.pv_cliente
    ADD CONSTRAINT pk_pv_cliente PRIMARY KEY (codigo_empresa, nit_cliente, codigo_cliente);

--
-- Name: pv_cliente_descuento pk_pv_cliente_descuento; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.pv_cliente_descuento
    ADD CONSTRAINT pk_pv_cliente_descuento PRIMARY KEY (codigo_empresa, codigo_descuento);

--
-- Name: pv_cliente_omision pk_pv_cliente_omision; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.pv_cliente_omision
    ADD CONSTRAINT pk_pv_cliente_omision PRIMARY KEY (codigo_empresa);

--
-- Name: pv_emisor_tc pk_pv_emisor_tc; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.pv_emisor_tc
    ADD CONSTRAINT pk_pv_emisor_tc PRIMARY KEY (codigo_empresa, codigo_emisor);

--
-- Name: pv_factura_cheque pk_pv_factura_cheque; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.pv_factura_cheque
    ADD CONSTRAINT pk_pv_factura_cheque PRIMARY KEY (codigo_empresa, codigo_sucursal, secuencia_ingreso, codigo_banco, serie_cheque, numero_cheque);

--
-- Name: pv_factura_descuento pk_pv_factura_descuento; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.pv_factura_descuento
    ADD CONSTRAINT pk_pv_factura_descuento PRIMARY KEY (codigo_empresa, codigo_sucursal, secuencia_ingreso);

--
-- Name: pv_factura_det pk_pv_factura_det; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.pv_factura_det
    ADD CONSTRAINT pk_pv_factura_det PRIMARY KEY (codigo_empresa, codigo_sucursal, secuencia_ingreso, codigo_producto, codigo_um);

--
-- Name: pv_factura_det_subcodigo pk_pv_factura_det_subcodigo; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.pv_factura_det_subcodigo
    ADD CONSTRAINT pk_pv_factura_det_subcodigo PRIMARY KEY (codigo_empresa, codigo_sucursal, secuencia_ingreso, codigo_producto, codigo_um, subcodigo_producto);

--
-- Name: pv_factura_devolucion pk_pv_factura_devolucion; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.pv_factura_devolucion
    ADD CONSTRAINT pk_pv_factura_devolucion PRIMARY KEY (codigo_empresa, codigo_sucursal, secuencia_ingreso, codigo_producto, codigo_um, codigo_bodega, codigo_ubica);

--
-- Name: pv_factura_devolucion_subcodigo pk_pv_factura_devolucion_subcodigo; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.pv_factura_devolucion_subcodigo
    ADD CONSTRAINT pk_pv_factura_devolucion_subcodigo PRIMARY KEY (codigo_empresa, codigo_sucursal, secuencia_ingreso, codigo_producto, codigo_um, codigo_bodega, codigo_ubica, subcodigo_producto);

--
-- Name: pv_factura_enc pk_pv_factura_enc; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.pv_factura_enc
    ADD CONSTRAINT pk_pv_factura_enc PRIMARY KEY (codigo_empresa, codigo_sucursal, secuencia_ingreso);

--
-- Name: pv_factura_obs pk_pv_factura_obs; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.pv_factura_obs
    ADD CONSTRAINT pk_pv_factura_obs PRIMARY KEY (codigo_empresa, codigo_sucursal, secuencia_ingreso);

--
-- Name: pv_factura_otros pk_pv_factura_otros; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.pv_factura_otros
    ADD CONSTRAINT pk_pv_factura_otros PRIMARY KEY (codigo_empresa, codigo_sucursal, secuencia_ingreso, codigo_tipo_pago, secuencia_otro) DEFERRABLE;

--
-- Name: pv_factura_reserva pk_pv_factura_reserva; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.pv_factura_reserva
    ADD CONSTRAINT pk_pv_factura_reserva PRIMARY KEY (codigo_empresa, codigo_sucursal, secuencia_ingreso, codigo_bodega, codigo_ubica, codigo_producto, codigo_um);

--
-- Name: pv_factura_reserva_subcodigo pk_pv_factura_reserva_subcodigo; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.pv_factura_reserva_subcodigo
    ADD CONSTRAINT pk_pv_factura_reserva_subcodigo PRIMARY KEY (codigo_empresa, codigo_sucursal, secuencia_ingreso, codigo_bodega, codigo_ubica, codigo_producto, codigo_um, subcodigo_producto);

--
-- Name: pv_factura_tc pk_pv_factura_tc; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.pv_factura_tc
    ADD CONSTRAINT pk_pv_factura_tc PRIMARY KEY (codigo_empresa, codigo_sucursal, secuencia_ingreso, secuencia_tc);

--
-- Name: pv_lista_precio pk_pv_lista_precio; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.pv_lista_precio
    ADD CONSTRAINT pk_pv_lista_precio PRIMARY KEY (codigo_empresa, codigo_producto, codigo_um, codigo_moneda, codigo_nivel_precio);

--
-- Name: pv_moneda pk_pv_moneda; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.pv_moneda
    ADD CONSTRAINT pk_pv_moneda PRIMARY KEY (codigo_empresa, codigo_moneda);

--
-- Name: pv_motivo pk_pv_motivo; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.pv_motivo
    ADD CONSTRAINT pk_pv_motivo PRIMARY KEY (codigo_empresa, tipo_motivo, valor_motivo);

--
-- Name: pv_nivel_precio pk_pv_nivel_precio; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.pv_nivel_precio
    ADD CONSTRAINT pk_pv_nivel_precio PRIMARY KEY (codigo_empresa, codigo_nivel_precio);

--
-- Name: pv_otro_tipo_pago pk_pv_otro_tipo_pago; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.pv_otro_tipo_pago
    ADD CONSTRAINT pk_pv_otro_tipo_pago PRIMARY KEY (codigo_empresa, codigo_tipo_pago);

--
-- Name: pv_parametro pk_pv_parametro; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.pv_parametro
    ADD CONSTRAINT pk_pv_parametro PRIMARY KEY (codigo_empresa);

--
-- Name: pv_parametro_local pk_pv_parametro_local; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.pv_parametro_local
    ADD CONSTRAINT pk_pv_parametro_local PRIMARY KEY (codigo_empresa);

--
-- Name: pv_producto pk_pv_producto; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.pv_producto
    ADD CONSTRAINT pk_pv_producto PRIMARY KEY (codigo_empresa, codigo_producto);

--
-- Name: pv_producto_asociado pk_pv_producto_asociado; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.pv_producto_asociado
    ADD CONSTRAINT pk_pv_producto_asociado PRIMARY KEY (codigo_empresa, codigo_producto, producto_asociado);

--
-- Name: pv_producto_subcodigo pk_pv_producto_subcodigo; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.pv_producto_subcodigo
    ADD CONSTRAINT pk_pv_producto_subcodigo PRIMARY KEY (codigo_empresa, codigo_producto, subcodigo_producto);

--
-- Name: pv_producto_um pk_pv_producto_um; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.pv_producto_um
    ADD CONSTRAINT pk_pv_producto_um PRIMARY KEY (codigo_empresa, codigo_producto, codigo_um);

--
-- Name: pv_punto_venta pk_pv_punto_venta; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.pv_punto_venta
    ADD CONSTRAINT pk_pv_punto_venta PRIMARY KEY (codigo_empresa, codigo_sucursal, codigo_punto_venta);

--
-- Name: pv_punto_venta_cuadre pk_pv_punto_venta_cuadre; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.pv_punto_venta_cuadre
    ADD CONSTRAINT pk_pv_punto_venta_cuadre PRIMARY KEY (codigo_empresa, codigo_sucursal, codigo_punto_venta, codigo_moneda, correlativo_cuadre);

--
-- Name: pv_punto_venta_cuadre_otros pk_pv_punto_venta_cuadre_otros; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.pv_punto_venta_cuadre_otros
    ADD CONSTRAINT pk_pv_punto_venta_cuadre_otros PRIMARY KEY (codigo_empresa, codigo_sucursal, codigo_punto_venta, codigo_moneda, correlativo_cuadre, codigo_tipo_pago);

--
-- Name: pv_punto_venta_deposito pk_pv_punto_venta_deposito; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.pv_punto_venta_deposito
    ADD CONSTRAINT pk_pv_punto_venta_deposito PRIMARY KEY (codigo_empresa, codigo_sucursal, codigo_punto_venta, codigo_moneda, correlativo_cuadre);

--
-- Name: pv_punto_venta_gaveta pk_pv_punto_venta_gaveta; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.pv_punto_venta_gaveta
    ADD CONSTRAINT pk_pv_punto_venta_gaveta PRIMARY KEY (codigo_empresa, codigo_sucursal, codigo_punto_venta, codigo_moneda);

--
-- Name: pv_recibo_caja_cheque pk_pv_recibo_caja_cheque; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.pv_recibo_caja_cheque
    ADD CONSTRAINT pk_pv_recibo_caja_cheque PRIMARY KEY (codigo_empresa, codigo_sucursal, numero_recibo, codigo_banco, serie_cheque, numero_cheque);

--
-- Name: pv_recibo_caja_enc pk_pv_recibo_caja_enc; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.pv_recibo_caja_enc
    ADD CONSTRAINT pk_pv_recibo_caja_enc PRIMARY KEY (codigo_empresa, codigo_sucursal, numero_recibo);

--
-- Name: pv_recibo_caja_otros pk_pv_recibo_caja_otros; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.pv_recibo_caja_otros
    ADD CONSTRAINT pk_pv_recibo_caja_otros PRIMARY KEY (codigo_empresa, codigo_sucursal, numero_recibo, codigo_tipo_pago, secuencia_otro);

--
-- Name: pv_recibo_caja_tc pk_pv_recibo_caja_tc; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.pv_recibo_caja_tc
    ADD CONSTRAINT pk_pv_recibo_caja_tc PRIMARY KEY (codigo_empresa, codigo_sucursal, numero_recibo, secuencia_tc);

--
-- Name: pv_serie pk_pv_serie; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.pv_serie
    ADD CONSTRAINT pk_pv_serie PRIMARY KEY (codigo_empresa, codigo_sucursal, codigo_serie);

--
-- Name: pv_serie_correlativo pk_pv_serie_correlativo; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.pv_serie_correlativo
    ADD CONSTRAINT pk_pv_serie_correlativo PRIMARY KEY (codigo_empresa, codigo_sucursal, codigo_serie, secuencia);

--
-- Name: pv_sincronizacion pk_pv_sincronizacion; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.pv_sincronizacion
    ADD CONSTRAINT pk_pv_sincronizacion PRIMARY KEY (direccion);

--
-- Name: pv_sincronizacion_clave pk_pv_sincronizacion_clave; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.pv_sincronizacion_clave
    ADD CONSTRAINT pk_pv_sincronizacion_clave PRIMARY KEY (unica);

--
-- Name: pv_sincronizacion_lote pk_pv_sincronizacion_lote; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.pv_sincronizacion_lote
    ADD CONSTRAINT pk_pv_sincronizacion_lote PRIMARY KEY (id_lote);

--
-- Name: pv_ubicacion pk_pv_ubicacion; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.pv_ubicacion
    ADD CONSTRAINT pk_pv_ubicacion PRIMARY KEY (codigo_empresa, codigo_bodega, codigo_ubica);

--
-- Name: pv_ubicacion_producto pk_pv_ubicacion_producto; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.pv_ubicacion_producto
    ADD CONSTRAINT pk_pv_ubicacion_producto PRIMARY KEY (codigo_empresa, codigo_bodega, codigo_ubica, codigo_producto);

--
-- Name: pv_usuario pk_pv_usuario; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.pv_usuario
    ADD CONSTRAINT pk_pv_usuario PRIMARY KEY (usuario);

--
-- Name: pv_vale_dev_det pk_pv_vale_dev_det; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.pv_vale_dev_det
    ADD CONSTRAINT pk_pv_vale_dev_det PRIMARY KEY (codigo_empresa, codigo_sucursal, numero_vale, codigo_producto, codigo_um, codigo_bodega, codigo_ubica);

--
-- Name: pv_vale_dev_det_subcodigo pk_pv_vale_dev_det_subcodigo; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.pv_vale_dev_det_subcodigo
    ADD CONSTRAINT pk_pv_vale_dev_det_subcodigo PRIMARY KEY (codigo_empresa, codigo_sucursal, numero_vale, codigo_producto, codigo_um, codigo_bodega, codigo_ubica, subcodigo_producto);

--
-- Name: pv_vale_dev_enc pk_pv_vale_dev_enc; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.pv_vale_dev_enc
    ADD CONSTRAINT pk_pv_vale_dev_enc PRIMARY KEY (codigo_empresa, codigo_sucursal, numero_vale);

--
-- Name: pv_vendedor pk_pv_vendedor; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.pv_vendedor
    ADD CONSTRAINT pk_pv_vendedor PRIMARY KEY (codigo_empresa, codigo_vendedor);

--
-- Name: pv_factura_det uq_pv_factura_det_corr; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.pv_factura_det
    ADD CONSTRAINT uq_pv_factura_det_corr UNIQUE (codigo_empresa, codigo_sucursal, secuencia_ingreso, corr_ingreso);

--
-- Name: ix_pv_cliente_actualizar; Type: INDEX; Schema: public; Owner: -
--

CREATE INDEX ix_pv_cliente_actualizar ON public.pv_cliente USING btree (codigo_empresa, codigo_cliente) WHERE (actualizar_registro = 1);

--
-- Name: ix_pv_cliente_codigo; Type: INDEX; Schema: public; Owner: -
--

CREATE INDEX ix_pv_cliente_codigo ON public.pv_cliente USING btree (codigo_empresa, codigo_cliente);

--
-- Name: ix_pv_factura_enc_cuadre; Type: INDEX; Schema: public; Owner: -
--

CREATE INDEX ix_pv_factura_enc_cuadre ON public.pv_factura_enc USING btree (codigo_empresa, codigo_sucursal, codigo_punto_venta, correlativo_cuadre);

--
-- Name: ix_pv_factura_enc_empresa_fecha; Type: INDEX; Schema: public; Owner: -
--

CREATE INDEX ix_pv_factura_enc_empresa_fecha ON public.pv_factura_enc USING btree (codigo_empresa, fecha_factura);

--
-- Name: ix_pv_factura_enc_fecha; Type: INDEX; Schema: public; Owner: -
--

CREATE INDEX ix_pv_factura_enc_fecha ON public.pv_factura_enc USING btree (codigo_empresa, codigo_sucursal, fecha_factura);

--
-- Name: ix_pv_factura_enc_pendiente; Type: INDEX; Schema: public; Owner: -
--

CREATE INDEX ix_pv_factura_enc_pendiente ON public.pv_factura_enc USING btree (codigo_empresa, codigo_sucursal, secuencia_ingreso) WHERE (actualizado_a_central = 0);

--
-- Name: ix_pv_factura_reserva_linea; Type: INDEX; Schema: public; Owner: -
--

CREATE INDEX ix_pv_factura_reserva_linea ON public.pv_factura_reserva USING btree (codigo_empresa, codigo_sucursal, secuencia_ingreso, codigo_producto, um_solicitada);

--
-- Name: ix_pv_producto_barras; Type: INDEX; Schema: public; Owner: -
--

CREATE INDEX ix_pv_producto_barras ON public.pv_producto USING btree (codigo_empresa, codigo_barras);

--
-- Name: ix_pv_producto_cod_proveedor; Type: INDEX; Schema: public; Owner: -
--

CREATE INDEX ix_pv_producto_cod_proveedor ON public.pv_producto USING btree (codigo_empresa, cod_producto_proveedor);

--
-- Name: ix_pv_punto_venta_cuadre_correlativo; Type: INDEX; Schema: public; Owner: -
--

CREATE INDEX ix_pv_punto_venta_cuadre_correlativo ON public.pv_punto_venta_cuadre USING btree (codigo_empresa, codigo_sucursal, codigo_punto_venta, correlativo_cuadre);

--
-- Name: ix_pv_punto_venta_cuadre_pendiente; Type: INDEX; Schema: public; Owner: -
--

CREATE INDEX ix_pv_punto_venta_cuadre_pendiente ON public.pv_punto_venta_cuadre USING btree (codigo_empresa, codigo_sucursal, codigo_punto_venta, codigo_moneda, correlativo_cuadre) WHERE (actualizado_a_central = 0);

--
-- Name: ix_pv_punto_venta_nombre_pc; Type: INDEX; Schema: public; Owner: -
--

CREATE INDEX ix_pv_punto_venta_nombre_pc ON public.pv_punto_venta USING btree (upper((nombre_pc)::text));

--
-- Name: ix_pv_recibo_caja_enc_cuadre; Type: INDEX; Schema: public; Owner: -
--

CREATE INDEX ix_pv_recibo_caja_enc_cuadre ON public.pv_recibo_caja_enc USING btree (codigo_empresa, codigo_sucursal, correlativo_cuadre_reg);

--
-- Name: ix_pv_recibo_caja_enc_origen; Type: INDEX; Schema: public; Owner: -
--

CREATE INDEX ix_pv_recibo_caja_enc_origen ON public.pv_recibo_caja_enc USING btree (codigo_empresa, codigo_sucursal, secuencia_ingreso_origen);

--
-- Name: ix_pv_vale_dev_enc_cliente; Type: INDEX; Schema: public; Owner: -
--

CREATE INDEX ix_pv_vale_dev_enc_cliente ON public.pv_vale_dev_enc USING btree (codigo_empresa, codigo_cliente);

--
-- Name: ix_pv_vale_dev_enc_numero; Type: INDEX; Schema: public; Owner: -
--

CREATE INDEX ix_pv_vale_dev_enc_numero ON public.pv_vale_dev_enc USING btree (codigo_empresa, numero_vale);

--
-- Name: ix_pv_vale_dev_enc_pendiente; Type: INDEX; Schema: public; Owner: -
--

CREATE INDEX ix_pv_vale_dev_enc_pendiente ON public.pv_vale_dev_enc USING btree (codigo_empresa, codigo_sucursal, numero_vale) WHERE (actualizado_a_central = 0);

--
-- Name: ix_pv_vendedor_usuario; Type: INDEX; Schema: public; Owner: -
--

CREATE INDEX ix_pv_vendedor_usuario ON public.pv_vendedor USING btree (codigo_empresa, usuario);

--
-- Name: ux_pv_factura_enc_numero; Type: INDEX; Schema: public; Owner: -
--

CREATE UNIQUE INDEX ux_pv_factura_enc_numero ON public.pv_factura_enc USING btree (codigo_empresa, codigo_sucursal, codigo_serie, numero_factura) WHERE (numero_factura IS NOT NULL);

--
-- Name: ux_pv_serie_correlativo_autorizacion; Type: INDEX; Schema: public; Owner: -
--

CREATE UNIQUE INDEX ux_pv_serie_correlativo_autorizacion ON public.pv_serie_correlativo USING btree ((
CASE
    WHEN (strpos((numero_autorizacion)::text, ' del'::text) > 0) THEN ("left"((numero_autorizacion)::text, (strpos((numero_autorizacion)::text, ' del'::text) - 1)))::character varying
    ELSE numero_autorizacion
END));

--
-- Name: TABLE pv_banco; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.pv_banco TO qev_pv_usuarios;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.pv_banco TO qev_administradores;

--
-- Name: TABLE pv_banco_cuenta; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.pv_banco_cuenta TO qev_pv_usuarios;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.pv_banco_cuenta TO qev_administradores;

--
-- Name: TABLE pv_bodega; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.pv_bodega TO qev_pv_usuarios;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.pv_bodega TO qev_administradores;

--
-- Name: TABLE pv_bodega_producto; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.pv_bodega_producto TO qev_pv_usuarios;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.pv_bodega_producto TO qev_administradores;

--
-- Name: TABLE pv_cliente; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.pv_cliente TO qev_pv_usuarios;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.pv_cliente TO qev_administradores;

--
-- Name: TABLE pv_cliente_descuento; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.pv_cliente_descuento TO qev_pv_usuarios;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.pv_cliente_descuento TO qev_administradores;

--
-- Name: TABLE pv_cliente_omision; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.pv_cliente_omision TO qev_pv_usuarios;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.pv_cliente_omision TO qev_administradores;

--
-- Name: TABLE pv_emisor_tc; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.pv_emisor_tc TO qev_pv_usuarios;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.pv_emisor_tc TO qev_administradores;

--
-- Name: TABLE pv_factura_cheque; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.pv_factura_cheque TO qev_pv_usuarios;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.pv_factura_cheque TO qev_administradores;

--
-- Name: TABLE pv_factura_descuento; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.pv_factura_descuento TO qev_pv_usuarios;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.pv_factura_descuento TO qev_administradores;

--
-- Name: TABLE pv_factura_det; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.pv_factura_det TO qev_pv_usuarios;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.pv_factura_det TO qev_administradores;

--
-- Name: TABLE pv_factura_det_subcodigo; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.pv_factura_det_subcodigo TO qev_pv_usuarios;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.pv_factura_det_subcodigo TO qev_administradores;

--
-- Name: TABLE pv_factura_devolucion; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.pv_factura_devolucion TO qev_pv_usuarios;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.pv_factura_devolucion TO qev_administradores;

--
-- Name: TABLE pv_factura_devolucion_subcodigo; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.pv_factura_devolucion_subcodigo TO qev_pv_usuarios;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.pv_factura_devolucion_subcodigo TO qev_administradores;

--
-- Name: TABLE pv_factura_enc; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.pv_factura_enc TO qev_pv_usuarios;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.pv_factura_enc TO qev_administradores;

--
-- Name: TABLE pv_factura_obs; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.pv_factura_obs TO qev_pv_usuarios;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.pv_factura_obs TO qev_administradores;

--
-- Name: TABLE pv_factura_otros; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.pv_factura_otros TO qev_pv_usuarios;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.pv_factura_otros TO qev_administradores;

--
-- Name: TABLE pv_factura_reserva; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.pv_factura_reserva TO qev_pv_usuarios;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.pv_factura_reserva TO qev_administradores;

--
-- Name: TABLE pv_factura_reserva_subcodigo; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.pv_factura_reserva_subcodigo TO qev_pv_usuarios;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.pv_factura_reserva_subcodigo TO qev_administradores;

--
-- Name: TABLE pv_factura_tc; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.pv_factura_tc TO qev_pv_usuarios;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.pv_factura_tc TO qev_administradores;

--
-- Name: TABLE pv_lista_precio; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.pv_lista_precio TO qev_pv_usuarios;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.pv_lista_precio TO qev_administradores;

--
-- Name: TABLE pv_moneda; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.pv_moneda TO qev_pv_usuarios;
GRANT SELECT,INSERT,DELETE,TRUNCATE,UPDATE ON TABLE public.pv_moneda TO qev_administradores;

--
-- Name: TABLE pv_motivo; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.pv_motivo TO qev_pv_usuarios;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.pv_motivo TO qev_administradores;

--
-- Name: TABLE pv_nivel_precio; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.pv_nivel_precio TO qev_pv_usuarios;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.pv_nivel_precio TO qev_administradores;

--
-- Name: TABLE pv_otro_tipo_pago; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.pv_otro_tipo_pago TO qev_pv_usuarios;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.pv_otro_tipo_pago TO qev_administradores;

--
-- Name: TABLE pv_parametro; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.pv_parametro TO qev_pv_usuarios;
GRANT SELECT,INSERT,DELETE,TRUNCATE,UPDATE ON TABLE public.pv_parametro TO qev_administradores;

--
-- Name: TABLE pv_parametro_local; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.pv_parametro_local TO qev_pv_usuarios;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.pv_parametro_local TO qev_administradores;

--
-- Name: TABLE pv_producto; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.pv_producto TO qev_pv_usuarios;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.pv_producto TO qev_administradores;

--
-- Name: TABLE pv_producto_asociado; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.pv_producto_asociado TO qev_pv_usuarios;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.pv_producto_asociado TO qev_administradores;

--
-- Name: TABLE pv_producto_subcodigo; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.pv_producto_subcodigo TO qev_pv_usuarios;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.pv_producto_subcodigo TO qev_administradores;

--
-- Name: TABLE pv_producto_um; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.pv_producto_um TO qev_pv_usuarios;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.pv_producto_um TO qev_administradores;

--
-- Name: TABLE pv_punto_venta; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.pv_punto_venta TO qev_pv_usuarios;
GRANT SELECT,INSERT,DELETE,TRUNCATE,UPDATE ON TABLE public.pv_punto_venta TO qev_administradores;

--
-- Name: TABLE pv_punto_venta_cuadre; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.pv_punto_venta_cuadre TO qev_pv_usuarios;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.pv_punto_venta_cuadre TO qev_administradores;

--
-- Name: TABLE pv_punto_venta_cuadre_otros; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.pv_punto_venta_cuadre_otros TO qev_pv_usuarios;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.pv_punto_venta_cuadre_otros TO qev_administradores;

--
-- Name: TABLE pv_punto_venta_deposito; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.pv_punto_venta_deposito TO qev_pv_usuarios;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.pv_punto_venta_deposito TO qev_administradores;

--
-- Name: TABLE pv_punto_venta_gaveta; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.pv_punto_venta_gaveta TO qev_pv_usuarios;
GRANT SELECT,INSERT,DELETE,TRUNCATE,UPDATE ON TABLE public.pv_punto_venta_gaveta TO qev_administradores;

--
-- Name: TABLE pv_recibo_caja_cheque; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.pv_recibo_caja_cheque TO qev_pv_usuarios;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.pv_recibo_caja_cheque TO qev_administradores;

--
-- Name: TABLE pv_recibo_caja_enc; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.pv_recibo_caja_enc TO qev_pv_usuarios;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.pv_recibo_caja_enc TO qev_administradores;

--
-- Name: TABLE pv_recibo_caja_otros; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.pv_recibo_caja_otros TO qev_pv_usuarios;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.pv_recibo_caja_otros TO qev_administradores;

--
-- Name: TABLE pv_recibo_caja_tc; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.pv_recibo_caja_tc TO qev_pv_usuarios;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.pv_recibo_caja_tc TO qev_administradores;

--
-- Name: TABLE pv_serie; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.pv_serie TO qev_pv_usuarios;
GRANT SELECT,INSERT,DELETE,TRUNCATE,UPDATE ON TABLE public.pv_serie TO qev_administradores;

--
-- Name: TABLE pv_serie_correlativo; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.pv_serie_correlativo TO qev_pv_usuarios;
GRANT SELECT,INSERT,DELETE,TRUNCATE,UPDATE ON TABLE public.pv_serie_correlativo TO qev_administradores;

--
-- Name: TABLE pv_sincronizacion; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.pv_sincronizacion TO qev_pv_usuarios;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.pv_sincronizacion TO qev_administradores;

--
-- Name: TABLE pv_sincronizacion_clave; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.pv_sincronizacion_clave TO qev_pv_usuarios;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.pv_sincronizacion_clave TO qev_administradores;

--
-- Name: TABLE pv_sincronizacion_lote; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.pv_sincronizacion_lote TO qev_pv_usuarios;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.pv_sincronizacion_lote TO qev_administradores;

--
-- Name: TABLE pv_ubicacion; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.pv_ubicacion TO qev_pv_usuarios;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.pv_ubicacion TO qev_administradores;

--
-- Name: TABLE pv_ubicacion_producto; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.pv_ubicacion_producto TO qev_pv_usuarios;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.pv_ubicacion_producto TO qev_administradores;

--
-- Name: TABLE pv_usuario; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.pv_usuario TO qev_administradores;

--
-- Name: COLUMN pv_usuario.usuario; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT(usuario) ON TABLE public.pv_usuario TO qev_pv_usuarios;

--
-- Name: COLUMN pv_usuario.nombres_usuario; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT(nombres_usuario) ON TABLE public.pv_usuario TO qev_pv_usuarios;

--
-- Name: COLUMN pv_usuario.apellidos_usuario; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT(apellidos_usuario) ON TABLE public.pv_usuario TO qev_pv_usuarios;

--
-- Name: COLUMN pv_usuario.permite_ped; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT(permite_ped) ON TABLE public.pv_usuario TO qev_pv_usuarios;

--
-- Name: COLUMN pv_usuario.permite_fac; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT(permite_fac) ON TABLE public.pv_usuario TO qev_pv_usuarios;

--
-- Name: COLUMN pv_usuario.permite_cua; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT(permite_cua) ON TABLE public.pv_usuario TO qev_pv_usuarios;

--
-- Name: COLUMN pv_usuario.permite_cat; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT(permite_cat) ON TABLE public.pv_usuario TO qev_pv_usuarios;

--
-- Name: TABLE pv_vale_dev_det; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT,DELETE ON TABLE public.pv_vale_dev_det TO qev_pv_usuarios;
GRANT SELECT,DELETE ON TABLE public.pv_vale_dev_det TO qev_administradores;

--
-- Name: COLUMN pv_vale_dev_det.codigo_empresa; Type: ACL; Schema: public; Owner: -
--

GRANT INSERT(codigo_empresa) ON TABLE public.pv_vale_dev_det TO qev_pv_usuarios;
GRANT INSERT(codigo_empresa) ON TABLE public.pv_vale_dev_det TO qev_administradores;

--
-- Name: COLUMN pv_vale_dev_det.codigo_sucursal; Type: ACL; Schema: public; Owner: -
--

GRANT INSERT(codigo_sucursal) ON TABLE public.pv_vale_dev_det TO qev_pv_usuarios;
GRANT INSERT(codigo_sucursal) ON TABLE public.pv_vale_dev_det TO qev_administradores;

--
-- Name: COLUMN pv_vale_dev_det.numero_vale; Type: ACL; Schema: public; Owner: -
--

GRANT INSERT(numero_vale) ON TABLE public.pv_vale_dev_det TO qev_pv_usuarios;
GRANT INSERT(numero_vale) ON TABLE public.pv_vale_dev_det TO qev_administradores;

--
-- Name: COLUMN pv_vale_dev_det.codigo_producto; Type: ACL; Schema: public; Owner: -
--

GRANT INSERT(codigo_producto) ON TABLE public.pv_vale_dev_det TO qev_pv_usuarios;
GRANT INSERT(codigo_producto) ON TABLE public.pv_vale_dev_det TO qev_administradores;

--
-- Name: COLUMN pv_vale_dev_det.codigo_um; Type: ACL; Schema: public; Owner: -
--

GRANT INSERT(codigo_um) ON TABLE public.pv_vale_dev_det TO qev_pv_usuarios;
GRANT INSERT(codigo_um) ON TABLE public.pv_vale_dev_det TO qev_administradores;

--
-- Name: COLUMN pv_vale_dev_det.codigo_bodega; Type: ACL; Schema: public; Owner: -
--

GRANT INSERT(codigo_bodega) ON TABLE public.pv_vale_dev_det TO qev_pv_usuarios;
GRANT INSERT(codigo_bodega) ON TABLE public.pv_vale_dev_det TO qev_administradores;

--
-- Name: COLUMN pv_vale_dev_det.codigo_ubica; Type: ACL; Schema: public; Owner: -
--

GRANT INSERT(codigo_ubica) ON TABLE public.pv_vale_dev_det TO qev_pv_usuarios;
GRANT INSERT(codigo_ubica) ON TABLE public.pv_vale_dev_det TO qev_administradores;

--
-- Name: COLUMN pv_vale_dev_det.cantidad_um; Type: ACL; Schema: public; Owner: -
--

GRANT INSERT(cantidad_um),UPDATE(cantidad_um) ON TABLE public.pv_vale_dev_det TO qev_pv_usuarios;
GRANT INSERT(cantidad_um),UPDATE(cantidad_um) ON TABLE public.pv_vale_dev_det TO qev_administradores;

--
-- Name: COLUMN pv_vale_dev_det.porc_aplicable; Type: ACL; Schema: public; Owner: -
--

GRANT INSERT(porc_aplicable),UPDATE(porc_aplicable) ON TABLE public.pv_vale_dev_det TO qev_pv_usuarios;
GRANT INSERT(porc_aplicable),UPDATE(porc_aplicable) ON TABLE public.pv_vale_dev_det TO qev_administradores;

--
-- Name: COLUMN pv_vale_dev_det.valor_motivo; Type: ACL; Schema: public; Owner: -
--

GRANT INSERT(valor_motivo),UPDATE(valor_motivo) ON TABLE public.pv_vale_dev_det TO qev_pv_usuarios;
GRANT INSERT(valor_motivo),UPDATE(valor_motivo) ON TABLE public.pv_vale_dev_det TO qev_administradores;

--
-- Name: TABLE pv_vale_dev_det_subcodigo; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.pv_vale_dev_det_subcodigo TO qev_pv_usuarios;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.pv_vale_dev_det_subcodigo TO qev_administradores;

--
-- Name: TABLE pv_vale_dev_enc; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT,DELETE ON TABLE public.pv_vale_dev_enc TO qev_pv_usuarios;
GRANT SELECT,DELETE ON TABLE public.pv_vale_dev_enc TO qev_administradores;

--
-- Name: COLUMN pv_vale_dev_enc.codigo_empresa; Type: ACL; Schema: public; Owner: -
--

GRANT INSERT(codigo_empresa) ON TABLE public.pv_vale_dev_enc TO qev_pv_usuarios;
GRANT INSERT(codigo_empresa) ON TABLE public.pv_vale_dev_enc TO qev_administradores;

--
-- Name: COLUMN pv_vale_dev_enc.codigo_sucursal; Type: ACL; Schema: public; Owner: -
--

GRANT INSERT(codigo_sucursal) ON TABLE public.pv_vale_dev_enc TO qev_pv_usuarios;
GRANT INSERT(codigo_sucursal) ON TABLE public.pv_vale_dev_enc TO qev_administradores;

--
-- Name: COLUMN pv_vale_dev_enc.numero_vale; Type: ACL; Schema: public; Owner: -
--

GRANT INSERT(numero_vale) ON TABLE public.pv_vale_dev_enc TO qev_pv_usuarios;
GRANT INSERT(numero_vale) ON TABLE public.pv_vale_dev_enc TO qev_administradores;

--
-- Name: COLUMN pv_vale_dev_enc.fecha_vale; Type: ACL; Schema: public; Owner: -
--

GRANT INSERT(fecha_vale),UPDATE(fecha_vale) ON TABLE public.pv_vale_dev_enc TO qev_pv_usuarios;
GRANT INSERT(fecha_vale),UPDATE(fecha_vale) ON TABLE public.pv_vale_dev_enc TO qev_administradores;

--
-- Name: COLUMN pv_vale_dev_enc.codigo_cliente; Type: ACL; Schema: public; Owner: -
--

GRANT INSERT(codigo_cliente),UPDATE(codigo_cliente) ON TABLE public.pv_vale_dev_enc TO qev_pv_usuarios;
GRANT INSERT(codigo_cliente),UPDATE(codigo_cliente) ON TABLE public.pv_vale_dev_enc TO qev_administradores;

--
-- Name: COLUMN pv_vale_dev_enc.observacion_vale; Type: ACL; Schema: public; Owner: -
--

GRANT INSERT(observacion_vale),UPDATE(observacion_vale) ON TABLE public.pv_vale_dev_enc TO qev_pv_usuarios;
GRANT INSERT(observacion_vale),UPDATE(observacion_vale) ON TABLE public.pv_vale_dev_enc TO qev_administradores;

--
-- Name: TABLE pv_vendedor; Type: ACL; Schema: public; Owner: -
--

GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.pv_vendedor TO qev_pv_usuarios;
GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.pv_vendedor TO qev_administradores;
