# A Debian package of everything `cmake --install` installs, under /usr:
#   cpack -G DEB      (in the build folder)
# Its dependencies come from the programs and the library (dpkg-shlibdeps),
# plus the Qt platform plugins the window needs at run time.
set(CPACK_PACKAGE_NAME lexvarn)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "tells which natural language a text is written in")
set(CPACK_PACKAGE_DESCRIPTION "Lexvarn identifies the natural language of a text among 468 languages.
The package holds the window program lexvarn, the command-line tool
lexvarn-cli, the library liblexvarn with its C header, pkg-config and CMake
files, and the Python module lexvarn.")
set(CPACK_PACKAGE_VENDOR "Lexvarn developers")
set(CPACK_PACKAGE_CONTACT "Lexvarn developers <lexvarn@localhost>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# Debug information stays in the build tree.
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_SECTION text)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
if(LEXVARN_GUI)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
endif()
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "python3")
set(CPACK_GENERATOR DEB)
include(CPack)
