# Run as a test with cmake -P: the version written by hand in the Debian
# changelog, the AppStream releases and the manual pages must be the project's,
# or a version bump ships a package that describes an older release.
# Expects VERSION, REVISION, CHANGELOG, METAINFO and MANPAGES (a list).
set(problems "")

file(STRINGS ${CHANGELOG} changelog_top LIMIT_COUNT 1 ENCODING UTF-8)
if(NOT changelog_top MATCHES "^liorka \\(${VERSION}-${REVISION}\\) ")
    string(APPEND problems "${CHANGELOG}: newest entry is \"${changelog_top}\", expected liorka (${VERSION}-${REVISION})\n")
endif()

file(READ ${METAINFO} metainfo)
string(REGEX MATCH "<release [^>]*version=\"([^\"]*)\"" newest_release "${metainfo}")
if(NOT CMAKE_MATCH_1 STREQUAL VERSION)
    string(APPEND problems "${METAINFO}: newest release is \"${CMAKE_MATCH_1}\", expected ${VERSION}\n")
endif()

foreach(page IN LISTS MANPAGES)
    file(STRINGS ${page} title REGEX "^\\.TH " ENCODING UTF-8)
    if(NOT title MATCHES " ${VERSION}\"")
        string(APPEND problems "${page}: title line \"${title}\" does not name version ${VERSION}\n")
    endif()
endforeach()

if(problems)
    message(FATAL_ERROR "${problems}")
endif()
