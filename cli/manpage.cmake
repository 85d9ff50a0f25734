# Writes ventrel-cli's manual page from its own help pages, so the two never differ.
# Called with -DCLI=<program> -DOUT=<file> -DVERSION=<x.y> -DCOMMANDS=<a;b;...>.
function(help_of out)
  execute_process(COMMAND ${CLI} help ${ARGN} OUTPUT_VARIABLE text RESULT_VARIABLE code)
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "ventrel-cli help ${ARGN} ended with ${code}")
  endif()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# Help text as a roff block kept as it is: backslashes and hyphens escaped, no line read as a
# request.
function(roff_block out text)
  string(REPLACE "\\" "\\e" text "${text}")
  string(REPLACE "-" "\\-" text "${text}")
  string(REGEX REPLACE "(^|\n)([.'])" "\\1\\\\&\\2" text "${text}")
  set(${out} ".nf\n${text}.fi\n" PARENT_SCOPE)
endfunction()

help_of(general)
roff_block(page "${general}")
set(man ".\\\" Generated from ventrel-cli's help at build time; edit cli/help.cpp and the commands.\n")
string(APPEND man ".TH VENTREL\\-CLI 1 \"\" \"ventrel\\-cli ${VERSION}\" \"Ventrel\"\n")
string(APPEND man ".SH NOME\nventrel\\-cli \\- configura a controladora de repetidora pelo terminal\n")
string(APPEND man ".SH DESCRIÇÃO\n${page}")
string(APPEND man ".SH COMANDOS\n")
foreach(command IN LISTS COMMANDS)
  help_of(text ${command})
  roff_block(block "${text}")
  string(APPEND man ".SS ${command}\n${block}")
endforeach()
file(WRITE ${OUT} "${man}")
