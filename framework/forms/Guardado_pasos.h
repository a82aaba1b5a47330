#pragma once
// A record a form saves in steps of its own inside the template's one transaction: the data the
// save writes, taken before it starts, and the step it stopped at, for the form's Guarda() to show
// once the template has rolled back. The failure type says ok() when no step failed and is that
// when default-made.
#include <utility>

template <class Datos, class Fallo>
struct Guardado_pasos {
    Datos datos;   // what the save in progress writes
    Fallo fallo;   // where it stopped

    // Before the template's save: the form's data, no step failed yet.
    void prepara(Datos leidos)
    {
        datos = std::move(leidos);
        fallo = Fallo();
    }
    // Inside the transaction: the steps over the data; true when every one went through.
    template <class Pasos>
    bool graba(Pasos&& pasos)
    {
        fallo = std::forward<Pasos>(pasos)(std::as_const(datos));
        return fallo.ok();
    }
};
