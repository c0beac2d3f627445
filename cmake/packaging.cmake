# Installation layout for a freedesktop system and a Debian package built
# with CPack. The package's dependencies come from dpkg-shlibdeps, which reads
# the libraries the installed binary links.
include(GNUInstallDirs)
# Installing (and so cpack) installs what is built and builds nothing more:
# the package needs the program only, not the tests.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)
# Directories get the same modes whatever the umask of the build.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(SLOTWISE_APP_ID io.github.slotwise.slotwise)
set(SLOTWISE_PACKAGING_DIR ${CMAKE_CURRENT_LIST_DIR}/../packaging)
set(SLOTWISE_MAINTAINER "Slotwise developers <slotwise@example.org>"
    CACHE STRING "Maintainer field of the Debian package")

install(TARGETS slotwise RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS slotwise_printsystem LIBRARY DESTINATION ${SLOTWISE_PRINT_MODULE_INSTALL_DIR})
# A stripped install (cpack, or cmake --install --strip) also drops the
# compiler's .comment and .note sections, as Debian's own packages do.
install(CODE "
    if(CMAKE_INSTALL_DO_STRIP)
        foreach(file ${CMAKE_INSTALL_BINDIR}/slotwise
                     ${SLOTWISE_PRINT_MODULE_INSTALL_DIR}/$<TARGET_FILE_NAME:slotwise_printsystem>)
            execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment --remove-section=.note
                \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/\${file}\"
                RESULT_VARIABLE strip_status)
            if(NOT strip_status EQUAL 0)
                message(FATAL_ERROR \"strip \${file} failed: \${strip_status}\")
            endif()
        endforeach()
    endif()")
install(FILES ${SLOTWISE_PACKAGING_DIR}/slotwise.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
# Each size the icon is drawn at, and the drawing that scales.
foreach(size 16 22 24 32 48 64 128 256)
    install(FILES ${SLOTWISE_PACKAGING_DIR}/icons/slotwise-${size}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
            RENAME slotwise.png)
endforeach()
install(FILES ${SLOTWISE_PACKAGING_DIR}/icons/slotwise.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
# The AppStream release entry carries the project's version and the date of
# the changelog's latest entry. AppStream 1.0 (Debian 13) names the developer
# in a <developer> block and calls the older <developer_name> deprecated;
# AppStream 0.16 (Debian 12) knows only the latter and calls the block an
# unknown tag. The form follows the release the package is built for (the
# build machine's, as for every other dependency), never whether a tool
# happens to be installed: Debian 12 and older get <developer_name>, any newer
# or unnumbered release (testing, unstable) the block.
set(SLOTWISE_APPSTREAM_DEVELOPER "<developer id=\"io.github.slotwise\">
    <name>Slotwise developers</name>
  </developer>")
set(SLOTWISE_OS_RELEASE /etc/os-release CACHE FILEPATH "os-release file of the release built for")
if(EXISTS ${SLOTWISE_OS_RELEASE})
    file(STRINGS ${SLOTWISE_OS_RELEASE} os_id REGEX "^ID=")
    file(STRINGS ${SLOTWISE_OS_RELEASE} os_version REGEX "^VERSION_ID=")
    string(REGEX REPLACE "^ID=\"?([^\"]*)\"?$" "\\1" os_id "${os_id}")
    string(REGEX REPLACE "^VERSION_ID=\"?([^\"]*)\"?$" "\\1" os_version "${os_version}")
    if(os_id STREQUAL "debian" AND os_version MATCHES "^[0-9]+$" AND os_version LESS 13)
        set(SLOTWISE_APPSTREAM_DEVELOPER "<developer_name>Slotwise developers</developer_name>")
    endif()
endif()
# The date of the changelog's latest entry (its first trailer line), as
# YYYY-MM-DD.
file(STRINGS ${SLOTWISE_PACKAGING_DIR}/changelog changelog_trailer REGEX "^ -- " LIMIT_COUNT 1)
string(REGEX MATCH "([0-9]+) (Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec) ([0-9][0-9][0-9][0-9])"
       changelog_date "${changelog_trailer}")
if(NOT changelog_date)
    message(FATAL_ERROR "packaging/changelog: no date in its latest entry's trailer line")
endif()
set(month_numbers Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
list(FIND month_numbers ${CMAKE_MATCH_2} month)
math(EXPR month "${month} + 1")
if(month LESS 10)
    set(month 0${month})
endif()
set(day ${CMAKE_MATCH_1})
if(day LESS 10)
    set(day 0${day})
endif()
set(SLOTWISE_RELEASE_DATE ${CMAKE_MATCH_3}-${month}-${day})
configure_file(${SLOTWISE_PACKAGING_DIR}/${SLOTWISE_APP_ID}.metainfo.xml.in
               ${CMAKE_BINARY_DIR}/packaging/${SLOTWISE_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/packaging/${SLOTWISE_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/../LICENSE
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/slotwise
        RENAME copyright)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/../README.md
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/slotwise)

# The manual page and the changelog go compressed, as Debian ships them:
# gzip -9 without a name or time stamp, so that a rebuild gives the same bytes.
# They are made when the tree is configured (and again when either changes).
set(SLOTWISE_DOC_DIR ${CMAKE_BINARY_DIR}/packaging)
configure_file(${SLOTWISE_PACKAGING_DIR}/slotwise.1.in ${SLOTWISE_DOC_DIR}/slotwise.1 @ONLY)
configure_file(${SLOTWISE_PACKAGING_DIR}/changelog ${SLOTWISE_DOC_DIR}/changelog COPYONLY)
foreach(doc slotwise.1 changelog)
    execute_process(COMMAND gzip -9nc ${SLOTWISE_DOC_DIR}/${doc}
                    OUTPUT_FILE ${SLOTWISE_DOC_DIR}/${doc}.gz
                    RESULT_VARIABLE gzip_status)
    if(NOT gzip_status EQUAL 0)
        message(FATAL_ERROR "gzip ${doc} failed: ${gzip_status}")
    endif()
endforeach()
install(FILES ${SLOTWISE_DOC_DIR}/slotwise.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${SLOTWISE_DOC_DIR}/changelog.gz DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/slotwise)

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
# The print sheet's title font, without which the title falls back to another,
# and Qt's Wayland platform plugin, without which a Wayland-only desktop cannot
# start the program (Debian 12's Qt does not bring it).
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-comic-neue, qt6-wayland")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)

include(CPack)
