# Installing on Linux and the Debian package (`make package` runs cpack in the release build).
#
# The runner loads data/libapp.so beside its own executable, so both live in a private folder
# and /usr/bin/kelvane is a symlink to the runner there (it finds its folder through
# /proc/self/exe, which resolves the link).
include(GNUInstallDirs)

set(DRAVOLIN_APP_ID "io.github.dravolin.Dravolin")
set(DRAVOLIN_HOMEPAGE "https://github.com/dravolin/dravolin")
set(DRAVOLIN_PRIVATE_DIR "lib/dravolin")
set(packaging_source "${PROJECT_SOURCE_DIR}/packaging/linux")
set(packaging_out "${CMAKE_BINARY_DIR}/packaging")

# The release date is that of the commit being built, so a package rebuilt from the same commit
# is the same package; outside a git checkout, today.
find_package(Git QUIET)
if(Git_FOUND)
  execute_process(COMMAND "${GIT_EXECUTABLE}" log -1 --format=%cs WORKING_DIRECTORY "${PROJECT_SOURCE_DIR}"
                  OUTPUT_VARIABLE DRAVOLIN_RELEASE_DATE OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  execute_process(COMMAND "${GIT_EXECUTABLE}" log -1 --format=%cD WORKING_DIRECTORY "${PROJECT_SOURCE_DIR}"
                  OUTPUT_VARIABLE DRAVOLIN_RELEASE_DATE_RFC2822 OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
endif()
if(NOT DRAVOLIN_RELEASE_DATE)
  string(TIMESTAMP DRAVOLIN_RELEASE_DATE "%Y-%m-%d" UTC)
  string(TIMESTAMP DRAVOLIN_RELEASE_DATE_RFC2822 "%a, %d %b %Y %H:%M:%S +0000" UTC)
endif()

set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Dravolin developers <dravolin@users.noreply.github.com>")

# --- Programs -------------------------------------------------------------------------------
install(TARGETS kelvane RUNTIME DESTINATION "${DRAVOLIN_PRIVATE_DIR}")
# A library is read, not run: 0644 as Debian wants, which dlopen is content with.
install(TARGETS app LIBRARY DESTINATION "${DRAVOLIN_PRIVATE_DIR}/data"
        PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
install(TARGETS kelvanectl RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
file(MAKE_DIRECTORY "${packaging_out}")
file(CREATE_LINK "../${DRAVOLIN_PRIVATE_DIR}/kelvane" "${packaging_out}/kelvane" SYMBOLIC)
install(FILES "${packaging_out}/kelvane" DESTINATION "${CMAKE_INSTALL_BINDIR}")

# --- Desktop integration --------------------------------------------------------------------
install(FILES "${packaging_source}/${DRAVOLIN_APP_ID}.desktop" DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
configure_file("${packaging_source}/${DRAVOLIN_APP_ID}.metainfo.xml.in" "${packaging_out}/${DRAVOLIN_APP_ID}.metainfo.xml" @ONLY)
install(FILES "${packaging_out}/${DRAVOLIN_APP_ID}.metainfo.xml" DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")

# The icon at the hicolor sizes, painted by the asset painter (no binary images in the tree).
set(icon_files)
foreach(size 16 22 24 32 48 64 128 256 512)
  set(icon "${packaging_out}/icons/${size}x${size}/${DRAVOLIN_APP_ID}.png")
  add_custom_command(
    OUTPUT "${icon}"
    COMMAND dravolin_asset_painter --icon ${size} "${icon}"
    DEPENDS dravolin_asset_painter
    VERBATIM)
  list(APPEND icon_files "${icon}")
  install(FILES "${icon}" DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps")
endforeach()

# --- Manual pages and Debian's documentation files (compressed as Debian policy asks) -------
set(gzipped_files)
function(dravolin_gzip source output)
  string(REGEX REPLACE "\\.gz$" "" plain "${output}")
  # -n keeps the name and time out of the archive, so the same sources give the same package.
  add_custom_command(
    OUTPUT "${output}"
    COMMAND ${CMAKE_COMMAND} -E copy "${source}" "${plain}"
    COMMAND gzip -9nf "${plain}"
    DEPENDS "${source}"
    VERBATIM)
  set(gzipped_files ${gzipped_files} "${output}" PARENT_SCOPE)
endfunction()
foreach(page kelvane kelvanectl)
  dravolin_gzip("${PROJECT_SOURCE_DIR}/docs/man/${page}.1" "${packaging_out}/man/${page}.1.gz")
  install(FILES "${packaging_out}/man/${page}.1.gz" DESTINATION "${CMAKE_INSTALL_MANDIR}/man1")
endforeach()
configure_file("${packaging_source}/changelog.Debian.in" "${packaging_out}/changelog.Debian" @ONLY)
# The version has no Debian revision, so this is a native package, whose changelog is changelog.gz.
dravolin_gzip("${packaging_out}/changelog.Debian" "${packaging_out}/doc/changelog.gz")
install(FILES "${packaging_out}/doc/changelog.gz" "${packaging_source}/copyright"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/doc/dravolin")

add_custom_target(dravolin_package_files ALL DEPENDS ${icon_files} ${gzipped_files})

# --- Access to the monitors (the same files scripts/install-i2c-access puts in /etc) ---------
# Packages own /usr/lib; /etc is left to the administrator's overrides.
install(FILES "${packaging_source}/60-dravolin-i2c.rules" DESTINATION "lib/udev/rules.d")
install(FILES "${packaging_source}/dravolin-i2c-dev.conf" DESTINATION "lib/modules-load.d")

# --- The Debian package ---------------------------------------------------------------------
set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGE_NAME "dravolin")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME "DEB-DEFAULT")
set(CPACK_DEBIAN_PACKAGE_SECTION "utils")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${DRAVOLIN_HOMEPAGE}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "adjust monitors' on-screen-display settings over DDC/CI")
# Debian wants the long description's lines under 80 characters.
set(CPACK_PACKAGE_DESCRIPTION
    "Dravolin changes your monitors' settings from the desktop over DDC/CI:
brightness and contrast for any monitor, and the full on-screen display
(picture presets, gaming aids, PIP/PBP, OLED care, system settings) for
Orravan's monitors. kelvanectl reads and writes the same settings from the
command line.")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# dpkg-shlibdeps sees only the libraries the binaries link. The QML modules the views import
# (app/ui/qml: QtQuick, QtQuick.Controls and the templates and window modules it builds on,
# QtQuick.Layouts, QtQuick.Shapes) and the filled Material Icons font are loaded at run time by
# name, so they are listed by hand; keep the list in step with the imports and with
# scripts/setup. The effects' shaders are compiled into the application. adduser is for the
# postinst's addgroup.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "qml6-module-qtquick, qml6-module-qtquick-controls, qml6-module-qtquick-templates, qml6-module-qtquick-window, qml6-module-qtquick-layouts, qml6-module-qtquick-shapes, qml6-module-qtqml-workerscript, fonts-material-design-icons-iconfont, adduser")
# Chinese, Japanese, Korean and Thai texts fall back to these fonts.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-noto-cjk, fonts-thai-tlwg")
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA "${packaging_source}/postinst")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
