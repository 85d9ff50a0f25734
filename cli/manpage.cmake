# Writes a page that the generator built from ventrel-cli's own declarations prints (the manual
# page, or with -DKIND=bash the bash completion), replacing it only when the generator succeeded.
# Called with -DGENERATOR=<program> -DOUT=<file> [-DKIND=bash].
execute_process(COMMAND ${GENERATOR} ${KIND} OUTPUT_VARIABLE page RESULT_VARIABLE code)
if(NOT code EQUAL 0 OR page STREQUAL "")
  message(FATAL_ERROR "${GENERATOR} ${KIND} ended with ${code}")
endif()
file(WRITE ${OUT} "${page}")
