# Compresses IN into OUT as Debian wants man pages and changelogs: best compression, and no name
# or time stamp, so the same input always gives the same bytes.
# cmake -DGZIP=<gzip> -DIN=<file> -DOUT=<file.gz> -P gzip.cmake
execute_process(COMMAND ${GZIP} -9 -n -c ${IN} OUTPUT_FILE ${OUT} RESULT_VARIABLE failed)
if(failed)
  file(REMOVE ${OUT})
  message(FATAL_ERROR "gzip could not compress ${IN}")
endif()
