# Builds each probe of layer_probes.cmake and compares the outcome with the
# case: "builds", or "refused" with the compiler naming the missing header.
# Also refuses an include that climbs out of its folder ("../loads/x.h"),
# which no include root can stop.
#
#   cmake -DBUILD_DIR=<build tree> -DCASES=<probe|header|outcome,...> -DSOURCES=<cli/> -P layer_includes_check.cmake
string(REPLACE "," ";" cases "${CASES}")
set(wrong)
foreach(case ${cases})
    string(REPLACE "|" ";" case ${case})
    list(GET case 0 probe)
    list(GET case 1 header)
    list(GET case 2 expected)
    execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD_DIR} --target ${probe}
                    RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
    string(FIND "${output}" "${header}" named)
    if(status EQUAL 0)
        set(outcome builds)
    elseif(NOT named EQUAL -1)
        set(outcome refused)
    else()
        set(outcome "failed for another reason:\n${output}")
    endif()
    if(NOT outcome STREQUAL expected)
        string(APPEND wrong "${probe} (#include \"${header}\"): ${outcome}, expected ${expected}\n")
    endif()
endforeach()

file(GLOB_RECURSE sources ${SOURCES}/*.h ${SOURCES}/*.cpp)
foreach(source ${sources})
    file(STRINGS ${source} climbing REGEX "^[ \t]*#[ \t]*include[ \t]*\"\\.\\./")
    if(climbing)
        string(APPEND wrong "${source}: ${climbing}\n")
    endif()
endforeach()

if(wrong)
    message(FATAL_ERROR "${wrong}")
endif()
list(LENGTH cases count)
message(STATUS "${count} layer includes as the layers allow")
