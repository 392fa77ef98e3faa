# `cmake --install`: the programs, their data, the library with its headers,
# pkg-config and CMake package files, the desktop integration and the manual
# pages, in the GNU layout under the prefix:
#   bin/lexvarn, bin/lexvarn-cli
#   share/lexvarn/Languages, share/lexvarn/Examples   (found as ../share/lexvarn
#                                                      from the programs)
#   <libdir>/liblexvarn.so.*, <libdir>/liblexvarn.a, include/lexvarn/lexvarn.h
#   <libdir>/pkgconfig/lexvarn.pc, <libdir>/cmake/Lexvarn/
#   share/applications, share/icons/hicolor, share/metainfo, share/man/man1
# Each rule names its component, the Debian package it goes into
# (cmake/Packaging.cmake): lexvarn (programs and data), liblexvarn0 (the
# shared library), liblexvarn-dev (header, static library, pkg-config and
# CMake files), python3-lexvarn (the Python module).
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

# The programs look for their data in ../share/lexvarn beside their folder.
if(NOT CMAKE_INSTALL_BINDIR STREQUAL "bin" OR NOT CMAKE_INSTALL_DATADIR STREQUAL "share")
  message(WARNING "The programs find their data only as ../share/lexvarn from their folder; "
                  "CMAKE_INSTALL_BINDIR=bin and CMAKE_INSTALL_DATADIR=share keep that true.")
endif()
set(LEXVARN_INSTALL_DATADIR ${CMAKE_INSTALL_DATADIR}/lexvarn)

install(TARGETS lexvarn-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT programs)
if(TARGET lexvarn)
  install(TARGETS lexvarn RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT programs)
endif()
install(DIRECTORY ${CMAKE_SOURCE_DIR}/Languages/ DESTINATION ${LEXVARN_INSTALL_DATADIR}/Languages
  COMPONENT programs PATTERN ".git*" EXCLUDE)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/Examples/ DESTINATION ${LEXVARN_INSTALL_DATADIR}/Examples
  COMPONENT programs PATTERN ".git*" EXCLUDE)

# The library.
install(TARGETS lexvarn_shared
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} NAMELINK_SKIP COMPONENT library)
install(TARGETS lexvarn_shared
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} NAMELINK_ONLY COMPONENT development)
install(FILES ${LEXVARN_STATIC_LIBRARY_FILE} DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT development)
install(FILES ${CMAKE_SOURCE_DIR}/include/lexvarn/lexvarn.h DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/lexvarn
  COMPONENT development)

# pkg-config and CMake find their files relative to where they are installed,
# so the tree can be installed under any prefix (and moved).
file(RELATIVE_PATH LEXVARN_PC_TO_PREFIX /prefix/${CMAKE_INSTALL_LIBDIR}/pkgconfig /prefix)
configure_file(${CMAKE_SOURCE_DIR}/lib/lexvarn.pc.in ${CMAKE_BINARY_DIR}/lib/lexvarn.pc @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/lib/lexvarn.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig COMPONENT development)

set(LEXVARN_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/Lexvarn)
file(RELATIVE_PATH LEXVARN_CMAKE_TO_PREFIX /prefix/${LEXVARN_CMAKE_DIR} /prefix)
configure_file(${CMAKE_SOURCE_DIR}/lib/LexvarnConfig.cmake.in ${CMAKE_BINARY_DIR}/lib/LexvarnConfig.cmake @ONLY)
write_basic_package_version_file(${CMAKE_BINARY_DIR}/lib/LexvarnConfigVersion.cmake
  VERSION ${PROJECT_VERSION} COMPATIBILITY SameMajorVersion)
install(FILES ${CMAKE_BINARY_DIR}/lib/LexvarnConfig.cmake ${CMAKE_BINARY_DIR}/lib/LexvarnConfigVersion.cmake
  DESTINATION ${LEXVARN_CMAKE_DIR} COMPONENT development)

# Desktop integration: the menu entry (it opens text files), the icon in every
# size and the AppStream description.
if(TARGET lexvarn)
  install(FILES ${CMAKE_SOURCE_DIR}/desktop/org.lexvarn.lexvarn.desktop
    DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT programs)
  install(FILES ${CMAKE_SOURCE_DIR}/desktop/org.lexvarn.lexvarn.metainfo.xml
    DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo COMPONENT programs)
  install(FILES ${CMAKE_SOURCE_DIR}/desktop/icons/lexvarn.svg
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME org.lexvarn.lexvarn.svg
    COMPONENT programs)
  foreach(_size 16 24 32 48 64 128 256)
    install(FILES ${CMAKE_SOURCE_DIR}/desktop/icons/${_size}/lexvarn.png
      DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${_size}x${_size}/apps RENAME org.lexvarn.lexvarn.png
      COMPONENT programs)
  endforeach()
endif()

# Manual pages, compressed as Debian keeps them.
set(_lexvarn_man_pages lexvarn-cli.1)
if(TARGET lexvarn)
  list(APPEND _lexvarn_man_pages lexvarn.1)
endif()
set(_lexvarn_man_outputs)
foreach(_page IN LISTS _lexvarn_man_pages)
  set(_out ${CMAKE_BINARY_DIR}/man/${_page}.gz)
  add_custom_command(OUTPUT ${_out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
    COMMAND sh -c "gzip -9 -n -c \"$1\" > \"$2\"" sh ${CMAKE_SOURCE_DIR}/doc/${_page} ${_out}
    DEPENDS ${CMAKE_SOURCE_DIR}/doc/${_page}
    COMMENT "Compressing the manual page ${_page}"
    VERBATIM)
  list(APPEND _lexvarn_man_outputs ${_out})
  install(FILES ${_out} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT programs)
endforeach()
add_custom_target(lexvarn_man_pages ALL DEPENDS ${_lexvarn_man_outputs})
