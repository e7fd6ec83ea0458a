#!/usr/bin/python3
"""One whole game to the limit of 50, played by keys with Orca reading it.

Not a test: a record of what a person hears. Run under xvfb-run and
dbus-run-session like orca_speech_test.py; prints each key and what Orca
said after it, the count of events Orca could not process and of floods,
and the largest number of accessibility events one move (a key, or a move
of the computer) sent; then what playing by ear cost: keys per move of the
person, the keys from the first key of a draw to the lay of the drawn card,
the share of what was spoken that was focus speech (all but the game's own
announcements), and how often Orca said a control was a push button.
The person plays simply: X says which cards fit; the first of them is
laid, else a card is drawn and laid if it fits, else "Πάσο".
"""
import re
import sys
import time

import pyatspi
from gi.repository import GLib

from orca_session import OrcaSession, fail

events = []  # (time, type) of every event the game sent
segments = []  # (start time, what started it)
announced = set()  # the texts of the game's own announcements
# A push button's role, as Orca says it in Greek and without a Greek locale.
PUSH_BUTTON = ("πιεζόμενο κουμπί", "push button")
ROW_PLACE = re.compile(r", (\d+) από \d+")


def pump(seconds):
    context = GLib.MainContext.default()
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        while context.pending():
            context.iteration(False)
        time.sleep(0.02)


class Game:
    def __init__(self, session):
        self.session = session
        self.heard = session.mark()
        self.pid = None
        self.keys = 0  # pressed since the first deal
        self.playing = False
        self.draw_then_lay = []  # keys from a draw's first key to the drawn card laid
        self.where = None  # what the focus speech last named: "row", "deck", "pass"
        self.place = None  # the focused card's place in the row

    def record(self, what):
        segments.append((time.monotonic(), what))

    def key(self, name, wait=0.6):
        self.record("key " + name)
        self.keys += self.playing
        self.session.key(name, pause=0)
        pump(wait)
        said = self.session.said(self.heard)
        self.heard += len(said)
        self.follow(said)
        print("[%s] %s" % (name, " | ".join(said)))
        return said

    def follow(self, said):
        for text in said:
            at = ROW_PLACE.search(text)
            if at:
                self.where, self.place = "row", int(at.group(1))
            elif text.startswith("Κλειστό φύλλο, τράπουλα"):
                self.where = "deck"
            elif text.startswith("Πάσο") and any(role in text for role in PUSH_BUTTON):
                self.where = "pass"

    def go_to(self, place, row_size):
        for _ in range(15):
            if self.where == "row" and self.place == place:
                return
            if self.where != "row" or self.place is None:
                key = "Home" if place <= (row_size + 1) // 2 else "End"
            elif place == 1 or place == row_size:
                key = "Home" if place == 1 else "End"
            else:
                key = "Right" if place > self.place else "Left"
            if not self.key(key):
                self.where = None

    def to_deck(self):
        for _ in range(3):
            if self.where == "deck":
                return
            if not self.key("Up"):
                self.where = None

    def listen(self, seconds):
        pump(seconds)
        said = self.session.said(self.heard)
        self.heard += len(said)
        if said:
            print("      %s" % " | ".join(said))
        return said

    def wait_for(self, words, seconds):
        heard = []
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            heard += self.listen(0.2)
            if any(w in s for s in heard for w in words):
                break
        return heard


def report_cost(session, game):
    spoken = session.said()
    moves = sum(text.count("Τράβηξες ") + text.count("Έριξες ") + text.startswith("Πάσο.")
                for text in announced for _ in range(sum(s == text for s in spoken)))
    focus = [s for s in spoken if s not in announced]
    total = sum(len(s) for s in spoken) or 1
    print("keys from the first deal: %d for %d moves of the person (%.1f a move)"
          % (game.keys, moves, game.keys / max(moves, 1)))
    if game.draw_then_lay:
        print("draw then lay: %s keys" % sorted(set(game.draw_then_lay)))
    print("focus speech: %d of %d utterances, %.0f %% of the characters spoken"
          % (len(focus), len(spoken), 100.0 * sum(len(s) for s in focus) / total))
    print("said \"%s\": %d times"
          % (PUSH_BUTTON[0], sum(s.count(role) for s in spoken for role in PUSH_BUTTON)))


def main():
    with OrcaSession(sys.argv[1]) as session:
        def on_event(event):
            try:
                if game.pid and event.host_application.get_process_id() == game.pid:
                    events.append((time.monotonic(), event.type))
                    if (event.type.startswith("object:state-changed:showing") and event.detail1
                            and event.source.getRole() == pyatspi.ROLE_NOTIFICATION):
                        segments.append((time.monotonic() - 0.01, "said " + event.source.name))
                        announced.add(event.source.name)
            except Exception:
                pass

        game = Game(session)
        pyatspi.Registry.registerEventListener(on_event, "object", "window", "focus")
        session.start_game()
        game.pid = session.game.pid
        game.heard = 0
        game.listen(0.5)
        # The limit of 50, from the options menu.
        game.key("shift+F10")
        game.key("Down")
        game.key("Right")
        game.key("Return")
        game.key("Return")  # "Αρχή"
        session.type("Nikos")
        game.listen(0.3)
        game.playing = True
        heard = game.key("Return", wait=1.5)
        # The hint, twice: the second time the mark stands on it already.
        game.key("h", wait=0.2)
        game.wait_for(["Συμβουλή"], 15)
        game.key("h", wait=0.2)
        game.wait_for(["Συμβουλή"], 15)
        heard = ["Παίζεις"]
        rounds = 0
        over = False
        for _ in range(400):
            if over:
                break
            text = " | ".join(heard)
            if "νικητής" in text:
                over = True
                game.key("Return", wait=1.5)
                break
            if "επόμενο γύρο" in text or "Πρέπει" in text:
                rounds += "επόμενο γύρο" in text
                heard = game.key("Return", wait=1.5)
                continue
            if "Επιλογή" in text:  # an Ace: its new suit
                heard = game.key("Return", wait=1.0)
                continue
            if not ("Παίζεις" in text or "Παίζει ο Nikos" in text or "Έριξες Οχτάρι" in text
                    or "δεν ταιριάζει" in text or "Άσσος δεν" in text or "Τράβηξες" in text):
                heard = game.wait_for(["Παίζει ο Nikos", "Παίζεις", "νικητής", "γύρο"], 8)
                if not heard:
                    heard = game.key("t", wait=1.0)
                if not heard:  # a box nobody read: Enter closes it
                    heard = game.key("Return", wait=1.0)
                continue
            # The person's turn: X says which cards fit and where they lie.
            hand = " | ".join(game.key("x", wait=0.8))
            places = [int(p) for p in re.findall(r"θέση (\d+)", hand)]
            row_size = hand.split("Στο χέρι: ", 1)[-1].count(",") + 1
            if "Τράβα" in text and "Τράβηξες και τα" not in text:
                sevens = re.findall(r"Εφτάρι \w+, θέση (\d+)", hand)
                places = [int(p) for p in sevens]
                if not places:  # pay the chain, then play on
                    game.to_deck()
                    heard = game.key("Return")
                    while any("Τράβα ακόμη" in s for s in heard):
                        heard = game.key("Return")
                    heard = ["Παίζεις"]
                    continue
            if places:
                game.go_to(places[0], row_size)
                heard = game.key("Return", wait=0.8)
                if "Επιλογή" in " | ".join(heard):
                    heard += game.key("Return", wait=1.0)
                if "Έριξες Οχτάρι" in " | ".join(heard):
                    heard = ["Παίζεις"]
                continue
            # Nothing fits: draw; the drawn card is under the mark: lay it,
            # else pass.
            first = game.keys
            game.to_deck()
            heard = game.key("Return")
            heard = game.key("Return", wait=0.8)
            if "Επιλογή" in " | ".join(heard):
                heard += game.key("Return", wait=1.0)
            if any("Έριξες" in s for s in heard):
                game.draw_then_lay.append(game.keys - first)
                if "Έριξες Οχτάρι" in " | ".join(heard):
                    heard = ["Παίζεις"]
            else:
                game.key("Down")
                heard = game.key("Return", wait=0.8)
        game.key("t", wait=1.0)
        segments.append((time.monotonic(), "end"))
        errors, deluges = session.trouble()
        ordered = sorted(segments)
        counted = sorted(((sum(1 for t, _ in events if start <= t < end), label)
                          for (start, label), (end, _) in zip(ordered, ordered[1:])),
                         reverse=True)
        most, what = counted[0] if counted else (0, "")
        most_in_round = max((n for n, label in counted if "Μοίρασμα" not in label), default=0)
        print()
        print("game over: %s; rounds seen ending: %d" % (over, rounds))
        print("Orca: %d events it could not process, %d floods (DELUGE)" % (errors, deluges))
        print("most accessibility events one move sent: %d (%s)" % (most, what))
        print("most within a round (deals aside): %d" % most_in_round)
        print("the largest: %s" % "; ".join("%d after %s" % c for c in counted[:6]))
        report_cost(session, game)
        print("Orca's log: %s" % session.log)
        if not over:
            fail("the game did not reach its end")


if __name__ == "__main__":
    main()
