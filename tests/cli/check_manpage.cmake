# The installed manual page: its sections, each option once, every command and exit code, and as
# man shows it at 80 columns: no line wider, no warning.
# Called with -DCLI=<program> -DMAN=<page> -DCOMMANDS=<a;b;...>.
file(READ ${MAN} page)
if(NOT page MATCHES "\n\\.TH VENTREL\\\\-CLI 1 ")
  message(FATAL_ERROR "no .TH line in ${MAN}")
endif()

set(sections NOME SINOPSE DESCRIÇÃO COMANDOS OPÇÕES "SAÍDA JSON" "CÓDIGOS DE SAÍDA" AMBIENTE ARQUIVOS
             EXEMPLOS)
set(last -1)
foreach(section IN LISTS sections)
  string(FIND "${page}" "\n.SH ${section}\n" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "no section ${section}")
  endif()
  if(NOT at GREATER last)
    message(FATAL_ERROR "section ${section} out of order")
  endif()
  set(last ${at})
endforeach()

# Each command has its entry; every option of the program's help is tagged exactly once.
foreach(command IN LISTS COMMANDS)
  string(FIND "${page}" ".TP\n\\fB${command}\\fR\n" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "no entry for the command ${command}")
  endif()
endforeach()
execute_process(COMMAND ${CLI} --help OUTPUT_VARIABLE help RESULT_VARIABLE code)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "ventrel-cli --help ended with ${code}")
endif()
string(REGEX MATCHALL "\n  --?[a-z]+" options "${help}")
list(REMOVE_DUPLICATES options)
list(LENGTH options count)
if(count LESS 12)
  message(FATAL_ERROR "too few options found in the help: ${options}")
endif()
foreach(option IN LISTS options)
  string(STRIP "${option}" option)
  string(REPLACE "-" "\\-" tag "\\fB${option}\\fR")
  # Only the tags of .TP entries are in bold: count the bold name's occurrences.
  string(REPLACE "${tag}" "" rest "${page}")
  string(LENGTH "${page}" full)
  string(LENGTH "${rest}" without)
  string(LENGTH "${tag}" one)
  math(EXPR times "(${full} - ${without}) / ${one}")
  if(NOT times EQUAL 1)
    message(FATAL_ERROR "${option} is tagged ${times} times")
  endif()
endforeach()

# Each JSON field has its entry, with its type.
foreach(field beaconAtivo indicativo intervaloMin tonalidadeCW velocidadeCW beep totSeg beepRotativo
              rabichoMs)
  string(REGEX MATCH "\n\\.TP\n\\\\fB${field}\\\\fR\n(booliano|texto|inteiro)" entry "${page}")
  if(entry STREQUAL "")
    message(FATAL_ERROR "no entry with a type for the JSON field ${field}")
  endif()
endforeach()

# Every exit code the help lists has its entry.
string(REGEX MATCHALL "\n  [0-9]  " codes "${help}")
list(LENGTH codes count)
if(count LESS 6)
  message(FATAL_ERROR "exit codes missing from the help: ${codes}")
endif()
foreach(code IN LISTS codes)
  string(STRIP "${code}" code)
  string(FIND "${page}" ".TP\n\\fB${code}\\fR\n" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "no entry for exit code ${code}")
  endif()
endforeach()

# As man shows it at 80 columns.
find_program(MAN_PROGRAM man REQUIRED)
execute_process(COMMAND ${CMAKE_COMMAND} -E env MANWIDTH=80 LC_ALL=C.UTF-8 MAN_KEEP_FORMATTING=
                        ${MAN_PROGRAM} -l ${MAN}
                OUTPUT_VARIABLE shown ERROR_VARIABLE shownErrors RESULT_VARIABLE code)
if(NOT code EQUAL 0 OR NOT shownErrors STREQUAL "")
  message(FATAL_ERROR "man -l ended with ${code}: ${shownErrors}")
endif()
foreach(part "DESCRIÇÃO" "CÓDIGOS DE SAÍDA" "ventrel-cli write ARQUIVO")
  string(FIND "${shown}" "${part}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "\"${part}\" not in the page as man shows it")
  endif()
endforeach()
# The widest line in columns, as wc counts them in a UTF-8 locale.
file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/ventrel-cli.1.txt "${shown}")
execute_process(COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C.UTF-8 wc -L
                        ${CMAKE_CURRENT_BINARY_DIR}/ventrel-cli.1.txt
                OUTPUT_VARIABLE widest RESULT_VARIABLE code)
string(REGEX MATCH "^[0-9]+" widest "${widest}")
if(NOT code EQUAL 0 OR widest STREQUAL "")
  message(FATAL_ERROR "wc -L failed")
endif()
if(widest GREATER 80 OR widest LESS 60)
  message(FATAL_ERROR "the widest line at MANWIDTH=80 has ${widest} columns")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C.UTF-8 ${MAN_PROGRAM} --warnings -l ${MAN}
                OUTPUT_QUIET ERROR_VARIABLE warnings RESULT_VARIABLE code)
if(NOT code EQUAL 0 OR NOT warnings STREQUAL "")
  message(FATAL_ERROR "man --warnings -l: ${warnings}")
endif()
