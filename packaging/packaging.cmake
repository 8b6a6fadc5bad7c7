# Installation and packages: the Debian package, the static Linux tarball, the Windows zip.
# The version is the project's: the manual page's footer and the packages take it from here.
include(GNUInstallDirs)
install(TARGETS vexlor RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
configure_file(doc/vexlor.1.in vexlor.1 @ONLY)
if(WIN32)
  # Windows has no man: the zip carries the page as plain text with CR LF line ends, vexlor.txt,
  # which groff renders from it at build time, so that it is always the page of this build.
  find_program(VEXLOR_GROFF groff)
  if(NOT VEXLOR_GROFF)
    message(FATAL_ERROR "groff renders the manual page as text for the Windows zip: install it "
      "(Debian and Ubuntu: groff), or point VEXLOR_GROFF at it.")
  endif()
  add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/vexlor.txt
    COMMAND ${CMAKE_COMMAND} -DGROFF=${VEXLOR_GROFF} -DPAGE=${PROJECT_BINARY_DIR}/vexlor.1
      -DTEXT=${PROJECT_BINARY_DIR}/vexlor.txt -P ${PROJECT_SOURCE_DIR}/packaging/man_text.cmake
    DEPENDS ${PROJECT_BINARY_DIR}/vexlor.1 ${PROJECT_SOURCE_DIR}/packaging/man_text.cmake
    VERBATIM)
  add_custom_target(vexlor_manual_text ALL DEPENDS ${PROJECT_BINARY_DIR}/vexlor.txt)
  install(FILES README.md LICENSE ${PROJECT_BINARY_DIR}/vexlor.txt DESTINATION .)
else()
  # Installed compressed, as Debian asks; man reads it as it is.
  execute_process(COMMAND gzip -n -9 -c ${PROJECT_BINARY_DIR}/vexlor.1
    OUTPUT_FILE ${PROJECT_BINARY_DIR}/vexlor.1.gz COMMAND_ERROR_IS_FATAL ANY)
  install(FILES ${PROJECT_BINARY_DIR}/vexlor.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  if(VEXLOR_STATIC)
    install(FILES README.md LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR})
  else()
    # The Debian package's own documents: the licence in Debian's format and a changelog.
    file(READ LICENSE license)
    string(REGEX REPLACE "^ISC License\n\n" "" license "${license}")
    string(REGEX REPLACE "\n\n" "\n.\n" license "${license}")
    string(REGEX REPLACE "\n$" "" license "${license}")
    string(REGEX REPLACE "\n" "\n " VEXLOR_LICENSE_TEXT " ${license}")
    configure_file(packaging/copyright copyright @ONLY)
    configure_file(packaging/changelog changelog @ONLY)
    execute_process(COMMAND gzip -n -9 -c ${PROJECT_BINARY_DIR}/changelog
      OUTPUT_FILE ${PROJECT_BINARY_DIR}/changelog.gz COMMAND_ERROR_IS_FATAL ANY)
    install(FILES ${PROJECT_BINARY_DIR}/copyright ${PROJECT_BINARY_DIR}/changelog.gz README.md
      DESTINATION ${CMAKE_INSTALL_DOCDIR})
  endif()
endif()

set(CPACK_PACKAGE_NAME vexlor)
set(CPACK_PACKAGE_VENDOR "vexlor developers")
set(CPACK_PACKAGE_CONTACT "vexlor developers <vexlor-bugs@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "nodes per second from a Crafty chess engine log")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "vexlor reads one log written by the Crafty chess engine in a single pass,
echoes the engine version, the hash-table sizes and every search time that
it finds, and reports the total nodes searched, the total search time and
the nodes searched per second, so that engine builds and machines can be
compared. The node total is exact up to the 64-bit limit, where it is held;
the time total is a sum of doubles, the same on every platform. It reads
the logs of Crafty 16.0 to 25.6, at its console or under a GUI, and passes
over the engine's echo of what it reads, its feature lines under a GUI and
the banner of its info command; a time that the engine writes elsewhere,
such as a typed one in its error lines, counts, as the echoes show. A log
that arrives through a pipe, a named pipe or a terminal is read as it
arrives; a regular file that is still being written is read to its current
end.")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
if(WIN32)
  set(CPACK_GENERATOR ZIP)
  set(CPACK_SYSTEM_NAME windows-x86_64)
elseif(VEXLOR_STATIC)
  set(CPACK_GENERATOR TGZ)
  set(CPACK_SYSTEM_NAME linux-${CMAKE_SYSTEM_PROCESSOR})
else()
  set(CPACK_GENERATOR DEB)
endif()
include(CPack)
