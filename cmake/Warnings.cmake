# Our code builds without warnings. The presets (which CI uses) make any
# warning fail the build; a user's own build with another compiler only
# reports them.
add_compile_options(-Wall -Wextra)
if(LEXVARN_WARNINGS_AS_ERRORS)
  add_compile_options(-Werror)
endif()

# g++ 12 at -O3 reports overlapping copies inside libstdc++'s own string code
# (std::string operator+ and assign) that cannot happen; it is a known false
# alarm of that release, so it must not fail a Release build.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  add_compile_options(-Wno-restrict)
endif()
