# Copies the sample texts of Examples/ into the folder where every executable
# is built (bin/Examples), so each program finds them beside itself as it will
# once installed. Programs that open them depend on `lexvarn_examples`.
file(GLOB _lexvarn_example_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/Examples/*.txt)
set(_lexvarn_examples_stamp ${CMAKE_BINARY_DIR}/bin/Examples/.copied)
add_custom_command(
  OUTPUT ${_lexvarn_examples_stamp}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${CMAKE_BINARY_DIR}/bin/Examples
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_SOURCE_DIR}/Examples ${CMAKE_BINARY_DIR}/bin/Examples
  COMMAND ${CMAKE_COMMAND} -E touch ${_lexvarn_examples_stamp}
  DEPENDS ${_lexvarn_example_files}
  COMMENT "Copying Examples/ beside the programs"
  VERBATIM)
add_custom_target(lexvarn_examples ALL DEPENDS ${_lexvarn_examples_stamp})
# Every program that asks for its run-time folders gets Examples/ as well.
if(TARGET lexvarn_runtime_folders)
  add_dependencies(lexvarn_runtime_folders lexvarn_examples)
endif()
