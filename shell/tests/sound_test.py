#!/usr/bin/python3
"""The game's sounds reach a sound device, and a missing one changes nothing.

A PulseAudio server of this test's own, with a null sink recorded by parec:
the program (liorka_play_driver, the real window offscreen) plays moves with
its sounds on, and sox finds them in the recording; with them off the
recording stays silent; with no server at all the moves go on the same.
Only processes started here are ended, by their own ids.

    sound_test.py PLAY_DRIVER
"""
import array
import os
import signal
import subprocess
import sys
import tempfile
import threading
import time

PATIENCE = 90
MOVES = 10  # moves before the recording is first looked at
STEP = 0.25  # seconds between two moves
HEARD = 0.05  # the loudest sample of a recording with sounds in it
SILENT = 0.005


def fail(reason):
    print("FAIL: " + reason, file=sys.stderr)
    sys.exit(1)


def end(process):
    if process.poll() is None:
        process.send_signal(signal.SIGTERM)
        try:
            process.wait(5)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()


class Pulse:
    def __init__(self, work):
        self.work = work
        runtime = os.path.join(work, "run")
        os.makedirs(runtime, mode=0o700)
        self.env = dict(os.environ, HOME=work, XDG_RUNTIME_DIR=runtime,
                        XDG_CONFIG_HOME=os.path.join(work, "config"),
                        PULSE_RUNTIME_PATH=os.path.join(runtime, "pulse"))
        self.env.pop("PULSE_SERVER", None)
        self.server = None

    def __enter__(self):
        self.server = subprocess.Popen(
            ["pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1", "--use-pid-file=no",
             "-L", "module-native-protocol-unix", "-L", "module-null-sink sink_name=recorded"],
            env=self.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        deadline = time.monotonic() + PATIENCE
        while subprocess.run(["pactl", "info"], env=self.env, stdout=subprocess.DEVNULL,
                             stderr=subprocess.DEVNULL).returncode != 0:
            if self.server.poll() is not None or time.monotonic() > deadline:
                fail("PulseAudio did not start")
            time.sleep(0.1)
        subprocess.run(["pactl", "set-default-sink", "recorded"], env=self.env, check=True)
        return self

    def __exit__(self, *exc):
        end(self.server)
        return False

    def record(self, name):
        path = os.path.join(self.work, name + ".raw")
        return path, subprocess.Popen(["parec", "-d", "recorded.monitor", "--raw",
                                       "--format=s16le", "--rate=44100", "--channels=2", path],
                                      env=self.env)


def play(driver, env, folder, enough):
    """Moves of a game, one at a time as a person makes them, until
    enough(moves) holds: the moves and the seconds they took."""
    os.makedirs(folder)
    env = dict(env, QT_QPA_PLATFORM="offscreen", XDG_CONFIG_HOME=folder)
    started = time.monotonic()
    game = subprocess.Popen([driver, "steps"], cwd=folder, env=env, stdin=subprocess.PIPE,
                            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True,
                            bufsize=1)
    moves = 0
    try:
        line = game.stdout.readline()
        while not line.startswith("table "):
            if not line or time.monotonic() - started > PATIENCE:
                fail("the game did not start")
            line = game.stdout.readline()
        while not enough(moves):
            if time.monotonic() - started > PATIENCE:
                fail("not enough after %d moves" % moves)
            game.stdin.write("move\n")
            line = game.stdout.readline()
            while line and not line.startswith("table "):
                line = game.stdout.readline()
            if not line:
                fail("the game stopped after %d moves" % moves)
            moves += 1
            time.sleep(STEP)  # a person's pace: the sounds have their time
    finally:
        end(game)
    return moves, time.monotonic() - started


def loudest_since(path, offset):
    """The loudest sample recorded from byte `offset` on, and the end."""
    with open(path, "rb") as f:
        f.seek(offset)
        data = f.read()
    data = data[: len(data) - len(data) % 2]
    samples = array.array("h", data)
    return (max(map(abs, samples)) / 32768.0 if samples else 0.0), offset + len(data)


class Listener:
    """Follows a recording as it grows, without reading it twice."""

    def __init__(self, path):
        self.path, self.offset, self.level = path, 0, 0.0

    def heard(self):
        if os.path.exists(self.path):
            level, self.offset = loudest_since(self.path, self.offset)
            self.level = max(self.level, level)
        return self.level >= HEARD


def loudest(path):
    """The loudest sample recorded so far, by sox."""
    stat = subprocess.run(["sox", "-t", "raw", "-r", "44100", "-e", "signed", "-b", "16", "-c",
                           "2", path, "-n", "stat"], capture_output=True, text=True)
    for line in stat.stderr.splitlines():
        if line.startswith("Maximum amplitude"):
            return float(line.split(":")[1])
    return 0.0


def main():
    driver = os.path.abspath(sys.argv[1])
    work = tempfile.mkdtemp(prefix="liorka-sound-")
    with Pulse(work) as pulse:
        # The sounds load while the game goes on: it plays until one is heard.
        path, recorder = pulse.record("on")
        listener = Listener(path)
        moves, took = play(driver, dict(pulse.env, LIORKA_SOUND="1"), os.path.join(work, "on"),
                           lambda moves: moves >= MOVES and listener.heard())
        recorder.send_signal(signal.SIGINT)
        recorder.wait(PATIENCE)
        level = loudest(path)
        print("sounds on: heard after %d moves, %.2f s; loudest sample by sox %.3f"
              % (moves, took, level))
        if level < HEARD:
            fail("sox finds no sound in the recording with the sounds on")
        path, recorder = pulse.record("off")
        _, took = play(driver, dict(pulse.env, LIORKA_SOUND="0"), os.path.join(work, "off"),
                       lambda done: done >= moves)
        recorder.send_signal(signal.SIGINT)
        recorder.wait(PATIENCE)
        level = loudest(path)
        print("sounds off: %d moves in %.2f s, loudest sample %.4f" % (moves, took, level))
        if level > SILENT:
            fail("sound in the recording with the sounds off")
    # No sound server at all: the same moves, nothing waits for a device.
    env = dict(os.environ, HOME=work, XDG_RUNTIME_DIR=os.path.join(work, "run"),
               PULSE_SERVER="unix:" + os.path.join(work, "no-server"), LIORKA_SOUND="1")
    _, took = play(driver, env, os.path.join(work, "no-device"), lambda done: done >= moves)
    print("no sound device: %d moves in %.2f s" % (moves, took))
    print("PASS")


if __name__ == "__main__":
    main()
