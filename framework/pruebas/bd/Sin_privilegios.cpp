/*
 * Lowers the thread's file capabilities in the constructor and restores the saved effective sets
 * in the destructor, but only if the constructor changed them.
 */
#include "Sin_privilegios.h"

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {
// CAP_DAC_OVERRIDE (write and read anything) and CAP_DAC_READ_SEARCH (read and list anything).
constexpr unsigned int DERECHOS_ARCHIVOS = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH);

bool Lee(__user_cap_data_struct (&datos)[2])
{
    // Version 3 splits each 64-bit set into two 32-bit halves, hence the two-element array; pid 0
    // means the calling thread.
    __user_cap_header_struct cabecera{_LINUX_CAPABILITY_VERSION_3, 0};
    return ::syscall(SYS_capget, &cabecera, datos) == 0;
}

bool Escribe(__user_cap_data_struct (&datos)[2])
{
    __user_cap_header_struct cabecera{_LINUX_CAPABILITY_VERSION_3, 0};
    return ::syscall(SYS_capset, &cabecera, datos) == 0;
}
} // namespace

Sin_privilegios_archivos::Sin_privilegios_archivos()
{
    __user_cap_data_struct datos[2] = {};
    if (!Lee(datos))
        return;
    efectivas[0] = datos[0].effective;
    efectivas[1] = datos[1].effective;
    if ((datos[0].effective & DERECHOS_ARCHIVOS) == 0) {
        listo = true;
        return;
    }
    // Only the effective set loses the bits; they stay permitted, which is what lets the
    // destructor raise them again.
    datos[0].effective &= ~DERECHOS_ARCHIVOS;
    cambiado = listo = Escribe(datos);
}

Sin_privilegios_archivos::~Sin_privilegios_archivos()
{
    if (!cambiado)
        return;
    __user_cap_data_struct datos[2] = {};
    if (!Lee(datos))
        return;
    datos[0].effective = efectivas[0];
    datos[1].effective = efectivas[1];
    Escribe(datos);
}
