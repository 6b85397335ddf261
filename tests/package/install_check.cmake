# Installs the build in BUILD under the prefix PREFIX, as a user of a CMake
# project does, and checks that the converter and its manual page are there
# and that the installed converter runs and names VERSION.
#
#   cmake -DBUILD=<build folder> -DPREFIX=<scratch folder> -DVERSION=<x.y.z.w> -P install_check.cmake
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${PREFIX} RESULT_VARIABLE status OUTPUT_QUIET)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "cmake --install ended with ${status}")
endif()

file(GLOB_RECURSE installed LIST_DIRECTORIES false RELATIVE ${PREFIX} ${PREFIX}/*)
list(SORT installed)
set(expected bin/parvolent-cli share/man/man1/parvolent-cli.1)
if(NOT installed STREQUAL expected)
    message(FATAL_ERROR "installed: ${installed}\nexpected: ${expected}")
endif()

execute_process(COMMAND ${PREFIX}/bin/parvolent-cli --version OUTPUT_VARIABLE printed RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT printed STREQUAL "parvolent-cli ${VERSION}\n")
    message(FATAL_ERROR "the installed parvolent-cli --version ended with ${status} and printed \"${printed}\"")
endif()
file(STRINGS ${PREFIX}/share/man/man1/parvolent-cli.1 title REGEX "^\\.TH ")
if(NOT title MATCHES "\"parvolent-cli ${VERSION}\"")
    message(FATAL_ERROR "the installed manual page's title line is \"${title}\"")
endif()
