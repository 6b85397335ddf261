# Compile options shared by every target of the project.

# The ci- presets turn warnings into errors; a by-hand build leaves them warnings.
option(PARVOLENT_WARNINGS_AS_ERRORS "Treat compiler warnings as errors" OFF)

# The sanitize presets also stop at the first broken precondition: ours
# (PARVOLENT_EXPECTS, core/precondition.h) and the standard library's
# (bounds of containers, an empty optional dereferenced). Release builds
# leave both checks out.
option(PARVOLENT_CHECK_PRECONDITIONS "Abort on a broken precondition, ours and the standard library's" OFF)
if(PARVOLENT_CHECK_PRECONDITIONS)
    add_compile_definitions(PARVOLENT_CHECK_PRECONDITIONS _GLIBCXX_ASSERTIONS)
endif()

# Load arithmetic must round every operation to double: no fused
# multiply-add, no x87 80-bit intermediates.
function(parvolent_target_options target)
    target_compile_features(${target} PRIVATE cxx_std_17)
    if(MSVC)
        target_compile_options(${target} PRIVATE /W4 /fp:precise /utf-8)
        if(PARVOLENT_WARNINGS_AS_ERRORS)
            target_compile_options(${target} PRIVATE /WX)
        endif()
    else()
        target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wconversion
                                                 -Wno-sign-conversion -ffp-contract=off)
        if(CMAKE_SYSTEM_PROCESSOR STREQUAL "x86")
            target_compile_options(${target} PRIVATE -msse2 -mfpmath=sse)
        endif()
        if(PARVOLENT_WARNINGS_AS_ERRORS)
            target_compile_options(${target} PRIVATE -Werror)
        endif()
    endif()
    if(WIN32)
        target_compile_definitions(${target} PRIVATE UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX)
    endif()
endfunction()

# Windows programs carry no runtime DLL of the toolchain.
function(parvolent_static_runtime target)
    if(WIN32 AND NOT MSVC)
        target_link_options(${target} PRIVATE -static -static-libgcc -static-libstdc++)
    endif()
endfunction()

# GNU ld stamps a PE header with the link time; the release packages must
# be the same bytes from every build of a commit.
if(MINGW)
    add_link_options(-Wl,--no-insert-timestamp)
endif()

# The package builds name no build or source folder in what they make, so
# that building in another folder gives the same bytes.
option(PARVOLENT_REPRODUCIBLE "Map the source and build folders out of the objects" OFF)
if(PARVOLENT_REPRODUCIBLE AND NOT MSVC)
    add_compile_options(-ffile-prefix-map=${CMAKE_SOURCE_DIR}/= -ffile-prefix-map=${CMAKE_BINARY_DIR}/=)
    # binutils' strip stamps a PE header with the current time again, so the
    # Windows programs leave the linker stripped instead.
    if(MINGW)
        add_link_options(-s)
    endif()
endif()
