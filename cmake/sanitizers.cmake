# Sanitized builds and the fuzz targets (the sanitize preset, with clang).
#
# The sanitizers instrument every target of the project, so that the unit
# tests, the converter's end-to-end runs and the fuzz targets all stop at the
# first out-of-bounds access, leak or undefined operation.

set(PARVOLENT_SANITIZERS "" CACHE STRING "Sanitizers for every target, e.g. address,undefined")
option(PARVOLENT_BUILD_FUZZERS "Build the libFuzzer targets (needs clang)" OFF)

if(PARVOLENT_SANITIZERS)
    # No recovery: a report is a failure, not a line in a log.
    add_compile_options(-fsanitize=${PARVOLENT_SANITIZERS} -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_link_options(-fsanitize=${PARVOLENT_SANITIZERS})
    # The standard library's own checks: an empty optional dereferenced, an
    # index past the end of a vector or string; neither sanitizer sees them.
    add_compile_definitions(_GLIBCXX_ASSERTIONS)
endif()

if(PARVOLENT_BUILD_FUZZERS)
    if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
        message(FATAL_ERROR "The fuzz targets need clang's libFuzzer: configure with the sanitize preset")
    endif()
    # Coverage feedback from all the code under test, not just the targets.
    add_compile_options(-fsanitize=fuzzer-no-link)
endif()
