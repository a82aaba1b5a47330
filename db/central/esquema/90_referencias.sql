-- The central database's schema for a fresh install: the foreign keys between the tables above.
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

--
-- Name: fa_correlativo fk_fa_correlativo_sucursal; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.fa_correlativo
    ADD CONSTRAINT fk_fa_correlativo_sucursal FOREIGN KEY (codigo_empresa, codigo_sucursal) REFERENCES public.gn_sucursal(codigo_empresa, codigo_sucursal) ON DELETE CASCADE;

--
-- Name: fa_correlativo fk_fa_correlativo_tipo; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.fa_correlativo
    ADD CONSTRAINT fk_fa_correlativo_tipo FOREIGN KEY (tipo_corr) REFERENCES public.fa_tipo_correlativo(tipo_corr);

--
-- Name: fa_cotizacion_descuento fk_fa_cotizacion_descuento_dispositivo; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.fa_cotizacion_descuento
    ADD CONSTRAINT fk_fa_cotizacion_descuento_dispositivo FOREIGN KEY (codigo_empresa, codigo_descuento) REFERENCES public.gn_cliente_descuento(codigo_empresa, codigo_descuento);

--
-- Name: fa_cotizacion_descuento fk_fa_cotizacion_descuento_enc; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.fa_cotizacion_descuento
    ADD CONSTRAINT fk_fa_cotizacion_descuento_enc FOREIGN KEY (codigo_empresa, codigo_sucursal, numero_cotizacion) REFERENCES public.fa_cotizacion_enc(codigo_empresa, codigo_sucursal, numero_cotizacion) ON UPDATE CASCADE ON DELETE CASCADE;

--
-- Name: fa_cotizacion_det fk_fa_cotizacion_det_enc; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.fa_cotizacion_det
    ADD CONSTRAINT fk_fa_cotizacion_det_enc FOREIGN KEY (codigo_empresa, codigo_sucursal, numero_cotizacion) REFERENCES public.fa_cotizacion_enc(codigo_empresa, codigo_sucursal, numero_cotizacion) ON UPDATE CASCADE ON DELETE CASCADE;

--
-- Name: fa_cotizacion_det fk_fa_cotizacion_det_um; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.fa_cotizacion_det
    ADD CONSTRAINT fk_fa_cotizacion_det_um FOREIGN KEY (codigo_empresa, codigo_producto, codigo_um) REFERENCES public.in_producto_um(codigo_empresa, codigo_producto, codigo_um);

--
-- Name: fa_cotizacion_enc fk_fa_cotizacion_enc_cliente; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.fa_cotizacion_enc
    ADD CONSTRAINT fk_fa_cotizacion_enc_cliente FOREIGN KEY (codigo_empresa, codigo_cliente) REFERENCES public.gn_cliente(codigo_empresa, codigo_cliente);

--
-- Name: fa_cotizacion_enc fk_fa_cotizacion_enc_condicion; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.fa_cotizacion_enc
    ADD CONSTRAINT fk_fa_cotizacion_enc_condicion FOREIGN KEY (codigo_empresa, codigo_condicion) REFERENCES public.gn_condicion_pago(codigo_empresa, codigo_condicion);

--
-- Name: fa_cotizacion_enc fk_fa_cotizacion_enc_moneda; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.fa_cotizacion_enc
    ADD CONSTRAINT fk_fa_cotizacion_enc_moneda FOREIGN KEY (codigo_empresa, codigo_moneda) REFERENCES public.gn_moneda(codigo_empresa, codigo_moneda);

--
-- Name: fa_cotizacion_enc fk_fa_cotizacion_enc_motivo; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.fa_cotizacion_enc
    ADD CONSTRAINT fk_fa_cotizacion_enc_motivo FOREIGN KEY (codigo_empresa, tipo_motivo, valor_motivo) REFERENCES public.gn_motivo(codigo_empresa, tipo_motivo, valor_motivo);

--
-- Name: fa_cotizacion_enc fk_fa_cotizacion_enc_nivel; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.fa_cotizacion_enc
    ADD CONSTRAINT fk_fa_cotizacion_enc_nivel FOREIGN KEY (codigo_empresa, codigo_nivel_precio) REFERENCES public.gn_nivel_precio(codigo_empresa, codigo_nivel_precio);

--
-- Name: fa_cotizacion_enc fk_fa_cotizacion_enc_pedido; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.fa_cotizacion_enc
    ADD CONSTRAINT fk_fa_cotizacion_enc_pedido FOREIGN KEY (codigo_empresa, codigo_sucursal, numero_pedido) REFERENCES public.fa_pedido_enc(codigo_empresa, codigo_sucursal, numero_pedido);

--
-- Name: fa_cotizacion_enc fk_fa_cotizacion_enc_sucursal; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.fa_cotizacion_enc
    ADD CONSTRAINT fk_fa_cotizacion_enc_sucursal FOREIGN KEY (codigo_empresa, codigo_sucursal) REFERENCES public.gn_sucursal(codigo_empresa, codigo_sucursal);

--
-- Name: fa_cotizacion_enc fk_fa_cotizacion_enc_vendedor; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.fa_cotizacion_enc
    ADD CONSTRAINT fk_fa_cotizacion_enc_vendedor FOREIGN KEY (codigo_empresa, codigo_vendedor) REFERENCES public.gn_vendedor(codigo_empresa, codigo_vendedor);

--
-- Name: fa_cotizacion_nit fk_fa_cotizacion_nit_enc; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.fa_cotizacion_nit
    ADD CONSTRAINT fk_fa_cotizacion_nit_enc FOREIGN KEY (codigo_empresa, codigo_sucursal, numero_cotizacion) REFERENCES public.fa_cotizacion_enc(codigo_empresa, codigo_sucursal, numero_cotizacion) ON UPDATE CASCADE ON DELETE CASCADE;

--
-- Name: fa_cotizacion_obs fk_fa_cotizacion_obs_enc; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.fa_cotizacion_obs
    ADD CONSTRAINT fk_fa_cotizacion_obs_enc FOREIGN KEY (codigo_empresa, codigo_sucursal, numero_cotizacion) REFERENCES public.fa_cotizacion_enc(codigo_empresa, codigo_sucursal, numero_cotizacion) ON UPDATE CASCADE ON DELETE CASCADE;

--
-- Name: fa_devolucion_det fk_fa_devolucion_det_enc; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.fa_devolucion_det
    ADD CONSTRAINT fk_fa_devolucion_det_enc FOREIGN KEY (codigo_empresa, codigo_sucursal, numero_devolucion) REFERENCES public.fa_devolucion_enc(codigo_empresa, codigo_sucursal, numero_devolucion) ON UPDATE CASCADE ON DELETE CASCADE;

--
-- Name: fa_devolucion_det fk_fa_devolucion_det_motivo; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.fa_devolucion_det
    ADD CONSTRAINT fk_fa_devolucion_det_motivo FOREIGN KEY (codigo_empresa, tipo_motivo, valor_motivo) REFERENCES public.gn_motivo(codigo_empresa, tipo_motivo, valor_motivo);

--
-- Name: fa_devolucion_det fk_fa_devolucion_det_ubicacion; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.fa_devolucion_det
    ADD CONSTRAINT fk_fa_devolucion_det_ubicacion FOREIGN KEY (codigo_empresa, codigo_bodega, codigo_ubica) REFERENCES public.in_ubicacion(codigo_empresa, codigo_bodega, codigo_ubica);

--
-- Name: fa_devolucion_det fk_fa_devolucion_det_um; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.fa_devolucion_det
    ADD CONSTRAINT fk_fa_devolucion_det_um FOREIGN KEY (codigo_empresa, codigo_producto, codigo_um) REFERENCES public.in_producto_um(codigo_empresa, codigo_producto, codigo_um);

--
-- Name: fa_devolucion_enc fk_fa_devolucion_enc_cliente; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.fa_devolucion_enc
    ADD CONSTRAINT fk_fa_devolucion_enc_cliente FOREIGN KEY (codigo_empresa, codigo_cliente) REFERENCES public.gn_cliente(codigo_empresa, codigo_cliente);

--
-- Name: fa_devolucion_enc fk_fa_devolucion_enc_factura; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.fa_devolucion_enc
    ADD CONSTRAINT fk_fa_devolucion_enc_factura FOREIGN KEY (codigo_empresa, factura_sucursal, factura_serie, factura_numero) REFERENCES public.fa_factura_enc(codigo_empresa, codigo_sucursal, codigo_serie, numero_factura);

--
-- Name: fa_devolucion_enc fk_fa_devolucion_enc_moneda; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.fa_devolucion_enc
    ADD CONSTRAINT fk_fa_devolucion_enc_moneda FOREIGN KEY (codigo_empresa, codigo_moneda) REFERENCES public.gn_moneda(codigo_empresa, codigo_moneda);

--
-- Name: fa_devolucion_enc fk_fa_devolucion_enc_motivo; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.fa_devolucion_enc
    ADD CONSTRAINT fk_fa_devolucion_enc_motivo FOREIGN KEY (codigo_empresa, tipo_motivo, valor_motivo) REFERENCES public.gn_motivo(codigo_empresa, tipo_motivo, valor_motivo);

--
-- Name: fa_devolucion_enc fk_fa_devolucion_enc_nivel; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.fa_devolucion_enc
    ADD CONSTRAINT fk_fa_devolucion_enc_nivel FOREIGN KEY (codigo_empresa, codigo_nivel_precio) REFERENCES public.gn_nivel_precio(codigo_empresa, codigo_nivel_precio);

--
-- Name: fa_devolucion_enc fk_fa_devolucion_enc_sucursal; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.fa_devolucion_enc
    ADD CONSTRAINT fk_fa_devolucion_enc_sucursal FOREIGN KEY (codigo_empresa, codigo_sucursal) REFERENCES public.gn_sucursal(codigo_empresa, codigo_sucursal);

--
-- Name: fa_devolucion_enc fk_fa_devolucion_enc_vendedor; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.fa_devolucion_enc
    ADD CONSTRAINT fk_fa_devolucion_enc_vendedor FOREIGN KEY (codigo_empresa, codigo_vendedor) REFERENCES public.gn_vendedor(codigo_empresa, codigo_vendedor);

--
-- Name: fa_devolucion_inv_ref fk_fa_devolucion_inv_ref_enc; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.fa_devolucion_inv_ref
    ADD CONSTRAINT fk_fa_devolucion_inv_ref_enc FOREIGN KEY (codigo_empresa, codigo_sucursal, numero_devolucion) REFERENCES public.fa_devolucion_enc(codigo_empresa, codigo_sucursal, numero_devolucion);

--
-- Name: fa_devolucion_inv_ref fk_fa_devolucion_inv_ref_ingreso; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.fa_devolucion_inv_ref
    ADD CONSTRAINT fk_fa_devolucion_inv_ref_ingreso FOREIGN KEY (codigo_empresa, codigo_sucursal, ingreso_tipo, ingreso_numero) REFERENCES public.in_ingreso_enc(codigo_empresa, codigo_sucursal, codigo_tipo_ingreso, numero_ingreso);

--
-- Name: fa_devolucion_inv_ref fk_fa_devolucion_inv_ref_movimiento; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.fa_devolucion_inv_ref
    ADD CONSTRAINT fk_fa_devolucion_inv_ref_movimiento FOREIGN KEY (codigo_empresa, movimiento_bodega, movimiento_tipo, movimiento_numero) REFERENCES public.in_movimiento_enc(codigo_empresa, codigo_bodega, codigo_tipo_movimiento, numero_movimiento);

--
-- Name: fa_devolucion_obs fk_fa_devolucion_obs_enc; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.fa_devolucion_obs
    ADD CONSTRAINT fk_fa_devolucion_obs_enc FOREIGN KEY (codigo_empresa, codigo_sucursal, numero_devolucion) REFERENCES public.fa_devolucion_enc(codigo_empresa, codigo_sucursal, numero_devolucion) ON UPDATE CASCADE ON DELETE CASCADE;

--
-- Name: fa_devolucion_pv fk_fa_devolucion_pv_devolucion; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.fa_devolucion_pv
    ADD CONSTRAINT fk_fa_devolucion_pv_devolucion FOREIGN KEY (codigo_empresa, codigo_sucursal, numero_devolucion) REFERENCES public.fa_devolucion_enc(codigo_empresa, codigo_sucursal, numero_devolucion);

--
-- Name: fa_factura_cheque fk_fa_factura_cheque_banco; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.fa_factura_cheque
    ADD CONSTRAINT fk_fa_factura_cheque_banco FOREIGN KEY (codigo_empresa, codigo_banco) REFERENCES public.gn_banco(codigo_empresa, codigo_banco);

--
-- Name: fa_factura_cheque fk_fa_factura_cheque_enc; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.fa_factura_cheque
    ADD CONSTRAINT fk_fa_factura_cheque_enc FOREIGN KEY (codigo_empresa, codigo_sucursal, codigo_serie, numero_factura) REFERENCES public.fa_factura_enc(codigo_empresa, codigo_sucursal, codigo_serie, numero_factura) ON UPDATE CASCADE ON DELETE CASCADE;

--
-- Name: fa_factura_descuento fk_fa_factura_descuento_dispositivo; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.fa_factura_descuento
    ADD CONSTRAINT fk_fa_factura_descuento_dispositivo FOREIGN KEY (codigo_empresa, codigo_descuento) REFERENCES public.gn_cliente_descuento(codigo_empresa, codigo_descuento);

--
-- Name: fa_factura_descuento fk_fa_factura_descuento_enc; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.fa_factura_descuento
    ADD CONSTRAINT fk_fa_factura_descuento_enc FOREIGN KEY (codigo_empresa, codigo_sucursal, codigo_serie, numero_factura) REFERENCES public.fa_factura_enc(codigo_empresa, codigo_sucursal, codigo_serie, numero_factura) ON UPDATE CASCADE ON DELETE CASCADE;

--
-- Name: fa_factura_det fk_fa_factura_det_enc; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.fa_factura_det
    ADD CONSTRAINT fk_fa_factura_det_enc FOREIGN KEY (codigo_empresa, codigo_sucursal, codigo_serie, numero_factura) REFERENCES public.fa_factura_enc(codigo_empresa, codigo_sucursal, codigo_serie, numero_factura) ON UPDATE CASCADE ON DELETE CASCADE;

--
-- Name: fa_factura_det fk_fa_factura_det_um; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.fa_factura_det
    ADD CONSTRAINT fk_fa_factura_det_um FOREIGN KEY (codigo_empresa, codigo_producto, codigo_um) REFERENCES public.in_producto_um(codigo_empresa, codigo_producto, codigo_um);

--
-- Name: fa_factura_enc fk_fa_factura_enc_cliente; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.fa_factura_enc
    ADD CONSTRAINT fk_fa_factura_enc_cliente FOREIGN KEY (codigo_empresa, codigo_cliente) REFERENCES public.gn_cliente(codigo_empresa, codigo_cliente);

--
-- Name: fa_factura_enc fk_fa_factura_enc_condicion; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.fa_factura_enc
    ADD CONSTRAINT fk_fa_factura_enc_condicion FOREIGN KEY (codigo_empresa, codigo_condicion) REFERENCES public.gn_condicion_pago(codigo_empresa, codigo_condicion);

--
-- Name: fa_factura_enc fk_fa_factura_enc_moneda; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.fa_factura_enc
    ADD CONSTRAINT fk_fa_factura_enc_moneda FOREIGN KEY (codigo_empresa, codigo_moneda) REFERENCES public.gn_moneda(codigo_empresa, codigo_moneda);

--
-- Name: fa_factura_enc fk_fa_factura_enc_motivo; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.fa_factura_enc
    ADD CONSTRAINT fk_fa_factura_enc_motivo FOREIGN KEY (codigo_empresa, tipo_motivo, valor_motivo) REFERENCES public.gn_motivo(codigo_empresa, tipo_motivo, valor_motivo);

--
-- Name: fa_factura_enc fk_fa_factura_enc_nivel; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.fa_factura_enc
    ADD CONSTRAINT fk_fa_factura_enc_nivel FOREIGN KEY (codigo_empresa, codigo_nivel_precio) REFERENCES public.gn_nivel_precio(codigo_empresa, codigo_nivel_precio);

--
-- Name: fa_factura_enc fk_fa_factura_enc_serie; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.fa_factura_enc
    ADD CONSTRAINT fk_fa_factura_enc_serie FOREIGN KEY (codigo_empresa, codigo_sucursal, codigo_serie) REFERENCES public.gn_serie(codigo_empresa, codigo_sucursal, codigo_serie);

--
-- Name: fa_factura_enc fk_fa_factura_enc_vendedor; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.fa_factura_enc
    ADD CONSTRAINT fk_fa_factura_enc_vendedor FOREIGN KEY (codigo_empresa, codigo_vendedor) REFERENCES public.gn_vendedor(codigo_empresa, codigo_vendedor);

--
-- Name: fa_factura_nit fk_fa_factura_nit_enc; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.fa_factura_nit
    ADD CONSTRAINT fk_fa_factura_nit_enc FOREIGN KEY (codigo_empresa, codigo_sucursal, codigo_serie, numero_factura) REFERENCES public.fa_factura_enc(codigo_empresa, codigo_sucursal, codigo_serie, numero_factura) ON UPDATE CASCADE ON DELETE CASCADE;

--
-- Name: fa_factura_obs fk_fa_factura_obs_enc; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.fa_factura_obs
    ADD CONSTRAINT fk_fa_factura_obs_enc FOREIGN KEY (codigo_empresa, codigo_sucursal, codigo_serie, numero_factura) REFERENCES public.fa_factura_enc(codigo_empresa, codigo_sucursal, codigo_serie, numero_factura) ON UPDATE CASCADE ON DELETE CASCADE;

--
-- Name: fa_factura_otros fk_fa_factura_otros_enc; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.fa_factura_otros
    ADD CONSTRAINT fk_fa_factura_otros_enc FOREIGN KEY (codigo_empresa, codigo_sucursal, codigo_serie, numero_factura) REFERENCES public.fa_factura_enc(codigo_empresa, codigo_sucursal, codigo_serie, numero_factura) ON UPDATE CASCADE ON DELETE CASCADE;

--
-- Name: fa_factura_otros fk_fa_factura_otros_tipo_pago; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.fa_factura_otros
    ADD CONSTRAINT fk_fa_factura_otros_tipo_pago FOREIGN KEY (codigo_empresa, codigo_tipo_pago) REFERENCES public.gn_otro_tipo_pago(codigo_empresa, codigo_tipo_pago);

--
-- Name: fa_factura_reserva fk_fa_factura_reserva_enc; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.fa_factura_reserva
    ADD CONSTRAINT fk_fa_factura_reserva_enc FOREIGN KEY (codigo_empresa, codigo_sucursal, codigo_serie, numero_factura) REFERENCES public.fa_factura_enc(codigo_empresa, codigo_sucursal, codigo_serie, numero_factura) ON UPDATE CASCADE ON DELETE CASCADE;

--
-- Name: fa_factura_reserva fk_fa_factura_reserva_ubicacion; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.fa_factura_reserva
    ADD CONSTRAINT fk_fa_factura_reserva_ubicacion FOREIGN KEY (codigo_empresa, codigo_bodega, codigo_ubica) REFERENCES public.in_ubicacion(codigo_empresa, codigo_bodega, codigo_ubica);

--
-- Name: fa_factura_reserva fk_fa_factura_reserva_um; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.fa_factura_reserva
    ADD CONSTRAINT fk_fa_factura_reserva_um FOREIGN KEY (codigo_empresa, codigo_producto, codigo_um) REFERENCES public.in_producto_um(codigo_empresa, codigo_producto, codigo_um);

--
-- Name: fa_factura_tc fk_fa_factura_tc_emisor; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.fa_factura_tc
    ADD CONSTRAINT fk_fa_factura_tc_emisor FOREIGN KEY (codigo_empresa, codigo_emisor) REFERENCES public.gn_emisor_tc(codigo_empresa, codigo_emisor);

--
-- Name: fa_factura_tc fk_fa_factura_tc_enc; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.fa_factura_tc
    ADD CONSTRAINT fk_fa_factura_tc_enc FOREIGN KEY (codigo_empresa, codigo_sucursal, codigo_serie, numero_factura) REFERENCES public.fa_factura_enc(codigo_empresa, codigo_sucursal, codigo_serie, numero_factura) ON UPDATE CASCADE ON DELETE CASCADE;

--
-- Name: fa_parametro fk_fa_parametro_empresa; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.fa_parametro
    ADD CONSTRAINT fk_fa_parametro_empresa FOREIGN KEY (codigo_empresa) REFERENCES public.gn_empresa(codigo_empresa);

--
-- Name: fa_parametro fk_fa_parametro_ent_anul_fact; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.fa_parametro
    ADD CONSTRAINT fk_fa_parametro_ent_anul_fact FOREIGN KEY (codigo_empresa, tmov_ent_anul_fact) REFERENCES public.in_tipo_movimiento(codigo_empresa, codigo_tipo_movimiento);

--
-- Name: fa_parametro fk_fa_parametro_ent_devol; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.fa_parametro
    ADD CONSTRAINT fk_fa_parametro_ent_devol FOREIGN KEY (codigo_empresa, tmov_ent_devol) REFERENCES public.in_tipo_movimiento(codigo_empresa, codigo_tipo_movimiento);

--
-- Name: fa_parametro fk_fa_parametro_iva; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.fa_parametro
    ADD CONSTRAINT fk_fa_parametro_iva FOREIGN KEY (codigo_empresa, impuesto_iva) REFERENCES public.gn_impuesto(codigo_empresa, codigo_impuesto);

--
-- Name: fa_parametro fk_fa_parametro_proveedor; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.fa_parametro
    ADD CONSTRAINT fk_fa_parametro_proveedor FOREIGN KEY (codigo_empresa, prov_ingreso_devol) REFERENCES public.gn_proveedor(codigo_empresa, codigo_proveedor);

--
-- Name: fa_parametro fk_fa_parametro_sal_fact; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.fa_parametro
    ADD CONSTRAINT fk_fa_parametro_sal_fact FOREIGN KEY (codigo_empresa, tmov_sal_fact) REFERENCES public.in_tipo_movimiento(codigo_empresa, codigo_tipo_movimiento);

--
-- Name: fa_parametro fk_fa_parametro_tipo_ingreso; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.fa_parametro
    ADD CONSTRAINT fk_fa_parametro_tipo_ingreso FOREIGN KEY (codigo_empresa, tipo_ingreso_devol) REFERENCES public.in_tipo_ingreso(codigo_empresa, codigo_tipo_ingreso);

--
-- Name: fa_pedido_cheque fk_fa_pedido_cheque_banco; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.fa_pedido_cheque
    ADD CONSTRAINT fk_fa_pedido_cheque_banco FOREIGN KEY (codigo_empresa, codigo_banco) REFERENCES public.gn_banco(codigo_empresa, codigo_banco);

--
-- Name: fa_pedido_cheque fk_fa_pedido_cheque_enc; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.fa_pedido_cheque
    ADD CONSTRAINT fk_fa_pedido_cheque_enc FOREIGN KEY (codigo_empresa, codigo_sucursal, numero_pedido) REFERENCES public.fa_pedido_enc(codigo_empresa, codigo_sucursal, numero_pedido) ON UPDATE CASCADE ON DELETE CASCADE;

--
-- Name: fa_pedido_descuento fk_fa_pedido_descuento_dispositivo; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.fa_pedido_descuento
    ADD CONSTRAINT fk_fa_pedido_descuento_dispositivo FOREIGN KEY (codigo_empresa, codigo_descuento) REFERENCES public.gn_cliente_descuento(codigo_empresa, codigo_descuento);

--
-- Name: fa_pedido_descuento fk_fa_pedido_descuento_enc; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.fa_pedido_descuento
    ADD CONSTRAINT fk_fa_pedido_descuento_enc FOREIGN KEY (codigo_empresa, codigo_sucursal, numero_pedido) REFERENCES public.fa_pedido_enc(codigo_empresa, codigo_sucursal, numero_pedido) ON UPDATE CASCADE ON DELETE CASCADE;

--
-- Name: fa_pedido_det fk_fa_pedido_det_enc; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.fa_pedido_det
    ADD CONSTRAINT fk_fa_pedido_det_enc FOREIGN KEY (codigo_empresa, codigo_sucursal, numero_pedido) REFERENCES public.fa_pedido_enc(codigo_empresa, codigo_sucursal, numero_pedido) ON UPDATE CASCADE ON DELETE CASCADE;

--
-- Name: fa_pedido_det fk_fa_pedido_det_um; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.fa_pedido_det
    ADD CONSTRAINT fk_fa_pedido_det_um FOREIGN KEY (codigo_empresa, codigo_producto, codigo_um) REFERENCES public.in_producto_um(codigo_empresa, codigo_producto, codigo_um);

--
-- Name: fa_pedido_enc fk_fa_pedido_enc_cliente; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.fa_pedido_enc
    ADD CONSTRAINT fk_fa_pedido_enc_cliente FOREIGN KEY (codigo_empresa, codigo_cliente) REFERENCES public.gn_cliente(codigo_empresa, codigo_cliente);

--
-- Name: fa_pedido_enc fk_fa_pedido_enc_condicion; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.fa_pedido_enc
    ADD CONSTRAINT fk_fa_pedido_enc_condicion FOREIGN KEY (codigo_empresa, codigo_condicion) REFERENCES public.gn_condicion_pago(codigo_empresa, codigo_condicion);

--
-- Name: fa_pedido_enc fk_fa_pedido_enc_cotizacion; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.fa_pedido_enc
    ADD CONSTRAINT fk_fa_pedido_enc_cotizacion FOREIGN KEY (codigo_empresa, codigo_sucursal, numero_cotizacion) REFERENCES public.fa_cotizacion_enc(codigo_empresa, codigo_sucursal, numero_cotizacion);

--
-- Name: fa_pedido_enc fk_fa_pedido_enc_moneda; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.fa_pedido_enc
    ADD CONSTRAINT fk_fa_pedido_enc_moneda FOREIGN KEY (codigo_empresa, codigo_moneda) REFERENCES public.gn_moneda(codigo_empresa, codigo_moneda);

--
-- Name: fa_pedido_enc fk_fa_pedido_enc_motivo; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.fa_pedido_enc
    ADD CONSTRAINT fk_fa_pedido_enc_motivo FOREIGN KEY (codigo_empresa, tipo_motivo, valor_motivo) REFERENCES public.gn_motivo(codigo_empresa, tipo_motivo, valor_motivo);

--
-- Name: fa_pedido_enc fk_fa_pedido_enc_nivel; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.fa_pedido_enc
    ADD CONSTRAINT fk_fa_pedido_enc_nivel FOREIGN KEY (codigo_empresa, codigo_nivel_precio) REFERENCES public.gn_nivel_precio(codigo_empresa, codigo_nivel_precio);

--
-- Name: fa_pedido_enc fk_fa_pedido_enc_sucursal; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.fa_pedido_enc
    ADD CONSTRAINT fk_fa_pedido_enc_sucursal FOREIGN KEY (codigo_empresa, codigo_sucursal) REFERENCES public.gn_sucursal(codigo_empresa, codigo_sucursal);

--
-- Name: fa_pedido_enc fk_fa_pedido_enc_vendedor; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.fa_pedido_enc
    ADD CONSTRAINT fk_fa_pedido_enc_vendedor FOREIGN KEY (codigo_empresa, codigo_vendedor) REFERENCES public.gn_vendedor(codigo_empresa, codigo_vendedor);

--
-- Name: fa_pedido_factura fk_fa_pedido_factura_enc; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.fa_pedido_factura
    ADD CONSTRAINT fk_fa_pedido_factura_enc FOREIGN KEY (codigo_empresa, codigo_sucursal, codigo_serie, numero_factura) REFERENCES public.fa_factura_enc(codigo_empresa, codigo_sucursal, codigo_serie, numero_factura) ON UPDATE CASCADE ON DELETE CASCADE;

--
-- Name: fa_pedido_factura fk_fa_pedido_factura_pedido; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.fa_pedido_factura
    ADD CONSTRAINT fk_fa_pedido_factura_pedido FOREIGN KEY (codigo_empresa, codigo_sucursal, numero_pedido) REFERENCES public.fa_pedido_enc(codigo_empresa, codigo_sucursal, numero_pedido);

--
-- Name: fa_pedido_nit fk_fa_pedido_nit_enc; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.fa_pedido_nit
    ADD CONSTRAINT fk_fa_pedido_nit_enc FOREIGN KEY (codigo_empresa, codigo_sucursal, numero_pedido) REFERENCES public.fa_pedido_enc(codigo_empresa, codigo_sucursal, numero_pedido) ON UPDATE CASCADE ON DELETE CASCADE;

--
-- Name: fa_pedido_obs fk_fa_pedido_obs_enc; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.fa_pedido_obs
    ADD CONSTRAINT fk_fa_pedido_obs_enc FOREIGN KEY (codigo_empresa, codigo_sucursal, numero_pedido) REFERENCES public.fa_pedido_enc(codigo_empresa, codigo_sucursal, numero_pedido) ON UPDATE CASCADE ON DELETE CASCADE;

--
-- Name: fa_pedido_otros fk_fa_pedido_otros_enc; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.fa_pedido_otros
    ADD CONSTRAINT fk_fa_pedido_otros_enc FOREIGN KEY (codigo_empresa, codigo_sucursal, numero_pedido) REFERENCES public.fa_pedido_enc(codigo_empresa, codigo_sucursal, numero_pedido) ON UPDATE CASCADE ON DELETE CASCADE;

--
-- Name: fa_pedido_otros fk_fa_pedido_otros_tipo_pago; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.fa_pedido_otros
    ADD CONSTRAINT fk_fa_pedido_otros_tipo_pago FOREIGN KEY (codigo_empresa, codigo_tipo_pago) REFERENCES public.gn_otro_tipo_pago(codigo_empresa, codigo_tipo_pago);

--
-- Name: fa_pedido_reserva fk_fa_pedido_reserva_det; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.fa_pedido_reserva
    ADD CONSTRAINT fk_fa_pedido_reserva_det FOREIGN KEY (codigo_empresa, codigo_sucursal, numero_pedido, codigo_producto, um_solicitada) REFERENCES public.fa_pedido_det(codigo_empresa, codigo_sucursal, numero_pedido, codigo_producto, codigo_um) ON UPDATE CASCADE ON DELETE CASCADE;

--
-- Name: fa_pedido_reserva fk_fa_pedido_reserva_enc; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.fa_pedido_reserva
    ADD CONSTRAINT fk_fa_pedido_reserva_enc FOREIGN KEY (codigo_empresa, codigo_sucursal, numero_pedido) REFERENCES public.fa_pedido_enc(codigo_empresa, codigo_sucursal, numero_pedido) ON UPDATE CASCADE ON DELETE CASCADE;

--
-- Name: fa_pedido_reserva fk_fa_pedido_reserva_ubicacion; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.fa_pedido_reserva
    ADD CONSTRAINT fk_fa_pedido_reserva_ubicacion FOREIGN KEY (codigo_empresa, codigo_bodega, codigo_ubica) REFERENCES public.in_ubicacion(codigo_empresa, codigo_bodega, codigo_ubica);

--
-- Name: fa_pedido_reserva fk_fa_pedido_reserva_um; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.fa_pedido_reserva
    ADD CONSTRAINT fk_fa_pedido_reserva_um FOREIGN KEY (codigo_empresa, codigo_producto, codigo_um) REFERENCES public.in_producto_um(codigo_empresa, codigo_producto, codigo_um);

--
-- Name: fa_pedido_tc fk_fa_pedido_tc_emisor; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.fa_pedido_tc
    ADD CONSTRAINT fk_fa_pedido_tc_emisor FOREIGN KEY (codigo_empresa, codigo_emisor) REFERENCES public.gn_emisor_tc(codigo_empresa, codigo_emisor);

--
-- Name: fa_pedido_tc fk_fa_pedido_tc_enc; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.fa_pedido_tc
    ADD CONSTRAINT fk_fa_pedido_tc_enc FOREIGN KEY (codigo_empresa, codigo_sucursal, numero_pedido) REFERENCES public.fa_pedido_enc(codigo_empresa, codigo_sucursal, numero_pedido) ON UPDATE CASCADE ON DELETE CASCADE;

--
-- Name: fa_resumendia_pr fk_fa_resumendia_pr_producto; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.fa_resumendia_pr
    ADD CONSTRAINT fk_fa_resumendia_pr_producto FOREIGN KEY (codigo_empresa, codigo_producto) REFERENCES public.in_producto(codigo_empresa, codigo_producto);

--
-- Name: fa_resumendia_pr fk_fa_resumendia_pr_sucursal; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.fa_resumendia_pr
    ADD CONSTRAINT fk_fa_resumendia_pr_sucursal FOREIGN KEY (codigo_empresa, codigo_sucursal) REFERENCES public.gn_sucursal(codigo_empresa, codigo_sucursal);

--
-- Name: fa_resumendia_pr fk_fa_resumendia_pr_vendedor; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.fa_resumendia_pr
    ADD CONSTRAINT fk_fa_resumendia_pr_vendedor FOREIGN KEY (codigo_empresa, codigo_vendedor) REFERENCES public.gn_vendedor(codigo_empresa, codigo_vendedor);

--
-- Name: gn_banco_cuenta fk_gn_banco_cuenta_banco; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.gn_banco_cuenta
    ADD CONSTRAINT fk_gn_banco_cuenta_banco FOREIGN KEY (codigo_empresa, codigo_banco) REFERENCES public.gn_banco(codigo_empresa, codigo_banco);

--
-- Name: gn_banco_cuenta fk_gn_banco_cuenta_moneda; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.gn_banco_cuenta
    ADD CONSTRAINT fk_gn_banco_cuenta_moneda FOREIGN KEY (codigo_empresa, codigo_moneda) REFERENCES public.gn_moneda(codigo_empresa, codigo_moneda);

--
-- Name: gn_banco fk_gn_banco_empresa; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.gn_banco
    ADD CONSTRAINT fk_gn_banco_empresa FOREIGN KEY (codigo_empresa) REFERENCES public.gn_empresa(codigo_empresa);

--
-- Name: gn_clase_cliente fk_gn_clase_cliente_empresa; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.gn_clase_cliente
    ADD CONSTRAINT fk_gn_clase_cliente_empresa FOREIGN KEY (codigo_empresa) REFERENCES public.gn_empresa(codigo_empresa);

--
-- Name: gn_cliente fk_gn_cliente_clase; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.gn_cliente
    ADD CONSTRAINT fk_gn_cliente_clase FOREIGN KEY (codigo_empresa, codigo_clase) REFERENCES public.gn_clase_cliente(codigo_empresa, codigo_clase);

--
-- Name: gn_cliente fk_gn_cliente_condicion; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.gn_cliente
    ADD CONSTRAINT fk_gn_cliente_condicion FOREIGN KEY (codigo_empresa, codigo_condicion) REFERENCES public.gn_condicion_pago(codigo_empresa, codigo_condicion);

--
-- Name: gn_cliente_descuento fk_gn_cliente_descuento_cliente; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.gn_cliente_descuento
    ADD CONSTRAINT fk_gn_cliente_descuento_cliente FOREIGN KEY (codigo_empresa, codigo_cliente) REFERENCES public.gn_cliente(codigo_empresa, codigo_cliente);

--
-- Name: gn_cliente_dia_pago fk_gn_cliente_dia_pago_cliente; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.gn_cliente_dia_pago
    ADD CONSTRAINT fk_gn_cliente_dia_pago_cliente FOREIGN KEY (codigo_empresa, codigo_cliente) REFERENCES public.gn_cliente(codigo_empresa, codigo_cliente);

--
-- Name: gn_cliente_empresa fk_gn_cliente_empresa_cliente; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.gn_cliente_empresa
    ADD CONSTRAINT fk_gn_cliente_empresa_cliente FOREIGN KEY (codigo_empresa, codigo_cliente) REFERENCES public.gn_cliente(codigo_empresa, codigo_cliente);

--
-- Name: gn_cliente_fecha fk_gn_cliente_fecha_cliente; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.gn_cliente_fecha
    ADD CONSTRAINT fk_gn_cliente_fecha_cliente FOREIGN KEY (codigo_empresa, codigo_cliente) REFERENCES public.gn_cliente(codigo_empresa, codigo_cliente);

--
-- Name: gn_cliente fk_gn_cliente_moneda; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.gn_cliente
    ADD CONSTRAINT fk_gn_cliente_moneda FOREIGN KEY (codigo_empresa, codigo_moneda) REFERENCES public.gn_moneda(codigo_empresa, codigo_moneda);

--
-- Name: gn_cliente_nit fk_gn_cliente_nit_cliente; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.gn_cliente_nit
    ADD CONSTRAINT fk_gn_cliente_nit_cliente FOREIGN KEY (codigo_empresa, codigo_cliente) REFERENCES public.gn_cliente(codigo_empresa, codigo_cliente);

--
-- Name: gn_cliente fk_gn_cliente_nivel_precio; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.gn_cliente
    ADD CONSTRAINT fk_gn_cliente_nivel_precio FOREIGN KEY (codigo_empresa, codigo_nivel_precio) REFERENCES public.gn_nivel_precio(codigo_empresa, codigo_nivel_precio);

--
-- Name: gn_cliente_obs fk_gn_cliente_obs_cliente; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.gn_cliente_obs
    ADD CONSTRAINT fk_gn_cliente_obs_cliente FOREIGN KEY (codigo_empresa, codigo_cliente) REFERENCES public.gn_cliente(codigo_empresa, codigo_cliente);

--
-- Name: gn_cliente_omision fk_gn_cliente_omision_clase; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.gn_cliente_omision
    ADD CONSTRAINT fk_gn_cliente_omision_clase FOREIGN KEY (codigo_empresa, codigo_clase) REFERENCES public.gn_clase_cliente(codigo_empresa, codigo_clase);

--
-- Name: gn_cliente_omision fk_gn_cliente_omision_condicion; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.gn_cliente_omision
    ADD CONSTRAINT fk_gn_cliente_omision_condicion FOREIGN KEY (codigo_empresa, codigo_condicion) REFERENCES public.gn_condicion_pago(codigo_empresa, codigo_condicion);

--
-- Name: gn_cliente_omision fk_gn_cliente_omision_empresa; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.gn_cliente_omision
    ADD CONSTRAINT fk_gn_cliente_omision_empresa FOREIGN KEY (codigo_empresa) REFERENCES public.gn_empresa(codigo_empresa);

--
-- Name: gn_cliente_omision fk_gn_cliente_omision_moneda; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.gn_cliente_omision
    ADD CONSTRAINT fk_gn_cliente_omision_moneda FOREIGN KEY (codigo_empresa, codigo_moneda) REFERENCES public.gn_moneda(codigo_empresa, codigo_moneda);

--
-- Name: gn_cliente_omision fk_gn_cliente_omision_nivel_precio; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.gn_cliente_omision
    ADD CONSTRAINT fk_gn_cliente_omision_nivel_precio FOREIGN KEY (codigo_empresa, codigo_nivel_precio) REFERENCES public.gn_nivel_precio(codigo_empresa, codigo_nivel_precio);

--
-- Name: gn_cliente_persona fk_gn_cliente_persona_cliente; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.gn_cliente_persona
    ADD CONSTRAINT fk_gn_cliente_persona_cliente FOREIGN KEY (codigo_empresa, codigo_cliente) REFERENCES public.gn_cliente(codigo_empresa, codigo_cliente);

--
-- Name: gn_cliente_vendedor fk_gn_cliente_vendedor_cliente; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.gn_cliente_vendedor
    ADD CONSTRAINT fk_gn_cliente_vendedor_cliente FOREIGN KEY (codigo_empresa, codigo_cliente) REFERENCES public.gn_cliente(codigo_empresa, codigo_cliente);

--
-- Name: gn_cliente_vendedor fk_gn_cliente_vendedor_vendedor; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.gn_cliente_vendedor
    ADD CONSTRAINT fk_gn_cliente_vendedor_vendedor FOREIGN KEY (codigo_empresa, codigo_vendedor) REFERENCES public.gn_vendedor(codigo_empresa, codigo_vendedor);

--
-- Name: gn_color fk_gn_color_empresa; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.gn_color
    ADD CONSTRAINT fk_gn_color_empresa FOREIGN KEY (codigo_empresa) REFERENCES public.gn_empresa(codigo_empresa);

--
-- Name: gn_condicion_pago fk_gn_condicion_pago_empresa; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.gn_condicion_pago
    ADD CONSTRAINT fk_gn_condicion_pago_empresa FOREIGN KEY (codigo_empresa) REFERENCES public.gn_empresa(codigo_empresa);

--
-- Name: gn_emisor_tc fk_gn_emisor_tc_empresa; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.gn_emisor_tc
    ADD CONSTRAINT fk_gn_emisor_tc_empresa FOREIGN KEY (codigo_empresa) REFERENCES public.gn_empresa(codigo_empresa);

--
-- Name: gn_empresa_imagen fk_gn_empresa_imagen_empresa; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.gn_empresa_imagen
    ADD CONSTRAINT fk_gn_empresa_imagen_empresa FOREIGN KEY (codigo_empresa) REFERENCES public.gn_empresa(codigo_empresa) ON DELETE CASCADE;

--
-- Name: gn_impuesto fk_gn_impuesto_empresa; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.gn_impuesto
    ADD CONSTRAINT fk_gn_impuesto_empresa FOREIGN KEY (codigo_empresa) REFERENCES public.gn_empresa(codigo_empresa);

--
-- Name: gn_lista_precio_det fk_gn_lista_precio_det_lista; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.gn_lista_precio_det
    ADD CONSTRAINT fk_gn_lista_precio_det_lista FOREIGN KEY (codigo_empresa, codigo_lista) REFERENCES public.gn_lista_precio_enc(codigo_empresa, codigo_lista);

--
-- Name: gn_lista_precio_det fk_gn_lista_precio_det_moneda; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.gn_lista_precio_det
    ADD CONSTRAINT fk_gn_lista_precio_det_moneda FOREIGN KEY (codigo_empresa, codigo_moneda) REFERENCES public.gn_moneda(codigo_empresa, codigo_moneda);

--
-- Name: gn_lista_precio_det fk_gn_lista_precio_det_nivel; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.gn_lista_precio_det
    ADD CONSTRAINT fk_gn_lista_precio_det_nivel FOREIGN KEY (codigo_empresa, codigo_nivel_precio) REFERENCES public.gn_nivel_precio(codigo_empresa, codigo_nivel_precio);

--
-- Name: gn_lista_precio_det fk_gn_lista_precio_det_um; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.gn_lista_precio_det
    ADD CONSTRAINT fk_gn_lista_precio_det_um FOREIGN KEY (codigo_empresa, codigo_producto, codigo_um) REFERENCES public.in_producto_um(codigo_empresa, codigo_producto, codigo_um) ON DELETE CASCADE;

--
-- Name: gn_lista_precio_enc fk_gn_lista_precio_enc_empresa; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.gn_lista_precio_enc
    ADD CONSTRAINT fk_gn_lista_precio_enc_empresa FOREIGN KEY (codigo_empresa) REFERENCES public.gn_empresa(codigo_empresa);

--
-- Name: gn_lista_precio_sucursal fk_gn_lista_precio_sucursal_lista; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.gn_lista_precio_sucursal
    ADD CONSTRAINT fk_gn_lista_precio_sucursal_lista FOREIGN KEY (codigo_empresa, codigo_lista) REFERENCES public.gn_lista_precio_enc(codigo_empresa, codigo_lista);

--
-- Name: gn_lista_precio_sucursal fk_gn_lista_precio_sucursal_sucursal; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.gn_lista_precio_sucursal
    ADD CONSTRAINT fk_gn_lista_precio_sucursal_sucursal FOREIGN KEY (codigo_empresa, codigo_sucursal) REFERENCES public.gn_sucursal(codigo_empresa, codigo_sucursal);

--
-- Name: gn_moneda fk_gn_moneda_empresa; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.gn_moneda
    ADD CONSTRAINT fk_gn_moneda_empresa FOREIGN KEY (codigo_empresa) REFERENCES public.gn_empresa(codigo_empresa);

--
-- Name: gn_motivo fk_gn_motivo_empresa; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.gn_motivo
    ADD CONSTRAINT fk_gn_motivo_empresa FOREIGN KEY (codigo_empresa) REFERENCES public.gn_empresa(codigo_empresa);

--
-- Name: gn_nivel_precio fk_gn_nivel_precio_empresa; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.gn_nivel_precio
    ADD CONSTRAINT fk_gn_nivel_precio_empresa FOREIGN KEY (codigo_empresa) REFERENCES public.gn_empresa(codigo_empresa);

--
-- Name: gn_otro_tipo_pago fk_gn_otro_tipo_pago_empresa; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.gn_otro_tipo_pago
    ADD CONSTRAINT fk_gn_otro_tipo_pago_empresa FOREIGN KEY (codigo_empresa) REFERENCES public.gn_empresa(codigo_empresa);

--
-- Name: gn_otro_tipo_pago fk_gn_otro_tipo_pago_moneda; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.gn_otro_tipo_pago
    ADD CONSTRAINT fk_gn_otro_tipo_pago_moneda FOREIGN KEY (codigo_empresa, codigo_moneda) REFERENCES public.gn_moneda(codigo_empresa, codigo_moneda);

--
-- Name: gn_parametro fk_gn_parametro_empresa; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.gn_parametro
    ADD CONSTRAINT fk_gn_parametro_empresa FOREIGN KEY (codigo_empresa) REFERENCES public.gn_empresa(codigo_empresa);

--
-- Name: gn_parametro fk_gn_parametro_moneda_base; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.gn_parametro
    ADD CONSTRAINT fk_gn_parametro_moneda_base FOREIGN KEY (codigo_empresa, moneda_base) REFERENCES public.gn_moneda(codigo_empresa, codigo_moneda);

--
-- Name: gn_parametro fk_gn_parametro_moneda_dolar; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.gn_parametro
    ADD CONSTRAINT fk_gn_parametro_moneda_dolar FOREIGN KEY (codigo_empresa, moneda_dolar) REFERENCES public.gn_moneda(codigo_empresa, codigo_moneda);

--
-- Name: gn_proveedor fk_gn_proveedor_condicion; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.gn_proveedor
    ADD CONSTRAINT fk_gn_proveedor_condicion FOREIGN KEY (codigo_empresa, codigo_condicion) REFERENCES public.gn_condicion_pago(codigo_empresa, codigo_condicion);

--
-- Name: gn_proveedor fk_gn_proveedor_moneda; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.gn_proveedor
    ADD CONSTRAINT fk_gn_proveedor_moneda FOREIGN KEY (codigo_empresa, codigo_moneda) REFERENCES public.gn_moneda(codigo_empresa, codigo_moneda);

--
-- Name: gn_punto_venta_cuadre fk_gn_punto_venta_cuadre_moneda; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.gn_punto_venta_cuadre
    ADD CONSTRAINT fk_gn_punto_venta_cuadre_moneda FOREIGN KEY (codigo_empresa, codigo_moneda) REFERENCES public.gn_moneda(codigo_empresa, codigo_moneda);

--
-- Name: gn_punto_venta_cuadre fk_gn_punto_venta_cuadre_punto; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.gn_punto_venta_cuadre
    ADD CONSTRAINT fk_gn_punto_venta_cuadre_punto FOREIGN KEY (codigo_empresa, codigo_sucursal, codigo_punto_venta) REFERENCES public.gn_punto_venta(codigo_empresa, codigo_sucursal, codigo_punto_venta);

--
-- Name: gn_punto_venta_deposito fk_gn_punto_venta_deposito_cuadre; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.gn_punto_venta_deposito
    ADD CONSTRAINT fk_gn_punto_venta_deposito_cuadre FOREIGN KEY (codigo_empresa, codigo_sucursal, codigo_punto_venta, codigo_moneda, correlativo_cuadre, id_caja) REFERENCES public.gn_punto_venta_cuadre(codigo_empresa, codigo_sucursal, codigo_punto_venta, codigo_moneda, correlativo_cuadre, id_caja);

--
-- Name: gn_punto_venta_gaveta fk_gn_punto_venta_gaveta_moneda; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.gn_punto_venta_gaveta
    ADD CONSTRAINT fk_gn_punto_venta_gaveta_moneda FOREIGN KEY (codigo_empresa, codigo_moneda) REFERENCES public.gn_moneda(codigo_empresa, codigo_moneda);

--
-- Name: gn_punto_venta_gaveta fk_gn_punto_venta_gaveta_punto; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.gn_punto_venta_gaveta
    ADD CONSTRAINT fk_gn_punto_venta_gaveta_punto FOREIGN KEY (codigo_empresa, codigo_sucursal, codigo_punto_venta) REFERENCES public.gn_punto_venta(codigo_empresa, codigo_sucursal, codigo_punto_venta) ON DELETE CASCADE;

--
-- Name: gn_punto_venta fk_gn_punto_venta_serie; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.gn_punto_venta
    ADD CONSTRAINT fk_gn_punto_venta_serie FOREIGN KEY (codigo_empresa, codigo_sucursal, codigo_serie) REFERENCES public.gn_serie(codigo_empresa, codigo_sucursal, codigo_serie);

--
-- Name: gn_punto_venta fk_gn_punto_venta_sucursal; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.gn_punto_venta
    ADD CONSTRAINT fk_gn_punto_venta_sucursal FOREIGN KEY (codigo_empresa, codigo_sucursal) REFERENCES public.gn_sucursal(codigo_empresa, codigo_sucursal);

--
-- Name: gn_serie_correlativo fk_gn_serie_correlativo_serie; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.gn_serie_correlativo
    ADD CONSTRAINT fk_gn_serie_correlativo_serie FOREIGN KEY (codigo_empresa, codigo_sucursal, codigo_serie) REFERENCES public.gn_serie(codigo_empresa, codigo_sucursal, codigo_serie) ON DELETE CASCADE;

--
-- Name: gn_serie fk_gn_serie_sucursal; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.gn_serie
    ADD CONSTRAINT fk_gn_serie_sucursal FOREIGN KEY (codigo_empresa, codigo_sucursal) REFERENCES public.gn_sucursal(codigo_empresa, codigo_sucursal) ON DELETE CASCADE;

--
-- Name: gn_sucursal fk_gn_sucursal_empresa; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.gn_sucursal
    ADD CONSTRAINT fk_gn_sucursal_empresa FOREIGN KEY (codigo_empresa) REFERENCES public.gn_empresa(codigo_empresa);

--
-- Name: gn_usuario_empresa fk_gn_usuario_empresa_empresa; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.gn_usuario_empresa
    ADD CONSTRAINT fk_gn_usuario_empresa_empresa FOREIGN KEY (codigo_empresa) REFERENCES public.gn_empresa(codigo_empresa) ON DELETE CASCADE;

--
-- Name: gn_usuario_empresa fk_gn_usuario_empresa_usuario; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.gn_usuario_empresa
    ADD CONSTRAINT fk_gn_usuario_empresa_usuario FOREIGN KEY (usuario) REFERENCES public.gn_usuario(usuario) ON DELETE CASCADE;

--
-- Name: gn_vendedor fk_gn_vendedor_empresa; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.gn_vendedor
    ADD CONSTRAINT fk_gn_vendedor_empresa FOREIGN KEY (codigo_empresa) REFERENCES public.gn_empresa(codigo_empresa);

--
-- Name: gn_vendedor_familia_marca fk_gn_vendedor_familia_marca_vendedor; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.gn_vendedor_familia_marca
    ADD CONSTRAINT fk_gn_vendedor_familia_marca_vendedor FOREIGN KEY (codigo_empresa, codigo_vendedor) REFERENCES public.gn_vendedor(codigo_empresa, codigo_vendedor) ON DELETE CASCADE;

--
-- Name: in_bodega fk_in_bodega_empresa; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.in_bodega
    ADD CONSTRAINT fk_in_bodega_empresa FOREIGN KEY (codigo_empresa) REFERENCES public.gn_empresa(codigo_empresa);

--
-- Name: in_bodega_producto fk_in_bodega_producto_bodega; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.in_bodega_producto
    ADD CONSTRAINT fk_in_bodega_producto_bodega FOREIGN KEY (codigo_empresa, codigo_bodega) REFERENCES public.in_bodega(codigo_empresa, codigo_bodega);

--
-- Name: in_bodega_producto fk_in_bodega_producto_producto; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.in_bodega_producto
    ADD CONSTRAINT fk_in_bodega_producto_producto FOREIGN KEY (codigo_empresa, codigo_producto) REFERENCES public.in_producto(codigo_empresa, codigo_producto);

--
-- Name: in_bodega_sucursal fk_in_bodega_sucursal_bodega; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.in_bodega_sucursal
    ADD CONSTRAINT fk_in_bodega_sucursal_bodega FOREIGN KEY (codigo_empresa, codigo_bodega) REFERENCES public.in_bodega(codigo_empresa, codigo_bodega);

--
-- Name: in_bodega_sucursal fk_in_bodega_sucursal_sucursal; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.in_bodega_sucursal
    ADD CONSTRAINT fk_in_bodega_sucursal_sucursal FOREIGN KEY (codigo_empresa, codigo_sucursal) REFERENCES public.gn_sucursal(codigo_empresa, codigo_sucursal);

--
-- Name: in_correlativo_ingreso fk_in_correlativo_ingreso_sucursal; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.in_correlativo_ingreso
    ADD CONSTRAINT fk_in_correlativo_ingreso_sucursal FOREIGN KEY (codigo_empresa, codigo_sucursal) REFERENCES public.gn_sucursal(codigo_empresa, codigo_sucursal) ON DELETE CASCADE;

--
-- Name: in_correlativo_ingreso fk_in_correlativo_ingreso_tipo; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.in_correlativo_ingreso
    ADD CONSTRAINT fk_in_correlativo_ingreso_tipo FOREIGN KEY (codigo_empresa, codigo_tipo_ingreso) REFERENCES public.in_tipo_ingreso(codigo_empresa, codigo_tipo_ingreso);

--
-- Name: in_correlativo_movimiento fk_in_correlativo_movimiento_bodega; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.in_correlativo_movimiento
    ADD CONSTRAINT fk_in_correlativo_movimiento_bodega FOREIGN KEY (codigo_empresa, codigo_bodega) REFERENCES public.in_bodega(codigo_empresa, codigo_bodega) ON DELETE CASCADE;

--
-- Name: in_correlativo_movimiento fk_in_correlativo_movimiento_tipo; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.in_correlativo_movimiento
    ADD CONSTRAINT fk_in_correlativo_movimiento_tipo FOREIGN KEY (codigo_empresa, codigo_tipo_movimiento) REFERENCES public.in_tipo_movimiento(codigo_empresa, codigo_tipo_movimiento) ON DELETE CASCADE;

--
-- Name: in_familia fk_in_familia_empresa; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.in_familia
    ADD CONSTRAINT fk_in_familia_empresa FOREIGN KEY (codigo_empresa) REFERENCES public.gn_empresa(codigo_empresa);

--
-- Name: in_ingreso_det fk_in_ingreso_det_bodega; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.in_ingreso_det
    ADD CONSTRAINT fk_in_ingreso_det_bodega FOREIGN KEY (codigo_empresa, codigo_bodega) REFERENCES public.in_bodega(codigo_empresa, codigo_bodega);

--
-- Name: in_ingreso_det fk_in_ingreso_det_enc; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.in_ingreso_det
    ADD CONSTRAINT fk_in_ingreso_det_enc FOREIGN KEY (codigo_empresa, codigo_sucursal, codigo_tipo_ingreso, numero_ingreso) REFERENCES public.in_ingreso_enc(codigo_empresa, codigo_sucursal, codigo_tipo_ingreso, numero_ingreso) ON DELETE CASCADE;

--
-- Name: in_ingreso_det fk_in_ingreso_det_ubicacion; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.in_ingreso_det
    ADD CONSTRAINT fk_in_ingreso_det_ubicacion FOREIGN KEY (codigo_empresa, codigo_bodega, codigo_ubica) REFERENCES public.in_ubicacion(codigo_empresa, codigo_bodega, codigo_ubica);

--
-- Name: in_ingreso_det fk_in_ingreso_det_um; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.in_ingreso_det
    ADD CONSTRAINT fk_in_ingreso_det_um FOREIGN KEY (codigo_empresa, codigo_producto, codigo_um) REFERENCES public.in_producto_um(codigo_empresa, codigo_producto, codigo_um);

--
-- Name: in_ingreso_enc fk_in_ingreso_enc_proveedor; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.in_ingreso_enc
    ADD CONSTRAINT fk_in_ingreso_enc_proveedor FOREIGN KEY (codigo_empresa, codigo_proveedor) REFERENCES public.gn_proveedor(codigo_empresa, codigo_proveedor);

--
-- Name: in_ingreso_enc fk_in_ingreso_enc_sucursal; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.in_ingreso_enc
    ADD CONSTRAINT fk_in_ingreso_enc_sucursal FOREIGN KEY (codigo_empresa, codigo_sucursal) REFERENCES public.gn_sucursal(codigo_empresa, codigo_sucursal);

--
-- Name: in_ingreso_enc fk_in_ingreso_enc_tipo; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.in_ingreso_enc
    ADD CONSTRAINT fk_in_ingreso_enc_tipo FOREIGN KEY (codigo_empresa, codigo_tipo_ingreso) REFERENCES public.in_tipo_ingreso(codigo_empresa, codigo_tipo_ingreso);

--
-- Name: in_ingreso_referencia fk_in_ingreso_referencia_ingreso; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.in_ingreso_referencia
    ADD CONSTRAINT fk_in_ingreso_referencia_ingreso FOREIGN KEY (codigo_empresa, codigo_sucursal, codigo_tipo_ingreso, numero_ingreso) REFERENCES public.in_ingreso_enc(codigo_empresa, codigo_sucursal, codigo_tipo_ingreso, numero_ingreso);

--
-- Name: in_ingreso_referencia fk_in_ingreso_referencia_movimiento; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.in_ingreso_referencia
    ADD CONSTRAINT fk_in_ingreso_referencia_movimiento FOREIGN KEY (codigo_empresa, codigo_bodega, codigo_tipo_movimiento, numero_movimiento) REFERENCES public.in_movimiento_enc(codigo_empresa, codigo_bodega, codigo_tipo_movimiento, numero_movimiento);

--
-- Name: in_intercambio_importacion fk_in_intercambio_importacion_empresa; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.in_intercambio_importacion
    ADD CONSTRAINT fk_in_intercambio_importacion_empresa FOREIGN KEY (codigo_empresa) REFERENCES public.gn_empresa(codigo_empresa);

--
-- Name: in_kardex_linea fk_in_kardex_linea_producto; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.in_kardex_linea
    ADD CONSTRAINT fk_in_kardex_linea_producto FOREIGN KEY (codigo_empresa, codigo_producto) REFERENCES public.in_producto(codigo_empresa, codigo_producto) ON DELETE CASCADE;

--
-- Name: in_marca_color fk_in_marca_color_marca; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.in_marca_color
    ADD CONSTRAINT fk_in_marca_color_marca FOREIGN KEY (codigo_empresa, codigo_marca) REFERENCES public.in_marca(codigo_empresa, codigo_marca);

--
-- Name: in_marca fk_in_marca_empresa; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.in_marca
    ADD CONSTRAINT fk_in_marca_empresa FOREIGN KEY (codigo_empresa) REFERENCES public.gn_empresa(codigo_empresa);

--
-- Name: in_movimiento_det fk_in_movimiento_det_enc; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.in_movimiento_det
    ADD CONSTRAINT fk_in_movimiento_det_enc FOREIGN KEY (codigo_empresa, codigo_bodega, codigo_tipo_movimiento, numero_movimiento) REFERENCES public.in_movimiento_enc(codigo_empresa, codigo_bodega, codigo_tipo_movimiento, numero_movimiento) ON DELETE CASCADE;

--
-- Name: in_movimiento_det fk_in_movimiento_det_ubicacion; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.in_movimiento_det
    ADD CONSTRAINT fk_in_movimiento_det_ubicacion FOREIGN KEY (codigo_empresa, codigo_bodega, codigo_ubica) REFERENCES public.in_ubicacion(codigo_empresa, codigo_bodega, codigo_ubica);

--
-- Name: in_movimiento_det fk_in_movimiento_det_um; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.in_movimiento_det
    ADD CONSTRAINT fk_in_movimiento_det_um FOREIGN KEY (codigo_empresa, codigo_producto, codigo_um) REFERENCES public.in_producto_um(codigo_empresa, codigo_producto, codigo_um);

--
-- Name: in_movimiento_enc fk_in_movimiento_enc_bodega; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.in_movimiento_enc
    ADD CONSTRAINT fk_in_movimiento_enc_bodega FOREIGN KEY (codigo_empresa, codigo_bodega) REFERENCES public.in_bodega(codigo_empresa, codigo_bodega);

--
-- Name: in_movimiento_enc fk_in_movimiento_enc_tipo; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.in_movimiento_enc
    ADD CONSTRAINT fk_in_movimiento_enc_tipo FOREIGN KEY (codigo_empresa, codigo_tipo_movimiento) REFERENCES public.in_tipo_movimiento(codigo_empresa, codigo_tipo_movimiento);

--
-- Name: in_movimiento_referencia fk_in_movimiento_referencia_movimiento; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.in_movimiento_referencia
    ADD CONSTRAINT fk_in_movimiento_referencia_movimiento FOREIGN KEY (codigo_empresa, codigo_bodega, codigo_tipo_movimiento, numero_movimiento) REFERENCES public.in_movimiento_enc(codigo_empresa, codigo_bodega, codigo_tipo_movimiento, numero_movimiento) ON DELETE CASCADE;

--
-- Name: in_parametro fk_in_parametro_empresa; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.in_parametro
    ADD CONSTRAINT fk_in_parametro_empresa FOREIGN KEY (codigo_empresa) REFERENCES public.gn_empresa(codigo_empresa);

--
-- Name: in_parametro fk_in_parametro_ent_toma_fisica; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.in_parametro
    ADD CONSTRAINT fk_in_parametro_ent_toma_fisica FOREIGN KEY (codigo_empresa, tmov_ent_toma_fisica) REFERENCES public.in_tipo_movimiento(codigo_empresa, codigo_tipo_movimiento);

--
-- Name: in_parametro fk_in_parametro_ent_traslado; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.in_parametro
    ADD CONSTRAINT fk_in_parametro_ent_traslado FOREIGN KEY (codigo_empresa, tmov_ent_traslado) REFERENCES public.in_tipo_movimiento(codigo_empresa, codigo_tipo_movimiento);

--
-- Name: in_parametro fk_in_parametro_ingreso; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.in_parametro
    ADD CONSTRAINT fk_in_parametro_ingreso FOREIGN KEY (codigo_empresa, tmov_ingreso) REFERENCES public.in_tipo_movimiento(codigo_empresa, codigo_tipo_movimiento);

--
-- Name: in_parametro fk_in_parametro_ingreso_bono; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.in_parametro
    ADD CONSTRAINT fk_in_parametro_ingreso_bono FOREIGN KEY (codigo_empresa, tmov_ingreso_bono) REFERENCES public.in_tipo_movimiento(codigo_empresa, codigo_tipo_movimiento);

--
-- Name: in_parametro fk_in_parametro_sal_toma_fisica; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.in_parametro
    ADD CONSTRAINT fk_in_parametro_sal_toma_fisica FOREIGN KEY (codigo_empresa, tmov_sal_toma_fisica) REFERENCES public.in_tipo_movimiento(codigo_empresa, codigo_tipo_movimiento);

--
-- Name: in_parametro fk_in_parametro_sal_traslado; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.in_parametro
    ADD CONSTRAINT fk_in_parametro_sal_traslado FOREIGN KEY (codigo_empresa, tmov_sal_traslado) REFERENCES public.in_tipo_movimiento(codigo_empresa, codigo_tipo_movimiento);

--
-- Name: in_producto_asociado fk_in_producto_asociado_codigo_um; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.in_producto_asociado
    ADD CONSTRAINT fk_in_producto_asociado_codigo_um FOREIGN KEY (codigo_empresa, producto_asociado, codigo_um) REFERENCES public.in_producto_um(codigo_empresa, codigo_producto, codigo_um);

--
-- Name: in_producto_asociado fk_in_producto_asociado_producto; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.in_producto_asociado
    ADD CONSTRAINT fk_in_producto_asociado_producto FOREIGN KEY (codigo_empresa, codigo_producto) REFERENCES public.in_producto(codigo_empresa, codigo_producto);

--
-- Name: in_producto_asociado fk_in_producto_asociado_producto_asociado; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.in_producto_asociado
    ADD CONSTRAINT fk_in_producto_asociado_producto_asociado FOREIGN KEY (codigo_empresa, producto_asociado) REFERENCES public.in_producto(codigo_empresa, codigo_producto);

--
-- Name: in_producto fk_in_producto_familia; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.in_producto
    ADD CONSTRAINT fk_in_producto_familia FOREIGN KEY (codigo_empresa, codigo_familia) REFERENCES public.in_familia(codigo_empresa, codigo_familia);

--
-- Name: in_producto_imagen fk_in_producto_imagen_producto; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.in_producto_imagen
    ADD CONSTRAINT fk_in_producto_imagen_producto FOREIGN KEY (codigo_empresa, codigo_producto) REFERENCES public.in_producto(codigo_empresa, codigo_producto);

--
-- Name: in_producto fk_in_producto_marca; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.in_producto
    ADD CONSTRAINT fk_in_producto_marca FOREIGN KEY (codigo_empresa, codigo_marca) REFERENCES public.in_marca(codigo_empresa, codigo_marca);

--
-- Name: in_producto_proveedor fk_in_producto_proveedor_producto; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.in_producto_proveedor
    ADD CONSTRAINT fk_in_producto_proveedor_producto FOREIGN KEY (codigo_empresa, codigo_producto) REFERENCES public.in_producto(codigo_empresa, codigo_producto);

--
-- Name: in_producto_proveedor fk_in_producto_proveedor_proveedor; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.in_producto_proveedor
    ADD CONSTRAINT fk_in_producto_proveedor_proveedor FOREIGN KEY (codigo_empresa, codigo_proveedor) REFERENCES public.gn_proveedor(codigo_empresa, codigo_proveedor);

--
-- Name: in_producto_subcodigo fk_in_producto_subcodigo_producto; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.in_producto_subcodigo
    ADD CONSTRAINT fk_in_producto_subcodigo_producto FOREIGN KEY (codigo_empresa, codigo_producto) REFERENCES public.in_producto(codigo_empresa, codigo_producto);

--
-- Name: in_producto fk_in_producto_subfamilia; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.in_producto
    ADD CONSTRAINT fk_in_producto_subfamilia FOREIGN KEY (codigo_empresa, codigo_familia, codigo_subfamilia) REFERENCES public.in_subfamilia(codigo_empresa, codigo_familia, codigo_subfamilia);

--
-- Name: in_producto fk_in_producto_tipo_producto; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.in_producto
    ADD CONSTRAINT fk_in_producto_tipo_producto FOREIGN KEY (codigo_empresa, codigo_tipo_prod) REFERENCES public.in_tipo_producto(codigo_empresa, codigo_tipo_prod);

--
-- Name: in_producto fk_in_producto_tipo_subcodigo; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.in_producto
    ADD CONSTRAINT fk_in_producto_tipo_subcodigo FOREIGN KEY (codigo_empresa, codigo_tipo_subcodigo) REFERENCES public.in_tipo_subcodigo(codigo_empresa, codigo_tipo_subcodigo);

--
-- Name: in_producto_um_funcion fk_in_producto_um_funcion_um; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.in_producto_um_funcion
    ADD CONSTRAINT fk_in_producto_um_funcion_um FOREIGN KEY (codigo_empresa, codigo_producto, codigo_um) REFERENCES public.in_producto_um(codigo_empresa, codigo_producto, codigo_um) ON DELETE CASCADE;

--
-- Name: in_producto_um fk_in_producto_um_producto; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.in_producto_um
    ADD CONSTRAINT fk_in_producto_um_producto FOREIGN KEY (codigo_empresa, codigo_producto) REFERENCES public.in_producto(codigo_empresa, codigo_producto) ON DELETE CASCADE;

--
-- Name: in_saldo_periodo fk_in_saldo_periodo_bodega; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.in_saldo_periodo
    ADD CONSTRAINT fk_in_saldo_periodo_bodega FOREIGN KEY (codigo_empresa, codigo_bodega) REFERENCES public.in_bodega(codigo_empresa, codigo_bodega) ON DELETE CASCADE;

--
-- Name: in_saldo_periodo fk_in_saldo_periodo_producto; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.in_saldo_periodo
    ADD CONSTRAINT fk_in_saldo_periodo_producto FOREIGN KEY (codigo_empresa, codigo_producto) REFERENCES public.in_producto(codigo_empresa, codigo_producto) ON DELETE CASCADE;

--
-- Name: in_subfamilia fk_in_subfamilia_familia; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.in_subfamilia
    ADD CONSTRAINT fk_in_subfamilia_familia FOREIGN KEY (codigo_empresa, codigo_familia) REFERENCES public.in_familia(codigo_empresa, codigo_familia);

--
-- Name: in_tipo_ingreso fk_in_tipo_ingreso_empresa; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.in_tipo_ingreso
    ADD CONSTRAINT fk_in_tipo_ingreso_empresa FOREIGN KEY (codigo_empresa) REFERENCES public.gn_empresa(codigo_empresa);

--
-- Name: in_tipo_movimiento fk_in_tipo_movimiento_empresa; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.in_tipo_movimiento
    ADD CONSTRAINT fk_in_tipo_movimiento_empresa FOREIGN KEY (codigo_empresa) REFERENCES public.gn_empresa(codigo_empresa);

--
-- Name: in_tipo_producto fk_in_tipo_producto_empresa; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.in_tipo_producto
    ADD CONSTRAINT fk_in_tipo_producto_empresa FOREIGN KEY (codigo_empresa) REFERENCES public.gn_empresa(codigo_empresa);

--
-- Name: in_tipo_subcodigo fk_in_tipo_subcodigo_empresa; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.in_tipo_subcodigo
    ADD CONSTRAINT fk_in_tipo_subcodigo_empresa FOREIGN KEY (codigo_empresa) REFERENCES public.gn_empresa(codigo_empresa);

--
-- Name: in_tipo_subcodigo fk_in_tipo_subcodigo_nivel1; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.in_tipo_subcodigo
    ADD CONSTRAINT fk_in_tipo_subcodigo_nivel1 FOREIGN KEY (codigo_empresa, nivel1) REFERENCES public.in_tipo_valor(codigo_empresa, codigo_tipo_valor);

--
-- Name: in_tipo_subcodigo fk_in_tipo_subcodigo_nivel2; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.in_tipo_subcodigo
    ADD CONSTRAINT fk_in_tipo_subcodigo_nivel2 FOREIGN KEY (codigo_empresa, nivel2) REFERENCES public.in_tipo_valor(codigo_empresa, codigo_tipo_valor);

--
-- Name: in_tipo_subcodigo fk_in_tipo_subcodigo_nivel3; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.in_tipo_subcodigo
    ADD CONSTRAINT fk_in_tipo_subcodigo_nivel3 FOREIGN KEY (codigo_empresa, nivel3) REFERENCES public.in_tipo_valor(codigo_empresa, codigo_tipo_valor);

--
-- Name: in_tipo_subcodigo fk_in_tipo_subcodigo_nivel4; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.in_tipo_subcodigo
    ADD CONSTRAINT fk_in_tipo_subcodigo_nivel4 FOREIGN KEY (codigo_empresa, nivel4) REFERENCES public.in_tipo_valor(codigo_empresa, codigo_tipo_valor);

--
-- Name: in_tipo_subcodigo fk_in_tipo_subcodigo_nivel5; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.in_tipo_subcodigo
    ADD CONSTRAINT fk_in_tipo_subcodigo_nivel5 FOREIGN KEY (codigo_empresa, nivel5) REFERENCES public.in_tipo_valor(codigo_empresa, codigo_tipo_valor);

--
-- Name: in_tipo_valor fk_in_tipo_valor_empresa; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.in_tipo_valor
    ADD CONSTRAINT fk_in_tipo_valor_empresa FOREIGN KEY (codigo_empresa) REFERENCES public.gn_empresa(codigo_empresa);

--
-- Name: in_toma_fisica_bodega fk_in_toma_fisica_bodega_bodega; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.in_toma_fisica_bodega
    ADD CONSTRAINT fk_in_toma_fisica_bodega_bodega FOREIGN KEY (codigo_empresa, codigo_bodega) REFERENCES public.in_bodega(codigo_empresa, codigo_bodega);

--
-- Name: in_toma_fisica_bodega fk_in_toma_fisica_bodega_enc; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.in_toma_fisica_bodega
    ADD CONSTRAINT fk_in_toma_fisica_bodega_enc FOREIGN KEY (codigo_empresa, numero_toma) REFERENCES public.in_toma_fisica_enc(codigo_empresa, numero_toma) ON DELETE CASCADE;

--
-- Name: in_toma_fisica_det fk_in_toma_fisica_det_bodega; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.in_toma_fisica_det
    ADD CONSTRAINT fk_in_toma_fisica_det_bodega FOREIGN KEY (codigo_empresa, numero_toma, codigo_bodega) REFERENCES public.in_toma_fisica_bodega(codigo_empresa, numero_toma, codigo_bodega) DEFERRABLE INITIALLY DEFERRED;

--
-- Name: in_toma_fisica_det fk_in_toma_fisica_det_enc; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.in_toma_fisica_det
    ADD CONSTRAINT fk_in_toma_fisica_det_enc FOREIGN KEY (codigo_empresa, numero_toma) REFERENCES public.in_toma_fisica_enc(codigo_empresa, numero_toma) ON DELETE CASCADE;

--
-- Name: in_toma_fisica_det fk_in_toma_fisica_det_ubicacion; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.in_toma_fisica_det
    ADD CONSTRAINT fk_in_toma_fisica_det_ubicacion FOREIGN KEY (codigo_empresa, codigo_bodega, codigo_ubica) REFERENCES public.in_ubicacion(codigo_empresa, codigo_bodega, codigo_ubica);

--
-- Name: in_toma_fisica_det fk_in_toma_fisica_det_um; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.in_toma_fisica_det
    ADD CONSTRAINT fk_in_toma_fisica_det_um FOREIGN KEY (codigo_empresa, codigo_producto, codigo_um) REFERENCES public.in_producto_um(codigo_empresa, codigo_producto, codigo_um);

--
-- Name: in_toma_fisica_enc fk_in_toma_fisica_enc_familia_f; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.in_toma_fisica_enc
    ADD CONSTRAINT fk_in_toma_fisica_enc_familia_f FOREIGN KEY (codigo_empresa, codigo_familia_f) REFERENCES public.in_familia(codigo_empresa, codigo_familia);

--
-- Name: in_toma_fisica_enc fk_in_toma_fisica_enc_familia_i; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.in_toma_fisica_enc
    ADD CONSTRAINT fk_in_toma_fisica_enc_familia_i FOREIGN KEY (codigo_empresa, codigo_familia_i) REFERENCES public.in_familia(codigo_empresa, codigo_familia);

--
-- Name: in_toma_fisica_resultado fk_in_toma_fisica_resultado_enc; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.in_toma_fisica_resultado
    ADD CONSTRAINT fk_in_toma_fisica_resultado_enc FOREIGN KEY (codigo_empresa, numero_toma) REFERENCES public.in_toma_fisica_enc(codigo_empresa, numero_toma) ON DELETE CASCADE;

--
-- Name: in_traslado_bodega_det fk_in_traslado_bodega_det_enc; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.in_traslado_bodega_det
    ADD CONSTRAINT fk_in_traslado_bodega_det_enc FOREIGN KEY (codigo_empresa, codigo_bodega, numero_traslado) REFERENCES public.in_traslado_bodega_enc(codigo_empresa, codigo_bodega, numero_traslado) ON DELETE CASCADE;

--
-- Name: in_traslado_bodega_det fk_in_traslado_bodega_det_ubicacion; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.in_traslado_bodega_det
    ADD CONSTRAINT fk_in_traslado_bodega_det_ubicacion FOREIGN KEY (codigo_empresa, codigo_bodega, codigo_ubica) REFERENCES public.in_ubicacion(codigo_empresa, codigo_bodega, codigo_ubica);

--
-- Name: in_traslado_bodega_det fk_in_traslado_bodega_det_um; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.in_traslado_bodega_det
    ADD CONSTRAINT fk_in_traslado_bodega_det_um FOREIGN KEY (codigo_empresa, codigo_producto, codigo_um) REFERENCES public.in_producto_um(codigo_empresa, codigo_producto, codigo_um);

--
-- Name: in_traslado_bodega_enc fk_in_traslado_bodega_enc_bodega; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.in_traslado_bodega_enc
    ADD CONSTRAINT fk_in_traslado_bodega_enc_bodega FOREIGN KEY (codigo_empresa, codigo_bodega) REFERENCES public.in_bodega(codigo_empresa, codigo_bodega);

--
-- Name: in_traslado_bodega_enc fk_in_traslado_bodega_enc_destino; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.in_traslado_bodega_enc
    ADD CONSTRAINT fk_in_traslado_bodega_enc_destino FOREIGN KEY (codigo_empresa, bodega_destino) REFERENCES public.in_bodega(codigo_empresa, codigo_bodega);

--
-- Name: in_traslado_bodega_mov fk_in_traslado_bodega_mov_enc; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.in_traslado_bodega_mov
    ADD CONSTRAINT fk_in_traslado_bodega_mov_enc FOREIGN KEY (codigo_empresa, codigo_bodega, numero_traslado) REFERENCES public.in_traslado_bodega_enc(codigo_empresa, codigo_bodega, numero_traslado) ON DELETE CASCADE;

--
-- Name: in_traslado_bodega_mov fk_in_traslado_bodega_mov_movimiento; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.in_traslado_bodega_mov
    ADD CONSTRAINT fk_in_traslado_bodega_mov_movimiento FOREIGN KEY (codigo_empresa, bodega_movimiento, codigo_tipo_movimiento, numero_movimiento) REFERENCES public.in_movimiento_enc(codigo_empresa, codigo_bodega, codigo_tipo_movimiento, numero_movimiento);

--
-- Name: in_ubicacion fk_in_ubicacion_bodega; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.in_ubicacion
    ADD CONSTRAINT fk_in_ubicacion_bodega FOREIGN KEY (codigo_empresa, codigo_bodega) REFERENCES public.in_bodega(codigo_empresa, codigo_bodega);

--
-- Name: in_ubicacion_producto fk_in_ubicacion_producto_producto; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.in_ubicacion_producto
    ADD CONSTRAINT fk_in_ubicacion_producto_producto FOREIGN KEY (codigo_empresa, codigo_producto) REFERENCES public.in_producto(codigo_empresa, codigo_producto);

--
-- Name: in_ubicacion_producto fk_in_ubicacion_producto_ubicacion; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.in_ubicacion_producto
    ADD CONSTRAINT fk_in_ubicacion_producto_ubicacion FOREIGN KEY (codigo_empresa, codigo_bodega, codigo_ubica) REFERENCES public.in_ubicacion(codigo_empresa, codigo_bodega, codigo_ubica);

--
-- Name: in_valor_subcodigo fk_in_valor_subcodigo_componente; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.in_valor_subcodigo
    ADD CONSTRAINT fk_in_valor_subcodigo_componente FOREIGN KEY (codigo_empresa, codigo_tipo_valor) REFERENCES public.in_tipo_valor(codigo_empresa, codigo_tipo_valor);

--
-- Name: tmp_corr_hoja_vta fk_tmp_corr_hoja_vta_nivel; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.tmp_corr_hoja_vta
    ADD CONSTRAINT fk_tmp_corr_hoja_vta_nivel FOREIGN KEY (codigo_empresa, codigo_nivel_precio) REFERENCES public.gn_nivel_precio(codigo_empresa, codigo_nivel_precio);

--
-- Name: tmp_corr_hoja_vta fk_tmp_corr_hoja_vta_sucursal; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.tmp_corr_hoja_vta
    ADD CONSTRAINT fk_tmp_corr_hoja_vta_sucursal FOREIGN KEY (codigo_empresa, codigo_sucursal) REFERENCES public.gn_sucursal(codigo_empresa, codigo_sucursal);

--
-- Name: tmp_hoja_ctrl_det fk_tmp_hoja_ctrl_det_enc; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.tmp_hoja_ctrl_det
    ADD CONSTRAINT fk_tmp_hoja_ctrl_det_enc FOREIGN KEY (codigo_empresa, codigo_sucursal, fecha_venta) REFERENCES public.tmp_hoja_ctrl_enc(codigo_empresa, codigo_sucursal, fecha_venta) ON UPDATE CASCADE ON DELETE CASCADE DEFERRABLE INITIALLY DEFERRED;

--
-- Name: tmp_hoja_ctrl_det fk_tmp_hoja_ctrl_det_um; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.tmp_hoja_ctrl_det
    ADD CONSTRAINT fk_tmp_hoja_ctrl_det_um FOREIGN KEY (codigo_empresa, codigo_producto, codigo_um) REFERENCES public.in_producto_um(codigo_empresa, codigo_producto, codigo_um) DEFERRABLE INITIALLY DEFERRED;

--
-- Name: tmp_hoja_ctrl_det fk_tmp_hoja_ctrl_det_vendedor; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.tmp_hoja_ctrl_det
    ADD CONSTRAINT fk_tmp_hoja_ctrl_det_vendedor FOREIGN KEY (codigo_empresa, codigo_vendedor) REFERENCES public.gn_vendedor(codigo_empresa, codigo_vendedor) DEFERRABLE INITIALLY DEFERRED;

--
-- Name: tmp_hoja_ctrl_enc fk_tmp_hoja_ctrl_enc_bodega; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.tmp_hoja_ctrl_enc
    ADD CONSTRAINT fk_tmp_hoja_ctrl_enc_bodega FOREIGN KEY (codigo_empresa, codigo_bodega) REFERENCES public.in_bodega(codigo_empresa, codigo_bodega);

--
-- Name: tmp_hoja_ctrl_enc fk_tmp_hoja_ctrl_enc_sucursal; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.tmp_hoja_ctrl_enc
    ADD CONSTRAINT fk_tmp_hoja_ctrl_enc_sucursal FOREIGN KEY (codigo_empresa, codigo_sucursal) REFERENCES public.gn_sucursal(codigo_empresa, codigo_sucursal);

--
-- Name: tmp_hoja_ctrl_num fk_tmp_hoja_ctrl_num_sucursal; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.tmp_hoja_ctrl_num
    ADD CONSTRAINT fk_tmp_hoja_ctrl_num_sucursal FOREIGN KEY (codigo_empresa, codigo_sucursal) REFERENCES public.gn_sucursal(codigo_empresa, codigo_sucursal);

--
-- Name: tmp_parametro fk_tmp_parametro_cliente; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.tmp_parametro
    ADD CONSTRAINT fk_tmp_parametro_cliente FOREIGN KEY (codigo_empresa, cliente_registro) REFERENCES public.gn_cliente(codigo_empresa, codigo_cliente);

--
-- Name: tmp_parametro fk_tmp_parametro_empresa; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.tmp_parametro
    ADD CONSTRAINT fk_tmp_parametro_empresa FOREIGN KEY (codigo_empresa) REFERENCES public.gn_empresa(codigo_empresa);

--
-- Name: tmp_parametro fk_tmp_parametro_sal_vta; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.tmp_parametro
    ADD CONSTRAINT fk_tmp_parametro_sal_vta FOREIGN KEY (codigo_empresa, sal_vta) REFERENCES public.in_tipo_movimiento(codigo_empresa, codigo_tipo_movimiento);

--
-- Name: tmp_parametro fk_tmp_parametro_vendedor; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.tmp_parametro
    ADD CONSTRAINT fk_tmp_parametro_vendedor FOREIGN KEY (codigo_empresa, vendedor_registro) REFERENCES public.gn_vendedor(codigo_empresa, codigo_vendedor);
