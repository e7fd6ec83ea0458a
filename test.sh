#!/usr/bin/env bash
# Builds everything (installing missing Debian packages first) and runs every
# test headless. Pass a preset name ("asan") to run the same tests under
# AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")"
preset="${1:-release}"
scripts/deps.sh
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset"
ctest --preset "$preset"
