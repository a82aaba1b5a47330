#pragma once
// Run as root (as CI runs the tests), a case about a file or folder the user may not read or write
// would find every one open to it: root passes over the permission bits through two capabilities.
// While an object of this class lives, the calling thread works without them, so the bits hold for
// it as for any other user; afterwards they come back. Without root it does nothing.

class Sin_privilegios_archivos {
public:
    Sin_privilegios_archivos();
    ~Sin_privilegios_archivos();
    Sin_privilegios_archivos(const Sin_privilegios_archivos&) = delete;
    Sin_privilegios_archivos& operator=(const Sin_privilegios_archivos&) = delete;

    // False when the capabilities could not be dropped: the case cannot show what it means to.
    bool activo() const { return listo; }

private:
    bool listo = false;
    bool cambiado = false;
    unsigned int efectivas[2] = {0, 0};
};
