# One source of version information for every program: captions, the login dialog,
# the about box and messages read it through VersionInfo.h.
set(QEV_PRODUCTO "QEV")
set(QEV_EMPRESA "QEV Sistemas")
set(QEV_COPYRIGHT "Copyright (C) 2026 QEV Sistemas")
set(QEV_VERSION_MAYOR ${PROJECT_VERSION_MAJOR})
set(QEV_VERSION_MENOR ${PROJECT_VERSION_MINOR})
set(QEV_VERSION_REVISION ${PROJECT_VERSION_PATCH})

# qev_programa(<target> <title> <description>): an executable of the suite with its own
# description (the "comments" of its version information).
function(qev_programa destino titulo descripcion)
  target_compile_definitions(${destino} PRIVATE
    QEV_PROGRAMA_TITULO="${titulo}"
    QEV_PROGRAMA_DESCRIPCION="${descripcion}")
  set_target_properties(${destino} PROPERTIES OUTPUT_NAME ${titulo})
endfunction()

configure_file(${CMAKE_CURRENT_LIST_DIR}/VersionInfo.h.in ${CMAKE_BINARY_DIR}/generated/VersionInfo.h @ONLY)
