# Installation layout for a freedesktop system and a Debian package built
# with CPack. The package's dependencies come from dpkg-shlibdeps, which reads
# the libraries the installed binary links.
include(GNUInstallDirs)

set(SLOTWISE_APP_ID io.github.slotwise.Slotwise)
set(SLOTWISE_PACKAGING_DIR ${CMAKE_CURRENT_LIST_DIR}/../packaging)
set(SLOTWISE_MAINTAINER "Slotwise developers <slotwise@example.org>"
    CACHE STRING "Maintainer field of the Debian package")

install(TARGETS slotwise RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${SLOTWISE_PACKAGING_DIR}/slotwise.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${SLOTWISE_PACKAGING_DIR}/icons/slotwise-32.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/32x32/apps
        RENAME slotwise.png)
install(FILES ${SLOTWISE_PACKAGING_DIR}/icons/slotwise.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${SLOTWISE_PACKAGING_DIR}/${SLOTWISE_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/../LICENSE
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/slotwise
        RENAME copyright)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME slotwise)
set(CPACK_PACKAGE_VENDOR "Slotwise developers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "weekly class timetable and final-exam planner")
set(CPACK_PACKAGE_DESCRIPTION "Slotwise lays out the weekly class timetable of one university term and
the final exams of up to six subjects, checks the exams for clashes and
prints the timetable and the exam table on one sheet.")
set(CPACK_PACKAGE_CONTACT "${SLOTWISE_MAINTAINER}")
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_CURRENT_LIST_DIR}/../LICENSE)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${SLOTWISE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://github.com/slotwise/slotwise)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)

include(CPack)
