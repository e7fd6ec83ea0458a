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
The person plays by ear with the move keys: X says the row once a round,
and the person follows it through the draws and lays heard, and the card
on the pile through the moves heard. When a card fits, Ν goes to it and
Enter lays it; when none does, Δ draws, and Enter lays the drawn card if
it fits, else Π passes. Unsure, the person asks with Ν.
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
KEY_NAMES = {"enter", "return", "shift", "left shift", "right shift", "escape", "tab", "f10",
             "up", "down", "left", "right", "home", "end"}
FOCUSED = re.compile(r"^[^,|]+, \d+ από \d+")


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


FACE_WORDS = {"Άσο": "Άσος", "Βαλέ": "Βαλές", "Ρήγα": "Ρήγας"}
VALUES = ["Άσος", "Δυάρι", "Τριάρι", "Τεσσάρι", "Πεντάρι", "Εξάρι", "Εφτάρι", "Οχτάρι",
          "Εννιάρι", "Δεκάρι", "Βαλές", "Ντάμα", "Ρήγας"]
SUITS = ["σπαθί", "καρό", "κούπα", "μπαστούνι"]
CARD = re.compile(r"(%s) (%s)" % ("|".join(VALUES + list(FACE_WORDS)), "|".join(SUITS)))


def spoken_words(said):
    """What was said, without Orca's echo of the key pressed."""
    return [s for s in said if len(s.strip()) > 2 and s.strip().lower() not in KEY_NAMES]


def card_of(words):
    value, suit = words
    return FACE_WORDS.get(value, value), suit


class Ear:
    """What a person who listens knows: the row (said once a round by X,
    then followed through the draws and lays heard), the card on the pile
    and the suit it asks for, and the sevens owed. Unsure, it asks the game
    (Ν) instead of guessing."""

    def __init__(self):
        self.hand = None
        self.asks = False  # the mark is not where the ear thought: ask with Ν
        self.top = None  # (value, suit)
        self.owed = False
        self.paying = False

    def hear(self, said):
        for text in said:
            if text.startswith("Μοίρασμα."):
                self.hand, self.owed, self.paying = None, False, False
                found = CARD.search(text)
                self.top = card_of(found.groups()) if found else None
            for part in re.split(r"(?<=[.!]) ", text):
                self.hear_part(part)
            ace = re.search(r"(?:Ρίχνω|Έριξες) Άσο\. Αλλάζ\w+ σε (%s)" % "|".join(SUITS), text,
                            re.IGNORECASE)
            if ace:
                self.top = ("Άσος", ace.group(1).lower())
                self.owed = self.paying = False
            if re.search(r"Τράβα \d+ φύλλα|Τράβα ακόμη", text):
                self.owed = True

    def hear_part(self, part):
        laid = re.match(r"(?:Ρίχνω|Έριξες) (%s)\." % CARD.pattern, part)
        if laid:
            self.top = card_of(laid.groups()[1:3])
            self.owed = self.paying = False
            if part.startswith("Έριξες") and self.hand is not None:
                self.hand.discard(self.top)
        drawn = re.match(r"Τράβηξες (%s)\." % CARD.pattern, part)
        if drawn and self.hand is not None:
            self.hand.add(card_of(drawn.groups()[1:3]))
        if part.startswith("Τράβηξες και τα"):
            self.owed = self.paying = False

    def hear_row(self, said):
        row = said.split("Στο χέρι: ", 1)[-1]
        self.hand = {card_of(m.groups()) for m in CARD.finditer(row)}

    def fitting(self):
        """The cards that fit as far as the ear knows; None when unsure."""
        if self.hand is None or self.top is None:
            return None
        value, suit = self.top
        if self.owed:
            return [] if self.paying else [c for c in self.hand if c[0] == "Εφτάρι"]
        return [c for c in self.hand
                if c[0] == value or c[1] == suit or (c[0] == "Άσος" and value != "Άσος")]


def lay(game, ear, heard):
    """Enter on the card under the mark (named in `heard`), and the suit of
    an Ace."""
    marked = [card_of(m.groups()) for s in heard for m in [CARD.match(s)] if m]
    said = game.key("Return", wait=0.8)
    if "Επιλογή" in " | ".join(said):
        said += game.key("Return", wait=1.0)
    ear.hear(said)
    if ear.hand is not None and any(s.startswith("Έριξες Άσο.") for s in said):
        aces = [c for c in ear.hand if c[0] == "Άσος"]
        ear.hand.discard(marked[0] if marked else aces[0] if aces else None)
    if any("δεν ταιριάζει" in s or "δεν πέφτει" in s for s in said):
        ear.hand = None  # the ear was wrong: X says the row again,
        ear.asks = True  # and Ν finds the card
    text = " | ".join(said)
    if "Έριξες Οχτάρι" in text and "γύρο" not in text and "νικητής" not in text:
        said = ["Παίζεις"]
    return said


def play_turn(game, ear):
    """One turn of the person. Where the table has moved, the mark waits on
    a move that may be made (the first card that fits, else the deck, else
    "Πάσο"): when a card fits, Enter lays the first; when none does, Δ draws,
    and Enter lays the drawn card if it fits, else Π passes. Unsure of the
    row, the person asks with Ν."""
    fits = ear.fitting()
    if fits is None or (fits and ear.asks):
        ear.asks = False
        said = game.key("n", wait=0.6)
        if any(FOCUSED.match(s) for s in said):
            return lay(game, ear, said)
        if any("Περίμενε" in s for s in said):
            return said
        if any("πάσο" in s for s in said):
            said = game.key("p", wait=0.8)
            ear.hear(said)
            return said
        fits = []
    if fits:
        said = lay(game, ear, [])
        if not any(s.startswith("Τράβηξες") for s in said):
            return said
        # Nothing fitted after all: the mark was on the deck.
    else:
        first = game.keys
        if ear.owed:
            ear.paying = True
        said = game.key("d")
        ear.hear(said)
    if ear.owed or any("Τράβηξες και τα" in s for s in said):
        return ["Παίζεις"]
    drawn = [m for s in said for m in [re.match(r"Τράβηξες (%s)\." % CARD.pattern, s)] if m]
    fits = ear.fitting()
    if drawn and fits is not None and card_of(drawn[0].groups()[1:3]) in fits:
        first = game.keys - 1
        said = lay(game, ear, [drawn[0].group(1)])
        if any("Έριξες" in s for s in said):
            game.draw_then_lay.append(game.keys - first)
        return said
    said = game.key("p", wait=0.8)
    ear.hear(said)
    return said


def report_cost(session, game):
    spoken = session.said()
    report_speech(spoken, game, "in all")
    # What the game cost, from its first deal: the window's arrival and the
    # start before it aside.
    first = next((i for i, s in enumerate(spoken) if s.startswith("Μοίρασμα.")), len(spoken))
    report_speech(spoken[first:], game, "from the first deal")


def report_speech(spoken, game, part):
    print("-- %s --" % part)
    said = [s for s in spoken if s in announced]
    moves = sum(s.count("Τράβηξες ") - s.count("Τράβηξες και τα") + s.count("Έριξες ")
                + s.startswith("Πάσο.") for s in said)
    # Orca's echo of a key typed: a letter, or the name of a key.
    echo = [s for s in spoken if s not in announced
            and (len(s.strip()) <= 2 or s.strip().lower() in KEY_NAMES)]
    focus = [s for s in spoken if s not in announced and s not in echo]
    total = sum(len(s) for s in spoken) or 1
    print("keys from the first deal: %d for %d moves of the person (%.2f a move)"
          % (game.keys, moves, game.keys / max(moves, 1)))
    if game.draw_then_lay:
        print("draw then lay: %s keys" % sorted(set(game.draw_then_lay)))
    print("focus speech: %d of %d utterances, %.1f %% of the characters spoken; "
          "Orca's key echo %.1f %%"
          % (len(focus), len(spoken), 100.0 * sum(len(s) for s in focus) / total,
             100.0 * sum(len(s) for s in echo) / total))
    common = sorted({s: focus.count(s) for s in focus}.items(), key=lambda c: -c[1])[:12]
    print("focus speech said most: %s" % "; ".join("%d× %s" % (n, s[:60]) for s, n in common))
    print("said \"%s\": %d times"
          % (PUSH_BUTTON[0], sum(s.count(role) for s in spoken for role in PUSH_BUTTON)))
    # The computer's turn ends when the person is told to play: its move is
    # in the same words.
    handed = [s for s in said if "Παίζει ο Nikos" in s and not s.startswith("Πάνω στο σωρό")]
    unspoken = [s for s in handed if not re.search(r"Ρίχνω|Τράβηξα|Πάσο|Αλλάζω", s)]
    print("computer's turns handed back: %d, without its move said: %d"
          % (len(handed), len(unspoken)))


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
        # The limit of 50 and "Αρχή", by their keys.
        game.key("ctrl+1")
        game.key("F2")
        session.type("Nikos")
        game.listen(0.3)
        game.playing = True
        heard = game.key("Return", wait=1.5)
        ear = Ear()
        ear.hear(heard)
        rounds = 0
        over = False
        for _ in range(600):
            if over:
                break
            text = " | ".join(heard)
            if "νικητής" in text:
                over = True
                game.key("Return", wait=1.5)
                break
            if "επόμενο γύρο" in text or ("Πρέπει" in text and "Πρέπει να τραβήξεις" not in text):
                rounds += "επόμενο γύρο" in text
                heard = game.key("Return", wait=1.5)
                ear.hear(heard)
                continue
            if "Επιλογή" in text:  # an Ace: its new suit
                heard = game.key("Return", wait=1.0)
                ear.hear(heard)
                continue
            if not ("Παίζεις" in text or "Παίζει ο Nikos" in text or "Έριξες Οχτάρι" in text
                    or "δεν ταιριάζει" in text or "Άσος δεν" in text or "Τράβηξες" in text
                    or "Τράβα" in text):
                heard = game.wait_for(["Παίζει ο Nikos", "Παίζεις", "νικητής", "γύρο"], 8)
                ear.hear(heard)
                if not heard:
                    heard = spoken_words(game.key("t", wait=1.0))
                if not heard:  # a box nobody read: Enter closes it
                    heard = game.key("Return", wait=1.0)
                continue
            if ear.hand is None:  # a new round: X says the row once
                hand = " | ".join(game.key("x", wait=0.8))
                ear.hear_row(hand)
            heard = play_turn(game, ear)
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
