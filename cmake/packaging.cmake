# Windows releases with CPack: a portable zip and an NSIS installer. Both hold one flat folder,
# because the program reads its companion tools from its working directory, which the shortcut
# and a double click make the program's own folder; Qt finds its plugins there too.
if(NOT WIN32 OR NOT TARGET Ventrel)
  return()
endif()

find_package(Qt6 REQUIRED COMPONENTS Widgets)

# Qt's plugins for the Windows platform and the native look, and the DLLs that these and the
# programs import, from Qt's and the compiler's folders (packaging/runtime.cmake).
get_target_property(ventrel_qt_core_dll Qt6::Core IMPORTED_LOCATION_RELEASE)
get_filename_component(ventrel_qt_bin_dir "${ventrel_qt_core_dll}" DIRECTORY)
set(ventrel_runtime_dirs ${ventrel_qt_bin_dir})
foreach(dll libstdc++-6.dll libwinpthread-1.dll)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
                  OUTPUT_VARIABLE dll_path OUTPUT_STRIP_TRAILING_WHITESPACE)
  get_filename_component(dll_dir "${dll_path}" DIRECTORY)
  file(REAL_PATH "${dll_dir}" dll_dir)
  list(APPEND ventrel_runtime_dirs ${dll_dir})
endforeach()
set(ventrel_runtime_programs $<TARGET_FILE:Ventrel> $<TARGET_FILE:reaper>)
if(TARGET ventrel-cli)
  list(APPEND ventrel_runtime_programs $<TARGET_FILE:ventrel-cli>)
endif()
install(CODE "
  set(VENTREL_RUNTIME_PROGRAMS \"${ventrel_runtime_programs}\")
  set(VENTREL_RUNTIME_PLUGINS \"$<TARGET_FILE:Qt6::QWindowsIntegrationPlugin>;$<TARGET_FILE:Qt6::QWindowsVistaStylePlugin>\")
  set(VENTREL_RUNTIME_DIRS \"${ventrel_runtime_dirs}\")
  set(VENTREL_OBJDUMP \"${CMAKE_OBJDUMP}\")
  set(VENTREL_STRIP \"${CMAKE_STRIP}\")")
install(SCRIPT ${PROJECT_SOURCE_DIR}/packaging/runtime.cmake)
# Qt's Portuguese texts (found in ui/CMakeLists.txt), where Ventrel.exe looks for them.
install(FILES ${VENTREL_QT_PT_TRANSLATION} DESTINATION translations)

# Where the maker's tools go, for Windows' Notepad: UTF-8 with a byte-order mark, CRLF.
configure_file(${PROJECT_SOURCE_DIR}/packaging/LEIA-ME.txt.in
               ${PROJECT_BINARY_DIR}/packaging/LEIA-ME.txt @ONLY NEWLINE_STYLE CRLF)
install(FILES ${PROJECT_BINARY_DIR}/packaging/LEIA-ME.txt DESTINATION .)

set(VENTREL_PACKAGE_FILE_NAME Ventrel-${PROJECT_VERSION}-win64)
set(VENTREL_PACKAGE_DIR ${PROJECT_BINARY_DIR}/packages)
# The uninstall entry's key, under Software\Microsoft\Windows\CurrentVersion\Uninstall in HKCU
# (the default install, for the current user) or HKLM (for all users).
set(VENTREL_PACKAGE_REGISTRY_KEY Ventrel)

# Values reach CPack exactly as written here (NSIS code, $ and \ included).
set(CPACK_VERBATIM_VARIABLES ON)
set(CPACK_GENERATOR ZIP NSIS)
set(CPACK_PACKAGE_NAME Ventrel)
set(CPACK_PACKAGE_VENDOR Ventrel)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Configurador da controladora de repetidora")
set(CPACK_PACKAGE_FILE_NAME ${VENTREL_PACKAGE_FILE_NAME})
set(CPACK_PACKAGE_DIRECTORY ${VENTREL_PACKAGE_DIR})
set(CPACK_PACKAGE_INSTALL_DIRECTORY Ventrel)
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY ${VENTREL_PACKAGE_REGISTRY_KEY})
set(CPACK_STRIP_FILES ON)

# The installer's script is ours (packaging/NSIS.template.in, with its parts in packaging/nsis):
# a per-user install without elevation by default, an all-users one on request, and a page that
# copies the board maker's tools beside the program.
set(CPACK_MODULE_PATH ${PROJECT_SOURCE_DIR}/packaging)
set(CPACK_NSIS_VENTREL_INCLUDE_DIR ${PROJECT_SOURCE_DIR}/packaging/nsis)
# A 64-bit installer, which also runs where only 64-bit Wine is installed.
set(CPACK_NSIS_DEFINES "Target amd64-unicode")
set(CPACK_NSIS_PACKAGE_NAME "Ventrel")
set(CPACK_NSIS_DISPLAY_NAME "Ventrel ${PROJECT_VERSION}")
set(CPACK_NSIS_MUI_ICON ${PROJECT_SOURCE_DIR}/ui/ventrel.ico)
set(CPACK_NSIS_MUI_UNIICON ${PROJECT_SOURCE_DIR}/ui/ventrel.ico)
set(CPACK_NSIS_INSTALLED_ICON_NAME Ventrel.exe)

include(CPack)
