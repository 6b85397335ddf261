# Header-only Debian libraries (fast_float, CLI11) for every preset. Cross
# builds must not see the host's /usr/include as a whole, so they get a
# folder that holds only a link to the library's own header folder.
#
#   parvolent_host_header_library(<target> <folder under /usr/include> <a header in it>)
function(parvolent_host_header_library target folder header)
    find_path(${target}_DIR ${folder}/${header} PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH REQUIRED)
    add_library(${target} INTERFACE)
    if(CMAKE_CROSSCOMPILING)
        set(linked_include ${CMAKE_BINARY_DIR}/host-headers/${target})
        file(MAKE_DIRECTORY ${linked_include})
        file(CREATE_LINK ${${target}_DIR}/${folder} ${linked_include}/${folder} SYMBOLIC)
        target_include_directories(${target} SYSTEM INTERFACE ${linked_include})
    else()
        target_include_directories(${target} SYSTEM INTERFACE ${${target}_DIR})
    endif()
endfunction()

parvolent_host_header_library(parvolent_fast_float fast_float fast_float.h)
parvolent_host_header_library(parvolent_cli11 CLI CLI.hpp)
