# The version header, made from project(Dravolin VERSION …): --version of every program and the
# package take it from there. Link `dravolin_version` to include "dravolin_version.h".
set(DRAVOLIN_VERSION_INCLUDE_DIR "${CMAKE_BINARY_DIR}/generated/version")
configure_file("${CMAKE_CURRENT_LIST_DIR}/dravolin_version.h.in" "${DRAVOLIN_VERSION_INCLUDE_DIR}/dravolin_version.h" @ONLY)
add_library(dravolin_version INTERFACE)
target_include_directories(dravolin_version INTERFACE "${DRAVOLIN_VERSION_INCLUDE_DIR}")
