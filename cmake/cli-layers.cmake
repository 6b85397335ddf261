# The converter's layers, each one folder of cli/ and one library. A layer
# must see its own headers and those of the layers it links, never one
# above it, and cli/ as an include root would show them all. So each layer
# gets an include root of its own in the build tree, holding one forwarding
# header per header it lists as a source: "table/record_reader.h" is found
# by a library that links parvolent_cli_table and by no other, and a header
# left out of the list is found by none.
#
#   parvolent_cli_layer(<target> <folder under cli/>)
function(parvolent_cli_layer target folder)
    set(root ${CMAKE_BINARY_DIR}/cli-layers/${folder})
    get_target_property(sources ${target} SOURCES)
    set(forwarders)
    foreach(source ${sources})
        if(NOT source MATCHES "\\.h$")
            continue()
        endif()
        get_filename_component(name ${source} NAME)
        get_filename_component(header ${source} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
        set(forwarder ${root}/${folder}/${name})
        # Written only when it changes, so that a new configure rebuilds
        # nothing.
        file(CONFIGURE OUTPUT ${forwarder} CONTENT "#include \"${header}\"\n")
        list(APPEND forwarders ${forwarder})
    endforeach()
    # A header moved out of the layer leaves no way to it behind.
    file(GLOB written ${root}/${folder}/*.h)
    foreach(stale ${written})
        if(NOT stale IN_LIST forwarders)
            file(REMOVE ${stale})
        endif()
    endforeach()
    target_include_directories(${target} PUBLIC ${root})
endfunction()
