# GoogleTest: Debian's libgtest-dev natively; for the mingw builds, compiled
# from Debian's sources in /usr/src/googletest. Nothing is downloaded.
if(CMAKE_CROSSCOMPILING)
    set(PARVOLENT_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest sources")
    set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    set(gtest_disable_pthreads OFF CACHE BOOL "" FORCE)
    add_subdirectory(${PARVOLENT_GOOGLETEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
    # Its own CMake defines GTest::gtest and GTest::gtest_main.
    foreach(gtest_target gtest gtest_main)
        target_link_options(${gtest_target} INTERFACE -static -static-libgcc -static-libstdc++)
        set_target_properties(${gtest_target} PROPERTIES CXX_CLANG_TIDY "")
    endforeach()
else()
    find_package(GTest REQUIRED)
endif()
