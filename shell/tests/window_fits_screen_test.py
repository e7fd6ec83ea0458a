#!/usr/bin/env python3
"""The game's first window fits its screen, frame and title included: run
under on_xvfb.py on a 1920x1200 screen with the openbox window manager, at
QT_SCALE_FACTOR=2 (where the table at its own size would need 1216 lines and
more), and at a scale of 1, where the table keeps its own 808 by 608.

    on_xvfb.py 1920x1200x24 window_fits_screen_test.py <liorka>

With LIORKA_SHOT=<file.png> the screen is also saved, to be looked at."""
import os
import re
import subprocess
import sys
import tempfile
import time

from needs import need_programs
from window_manager import start_openbox

need_programs("openbox", "xdotool", "xwininfo", "xprop")

PATIENCE = 120  # seconds: a loaded machine may be slow to map a window


def fail(reason):
    print("FAIL: " + reason)
    sys.exit(1)


def run(args, env):
    return subprocess.run(args, env=env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                          text=True, timeout=PATIENCE)


def screen_size(env):
    info = run(["xwininfo", "-root"], env).stdout
    return (int(re.search(r"Width: (\d+)", info).group(1)),
            int(re.search(r"Height: (\d+)", info).group(1)))


def frame_of(window, env):
    """The window's client rectangle and its frame's extents, once the
    window manager has framed it."""
    deadline = time.monotonic() + PATIENCE
    while time.monotonic() < deadline:
        extents = re.search(r"= (\d+), (\d+), (\d+), (\d+)",
                            run(["xprop", "-id", window, "_NET_FRAME_EXTENTS"], env).stdout)
        info = run(["xwininfo", "-id", window], env).stdout
        if extents and "IsViewable" in info:
            left, right, top, bottom = map(int, extents.groups())
            x, y, w, h = (int(re.search(pattern, info).group(1)) for pattern in
                          (r"Absolute upper-left X:\s+(-?\d+)", r"Absolute upper-left Y:\s+(-?\d+)",
                           r"Width: (\d+)", r"Height: (\d+)"))
            return (x, y, w, h), (left, right, top, bottom)
        time.sleep(0.2)
    fail("the window was never framed")


def check(binary, scale, expected_client, env, work):
    game_env = dict(env, QT_SCALE_FACTOR=str(scale))
    game = subprocess.Popen([binary], cwd=work, env=game_env, stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL)
    try:
        found = run(["xdotool", "search", "--sync", "--onlyvisible", "--pid", str(game.pid),
                     "--name", "^Λιόρκα$"], env).stdout.split()
        if not found:
            fail("no window at scale %s" % scale)
        (x, y, w, h), (left, right, top, bottom) = frame_of(found[0], env)
        # Openbox may still be placing it: wait for the place to settle.
        time.sleep(1)
        (x, y, w, h), (left, right, top, bottom) = frame_of(found[0], env)
        width, height = screen_size(env)
        print("scale %s: window %dx%d at (%d, %d), frame %d %d %d %d, screen %dx%d"
              % (scale, w, h, x, y, left, right, top, bottom, width, height))
        if (w, h) != expected_client:
            fail("at scale %s the window is %dx%d, not %dx%d"
                 % (scale, w, h, expected_client[0], expected_client[1]))
        if x - left < 0 or y - top < 0 or x + w + right > width or y + h + bottom > height:
            fail("at scale %s the framed window leaves the screen" % scale)
        shot = os.environ.get("LIORKA_SHOT")
        if shot and scale != 1:
            run(["import", "-window", "root", shot], env)
    finally:
        game.terminate()
        game.wait(PATIENCE)


def main():
    binary = os.path.abspath(sys.argv[1])
    work = tempfile.mkdtemp(prefix="liorka-screen-")
    home = os.path.join(work, "home")
    env = dict(os.environ, HOME=home, XDG_CONFIG_HOME=os.path.join(home, ".config"),
               XDG_RUNTIME_DIR=os.path.join(work, "run"), LIORKA_MOTION="0")
    os.makedirs(env["XDG_RUNTIME_DIR"], mode=0o700)
    for name in ("QT_QPA_PLATFORM", "QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS",
                 "QT_AUTO_SCREEN_SCALE_FACTOR", "QT_ENABLE_HIGHDPI_SCALING"):
        env.pop(name, None)
    # The frame's extents are what the fit is measured with.
    openbox = start_openbox(env, work, "_NET_FRAME_EXTENTS", PATIENCE)
    if openbox is None:
        fail("openbox did not take the screen")
    try:
        if screen_size(env) != (1920, 1200):
            fail("run on a 1920x1200 screen")
        # At a scale of 2 the screen holds 960 by 600 of the window's pixels:
        # the table at its largest with room for the frame (552 lines and
        # 733 of width), in device pixels twice that.
        check(binary, 2, (1466, 1104), env, work)
        check(binary, 1, (808, 608), env, work)
    finally:
        openbox.terminate()
        openbox.wait(PATIENCE)
    print("PASS")


if __name__ == "__main__":
    main()
