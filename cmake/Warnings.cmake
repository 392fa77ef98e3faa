# Our code builds without warnings; any warning fails the build.
add_compile_options(-Wall -Wextra -Werror)

# g++ 12 at -O3 reports overlapping copies inside libstdc++'s own string code
# (std::string operator+ and assign) that cannot happen; it is a known false
# alarm of that release, so it must not fail a Release build.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  add_compile_options(-Wno-restrict)
endif()
