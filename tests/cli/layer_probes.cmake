# An include from each layer of the converter of a header of each layer
# above it must fail to build, and of its own layer and those below it
# must build (cmake/cli-layers.cmake). Each probe is a one-line source
# compiled with a layer library's usage requirements; the test builds the
# refused ones, which the build as a whole leaves out.
#
# The layers from the bottom up, each with a header of its own.
set(cli_layers
    "parvolent_cli_system|system/system_reason.h"
    "parvolent_cli_table|table/record_reader.h"
    "parvolent_cli_output|output/output_place.h"
    "parvolent_cli_loads|loads/load_rotation.h"
    "parvolent_cli_report|report/report_run.h"
    "parvolent_cli_program|converter_error.h"
)
set(probe_cases)
set(probe_folder ${CMAKE_CURRENT_BINARY_DIR}/layer_probes)
foreach(layer ${cli_layers})
    string(REPLACE "|" ";" layer ${layer})
    list(GET layer 0 library)
    set(rank_seen FALSE)
    foreach(included ${cli_layers})
        string(REPLACE "|" ";" included ${included})
        list(GET included 0 included_library)
        list(GET included 1 header)
        string(REGEX REPLACE "^parvolent_cli_" "" from ${library})
        string(REGEX REPLACE "^parvolent_cli_" "" to ${included_library})
        set(probe cli_layer_probe_${from}_includes_${to})
        # A subfolder of its own, so that no header beside the source is
        # found by its folder.
        file(CONFIGURE OUTPUT ${probe_folder}/${probe}/probe.cpp CONTENT "#include \"${header}\"\n")
        add_library(${probe} OBJECT ${probe_folder}/${probe}/probe.cpp)
        target_link_libraries(${probe} PRIVATE ${library})
        parvolent_target_options(${probe})
        if(rank_seen)
            set_target_properties(${probe} PROPERTIES EXCLUDE_FROM_ALL TRUE)
            list(APPEND probe_cases "${probe}|${header}|refused")
        else()
            list(APPEND probe_cases "${probe}|${header}|builds")
        endif()
        if(included_library STREQUAL library)
            set(rank_seen TRUE)
        endif()
    endforeach()
endforeach()
string(REPLACE ";" "," probe_cases "${probe_cases}")
add_test(NAME cli_layers_refuse_upward_includes
         COMMAND ${CMAKE_COMMAND} -DBUILD_DIR=${CMAKE_BINARY_DIR} "-DCASES=${probe_cases}"
                 -DSOURCES=${PROJECT_SOURCE_DIR}/cli -P ${CMAKE_CURRENT_SOURCE_DIR}/layer_includes_check.cmake)
