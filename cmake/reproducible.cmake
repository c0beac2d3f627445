# Two builds of one commit give the same program and package, wherever and
# whenever they run:
# - the compiler writes the source and build directories it records (debug
#   information, __FILE__) as relative paths; the build directory, often
#   inside the source tree, comes last so that it is matched first;
# - the date of the changelog's latest entry stands for "now" where the build
#   writes a date: rcc takes the resources' file dates, cpack the package's,
#   from SOURCE_DATE_EPOCH, which the Makefile sets from it (so a tarball
#   without .git builds the same as a clone).
add_compile_options(-ffile-prefix-map=${CMAKE_SOURCE_DIR}/=
                    -ffile-prefix-map=${CMAKE_BINARY_DIR}/=)
