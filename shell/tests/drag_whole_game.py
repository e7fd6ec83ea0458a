#!/usr/bin/python3
"""One whole game to the limit of 50, the cards moved by dragging only.

Run on an X server of its own with a D-Bus session, as a person has them:

    flock /tmp/liorka-x.lock shell/tests/on_xvfb.py 1280x1024x24 \\
        dbus-run-session -- python3 shell/tests/drag_whole_game.py build/release/shell/liorka

Openbox takes the screen; the game runs with its movements on. The places
of the cards are read from the accessibility tree (what a card is and
where it lies), and the mouse is moved with xdotool: a press on a card, the
pointer moved in small steps, a release. A card of the row is dragged to
the pile; when none goes, the deck card is dragged to the row, and then
"Πάσο" is clicked when the drawn card does not go either. Boxes (an Ace's
suit, a round's end) are answered with Enter. Prints what it did and
exits 0 once the game has ended, 1 with a reason otherwise.
"""
import os
import re
import subprocess
import sys
import tempfile
import time

import pyatspi
from gi.repository import GLib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from window_manager import start_openbox  # noqa: E402

ROW_CARD = re.compile(r", (\d+) από (\d+)$")
STEPS = 12  # pointer moves between press and release
# The words of a refusal on the message line.
REFUSALS = ("δεν ταιριάζει", "δεν πέφτει", "Περίμενε")


def fail(reason):
    print("FAIL: " + reason, file=sys.stderr)
    sys.exit(1)


def pump(seconds, until=lambda: False):
    context = GLib.MainContext.default()
    deadline = time.monotonic() + seconds
    while True:
        while context.pending():
            context.iteration(False)
        result = until()
        if result or time.monotonic() >= deadline:
            return result
        time.sleep(0.03)


def walk(node, depth=0):
    if node is None or depth > 12:
        return
    yield node
    try:
        count = node.childCount
    except Exception:
        return
    for i in range(count):
        try:
            yield from walk(node.getChildAtIndex(i), depth + 1)
        except Exception:
            continue


def xdotool(*args, env):
    subprocess.run(["xdotool", *map(str, args)], env=env, check=True, timeout=30)


class Table:
    """What the accessibility tree says of the main window. The window's
    objects are found once; their names, which change with every move, are
    read afresh."""

    def __init__(self, app):
        self.app = app
        self.window = None
        self.buttons = []
        self.labels = []

    def main_window(self):
        for i in range(self.app.childCount):
            window = self.app.getChildAtIndex(i)
            try:
                if window.name == "Λιόρκα" and window.getState().contains(pyatspi.STATE_SHOWING):
                    return window
            except Exception:
                continue
        return None

    def learn(self):
        self.window = self.main_window()
        self.buttons, self.labels = [], []
        for node in walk(self.window):
            try:
                role = node.getRole()
            except Exception:
                continue
            if role in (pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_IMAGE):
                self.buttons.append(node)
            elif role == pyatspi.ROLE_LABEL:
                self.labels.append(node)
        return bool(self.buttons)

    def named(self, matches):
        for node in self.buttons:
            try:
                if matches(node.name or "") and node.getState().contains(pyatspi.STATE_SHOWING):
                    return node
            except Exception:
                continue
        return None

    def row(self):
        cards = []
        for node in self.buttons:
            try:
                at = ROW_CARD.search(node.name or "")
                if at and node.getState().contains(pyatspi.STATE_SHOWING):
                    cards.append((int(at.group(1)), node))
            except Exception:
                continue
        return [node for _, node in sorted(cards, key=lambda c: c[0])]

    def label_text(self, matches):
        for node in self.labels:
            try:
                if matches(node.name or ""):
                    return node.name
            except Exception:
                continue
        return None

    def persons_turn(self):
        # The line under the table: "Παίζει ο Nikos." (or "η"), not the computer.
        return self.label_text(lambda n: n.startswith("Παίζει ") and n.endswith(" Nikos.")) \
            is not None

    def refused(self):
        return self.label_text(lambda n: any(w in n for w in REFUSALS)) is not None

    def dialog_up(self):
        """A box or chooser over the table; a round's box has the window's title."""
        for i in range(self.app.childCount):
            window = self.app.getChildAtIndex(i)
            try:
                if not window.getState().contains(pyatspi.STATE_SHOWING):
                    continue
                if window.name != "Λιόρκα" or window.getRole() in (pyatspi.ROLE_ALERT,
                                                                    pyatspi.ROLE_DIALOG):
                    return window
            except Exception:
                continue
        return None


def face(name):
    return tuple(name.split(",", 1)[0].split(" ", 1)) if " " in name else (name, "")


def may_fit(card, top):
    """Whether the card looks as if it goes on the top card; the game decides."""
    value, suit = face(card)
    top_value, top_suit = face(top)
    return value == top_value or suit == top_suit or (value == "Άσος" and top_value != "Άσος")


def extents(node):
    box = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return box.x, box.y, box.width, box.height


def seen_point(table, node):
    """A point of the card that no other card covers."""
    x, y, w, h = extents(node)
    window = table.window.queryComponent()
    for fx in (0.5, 0.3, 0.15, 0.7, 0.85):
        px, py = x + int(w * fx), y + h // 2
        try:
            under = window.getAccessibleAtPoint(px, py, pyatspi.DESKTOP_COORDS)
        except Exception:
            under = None
        if under is not None and under.name == node.name:
            return px, py
    return x + w // 2, y + h // 2


def drag(env, start, end):
    (x0, y0), (x1, y1) = start, end
    xdotool("mousemove", "--sync", x0, y0, env=env)
    xdotool("mousedown", 1, env=env)
    for i in range(1, STEPS + 1):
        xdotool("mousemove", x0 + (x1 - x0) * i // STEPS, y0 + (y1 - y0) * i // STEPS, env=env)
        time.sleep(0.012)
    xdotool("mouseup", 1, env=env)


def click(env, node):
    x, y, w, h = extents(node)
    xdotool("mousemove", "--sync", x + w // 2, y + h // 2, env=env)
    xdotool("click", 1, env=env)


def centre(node):
    x, y, w, h = extents(node)
    return x + w // 2, y + h // 2


def main():
    binary = os.path.abspath(sys.argv[1])
    work = tempfile.mkdtemp()
    env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb",
               QT_ACCESSIBILITY="1", LIORKA_MOTION="1")
    openbox = start_openbox(env, work, "_NET_ACTIVE_WINDOW")
    if openbox is None:
        fail("openbox did not take the screen")
    game = subprocess.Popen([binary], cwd=work, env=env)
    drags = refused = laid = drawn = passes = boxes = 0
    try:
        desktop = pyatspi.Registry.getDesktop(0)

        def find_app():
            for i in range(desktop.childCount):
                app = desktop.getChildAtIndex(i)
                try:
                    if app is not None and app.get_process_id() == game.pid:
                        return app
                except Exception:
                    continue
            return None

        app = pump(30, find_app)
        if not app:
            fail("the game never appeared on the accessibility bus")
        table = Table(app)
        pump(20, table.learn)
        start = pump(20, lambda: table.named(lambda n: n == "Αρχή"))
        if not start:
            fail("no button Αρχή")
        found = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--pid",
                                str(game.pid), "--name", "^Λιόρκα$"], env=env,
                               capture_output=True, text=True, timeout=30)
        for wid in found.stdout.split():
            xdotool("windowactivate", "--sync", wid, env=env)
        xdotool("key", "ctrl+1", env=env)  # the limit of 50, by its key
        click(env, start)
        if not pump(15, table.dialog_up):
            fail("the name dialog did not open")
        xdotool("type", "--delay", 30, "Nikos", env=env)
        xdotool("key", "Return", env=env)
        if not pump(15, lambda: table.named(lambda n: n == "Τέλος")):
            fail("the game did not start")

        deadline = time.monotonic() + 900
        drew = False  # this turn
        refusals = set()  # (card, top card) refused since the table last changed
        while time.monotonic() < deadline:
            if table.dialog_up():
                xdotool("key", "Return", env=env)
                boxes += 1
                pump(0.5, lambda: not table.dialog_up())
                continue
            if table.named(lambda n: n == "Αρχή"):
                break  # the game is over
            if not table.persons_turn():
                drew = False
                pump(0.2)
                continue
            pile = table.named(lambda n: n.endswith("πάνω στο σωρό"))
            row = table.row()
            if pile is None or not row:
                pump(0.2)
                continue
            before = [card.name for card in row]
            moved = False
            top = pile.name.split(",")[0]
            for card in [c for c in row if may_fit(c.name, pile.name)
                         and (c.name, pile.name) not in refusals]:
                name = card.name
                drag(env, seen_point(table, card), centre(pile))
                drags += 1
                pump(2, lambda: table.dialog_up() or table.refused()
                     or [c.name for c in table.row()] != before or not table.persons_turn())
                if [c.name for c in table.row()] != before:
                    refusals.clear()
                    laid += 1
                    moved = True
                    print("laid %s on %s" % (name.split(",")[0], top))
                    break
                refused += 1
                refusals.add((name, pile.name))
                if table.dialog_up():
                    break
            if moved or table.dialog_up():
                continue
            deck = table.named(lambda n: n.endswith(", τράπουλα"))
            if deck is not None and not drew:
                x, y, w, h = extents(row[-1])
                drag(env, centre(deck), (x + w // 2, y + h // 2))
                drags += 1
                if pump(2, lambda: len(table.row()) != len(before) or table.dialog_up()):
                    refusals.clear()
                    drawn += 1
                    drew = True
                    print("drew a card by dragging")
                    continue
            passing = table.named(lambda n: n == "Πάσο")
            if passing is not None:
                click(env, passing)
                passes += 1
                drew = False
                print("passed")
                pump(1.0, lambda: not table.persons_turn())
            else:
                drew = False  # a chain of sevens: draw on
        else:
            fail("the game did not end within 15 minutes")
        print("game over: %d drags (%d laid, %d refused), %d cards drawn by dragging, "
              "%d passes, %d boxes answered" % (drags, laid, refused, drawn, passes, boxes))
        if laid == 0 or drawn == 0:
            fail("no card was laid or drawn by dragging")
    finally:
        game.terminate()
        try:
            game.wait(timeout=30)
        except subprocess.TimeoutExpired:
            game.kill()
        openbox.terminate()
        openbox.wait(timeout=30)


if __name__ == "__main__":
    main()
