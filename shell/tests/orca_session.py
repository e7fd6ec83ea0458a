"""Debian's screen reader, Orca, reading the game: a session for tests.

To be run inside `on_xvfb.py` (or `xvfb-run`) and `dbus-run-session` (see the
CTest entry).
Everything lives in a temporary home: speech-dispatcher with its dummy
module into ALSA's null device (no sound card needed), the accessibility
bus, the openbox window manager, Orca with its own preferences and a debug
log made line-buffered, and the game. Every utterance is a line
"SPEECH OUTPUT: '...'" of that log. Only processes started here are ended,
by their own ids.
"""
import os
import re
import signal
import subprocess
import sys
import tempfile
import time

from needs import AT_SPI_BUS, need_modules, need_no_other_screen_reader, need_programs
from window_manager import start_openbox, wait_for_display

need_programs("orca", "openbox", "speech-dispatcher", AT_SPI_BUS)
need_modules("pyatspi")

SPEECH = re.compile(r"^(\d\d):(\d\d):(\d\d\.\d+) - SPEECH OUTPUT: '(.*)$")
UTTERANCE_END = re.compile(r"^(.*)' ?(?:\{.*\})?$")
ORCA_ERROR = "Could not process"
DELUGE = "DELUGE"
# How long one step (a window coming up, Orca speaking after a key) may take
# before it counts as never: on a loaded machine Orca, the bus and the game
# share a few busy cores. A step that comes sooner ends the wait at once.
PATIENCE = 90

SPEECHD_CONF = """AudioOutputMethod "alsa"
AudioALSADevice "null"
AddModule "dummy" "sd_dummy" ""
DefaultModule dummy
"""

# Orca writes its debug log through a buffer; reopened line-buffered, each
# utterance is in the file as soon as it is spoken.
CUSTOMIZATIONS = """import orca.debug as debug
if debug.debugFile:
    debug.debugFile.flush()
    debug.debugFile = open(debug.debugFile.name, "a", buffering=1)
"""


def fail(reason):
    print("FAIL: " + reason, file=sys.stderr)
    sys.exit(1)


def seconds_of_day(h, m, s):
    return int(h) * 3600 + int(m) * 60 + float(s)


def now_of_day():
    t = time.time()
    local = time.localtime(t)
    return local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec + (t % 1)


class OrcaSession:
    def __init__(self, binary):
        self.binary = os.path.abspath(binary)
        self.work = tempfile.mkdtemp(prefix="liorka-orca-")
        self.log = os.path.join(self.work, "orca.log")
        self.processes = []
        self.game = None
        home = os.path.join(self.work, "home")
        self.env = dict(os.environ, HOME=home,
                        XDG_CONFIG_HOME=os.path.join(home, ".config"),
                        XDG_DATA_HOME=os.path.join(home, ".local", "share"),
                        XDG_CACHE_HOME=os.path.join(home, ".cache"),
                        XDG_RUNTIME_DIR=os.path.join(self.work, "run"))
        self.env.pop("QT_QPA_PLATFORM", None)
        self.env.pop("QT_ACCESSIBILITY", None)
        self.env.pop("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", None)
        self.prefs = os.path.join(self.work, "orca")
        speechd = os.path.join(self.env["XDG_CONFIG_HOME"], "speech-dispatcher")
        for folder in (speechd, self.env["XDG_RUNTIME_DIR"], self.prefs):
            os.makedirs(folder, mode=0o700, exist_ok=True)
        with open(os.path.join(speechd, "speechd.conf"), "w") as f:
            f.write(SPEECHD_CONF)
        with open(os.path.join(self.prefs, "orca-customizations.py"), "w") as f:
            f.write(CUSTOMIZATIONS)

    def _start(self, args, **kwargs):
        process = subprocess.Popen(args, env=self.env, stdout=subprocess.DEVNULL,
                                   stderr=subprocess.DEVNULL, **kwargs)
        self.processes.append(process)
        return process

    def __enter__(self):
        # The accessibility bus publishes its address on the display's root
        # window: the display must be this test's own server first.
        if not wait_for_display(self.env):
            fail("no display")
        self._start(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"])
        self._start_window_manager()
        self._start_orca()
        return self

    def _start_window_manager(self):
        # Orca's focus follows the window manager's active window.
        openbox = start_openbox(self.env, self.work, "_NET_ACTIVE_WINDOW")
        if openbox is None:
            fail("openbox never took the screen")
        self.processes.append(openbox)

    def _start_orca(self):
        # Orca will not start beside another Orca of the same user; another
        # session on this machine may be using it for a while, a person's
        # own for ever.
        need_no_other_screen_reader()
        deadline = time.monotonic() + 120
        while True:
            output_file = os.path.join(self.work, "orca.out")
            with open(output_file, "w") as output:
                orca = subprocess.Popen(["orca", "-u", self.prefs, "--debug-file", self.log],
                                        env=self.env, stdout=output, stderr=output)
            if self.wait_for_speech(lambda s: True, 0, PATIENCE):
                self.processes.append(orca)
                time.sleep(1)  # its listeners are registered after its first words
                return
            if orca.poll() is None:
                self._end(orca)
                fail("Orca started but said nothing")
            if time.monotonic() > deadline:
                with open(output_file) as output:
                    fail("Orca did not start: " + output.read())
            time.sleep(2)

    def start_game(self):
        self.game = self._start([self.binary], cwd=self.work)
        if self.wait_for_speech(lambda s: "Αρχή" in s, 0, PATIENCE):
            return
        # Orca may have come up after the window: activate it as a person
        # would by clicking it.
        subprocess.run(["xdotool", "search", "--sync", "--pid", str(self.game.pid),
                        "--name", "^Λιόρκα$", "windowactivate"], env=self.env, timeout=PATIENCE)
        if not self.wait_for_speech(lambda s: "Αρχή" in s, 0, PATIENCE):
            fail("Orca never read the game's window; said: %s" % self.said())

    def start_other_window(self):
        """Another program's window, which takes the keyboard."""
        need_programs("xmessage")
        other = self._start(["xmessage", "-name", "other", "-geometry", "+300+300", "Άλλο"])
        subprocess.run(["xdotool", "search", "--sync", "--classname", "other",
                        "windowactivate", "--sync"], env=self.env, timeout=PATIENCE)
        self.settle()
        return other

    def end_other_window(self, other):
        self._end(other)

    @staticmethod
    def _end(process):
        if process.poll() is None:
            process.send_signal(signal.SIGTERM)
            try:
                process.wait(5)
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait()

    def __exit__(self, *exc):
        for process in reversed(self.processes):
            self._end(process)
        pid_file = os.path.join(self.env["XDG_RUNTIME_DIR"], "speech-dispatcher", "pid",
                                "speech-dispatcher.pid")
        try:
            with open(pid_file) as f:
                os.kill(int(f.read().strip()), signal.SIGTERM)
        except (OSError, ValueError):
            pass
        return False

    # ---- what Orca said --------------------------------------------------

    def lines(self):
        try:
            with open(self.log, encoding="utf-8", errors="replace") as f:
                return f.read().splitlines()
        except FileNotFoundError:
            return []

    def speech(self):
        """Every utterance so far, as (seconds of the day, text)."""
        spoken = []
        lines = iter(self.lines())
        for line in lines:
            m = SPEECH.match(line)
            if not m:
                continue
            # A box's text runs over several lines of the log.
            text, end = m.group(4), UTTERANCE_END.match(m.group(4))
            while not end:
                more = next(lines, None)
                if more is None:
                    break
                text += "\n" + more
                end = UTTERANCE_END.match(more)
            if end:
                text = text[: len(text) - len(end.group(0))] + end.group(1)
            spoken.append((seconds_of_day(m.group(1), m.group(2), m.group(3)), text))
        return spoken

    def said(self, start=0):
        return [text for _, text in self.speech()[start:]]

    def wait_for_speech(self, matches, start, seconds):
        """The first utterance from index `start` on that `matches`, as
        (index, seconds of the day, text), or None after `seconds`."""
        deadline = time.monotonic() + seconds
        while True:
            for i, (when, text) in enumerate(self.speech()[start:], start):
                if matches(text):
                    return i, when, text
            if time.monotonic() > deadline:
                return None
            time.sleep(0.05)

    def mark(self):
        return len(self.speech())

    def settle(self, quiet=1.0):
        """Waits until Orca has dealt with all it was sent: its log, where it
        writes every event it handles, has not grown for `quiet` seconds."""
        deadline = time.monotonic() + PATIENCE
        size, since = -1, time.monotonic()
        while time.monotonic() < deadline:
            now = os.path.getsize(self.log)
            if now != size:
                size, since = now, time.monotonic()
            elif time.monotonic() - since >= quiet:
                return
            time.sleep(0.05)
        fail("Orca was still busy after %d s" % PATIENCE)

    def trouble(self):
        lines = self.lines()
        return (sum(ORCA_ERROR in line for line in lines),
                sum(DELUGE in line for line in lines))

    # ---- keys ------------------------------------------------------------

    def key(self, *keys, pause=0.4):
        for k in keys:
            subprocess.run(["xdotool", "key", k], env=self.env, check=True)
            time.sleep(pause)

    def press(self, key, matches, what):
        """Presses key and waits until Orca says what matches, as a person
        listens before the next key: a key typed ahead of a menu or dialog
        goes to whichever window has the keyboard at that instant. The
        index after the utterance."""
        mark = self.mark()
        self.key(key, pause=0)
        found = self.wait_for_speech(matches, mark, PATIENCE)
        if not found:
            fail("Orca did not say %s after %s; it said: %s" % (what, key, self.said(mark)))
        print("said: %s" % found[2])
        return found[0] + 1

    def type(self, text):
        subprocess.run(["xdotool", "type", "--delay", "60", text], env=self.env, check=True)
