# SPDX-License-Identifier: GPL-3.0-or-later
# Where `cmake --install` puts the program and its files (the FHS places under the prefix), and the
# Debian package CPack makes of them (tools/package.sh).
include(GNUInstallDirs)

install(TARGETS ombry ombry-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The help commands look for the page beside the program, else in PREFIX/share/ombry.
install(FILES ${PROJECT_SOURCE_DIR}/res/ombry.html DESTINATION ${CMAKE_INSTALL_DATADIR}/ombry)
# The pictures the page shows go beside it: those the screenshot run has made by then.
file(READ ${PROJECT_SOURCE_DIR}/res/ombry.html help_page)
string(REGEX MATCHALL "src=\"screenshots/[A-Za-z0-9_]+\\.png\"" help_pictures "${help_page}")
list(TRANSFORM help_pictures REPLACE "^src=\"screenshots/(.*)\"$" "${PROJECT_BINARY_DIR}/screenshots/\\1")
list(REMOVE_DUPLICATES help_pictures)
install(FILES ${help_pictures} DESTINATION ${CMAKE_INSTALL_DATADIR}/ombry/screenshots OPTIONAL)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/res/ombry.html)
install(FILES ${PROJECT_SOURCE_DIR}/res/ombry.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/res/ombry.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
# The PNG sizes are rendered once from the SVG by tools/icons.sh.
foreach(size 16 22 24 32 48 64 128 256)
  install(FILES ${PROJECT_SOURCE_DIR}/res/icons/${size}x${size}/ombry.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
set(OMBRY_RELEASE_DATE 2027-01-03)
configure_file(${PROJECT_SOURCE_DIR}/res/ombry.metainfo.xml.in ${PROJECT_BINARY_DIR}/org.ombry.Ombry.metainfo.xml
               @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/org.ombry.Ombry.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# A Debian package carries its copyright and a changelog in its doc folder, the changelog compressed
# without a time stamp so that the package is the same from one build to the next.
set(doc_dir ${CMAKE_INSTALL_DATADIR}/doc/ombry)
install(FILES ${PROJECT_SOURCE_DIR}/res/copyright DESTINATION ${doc_dir})
configure_file(${PROJECT_SOURCE_DIR}/res/changelog.in ${PROJECT_BINARY_DIR}/changelog @ONLY)
add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/changelog.gz
  COMMAND gzip -9nc ${PROJECT_BINARY_DIR}/changelog > ${PROJECT_BINARY_DIR}/changelog.gz
  DEPENDS ${PROJECT_BINARY_DIR}/changelog)
add_custom_target(ombry_changelog ALL DEPENDS ${PROJECT_BINARY_DIR}/changelog.gz)
install(FILES ${PROJECT_BINARY_DIR}/changelog.gz DESTINATION ${doc_dir})
add_dependencies(ombry ombry_changelog) # tools/package.sh builds the program only

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ombry)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Ombry maintainers <maintainers@ombry.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "plan the public talks of a congregation")
set(CPACK_PACKAGE_DESCRIPTION
    "Ombry helps the public talk coordinator of a congregation plan the weekly\n"
    "public talk: visiting speakers and their talks, local brothers sent out,\n"
    "chairmen, readers and hosts, special events and availability. It prints the\n"
    "program, letters and lists, and exchanges speaker lists with other\n"
    "coordinators. ombry-cli reads and writes its data folders without the windows.")
string(REPLACE ";" "" CPACK_PACKAGE_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The Qt and C++ libraries come from dpkg-shlibdeps; the rest are loaded at run time: the report fonts,
# xdg-open for the help page and mail, and Qt's own dialogs in the user's language.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation2, xdg-utils")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")
include(CPack)
