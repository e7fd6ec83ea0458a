#!/usr/bin/python3
"""A screen reader's view of the game, over the real AT-SPI bus.

Run under an X server and a D-Bus session (see the CTest entry). Starts the
game, finds its buttons and the person's cards by their Greek names in the
accessible tree, starts a game through the name dialog, draws and passes
through the press actions, and waits for the computer's move to arrive as a
notification that is shown, which is what Orca presents. Counts the events
each move sends: a move must not flood the reader. Exits 0 on success, 1
with a reason otherwise.
"""
import os
import re
import subprocess
import sys
import tempfile
import time

from needs import AT_SPI_BUS, need_modules, need_programs

need_programs(AT_SPI_BUS)
need_modules("pyatspi", "gi")

import pyatspi  # noqa: E402 (after the check that it is there)
from gi.repository import GLib  # noqa: E402

FACE = re.compile(
    r"^(Άσος|Δυάρι|Τριάρι|Τεσσάρι|Πεντάρι|Εξάρι|Εφτάρι|Οχτάρι|Εννιάρι|Δεκάρι|Βαλές|Ντάμα|Ρήγας) "
    r"(σπαθί|καρό|κούπα|μπαστούνι), (\d+) από (\d+)$")
COMPUTER_MOVE = re.compile(r"Ρίχνω|Τράβηξα|Τράβα|Αλλάζω")
# Dozens of events for one move make Orca drop what it should say.
MOST_EVENTS_PER_MOVE = 30


def fail(reason):
    print("FAIL: " + reason, file=sys.stderr)
    sys.exit(1)


def pump(seconds, until):
    """Runs the GLib loop (AT-SPI events) until `until()` holds or time runs out."""
    context = GLib.MainContext.default()
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        while context.pending():
            context.iteration(False)
        result = until()
        if result:
            return result
        time.sleep(0.05)
    return until()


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
            child = node.getChildAtIndex(i)
        except Exception:
            continue
        yield from walk(child, depth + 1)


def named(app, role, name):
    for node in walk(app):
        try:
            if node.getRole() == role and node.name == name:
                return node
        except Exception:
            continue
    return None


def focus_main_window(pid):
    """There is no window manager: give the game's main window the keyboard
    focus as one would (at start and when a dialog has closed), so that the
    game has a focused object as on any desktop."""
    found = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--pid", str(pid),
                            "--name", "^Λιόρκα$"], capture_output=True, text=True, timeout=20)
    for wid in found.stdout.split():
        subprocess.run(["xdotool", "windowfocus", "--sync", wid], timeout=20)


def main():
    binary = os.path.abspath(sys.argv[1])
    work = tempfile.mkdtemp()
    env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb",
               QT_ACCESSIBILITY="1")
    shown = []   # notifications shown: (time, text)
    events = []  # every event from the game: (time, type)

    def on_event(event):
        try:
            if event.host_application.get_process_id() != game.pid:
                return
        except Exception:
            return
        events.append((time.monotonic(), event.type))
        if event.type.startswith("object:state-changed:showing") and event.detail1:
            try:
                if event.source.getRole() == pyatspi.ROLE_NOTIFICATION:
                    shown.append((time.monotonic(), event.source.name or ""))
            except Exception:
                pass

    pyatspi.Registry.registerEventListener(on_event, "object", "window", "focus")
    game = subprocess.Popen([binary], cwd=work, env=env)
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

        app = pump(20, find_app)
        if not app:
            fail("the game never appeared on the accessibility bus")
        focus_main_window(game.pid)
        for name in ("Αρχή", "Επιλογές", "Βοήθεια", "Σχετικά με το παιχνίδι", "Έξοδος"):
            if not pump(10, lambda: named(app, pyatspi.ROLE_PUSH_BUTTON, name)):
                fail("no button named " + name)

        named(app, pyatspi.ROLE_PUSH_BUTTON, "Αρχή").queryAction().doAction(0)
        dialog = pump(10, lambda: named(app, pyatspi.ROLE_DIALOG, "Δώστε όνομα"))
        if not dialog:
            fail("the name dialog did not open")
        entry = None
        for node in walk(dialog):
            try:
                entry = node.queryEditableText()
                break
            except NotImplementedError:
                continue
        if entry is None:
            fail("no editable name field in the name dialog")
        entry.setTextContents("Νίκος")
        named(dialog, pyatspi.ROLE_PUSH_BUTTON, "Εντάξει").queryAction().doAction(0)

        def row(size):
            cards = [n for n in walk(app)
                     if n.getRole() == pyatspi.ROLE_LIST_ITEM and FACE.match(n.name or "")]
            return cards if len(cards) == size and all(
                FACE.match(c.name).group(4) == str(size) for c in cards) else None

        def places(cards):
            return sorted(int(FACE.match(c.name).group(3)) for c in cards)

        cards = pump(15, lambda: row(7))
        if not cards:
            fail("the person's seven cards were not found by their Greek names")
        # A walk made while the deal's names are still arriving over the bus
        # may read some before and some after, some from the client library's
        # cache of names and some fresh: read again afresh, the row settles.
        def settled_row():
            app.clearCache()
            now = row(7)
            return now if now and places(now) == list(range(1, 8)) else None

        first = places(cards)
        settled = pump(5, settled_row)
        if not settled:
            fail("the row's places are not 1 to 7: %s" % places(row(7) or cards))
        if first != list(range(1, 8)):
            print("the row read %s at first, then 1 to 7" % first)
        cards = settled
        print("cards:", ", ".join(c.name for c in cards))
        focus_main_window(game.pid)
        focused = pump(5, lambda: [n for n in walk(app)
                                   if n.getState().contains(pyatspi.STATE_FOCUSED)])
        if not focused:
            fail("nothing in the game has the focus")
        print("focused:", focused[0].name)
        if not named(app, pyatspi.ROLE_PUSH_BUTTON, "Πάσο"):
            fail("no button named Πάσο during a game")

        # The cards are items of the row, not buttons; they keep a press action.
        deck = pump(5, lambda: named(app, pyatspi.ROLE_LIST_ITEM, "Κλειστό φύλλο, τράπουλα"))
        if not deck:
            fail("no deck card")
        moves = []  # (start time, what)
        moves.append((time.monotonic(), "draw"))
        deck.queryAction().doAction(0)
        if not pump(10, lambda: row(8)):
            fail("drawing through the deck card's press action gave no eighth card")
        pump(0.5, lambda: False)
        moves.append((time.monotonic(), "pass"))
        named(app, pyatspi.ROLE_PUSH_BUTTON, "Πάσο").queryAction().doAction(0)

        def computer_moved():
            return [n for n in shown if COMPUTER_MOVE.search(n[1])]

        moved = pump(15, computer_moved)
        if not moved:
            fail("no notification told the computer's move; shown: %s" % shown)
        print("announced: %s" % moved[0][1])
        moves.append((moved[0][0] - 0.05, "computer's move"))
        pump(0.8, lambda: False)
        moves.append((time.monotonic(), "end"))
        most = 0
        for (start, what), (end, _) in zip(moves, moves[1:]):
            sent = [e for t, e in events if start <= t < end]
            print("%s: %d events" % (what, len(sent)))
            most = max(most, len(sent))
            if len(sent) > MOST_EVENTS_PER_MOVE:
                fail("the %s sent %d events: %s" % (what, len(sent), sent))
        print("most events one move sent: %d" % most)
    finally:
        game.kill()
        game.wait()
    print("PASS")


if __name__ == "__main__":
    main()
