# lexvarn_embed_file(<out-var> <symbol> <file>): writes an assembler source
# that embeds <file> byte for byte between the symbols <symbol>_begin and
# <symbol>_end, rebuilt whenever the file changes, and puts its path into
# <out-var> for a target's sources.
function(lexvarn_embed_file out_var symbol file)
  set(LEXVARN_EMBED_SYMBOL ${symbol})
  set(LEXVARN_EMBED_FILE ${file})
  set(source ${CMAKE_CURRENT_BINARY_DIR}/${symbol}.S)
  configure_file(${CMAKE_SOURCE_DIR}/cmake/embedded_file.S.in ${source} @ONLY)
  set_source_files_properties(${source} PROPERTIES OBJECT_DEPENDS ${file})
  set(${out_var} ${source} PARENT_SCOPE)
endfunction()
