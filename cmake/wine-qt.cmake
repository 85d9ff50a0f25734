# Where a Qt program of the Windows tree finds its DLLs when a test runs it under Wine: Qt's own
# bin folder and MinGW's runtime folders, as one WINEPATH entry for a test's ENVIRONMENT.
function(ventrel_wine_qt_path out)
  get_target_property(qt_core_dll Qt6::Core IMPORTED_LOCATION_RELEASE)
  get_filename_component(qt_bin_dir "${qt_core_dll}" DIRECTORY)
  set(dirs "Z:${qt_bin_dir}")
  foreach(dll libstdc++-6.dll libwinpthread-1.dll)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
                    OUTPUT_VARIABLE dll_path OUTPUT_STRIP_TRAILING_WHITESPACE)
    get_filename_component(dll_dir "${dll_path}" DIRECTORY)
    string(APPEND dirs "\\;Z:${dll_dir}")
  endforeach()
  set(${out} "WINEPATH=${dirs}" PARENT_SCOPE)
endfunction()
