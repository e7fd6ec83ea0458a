#!/usr/bin/env bash
# Builds the sources as a Debian maintainer would (dpkg-buildpackage, dh with
# the cmake+ninja build system, Debian's flags, dh_auto_test running every
# test) from a copy of the working tree, with the debian/ folder kept beside
# this script: the shipped tree has none of its own. The tests on X and with
# Orca pass, or skip with their reason when what they need is missing.
#
#   scripts/debian_build.sh [WORKDIR]
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
work="${1:-$(mktemp -d)}"
mkdir -p "$work/liorka"
# The working tree as it is, without builds.
tar -C "$here" --exclude=./build --exclude=./.git -cf - . | tar -C "$work/liorka" -xf -
cp -r "$here/scripts/debian-build/debian" "$work/liorka/"
cd "$work/liorka"
export DEB_BUILD_OPTIONS="${DEB_BUILD_OPTIONS:-parallel=6}"
dpkg-buildpackage -b -us -uc
ls "$work"/*.deb
