# lexvarn-cli --format text speaks the user-interface language: Russian
# sentences and language names under LANG=ru_RU.UTF-8, English with
# --ui-language, and the built-in English when no Languages/ folder lies beside
# the program. Run by ctest: cmake -DCLI=... -DINPUT=... -DWORK=... -P this file.

function(run_cli out)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env --unset=LANGUAGE --unset=LC_ALL --unset=LC_MESSAGES ${ARGN}
    OUTPUT_VARIABLE output ERROR_VARIABLE errors RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "lexvarn-cli failed (${status}): ${errors}")
  endif()
  set(${out} "${output}" PARENT_SCOPE)
endfunction()

function(expect output pattern)
  if(NOT output MATCHES "${pattern}")
    message(FATAL_ERROR "expected /${pattern}/ in:\n${output}")
  endif()
endfunction()

# Russian from the environment.
run_cli(russian LANG=ru_RU.UTF-8 ${CLI} --format text ${INPUT})
expect("${russian}" "^Язык: Русский\nТочность: [0-9]+% \\([^)]+\\)\n")
expect("${russian}" "\nВремя распознавания, с: [0-9]+\\.[0-9][0-9][0-9]\n")
expect("${russian}" "\nСимволов: [0-9]+( [0-9][0-9][0-9])*\n$")

# The option wins over the environment.
run_cli(english LANG=ru_RU.UTF-8 ${CLI} --format text --ui-language english ${INPUT})
expect("${english}" "^Language: Russian\nAccuracy: [0-9]+% \\(")
expect("${english}" "\nCharacters: [0-9 ]+\n$")

# An unknown user-interface language is an error.
execute_process(COMMAND ${CLI} --format text --ui-language Klingon ${INPUT}
  OUTPUT_VARIABLE ignored ERROR_VARIABLE errors RESULT_VARIABLE status)
if(status EQUAL 0 OR NOT errors MATCHES "Klingon")
  message(FATAL_ERROR "--ui-language Klingon: status ${status}, stderr: ${errors}")
endif()

# Without a Languages/ folder beside the program: the built-in English.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(COPY ${CLI} DESTINATION ${WORK})
get_filename_component(name ${CLI} NAME)
run_cli(builtin LANG=ru_RU.UTF-8 ${WORK}/${name} --format text ${INPUT})
expect("${builtin}" "^Language: Russian\nAccuracy: ")
file(REMOVE_RECURSE ${WORK})
