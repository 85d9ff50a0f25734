# ventrel_gzip(<file> <file.gz>): a build rule for a compressed copy (cmake/gzip.cmake).
find_program(VENTREL_GZIP gzip REQUIRED)

function(ventrel_gzip in out)
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -DGZIP=${VENTREL_GZIP} -DIN=${in} -DOUT=${out}
            -P ${PROJECT_SOURCE_DIR}/cmake/gzip.cmake
    DEPENDS ${in} ${PROJECT_SOURCE_DIR}/cmake/gzip.cmake
    VERBATIM)
endfunction()
