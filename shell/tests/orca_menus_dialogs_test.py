#!/usr/bin/python3
"""The options menu and the dialogs as a person hears them with Orca.

Opens the options menu by key and reads what Orca said in its debug log:
the first item at once, a submenu announced as one, the key of an item
without a tab in its name, a chosen limit confirmed; then the colour dialog
in Greek with a swatch named as the arrows reach it, the statistics as a
list of lines, each player's name said with their numbers, and the help page
opened at its first line, read a sentence at a time and heading by heading,
never whole and never a line cut where the window wraps it; its contents
links named as Tab reaches them, the heading a link leads to said; the keys a
row at a time, the arrows among them in words. No event Orca could not
process and no flood of events.
Exits 0 on success, 1 with a reason otherwise.
"""
import os
import re
import sys
import time

from orca_session import PATIENCE, OrcaSession, fail

# What a text view may hand a reader between table cells or for an object.
STRAY = re.compile("[\ufffc\ufdd0-\ufdef\u2028\u2029]")
COLOUR_WORDS = ("μαύρο", "άσπρο", "γκρι", "κόκκινο", "πορτοκαλί", "κίτρινο", "πράσινο", "κυανό",
                "μπλε", "μωβ", "φούξια")


def roster_file():
    """pl.dat with two players besides the computer, in its 8-bit form."""
    def field(text):
        return text.encode("cp1253") + b"\xff"
    data = field("Liorka1.2") + field("2") + field("32768")
    for name, won, lost in (("Μαρία", 7, 3), ("Υπολογιστής", 9, 12), ("Νίκος", 2, 6)):
        data += field(name) + field(str(won)) + field(str(lost))
    return data


HISTORY_HEADER = ("Κωδικός,Τέλος,Παίκτης,Αντίπαλος,Όριο,Αποτέλεσμα,Πόντοι παίκτη,"
                  "Πόντοι υπολογιστή,Γύροι,Δευτερόλεπτα,Συμβουλές,Παιχνίδια,Νίκες,"
                  "Μεγαλύτερο σερί νικών,Μεγαλύτερο σερί ηττών,Τελευταίο σερί,Από")


def history_file():
    """Two games of Μαρία's in January 2027: one won, one lost."""
    rows = [HISTORY_HEADER,
            "%032x,2027-01-02T10:00:00Z,Μαρία,Κανονικός,100,Νίκη,40,104,5,300,0,,,,,," % 1,
            "%032x,2027-01-03T10:00:00Z,Μαρία,Δυνατός,100,Ήττα,108,60,6,400,1,,,,,," % 2]
    return ("\ufeff" + "\r\n".join(rows) + "\r\n").encode("utf-8")


def expect(session, start, matches, what):
    found = session.wait_for_speech(matches, start, PATIENCE)
    if not found:
        fail("Orca did not say %s; it said: %s" % (what, session.said(start)))
    print("said: %s" % found[2])
    return found[0] + 1


def is_window_name(text):
    return text.strip().rstrip(".") == "Λιόρκα"


def back_to_table(session):
    """Escape closes a dialog: Orca says where the keyboard is, not the
    window's name again."""
    mark = session.mark()
    session.key("Escape", pause=0)
    found = session.wait_for_speech(lambda s: s.startswith("Αρχή"), mark, PATIENCE)
    if not found:
        fail("Orca did not say the focused button after the dialog; it said: %s"
             % session.said(mark))
    print("said: %s" % found[2])
    said = session.said(mark)[: found[0] - mark]
    if any(is_window_name(s) for s in said):
        fail("the window's name was said again after a dialog: %s" % said)
    return found[0] + 1


def main():
    with OrcaSession(sys.argv[1]) as session:
        with open(os.path.join(session.work, "pl.dat"), "wb") as f:
            f.write(roster_file())
        with open(os.path.join(session.work, "liorka-history.csv"), "wb") as f:
            f.write(history_file())
        session.start_game()

        mark = session.mark()
        session.key("shift+F10")
        mark = expect(session, mark, lambda s: s.startswith("Επιλογή τράπουλας"),
                      "the first item of the menu opened by Shift+F10")
        session.key("Down")
        mark = expect(session, mark, lambda s: s.startswith("Όριο παιχνιδιού"), "the limit item")
        expect(session, mark - 1, lambda s: "υπομενού" in s, "that the limit item opens a submenu")
        session.press("Right", lambda s: s.startswith("50"), "the first limit")
        session.press("Down", lambda s: s.startswith("100"), "the second limit")
        session.press("Down", lambda s: s.startswith("150"), "the third limit")
        mark = session.mark()
        session.key("Return")
        mark = expect(session, mark, lambda s: s == "Όριο παιχνιδιού: 150.", "the chosen limit")

        session.key("Menu")
        mark = expect(session, mark, lambda s: s.startswith("Επιλογή τράπουλας"),
                      "the first item of the menu opened by the Menu key")
        session.key("Up")
        mark = expect(session, mark, lambda s: s.startswith("Συμβουλή"), "the hint item")
        spoken = session.said(mark - 1)
        if any("\t" in s for s in spoken):
            fail("a tab was spoken: %s" % spoken)
        expect(session, mark - 1, lambda s: "πλήκτρο H" in s, "the hint's key")
        session.press("Escape", lambda s: s.startswith("Αρχή"), "the main window again")

        session.press("Menu", lambda s: s.startswith("Επιλογή τράπουλας"), "the menu")
        session.press("Down", lambda s: s.startswith("Όριο παιχνιδιού"), "the limit item")
        session.press("Down", lambda s: s.startswith("Στατιστικά"), "the statistics item")
        session.press("Down", lambda s: s.startswith("Χρώμα"), "the colour item")
        mark = session.mark()
        session.key("Return")
        mark = expect(session, mark, lambda s: "Επιλογή χρώματος" in s, "the colour dialog in Greek")
        session.key("Right")
        mark = expect(session, mark, lambda s: any(w in s for w in COLOUR_WORDS),
                      "the swatch the arrow reached")
        back_to_table(session)

        session.press("Menu", lambda s: s.startswith("Επιλογή τράπουλας"), "the menu")
        session.press("Down", lambda s: s.startswith("Όριο παιχνιδιού"), "the limit item")
        session.press("Down", lambda s: s.startswith("Στατιστικά"), "the statistics item")
        mark = session.mark()
        session.key("Return")
        # A list of lines, read one by one: each name with its numbers,
        # never the dialog's texts in one run.
        opened = mark
        mark = expect(session, mark, lambda s: s.startswith("Μαρία: 7 κερδισμένα, 3 χαμένα"),
                      "the first line of the statistics, with its name")
        session.key("Down")
        mark = expect(session, mark, lambda s: s.startswith("Υπολογιστής: 9 κερδισμένα, 12 χαμένα"),
                      "the next line, with its name")
        run_on = [s for s in session.said(opened)
                  if sum(s.lower().count(w) for w in ("κερδισμένα", "σερί", "πόντοι")) > 1]
        if run_on:
            fail("the statistics were read as one run: %s" % run_on[0][:200])
        # The player's figures, and each chart in words as Tab reaches it.
        # Orca says a chart's name, then what it draws.
        session.key("Tab")
        mark = expect(session, mark, lambda s: "Μαρία" in s, "the player chosen")
        session.key("Tab", "Tab")
        mark = expect(session, mark, lambda s: "Νίκες στα τελευταία 20 παιχνίδια" in s,
                      "the name of the chart of the share won")
        mark = expect(session, mark - 1, lambda s: "Στα τελευταία 20: 50%" in s,
                      "the share won, said in words")
        session.key("Tab")
        mark = expect(session, mark, lambda s: "Νίκες και ήττες ανά μήνα" in s,
                      "the name of the chart of the months")
        mark = expect(session, mark - 1, lambda s: "Ιανουάριος 2027: 1 νίκη, 1 ήττα" in s,
                      "the games per month, said in words")
        back_to_table(session)

        # Another program takes the keyboard and gives it back: the game's
        # window is said by its name, as any window arriving.
        other = session.start_other_window()
        mark = session.mark()
        session.end_other_window(other)
        expect(session, mark, is_window_name, "the game's window by its name")

        # The opponent and a card back, chosen, are said as the limit is.
        mark = session.mark()
        session.key("Menu", "Up", "Up", "Right", "Down")
        mark = expect(session, mark, lambda s: s.startswith("Δυνατός"), "the strong opponent")
        session.key("Return")
        mark = expect(session, mark, lambda s: s == "Αντίπαλος: Δυνατός.", "the chosen opponent")
        session.key("Menu", "Return")
        mark = expect(session, mark, lambda s: "Διάλεξε τράπουλα" in s, "the card backs")
        time.sleep(0.5)
        session.key("Right", "Return")
        mark = expect(session, mark, lambda s: re.match(r"Τράπουλα: σχέδιο \d+\.$", s),
                      "the chosen card back")

        # F1 opens the help at its start: its first line is read, not the
        # page; the arrows read on a sentence at a time, Tab names the links
        # of the contents, Enter on one says the heading it leads to.
        mark = session.mark()
        session.key("F1")
        heard_from = mark
        mark = expect(session, mark, lambda s: s.startswith("Βοήθεια"), "the help window")
        mark = expect(session, mark, lambda s: s.startswith("Λιόρκα 1.2"),
                      "the first line of the help page")
        # A key is read on the page once Orca has taken in that the page has
        # the keyboard; before, it may take the caret's move for its own.
        session.settle()
        session.key("Down")
        mark = expect(session, mark,
                      lambda s: s.strip() == "Ένα παιχνίδι με την τράπουλα για δύο: εσείς "
                      "απέναντι στον υπολογιστή.", "the page's first sentence, whole")
        session.key("Down")
        mark = expect(session, mark,
                      lambda s: s.strip() == "Σκοπός σε κάθε γύρο είναι να ξεφορτωθείτε πρώτοι "
                      "όλα τα φύλλα σας.", "the second sentence, whole, though the window "
                      "wraps it")
        session.key("Tab")
        mark = expect(session, mark, lambda s: s.startswith("Το ξεκίνημα, σύνδεσμος"),
                      "the first link of the contents, by its text")
        session.key("Return")
        mark = expect(session, mark, lambda s: s.strip(" .") == "Το ξεκίνημα",
                      "the heading the link leads to")
        session.key("Down")
        mark = expect(session, mark, lambda s: s.strip() == "Πατήστε Αρχή.",
                      "the first sentence under the heading")
        # The keys, one table, read a row at a time without stray characters.
        for _ in range(8):
            session.key("alt+Down")
        mark = expect(session, mark, lambda s: s == "Πλήκτρα", "the heading of the keys")
        session.key(*["Down"] * 12)
        session.settle()
        spoken = session.said(heard_from)
        if any(len(s) > 400 for s in spoken):
            fail("the help was read in one long utterance: %s" % max(spoken, key=len)[:200])
        stray = [s for s in spoken if STRAY.search(s)]
        if stray:
            fail("stray characters were spoken: %r" % stray)
        signs = [s for s in spoken if re.match(r"\s*[←→↑↓·]", s)]
        if signs:
            fail("lines began with signs, not words: %r" % signs)
        rows = [s.strip() for s in spoken]
        for row in ("F1: ανοίγει αυτή τη σελίδα.",
                    "Αριστερό ή δεξί βέλος: το προηγούμενο ή το επόμενο φύλλο της σειράς σας."):
            if row not in rows:
                fail("the keys were not read a row at a time (%s): %s" % (row, spoken[-8:]))
        session.key("Escape")

        errors, deluges = session.trouble()
        if errors or deluges:
            fail("Orca could not process %d events and was flooded %d times" % (errors, deluges))
    print("PASS")


if __name__ == "__main__":
    main()
