# The fuzz build (preset "fuzz", clang only): every library is instrumented for
# libFuzzer's coverage and checked by AddressSanitizer and
# UndefinedBehaviorSanitizer; the targets of tests/fuzz link libFuzzer's main.
if(LEXVARN_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "LEXVARN_FUZZ needs clang (the fuzz preset sets clang++-14)")
  endif()
  set(_lexvarn_fuzz_san -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_compile_options(-fsanitize=fuzzer-no-link ${_lexvarn_fuzz_san})
  add_link_options(${_lexvarn_fuzz_san})
endif()
