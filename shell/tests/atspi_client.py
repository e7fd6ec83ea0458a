#!/usr/bin/python3
"""A screen reader's view of the game, over the real AT-SPI bus.

Run under an X server and a D-Bus session (see the CTest entry). Starts the
game, finds its buttons and the person's cards by their Greek names in the
accessible tree, starts a game through the name dialog, draws and passes
through the press actions, and waits for the computer's move to arrive as a
change of the accessible description of the focused object, which is what
Orca presents. Exits 0 on success, 1 with a reason otherwise.
"""
import os
import re
import subprocess
import sys
import tempfile
import time

import pyatspi
from gi.repository import GLib

FACE = re.compile(
    r"^(Άσσος|Δυάρι|Τριάρι|Τεσσάρι|Πεντάρι|Εξάρι|Εφτάρι|Οχτάρι|Εννιάρι|Δεκάρι|Βαλές|Ντάμα|Ρήγας) "
    r"(σπαθί|καρό|κούπα|μπαστούνι), (\d+) από (\d+)$")
COMPUTER_MOVE = re.compile(r"Ρίχνω|Τράβηξα|Τράβα|Αλλάζω|Πάσο")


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
    descriptions = []

    def on_description(event):
        # Qt sends the object, not the text, with the event; Orca too reads
        # the description from the object.
        try:
            source = event.source
            focused = source.getState().contains(pyatspi.STATE_FOCUSED)
            descriptions.append((source.description or "", focused, source.name))
        except Exception:
            pass

    pyatspi.Registry.registerEventListener(on_description,
                                           "object:property-change:accessible-description")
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
                     if n.getRole() == pyatspi.ROLE_PUSH_BUTTON and FACE.match(n.name or "")]
            return cards if len(cards) == size and all(
                FACE.match(c.name).group(4) == str(size) for c in cards) else None

        cards = pump(15, lambda: row(7))
        if not cards:
            fail("the person's seven cards were not found by their Greek names")
        places = sorted(int(FACE.match(c.name).group(3)) for c in cards)
        if places != list(range(1, 8)):
            fail("the row's places are not 1 to 7: %s" % places)
        print("cards:", ", ".join(c.name for c in cards))
        focus_main_window(game.pid)
        focused = pump(5, lambda: [n for n in walk(app)
                                   if n.getState().contains(pyatspi.STATE_FOCUSED)])
        if not focused:
            fail("nothing in the game has the focus")
        print("focused:", focused[0].name)
        if not named(app, pyatspi.ROLE_PUSH_BUTTON, "Πάσο"):
            fail("no button named Πάσο during a game")

        deck = pump(5, lambda: named(app, pyatspi.ROLE_PUSH_BUTTON, "Κλειστό φύλλο, τράπουλα"))
        if not deck:
            fail("no deck card")
        deck.queryAction().doAction(0)
        if not pump(10, lambda: row(8)):
            fail("drawing through the deck card's press action gave no eighth card")
        del descriptions[:]
        named(app, pyatspi.ROLE_PUSH_BUTTON, "Πάσο").queryAction().doAction(0)

        def computer_moved():
            return [d for d in descriptions if d[1] and COMPUTER_MOVE.search(d[0])]

        moved = pump(15, computer_moved)
        if not moved:
            fail("no description change of the focused object told the computer's move; "
                 "got %s" % descriptions)
        print("announced on the focused '%s': %s" % (moved[0][2], moved[0][0]))
    finally:
        game.kill()
        game.wait()
    print("PASS")


if __name__ == "__main__":
    main()
