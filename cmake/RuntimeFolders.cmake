# Run-time folders that every executable finds beside itself: the translation
# files of Languages/ (with the flag, help, history and thanks files they name)
# are copied into ${CMAKE_BINARY_DIR}/bin/Languages whenever one of them changes.
#
#   lexvarn_runtime_folders(<target>)   makes <target> depend on the copy

set(LEXVARN_RUNTIME_DIR ${CMAKE_BINARY_DIR}/bin)

file(GLOB_RECURSE _lexvarn_language_files CONFIGURE_DEPENDS
  RELATIVE ${CMAKE_SOURCE_DIR}/Languages
  ${CMAKE_SOURCE_DIR}/Languages/*)
list(FILTER _lexvarn_language_files EXCLUDE REGEX "(^|/)\\.git")

set(_lexvarn_runtime_outputs)
foreach(_file IN LISTS _lexvarn_language_files)
  set(_out ${LEXVARN_RUNTIME_DIR}/Languages/${_file})
  add_custom_command(OUTPUT ${_out}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CMAKE_SOURCE_DIR}/Languages/${_file} ${_out}
    DEPENDS ${CMAKE_SOURCE_DIR}/Languages/${_file}
    COMMENT "Copying Languages/${_file}"
    VERBATIM)
  list(APPEND _lexvarn_runtime_outputs ${_out})
endforeach()

add_custom_target(lexvarn_runtime_folders ALL DEPENDS ${_lexvarn_runtime_outputs})

function(lexvarn_runtime_folders target)
  add_dependencies(${target} lexvarn_runtime_folders)
endfunction()
