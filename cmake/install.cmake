# What `cmake --install` puts under the prefix.
#
# Linux: the converter in bin/ and its manual page in share/man/man1/.
# Windows: the folder of the release zip, both programs side by side with
# the user guide and the license, as text files with CRLF line ends.
include(GNUInstallDirs)

if(WIN32)
    set(guide ${CMAKE_BINARY_DIR}/package/README.txt)
    set(license ${CMAKE_BINARY_DIR}/package/LICENSE.txt)
    configure_file(${CMAKE_SOURCE_DIR}/docs/user-guide.txt.in ${guide} @ONLY NEWLINE_STYLE CRLF)
    configure_file(${CMAKE_SOURCE_DIR}/LICENSE ${license} @ONLY NEWLINE_STYLE CRLF)
    install(TARGETS Parvolent parvolent-cli RUNTIME DESTINATION .)
    install(FILES ${guide} ${license} DESTINATION .)
else()
    set(manual ${CMAKE_BINARY_DIR}/package/parvolent-cli.1)
    configure_file(${CMAKE_SOURCE_DIR}/docs/parvolent-cli.1.in ${manual} @ONLY)
    install(TARGETS parvolent-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
    install(FILES ${manual} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endif()
