#!/usr/bin/python3
"""Whether a person hears the game: Debian's Orca reads it, played by keys.

Starts a game by keys (the start button, the name dialog, a name refused
in a box read by its text alone), draws, passes,
waits for the computer's move and lays a card, with the move keys (a pass
before the draw refused by voice, the draw by the Greek layout's letter, the
next card that fits), and reads what Orca said in its debug log: the cards
read as items of the row, never as buttons, nothing said of the card the
mark comes to after a move, the top card at the deal, the drawn card's face, the
computer's move within two seconds of it appearing on screen and matching
what the screen shows, the table on demand; and no event Orca could not
process and no flood of events. What the screen shows is read over the
accessibility bus. Exits 0 on success, 1 with a reason otherwise.
"""
import re
import sys
import time

from orca_session import PATIENCE, OrcaSession, fail, now_of_day

import pyatspi  # noqa: E402 (after the session has checked it is there)

FACE = (r"(?:Άσος|Δυάρι|Τριάρι|Τεσσάρι|Πεντάρι|Εξάρι|Εφτάρι|Οχτάρι|Εννιάρι|Δεκάρι|Βαλές|"
        r"Ντάμα|Ρήγας) (?:σπαθί|καρό|κούπα|μπαστούνι)")
FACE_AFTER_VERB = FACE.replace("Άσος", "Άσο").replace("Βαλές", "Βαλέ").replace("Ρήγας", "Ρήγα")
MOVE_WORDS = re.compile(r"Ρίχνω|Τράβηξα|Πάσο|Αλλάζω")
FOCUSED_CARD = re.compile(r"^%s, \d+ από \d+" % FACE)
# A button's role, as Orca says it in Greek and without a Greek locale; a box.
BUTTON = re.compile(r"πιεζόμενο κουμπί|push button")
BOX = re.compile(r"ειδοποίηση|alert|dialog|διάλογος")


def said_window_name(said):
    """Whether Orca said the window's name, as it does for a window arriving
    from another program, not for one coming back from a dialog of its own."""
    return any(s.strip().rstrip(".") == "Λιόρκα" for s in said)


def nominative(face):
    for accusative, subject in (("Άσο ", "Άσος "), ("Βαλέ ", "Βαλές "), ("Ρήγα ", "Ρήγας ")):
        if face.startswith(accusative):
            return subject + face[len(accusative):]
    return face


class Screen:
    """What the game shows, read as any client of the accessibility bus."""

    def __init__(self, pid):
        self.pid = pid

    def app(self):
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            try:
                if app is not None and app.get_process_id() == self.pid:
                    return app
            except Exception:
                continue
        return None

    def nodes(self):
        app = self.app()
        if app is None:
            return
        stack = [app]
        while stack:
            node = stack.pop()
            yield node
            try:
                stack.extend(node.getChildAtIndex(i) for i in range(node.childCount))
            except Exception:
                continue

    def message(self):
        for node in self.nodes():
            try:
                if node.description == "Μήνυμα":
                    return node.name
            except Exception:
                continue
        return None

    def settled_top_card(self):
        """The pile's top card, once the walk over the bus finds it: a walk
        made while the game renames the pile's cards may miss it."""
        deadline = time.monotonic() + PATIENCE
        while time.monotonic() < deadline:
            face = self.top_card()
            if face:
                return face
            time.sleep(0.1)
        fail("the pile shows no top card")

    def top_card(self):
        for node in self.nodes():
            try:
                if node.name.endswith(", πάνω στο σωρό"):
                    return node.name[: -len(", πάνω στο σωρό")]
            except Exception:
                continue
        return None


def expect(session, start, matches, what):
    found = session.wait_for_speech(matches, start, PATIENCE)
    if not found:
        fail("Orca did not say %s; it said: %s" % (what, session.said(start)))
    print("said: %s" % found[2])
    return found


def main():
    with OrcaSession(sys.argv[1]) as session:
        session.start_game()
        screen = Screen(session.game.pid)

        mark = session.mark()
        session.key("Return")
        expect(session, mark, lambda s: "Δώστε όνομα" in s, "the name dialog")
        # A box that only tells: its text is read once, as the box comes up,
        # not as an alert and then its button; Enter closes it, and the
        # keyboard is back in the name's field.
        session.settle()
        session.type("Υπολογιστής")
        session.settle()
        mark = session.mark()
        session.key("Return")
        refused = "Το όνομα «Υπολογιστής» ανήκει στον αντίπαλό σας"
        expect(session, mark, lambda s: s.startswith(refused), "the refusal's text, first")
        session.settle()
        said = session.said(mark)
        if sum(refused in s for s in said) != 1 or any(BOX.search(s) or BUTTON.search(s)
                                                         for s in said):
            fail("the box was not told by its text alone, once: %s" % said)
        mark = session.mark()
        session.key("Return")
        expect(session, mark, lambda s: s.startswith("Υπολογιστής"), "the name's field again")
        session.settle()
        if any(BOX.search(s) and "Δώστε όνομα" not in s or said_window_name([s])
               for s in session.said(mark)):
            fail("a box was announced again after the box: %s" % session.said(mark))
        session.key("ctrl+a")
        session.type("Nikos")
        mark = session.mark()
        session.key("Return")
        _, _, deal = expect(session, mark, lambda s: s.startswith("Μοίρασμα."), "the deal")
        session.settle()
        if said_window_name(session.said(mark)):
            fail("the window's name was said again after the name dialog: %s"
                 % session.said(mark))
        top = screen.settled_top_card()
        if not top or ("Πάνω στο σωρό %s." % top) not in deal:
            fail("the deal named another top card than the screen's %s: %s" % (top, deal))

        # "Πάσο" before the draw: refused by voice, with no box to close.
        mark = session.mark()
        session.key("p")
        expect(session, mark, lambda s: s == "Πρέπει να τραβήξεις φύλλο για να πας πάσο.",
               "the pass refused before the draw")
        session.settle()
        if any(BOX.search(s) for s in session.said(mark)):
            fail("a box came with the refused pass: %s" % session.said(mark))

        # Δ, the draw's key on a Greek layout: the drawn card is named once,
        # by the draw; the mark goes to it in silence, and the deck is not
        # named.
        mark = session.mark()
        session.key("Greek_DELTA")
        _, _, drawn = expect(
            session, mark, lambda s: re.match("Τράβηξες %s\\." % FACE_AFTER_VERB, s),
            "the face of the drawn card, in the accusative")
        face = re.match("Τράβηξες (%s)\\." % FACE_AFTER_VERB, drawn).group(1)
        named = nominative(face)
        session.settle()
        spoken = session.said(mark)
        if any(s.startswith("Κλειστό φύλλο") or FOCUSED_CARD.match(s) for s in spoken):
            fail("a card was named by the focus after the draw: %s" % spoken)

        # The person's own arrow is read: the card with its place, as an
        # item of the row, never a button.
        session.key("Left")
        mark = session.mark()
        session.key("Right")
        _, _, card = expect(session, mark, lambda s: FOCUSED_CARD.match(s), "the card arrived at")
        if BUTTON.search(card):
            fail("a card was read as a button: %s" % card)

        # X speaks the row, the cards that fit first, and moves nothing.
        mark = session.mark()
        session.key("x")
        expect(session, mark, lambda s: "Στο χέρι: " in s and named in s and
               (s.startswith("Ταιριάζ") or s.startswith("Δεν ταιριάζει κανένα")),
               "the row on demand")
        time.sleep(0.5)
        if any(re.search("\\d+ από \\d+", s) for s in session.said(mark)):
            fail("the row key moved the focus: %s" % session.said(mark))

        mark = session.mark()
        before = screen.message()
        session.key("p", pause=0)
        mark = expect(session, mark, lambda s: s.startswith("Πάσο."), "the pass")[0] + 1
        appeared = None
        deadline = time.monotonic() + PATIENCE
        while time.monotonic() < deadline and appeared is None:
            now = screen.message()
            if now and now != before and MOVE_WORDS.search(now):
                appeared = now_of_day()
                shown = now
            time.sleep(0.05)
        if appeared is None:
            fail("the computer's move never appeared on screen")
        found = expect(session, mark, lambda s: MOVE_WORDS.search(s), "the computer's move")
        _, when, spoken = found
        if when - appeared > 2:
            fail("the computer's move was said %.1f s after it appeared" % (when - appeared))
        if "Ρίχνω" in shown and not re.search("Ρίχνω (?:%s|Άσο)\\." % FACE_AFTER_VERB, spoken):
            fail("the lay on screen (%s) was not said with its card: %s" % (shown, spoken))
        # After an 8 the pile may already hold the computer's next card.
        if "Ρίχνω" in shown and "Ρίχνω Άσο" not in spoken and "Παίζω ξανά" not in spoken:
            face = screen.settled_top_card()
            laid = re.search("Ρίχνω (%s)\\." % FACE_AFTER_VERB, spoken).group(1)
            if face.split()[1] != laid.split()[1]:
                fail("said %s while the pile shows %s" % (laid, face))
        print("on screen %s, said %.2f s later" % (shown, when - appeared))
        # After an 8 the computer plays again: the row is the person's only
        # once the turn is handed over.
        if "Παίζει ο Nikos" not in spoken:
            expect(session, mark, lambda s: "Παίζει ο Nikos" in s, "the person's turn")

        mark = session.mark()
        session.key("t")
        expect(session, mark, lambda s: s.startswith("Πάνω στο σωρό") and "όριο 100" in s,
               "the table on demand")

        # A lay: Ν goes to a card that fits, Enter lays it; nothing is said
        # of the card the mark moves to after the lay.
        laid = False
        for _ in range(12):
            mark = session.mark()
            session.key("n", pause=0)
            _, _, found = expect(session, mark, lambda s: FOCUSED_CARD.match(s) or
                                 s.startswith("Δεν ταιριάζει") or s.startswith("Περίμενε"),
                                 "the next card that fits")
            if not FOCUSED_CARD.match(found):
                mark = session.mark()
                if "Τράβηξε φύλλο" in found:
                    session.key("d", pause=0)
                    expect(session, mark, lambda s: s.startswith("Τράβηξες"), "the draw")
                    continue
                if "Πήγαινε πάσο" in found:
                    session.key("p", pause=0)
                expect(session, mark, lambda s: "Παίζει ο Nikos" in s, "the person's turn")
                continue
            if BUTTON.search(found):
                fail("a card was read as a button: %s" % found)
            mark = session.mark()
            session.key("Return", pause=0)
            _, _, found = expect(session, mark, lambda s: s.startswith("Έριξες") or
                                 "Επιλογή" in s or "Πρέπει" in s, "the lay")
            chose_suit = "Επιλογή" in found
            if chose_suit:  # an Ace: its suit
                session.key("Return", pause=0)
                found = expect(session, mark, lambda s: s.startswith("Έριξες"), "the Ace")[2]
            if "Πρέπει" in found:  # a chain of 7s is owed first
                session.key("Return")
                continue
            if chose_suit:
                # Back from the suit chooser Orca says where the keyboard is,
                # not the window's name; the quiet lay is one without it.
                if "Παίζει ο Nikos" not in found:
                    expect(session, mark, lambda s: "Παίζει ο Nikos" in s, "the person's turn")
                session.settle()
                if said_window_name(session.said(mark)):
                    fail("the window's name was said again after the suit chooser: %s"
                         % session.said(mark))
                continue
            laid = True
            session.settle()
            said = session.said(mark)
            if any(FOCUSED_CARD.match(s) for s in said):
                fail("the card the mark came to was named after the lay: %s" % said)
            if found.startswith("Έριξες Οχτάρι") and "Παίζεις ξανά." not in found:
                fail("after an 8 the person was not told to play again: %s" % found)
            break
        if not laid:
            fail("no card was laid with the keys that find the cards that fit")
        print("laid a card")

        errors, deluges = session.trouble()
        if errors or deluges:
            fail("Orca's log holds %d events it could not process and %d floods"
                 % (errors, deluges))
    print("PASS")


if __name__ == "__main__":
    main()
