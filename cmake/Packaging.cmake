# The Debian packages of what `cmake --install` installs, under /usr, split as
# Debian splits a program with a library:
#   lexvarn          the programs, their data, desktop files and manual pages
#   liblexvarn0      the shared library
#   liblexvarn-dev   header, static library, pkg-config and CMake files
#   python3-lexvarn  the Python module
# Made with `cpack -G DEB` in the build folder. Their dependencies on other
# packages come from dpkg-shlibdeps, each package's on the others from the
# component dependencies below. Every package holds its copyright file and
# changelog under /usr/share/doc/<package>/.
set(CPACK_PACKAGE_NAME lexvarn)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
# Each package's description begins with its own synopsis line: CPack puts
# no summary shared by all of them in front when the summary is the default.
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${CMAKE_PROJECT_NAME} built using CMake")
set(CPACK_PACKAGE_VENDOR "Lexvarn developers")
# The project's own mail address, the one the programs' Send mail opens.
set(LEXVARN_MAINTAINER "Lexvarn developers <support@lexvarn.org>")
set(CPACK_PACKAGE_CONTACT "${LEXVARN_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${LEXVARN_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://lexvarn.org/")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# Debug information stays in the build tree.
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_SECTION text)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
set(CPACK_GENERATOR DEB)

set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_DEBIAN_ENABLE_COMPONENT_DEPENDS ON)
set(CPACK_COMPONENTS_ALL programs library development)
if(LEXVARN_PYTHON)
  list(APPEND CPACK_COMPONENTS_ALL python)
endif()

set(CPACK_DEBIAN_PROGRAMS_PACKAGE_NAME lexvarn)
set(CPACK_DEBIAN_PROGRAMS_PACKAGE_SECTION text)
set(CPACK_COMPONENT_PROGRAMS_DESCRIPTION "tells which natural language a text is written in
Lexvarn identifies the natural language of a text among the languages of its
database. The package holds the window program lexvarn and the command-line
tool lexvarn-cli.")
if(LEXVARN_GUI)
  # The window needs the platform plugins at run time; Chinese and Japanese
  # texts show as empty boxes without a CJK font.
  set(CPACK_DEBIAN_PROGRAMS_PACKAGE_DEPENDS "qt6-qpa-plugins")
  set(CPACK_DEBIAN_PROGRAMS_PACKAGE_RECOMMENDS "fonts-noto-cjk")
endif()

set(CPACK_DEBIAN_LIBRARY_PACKAGE_NAME liblexvarn${PROJECT_VERSION_MAJOR})
set(CPACK_DEBIAN_LIBRARY_PACKAGE_SECTION libs)
set(CPACK_COMPONENT_LIBRARY_DESCRIPTION "language recognition library
liblexvarn tells which natural language a text is written in, through a C
interface. The package holds the shared library.")

set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_NAME liblexvarn-dev)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_SECTION libdevel)
set(CPACK_COMPONENT_DEVELOPMENT_DEPENDS library)
set(CPACK_COMPONENT_DEVELOPMENT_DESCRIPTION "language recognition library (development files)
liblexvarn tells which natural language a text is written in, through a C
interface. The package holds the header, the static library and the
pkg-config and CMake files.")

set(CPACK_DEBIAN_PYTHON_PACKAGE_NAME python3-lexvarn)
set(CPACK_DEBIAN_PYTHON_PACKAGE_SECTION python)
set(CPACK_DEBIAN_PYTHON_PACKAGE_ARCHITECTURE all)
set(CPACK_DEBIAN_PYTHON_PACKAGE_DEPENDS "python3")
set(CPACK_COMPONENT_PYTHON_DEPENDS library)
set(CPACK_COMPONENT_PYTHON_DESCRIPTION "language recognition for Python
The Python module lexvarn tells which natural language a text is written in,
through liblexvarn.")

# The changelog, dated as the release (RFC 2822, with its day of the week).
set(_y ${LEXVARN_RELEASE_YEAR})
set(_m ${LEXVARN_RELEASE_MONTH})
set(_d ${LEXVARN_RELEASE_DAY})
# Day of the week by Sakamoto's method (0 Sunday).
set(_offsets 0 3 2 5 0 3 5 1 4 6 2 4)
math(EXPR _index "${_m} - 1")
list(GET _offsets ${_index} _offset)
set(_yy ${_y})
if(_m LESS 3)
  math(EXPR _yy "${_y} - 1")
endif()
math(EXPR _weekday "(${_yy} + ${_yy} / 4 - ${_yy} / 100 + ${_yy} / 400 + ${_offset} + ${_d}) % 7")
set(_weekdays Sun Mon Tue Wed Thu Fri Sat)
set(_months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
list(GET _weekdays ${_weekday} _weekday_name)
list(GET _months ${_index} _month_name)
set(LEXVARN_CHANGELOG_DATE "${_weekday_name}, ${_d} ${_month_name} ${_y} 00:00:00 +0000")
configure_file(${CMAKE_SOURCE_DIR}/cmake/debian/changelog.in ${CMAKE_BINARY_DIR}/debian/changelog @ONLY)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/debian/changelog.gz
  COMMAND sh -c "gzip -9 -n -c \"$1\" > \"$2\"" sh ${CMAKE_BINARY_DIR}/debian/changelog
          ${CMAKE_BINARY_DIR}/debian/changelog.gz
  DEPENDS ${CMAKE_BINARY_DIR}/debian/changelog
  VERBATIM)
add_custom_target(lexvarn_debian_changelog ALL DEPENDS ${CMAKE_BINARY_DIR}/debian/changelog.gz)

# Only the packages install these: an installation under a prefix needs no
# Debian documentation. The shared library's package has the trigger that
# makes dpkg run ldconfig once, instead of maintainer scripts that run it.
file(WRITE ${CMAKE_BINARY_DIR}/debian/triggers "activate-noawait ldconfig\n")
# CPack writes scripts that call ldconfig unless the package brings its own.
foreach(_script postinst postrm)
  file(WRITE ${CMAKE_BINARY_DIR}/debian/${_script}
    "#!/bin/sh\n# ldconfig runs through this package's trigger, not from here.\nset -e\ntrue\n")
endforeach()
set(CPACK_DEBIAN_LIBRARY_PACKAGE_CONTROL_EXTRA
  ${CMAKE_BINARY_DIR}/debian/triggers ${CMAKE_BINARY_DIR}/debian/postinst ${CMAKE_BINARY_DIR}/debian/postrm)
set(CPACK_DEBIAN_LIBRARY_PACKAGE_CONTROL_STRICT_PERMISSION ON)
foreach(_component IN LISTS CPACK_COMPONENTS_ALL)
  string(TOUPPER ${_component} _upper)
  set(_package ${CPACK_DEBIAN_${_upper}_PACKAGE_NAME})
  install(FILES ${CMAKE_SOURCE_DIR}/cmake/debian/copyright ${CMAKE_BINARY_DIR}/debian/changelog.gz
    DESTINATION share/doc/${_package} COMPONENT ${_component} EXCLUDE_FROM_ALL)
endforeach()
include(CPack)
