# Our code builds without warnings; any warning fails the build.
add_compile_options(-Wall -Wextra -Werror)
