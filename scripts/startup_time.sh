#!/usr/bin/env bash
# Time from process start to the first mapped top-level window, for the game
# and for a bare Qt window of the same size, under a private Xvfb display.
# Usage: scripts/startup_time.sh [build-dir] [runs] [game]
#   (default build/release, 15, the game of that build; pass /usr/games/liorka
#   to time the installed package against the build's bare window)
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build/release}"
runs="${2:-15}"
game="${3:-$PWD/$build/shell/liorka}"
bare="$PWD/$build/bench/bare_window"
for f in "$game" "$bare"; do
  [ -x "$f" ] || { echo "missing $f (build the liorka and bare_window targets)" >&2; exit 1; }
done

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# A small X client that starts a program and reports how long it took until a
# window appeared on the root window, then ends the program.
cat >"$work/maptime.c" <<'C'
#include <X11/Xlib.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

static double now(void) {
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

int main(int argc, char** argv) {
    Display* display = XOpenDisplay(NULL);
    if (!display || argc < 2) return 2;
    Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, False);
    double start = now();
    pid_t child = fork();
    if (child == 0) {
        execv(argv[1], argv + 1);
        _exit(127);
    }
    for (;;) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == MapNotify && !event.xmap.override_redirect) break;
    }
    printf("%.1f\n", now() - start);
    kill(child, SIGKILL);
    waitpid(child, NULL, 0);
    return 0;
}
C
cc -O2 -o "$work/maptime" "$work/maptime.c" -lX11

cat >"$work/measure.sh" <<SH
#!/usr/bin/env bash
set -euo pipefail
cd "$work"   # no pl.dat here: the game starts with its defaults
export QT_QPA_PLATFORM=xcb
"$work/maptime" "$game" >/dev/null   # warm the file cache
"$work/maptime" "$bare" >/dev/null
for i in \$(seq $runs); do
  echo "game \$("$work/maptime" "$game")"
  echo "bare \$("$work/maptime" "$bare")"
done
SH
chmod +x "$work/measure.sh"
xvfb-run -a -s '-screen 0 1024x768x24' "$work/measure.sh" >"$work/times" 2>/dev/null

median() { sort -n | awk '{a[NR]=$1} END {print (NR%2 ? a[(NR+1)/2] : (a[NR/2]+a[NR/2+1])/2)}'; }
game_ms=$(awk '$1=="game"{print $2}' "$work/times" | median)
bare_ms=$(awk '$1=="bare"{print $2}' "$work/times" | median)
echo "first mapped window, median of $runs runs: game ${game_ms} ms, bare Qt window ${bare_ms} ms"
awk -v g="$game_ms" -v b="$bare_ms" 'BEGIN {printf "ratio %.2f\n", g / b}'
