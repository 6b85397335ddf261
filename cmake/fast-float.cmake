# fast_float (Debian libfast-float-dev) is header-only. Cross builds must not
# see the host's /usr/include as a whole, so they get a folder that holds
# only a link to fast_float's headers.
find_path(PARVOLENT_FAST_FLOAT_DIR fast_float/fast_float.h PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH REQUIRED)
add_library(parvolent_fast_float INTERFACE)
if(CMAKE_CROSSCOMPILING)
    set(linked_include ${CMAKE_BINARY_DIR}/host-headers)
    file(MAKE_DIRECTORY ${linked_include})
    file(CREATE_LINK ${PARVOLENT_FAST_FLOAT_DIR}/fast_float ${linked_include}/fast_float SYMBOLIC)
    target_include_directories(parvolent_fast_float SYSTEM INTERFACE ${linked_include})
else()
    target_include_directories(parvolent_fast_float SYSTEM INTERFACE ${PARVOLENT_FAST_FLOAT_DIR})
endif()
