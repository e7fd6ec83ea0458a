#!/usr/bin/env bash
# Builds the game (installing missing Debian packages first) and starts it.
set -euo pipefail
cd "$(dirname "$0")"
scripts/deps.sh
cmake --preset release >/dev/null
cmake --build --preset release
exec build/release/shell/liorka "$@"
