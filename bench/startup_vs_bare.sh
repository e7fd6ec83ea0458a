#!/usr/bin/env bash
# The game's start against the bare window painting fourteen cards
# (bench/bare_window_cards), in interleaved rounds of rotating order, each
# run on a fresh Xvfb and in a fresh folder: the ordinary start (no pl.dat,
# a table waiting for "Αρχή") and the start that brings back a kept game.
# Prints the medians of the time to the mapped window, to the first paint,
# and of the peak memory, and each start's ratio to the bare window.
#
#   bench/startup_vs_bare.sh [ROUNDS] [BUILD]      (default 9, build/release)
#
# Needs the start-up tools of the shared folder (STARTUP_BENCH, default
# ../shared/tools/startup-bench beside the repository): startup.sh, with
# Xvfb, x11-utils, imagemagick, dbus, gcc, libx11-dev and libxdamage-dev.
# Measure when the machine is quiet; compare figures of one pass only.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
rounds=${1:-9}
build=$(cd "${2:-$here/build/release}" && pwd)
tools=${STARTUP_BENCH:-$here/../shared/tools/startup-bench}
[ -x "$tools/startup.sh" ] || { echo "no startup.sh in $tools (set STARTUP_BENCH)" >&2; exit 2; }
game=$build/shell/liorka bare=$build/bench/bare_window_cards driver=$build/shell/liorka_play_driver
for f in "$game" "$bare" "$driver"; do [ -x "$f" ] || { echo "not built: $f" >&2; exit 2; }; done

work=$(mktemp -d "${TMPDIR:-/tmp}/startup-vs-bare.XXXXXX")
trap 'rm -rf "$work"' EXIT
# A game in progress, kept as the program keeps it after each move.
mkdir "$work/kept"
(
    cd "$work/kept"
    (printf 'move\nmove\nmove\n'; sleep 2) |
        HOME="$work/kept" QT_QPA_PLATFORM=offscreen LIORKA_SOUND=0 \
        timeout 20 "$driver" steps >/dev/null 2>&1 || true
    rm -f -- *.lock
)
[ -s "$work/kept/liorka-game.dat" ] || { echo "no kept game was made" >&2; exit 1; }

one() { # name pattern copy-folder command
    local copy=()
    [ -n "$3" ] && copy=(-c "$3")
    PAINT_GAP=200 "$tools/startup.sh" -q -n 1 -w 0 -d "${DISPLAY_FROM:-61}" "${copy[@]}" \
        -N "$1" -o "$work/out/$1" "$2" -- "$4" 2>/dev/null | sed -n 's/^median //p'
}
runs=(ordinary kept bare)
for ((r = 0; r < rounds; r++)); do
    for ((k = 0; k < ${#runs[@]}; k++)); do
        case ${runs[$(((k + r) % ${#runs[@]}))]} in
        ordinary) one ordinary 'Λιόρκα' "" "$game" ;;
        kept) one kept 'Λιόρκα' "$work/kept" "$game" ;;
        bare) one bare 'bare cards' "" "$bare" ;;
        esac
    done
done >"$work/all"

python3 - "$work/all" <<'PY'
import statistics, sys
rows = {}
for line in open(sys.argv[1]):
    f = line.split()
    if len(f) >= 5:
        rows.setdefault(f[0], []).append((int(f[1]), int(f[4]), int(f[3]) / 1024))
med = {k: [statistics.median(x[i] for x in v) for i in range(3)] for k, v in rows.items()}
print(f"{'start':10} {'map ms':>7} {'paint ms':>9} {'peak MB':>8} {'paint/bare':>11} {'peak/bare':>10} runs")
for name in ("ordinary", "kept", "bare"):
    if name not in med:
        continue
    m, b = med[name], med.get("bare")
    ratio = f"{m[1] / b[1]:11.2f} {m[2] / b[2]:10.2f}" if b else ""
    print(f"{name:10} {m[0]:7.0f} {m[1]:9.0f} {m[2]:8.1f} {ratio} {len(rows[name])}")
PY
