#!/usr/bin/env bash
# Builds the Debian package build/package/liorka_<version>-<revision>_<arch>.deb
# from a clean Release build with CPack, then checks it with lintian (installed
# first when missing). The build folder is made anew each time so nothing stale
# is packed.
#
# Two builds of one commit give the same .deb, wherever the source lies: the
# compiler maps the source folder to "." (dpkg-buildflags), and every date in
# the package is the changelog's (SOURCE_DATE_EPOCH, which CPack and Qt's
# resource compiler honour) rather than the time of the build.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh

build=build/package
rm -rf "$build"

SOURCE_DATE_EPOCH="$(dpkg-parsechangelog -l data/changelog.Debian -S Timestamp)"
export SOURCE_DATE_EPOCH

# Debian's optimisation and hardening flags, as a Debian build would use them,
# with every hardening feature (bind-now too).
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
CXXFLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)"
LDFLAGS="$(dpkg-buildflags --get LDFLAGS)"
export CXXFLAGS LDFLAGS

# Only the program and its data are built; cpack must then not build the rest.
# Release keeps Debian's -O2, as a Debian build does: CMake's own Release
# flags (-O3) would come after them and win.
# No compiler cache: one set up to rewrite paths, or to reuse objects built in
# another folder, would put other paths into the debug data that the build-id
# is computed from.
cmake -S . -B "$build" -G Ninja \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE=-DNDEBUG \
    -DCMAKE_CXX_COMPILER_LAUNCHER= -DCMAKE_C_COMPILER_LAUNCHER= \
    -DCMAKE_INSTALL_PREFIX=/usr \
    -DLIORKA_BENCH=OFF \
    -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON >/dev/null
cmake --build "$build" --target liorka desktop_data
(cd "$build" && cpack -G DEB >/dev/null)

deb="$(ls "$build"/liorka_*.deb)"
echo "$deb"
if ! command -v lintian >/dev/null; then
    sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends lintian
fi
# Info tags too; a warning fails the build as an error does.
lintian --info --display-info --fail-on error,warning "$deb"
