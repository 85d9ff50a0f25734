# The Linux release: a .deb made by CPack, on a native Linux build. It holds what `cmake --install`
# puts under /usr: the programs, the reaper in libexec/ventrel (found from the programs' own
# folder, link/tools_posix.cpp), the desktop entry and icon (ui/), the manual pages, the AppStream
# metadata and the Debian copyright and changelog. Never the virtual board's send.exe/receive.exe.
if(WIN32 OR APPLE OR CMAKE_CROSSCOMPILING OR NOT TARGET Ventrel)
  return()
endif()

include(GNUInstallDirs)
include(${PROJECT_SOURCE_DIR}/cmake/gzip_rule.cmake)

set(VENTREL_DEB_RELEASE 1)
set(VENTREL_DEB_VERSION ${PROJECT_VERSION}-${VENTREL_DEB_RELEASE})
set(VENTREL_SUPPORT_ADDRESS suporte@ventrel.example)
# The reverse of the web address, as AppStream names a component.
set(VENTREL_APPSTREAM_ID example.ventrel.ventrel)
# The release's date, in each file's own form; set with the version.
set(VENTREL_RELEASE_ISO_DATE 2026-12-15)
set(VENTREL_RELEASE_DATE "Tue, 15 Dec 2026 12:00:00 +0000")
set(VENTREL_RELEASE_MONTH "dezembro de 2026")
set(VENTREL_RELEASE_EPOCH 1797336000)

set(ventrel_linux_in ${PROJECT_SOURCE_DIR}/packaging/linux)
set(ventrel_linux_out ${PROJECT_BINARY_DIR}/packaging/linux)
foreach(file Ventrel.1 copyright changelog.Debian ventrel.metainfo.xml)
  configure_file(${ventrel_linux_in}/${file}.in ${ventrel_linux_out}/${file} @ONLY)
endforeach()
ventrel_gzip(${ventrel_linux_out}/Ventrel.1 ${ventrel_linux_out}/Ventrel.1.gz)
ventrel_gzip(${ventrel_linux_out}/changelog.Debian ${ventrel_linux_out}/changelog.Debian.gz)
add_custom_target(ventrel-linux-package-files ALL
                  DEPENDS ${ventrel_linux_out}/Ventrel.1.gz ${ventrel_linux_out}/changelog.Debian.gz)

install(FILES ${ventrel_linux_out}/Ventrel.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${ventrel_linux_out}/ventrel.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo RENAME ${VENTREL_APPSTREAM_ID}.metainfo.xml)
# The package's name, not the project's: Debian looks for /usr/share/doc/<package>.
install(FILES ${ventrel_linux_out}/copyright ${ventrel_linux_out}/changelog.Debian.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/ventrel)

set(VENTREL_DEB_DIR ${PROJECT_BINARY_DIR}/packages)
set(VENTREL_DEB_FILE ventrel_${VENTREL_DEB_VERSION}_amd64.deb)

set(CPACK_VERBATIM_VARIABLES ON)
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ventrel)
set(CPACK_PACKAGE_VENDOR Ventrel)
set(CPACK_PACKAGE_DIRECTORY ${VENTREL_DEB_DIR})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "configurador da controladora de repetidora")
# Lines within 72 columns; an empty line separates paragraphs.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "O Ventrel ajusta os nove valores da controladora USB de uma repetidora"
  "de radioamador (beacon com o indicativo em Morse, tom e velocidade do CW,"
  "bip de cortesia, tempo máximo de transmissão, bip rotativo, rabicho),"
  "grava-os na placa, lê-os de volta e guarda-os em arquivos .rpcfg. Traz a"
  "janela (Ventrel) e o ventrel-cli, para o terminal."
  ""
  "Ele roda as ferramentas do fabricante da placa (send.exe, receive.exe),"
  "que o usuário copia para ~/.local/share/ventrel/ferramentas: a pasta em"
  "que a entrada do menu abre o programa.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE ${VENTREL_DEB_RELEASE})
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Equipe Ventrel <${VENTREL_SUPPORT_ADDRESS}>")
set(CPACK_DEBIAN_PACKAGE_SECTION hamradio)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://${VENTREL_WEB_ADDRESS})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# What no library link shows: pkill ends receive.exe for the reaper; Qt's own texts in Portuguese
# (without them its dialogs and menus are English); xdg-open opens the web page; Wine runs the
# board maker's tools, which are Windows programs (Debian's wine brings wine64, which recommends
# wine32 for 32-bit tools where i386 is enabled); Qt's Wayland plugin, for a session without
# XWayland; a terminal emulator runs the firmware uploader.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "procps, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils, wine, qt6-wayland")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS x-terminal-emulator)

set(CPACK_VENTREL_SOURCE_DATE_EPOCH ${VENTREL_RELEASE_EPOCH})
set(CPACK_PROJECT_CONFIG_FILE ${ventrel_linux_in}/cpack_project_config.cmake)

include(CPack)
