# The bash completion written at build time, asked as bash asks it.
# Called with -DSCRIPT=<completion> -DWORK=<scratch folder>.
find_program(BASH bash REQUIRED)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/placa)
file(WRITE ${WORK}/placa.rpcfg "")

# Completes the last word of `line` and compares the answers, sorted, with `expected`.
function(expect_completion line expected)
  execute_process(
    COMMAND ${BASH} --norc --noprofile -c
            "source \"$0\"; read -ra COMP_WORDS <<< \"$1\"; [[ $1 == *' ' ]] && COMP_WORDS+=('');
             COMP_CWORD=$((\${#COMP_WORDS[@]} - 1)); _ventrel_cli;
             printf '%s\\n' \"\${COMPREPLY[@]}\" | LC_ALL=C sort | tr '\\n' ' '"
            ${SCRIPT} "${line}"
    WORKING_DIRECTORY ${WORK}
    OUTPUT_VARIABLE answers ERROR_VARIABLE errors RESULT_VARIABLE code)
  string(STRIP "${answers}" answers)
  if(NOT code EQUAL 0 OR NOT errors STREQUAL "" OR NOT answers STREQUAL "${expected}")
    message(SEND_ERROR "\"${line}\": [${answers}] (${code} ${errors}), not [${expected}]")
  endif()
endfunction()

expect_completion("ventrel-cli w" "write")
expect_completion("ventrel-cli s" "set show")
expect_completion("ventrel-cli --v" "--version")
expect_completion("ventrel-cli help m" "make")
expect_completion("ventrel-cli read --" "--help --json --quiet --save --tools")
expect_completion("ventrel-cli show --" "--help --json --quiet")
expect_completion("ventrel-cli make -" "--beacon --beep --callsign --help --interval --output --quiet --rotating --speed --tail --tone --tot -h -o -q")
expect_completion("ventrel-cli set --beacon " "off on")
expect_completion("ventrel-cli make --rotating o" "off on")
expect_completion("ventrel-cli set --tail " "")
expect_completion("ventrel-cli write --tools pla" "placa")
expect_completion("ventrel-cli read --save pla" "placa placa.rpcfg")
expect_completion("ventrel-cli show pla" "placa placa.rpcfg")
