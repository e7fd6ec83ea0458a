# The Debian package, built by CPack's DEB generator (scripts/package.sh runs
# it from a clean Release build configured with the prefix /usr).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME liorka)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Liorka project")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Greek shedding card game against the computer")
# CPack turns blank lines into the " ." lines of a Debian description.
set(CPACK_PACKAGE_DESCRIPTION
"Liorka is a card game for one person against the computer, in Greek.
Lay a card that matches the top card of the pile by suit or by value, or
draw one; an Ace names a new suit, a 7 makes the other side draw two, and
an 8 plays again. A roster of up to ten players keeps the games each has
won and lost.

Ελληνικό παιχνίδι με τράπουλα για έναν παίκτη εναντίον του υπολογιστή.")

set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "The Liorka project <liorka@liorka.invalid>")
# The libraries come from the binary; the card decks, the metric twin of the
# layout's Arial and Qt's platform plugins are loaded at run time and must be
# named. Without a platform plugin the window cannot open at all.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "kdegames-card-data-kf5, fonts-liberation2, qt6-qpa-plugins, libqt6charts6, libqt6multimedia6")
# Qt's own catalogues: its Greek one, where installed, is preferred to the
# game's Greek for Qt's dialogs (shell/app/Translations.cpp). Qt's Wayland
# platform plugin: without it a session that asks Qt for Wayland
# (QT_QPA_PLATFORM=wayland) ends the program at once.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n, qt6-wayland")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_STRIP_FILES ON)

include(CPack)

add_test(NAME package_versions_agree
    COMMAND ${CMAKE_COMMAND}
        -DVERSION=${CPACK_PACKAGE_VERSION}
        -DREVISION=${CPACK_DEBIAN_PACKAGE_RELEASE}
        -DCHANGELOG=${PROJECT_SOURCE_DIR}/data/changelog.Debian
        -DMETAINFO=${PROJECT_SOURCE_DIR}/data/liorka.metainfo.xml
        "-DMANPAGES=${PROJECT_SOURCE_DIR}/data/man/liorka.6;${PROJECT_SOURCE_DIR}/data/man/liorka.el.6"
        -P ${CMAKE_CURRENT_LIST_DIR}/CheckPackageVersions.cmake)
