# Installation and the Debian package.
#
# The program reads its data files beside its executable, so both live in
# lib/corvalen; bin/corvalen is a relative link to it (Qt resolves the link
# when it looks for the executable's directory).
include(GNUInstallDirs)

set(CORVALEN_APP_ID org.corvalen.Corvalen)
set(CORVALEN_PROGRAM_DIR lib/corvalen)

# The installed program uses the system's Qt and libharu: no run path.
set_target_properties(corvalen PROPERTIES INSTALL_RPATH "")
install(TARGETS corvalen RUNTIME DESTINATION ${CORVALEN_PROGRAM_DIR})
install(FILES data/Corvalen1.xml data/Corvalen2.xml data/Corvalen3.xml data/CorvalenLabel.xml DESTINATION ${CORVALEN_PROGRAM_DIR})

file(MAKE_DIRECTORY "${PROJECT_BINARY_DIR}/packaging")
file(CREATE_LINK "../${CORVALEN_PROGRAM_DIR}/corvalen" "${PROJECT_BINARY_DIR}/packaging/corvalen" SYMBOLIC)
install(FILES "${PROJECT_BINARY_DIR}/packaging/corvalen" DESTINATION ${CMAKE_INSTALL_BINDIR})

install(FILES packaging/${CORVALEN_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES packaging/${CORVALEN_APP_ID}.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES packaging/${CORVALEN_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR} RENAME copyright)
# A formula file to open from the formula window and start from.
install(FILES data/formula-sample.xml DESTINATION ${CMAKE_INSTALL_DOCDIR}/examples)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME corvalen)
set(CPACK_PACKAGE_VENDOR "The Corvalen developers")
set(CPACK_PACKAGE_CONTACT "The Corvalen developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Ingredient calculator for bakers")
set(CPACK_PACKAGE_DESCRIPTION "Adds up the ingredients of a dough to its total weight and rescales every \
amount to a new batch, in Dutch, French, English, German, Spanish or Italian. Loads base recipes and saves, \
prints or mails the recipe sheet.")
set(CPACK_RESOURCE_FILE_LICENSE "${PROJECT_SOURCE_DIR}/LICENSE")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
# Qt loads the xcb platform plugin, the fonts and its own dialog translations
# at run time, and PRINT / Mail start xdg-open: none of them is linked.
set(runtime_packages "qt6-qpa-plugins, fonts-liberation, xdg-utils, qt6-translations-l10n")
find_program(DPKG_SHLIBDEPS_PROGRAM dpkg-shlibdeps)
if(DPKG_SHLIBDEPS_PROGRAM)
  # The linked libraries (Qt, libharu, libc, libstdc++) with their versions,
  # from the local package database: no network needed.
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "${runtime_packages}")
else()
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6widgets6, libqt6gui6, libqt6core6, libhpdf-2.3.0, libexpat1, libicu72, ${runtime_packages}")
endif()
include(CPack)
