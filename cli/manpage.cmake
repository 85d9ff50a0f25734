# Writes ventrel-cli's manual page with the generator built from the program's own declarations,
# replacing the page only when the generator succeeded.
# Called with -DGENERATOR=<program> -DOUT=<file>.
execute_process(COMMAND ${GENERATOR} OUTPUT_VARIABLE page RESULT_VARIABLE code)
if(NOT code EQUAL 0 OR page STREQUAL "")
  message(FATAL_ERROR "${GENERATOR} ended with ${code}")
endif()
file(WRITE ${OUT} "${page}")
