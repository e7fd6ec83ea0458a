#pragma once
// Whole games without a window: a seeded random person plays against the
// real computer moves, and the table is checked after every move. Shared by
// the play-through test and the long soak in bench/.
#include "ComputerTick.h"
#include "Deck.h"
#include "Layout.h"
#include "Match.h"
#include "PlayerTurn.h"
#include "Prompts.h"
#include "Random.h"
#include "RoundEnd.h"
#include "Table.h"
#include "TableFixture.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

// Answers the suit chooser at random (a quarter of the time it is closed
// without a choice) and counts the boxes, keeping no text: a soak shows
// millions of them.
struct PlaythroughPrompts : Prompts {
    explicit PlaythroughPrompts(RandomSource& random) : random(&random) {}
    RandomSource* random;
    long messages = 0;
    long scoreMessages = 0;
    long unexpectedMessages = 0;
    long suitChoices = 0;

    void showMessage(std::string_view text) override {
        ++messages;
        if (text.starts_with("Σκορ:\n"))
            ++scoreMessages;
        else if (!text.starts_with("Πρέπει να ") && !text.starts_with("Δεν γίνεται"))
            ++unexpectedMessages;
    }
    std::optional<TCardSuit> chooseSuit() override {
        ++suitChoices;
        const auto answer = uniformBelow(*random, 5);
        if (answer == 4) return std::nullopt;
        return TCardSuit(answer);
    }
};

// The table of one seeded sitting: the person's generator seeded, the clock
// at a time of day drawn from it, the cards made and the player named.
struct SeededSitting {
    SeededSitting(std::uint32_t seed, const std::string& name) {
        person.seed(seed);
        clock.now = uniformBelow(person, 86'400'000);
        CreateCardControls(t);
        fileName(t, name);
    }
    SeededSitting(const SeededSitting&) = delete;
    SeededSitting& operator=(const SeededSitting&) = delete;

    MersenneSource deal, person;
    PlaythroughPrompts prompts{person};
    FixedClock clock;
    Table t{prompts, deal, clock};
};

// What a check found: nothing (what == nullptr) or the first broken rule.
struct Violation {
    const char* what = nullptr;
    int card = 0;
    explicit operator bool() const { return what != nullptr; }
};

namespace playthrough {

inline bool captionIs(const std::string& caption, std::int64_t n) {
    std::int64_t shown = -1;
    auto [end, error] = std::from_chars(caption.data(), caption.data() + caption.size(), shown);
    return error == std::errc() && end == caption.data() + caption.size() && shown == n;
}

inline bool personStatus(const Table& t) {
    std::string_view s = t.ui.Labelst;
    if (!s.starts_with("Παίζει ")) return false;
    s.remove_prefix(std::string_view("Παίζει ").size());
    if (!s.starts_with(t.ArticleLetter)) return false;
    s.remove_prefix(t.ArticleLetter.size());
    if (!s.starts_with(" ")) return false;
    s.remove_prefix(1);
    return s.size() == t.PlayerName.size() + 1 && s.starts_with(t.PlayerName) && s.ends_with(".");
}

} // namespace playthrough

// The table as it must stand between two moves of a game in progress (or
// right after the move that ended it).
inline Violation checkTable(const Table& t) {
    using playthrough::captionIs;
    enum Place : std::uint8_t { None, Person, Computer, Top, Deck };
    std::array<Place, kCardCount + 1> place{};

    if (t.PlayerCount < 0 || t.ComputerCount < 0 ||
        t.PlayerCount + t.ComputerCount > kCardCount - 1)
        return {"hand counts out of range"};
    auto mark = [&](int id, Place where) -> Violation {
        if (id < 1 || id > kCardCount) return {"card id out of range", id};
        if (place[id] != None) return {"card in two places", id};
        place[id] = where;
        return {};
    };
    for (int i = 1; i <= t.PlayerCount; ++i)
        if (auto v = mark(t.PlayerHand[i], Person)) return v;
    for (int i = 1; i <= t.ComputerCount; ++i)
        if (auto v = mark(t.ComputerHand[i], Computer)) return v;
    if (auto v = mark(t.TopCard, Top)) return {"top card is also held", v.card};
    if (t.NextDraw != 0) {
        if (auto v = mark(t.NextDraw, Deck)) return {"deck card is held or on top", v.card};
        if (!t.DeckRecycled) {
            for (int id = t.NextDraw + 1; id <= kCardCount; ++id)
                if (auto v = mark(id, Deck)) return {"fresh deck card is elsewhere", v.card};
        } else {
            for (int i = t.DeckListPos; i <= t.DeckListCount; ++i)
                if (auto v = mark(t.DeckList[i], Deck))
                    return {"recycled deck card is elsewhere", v.card};
        }
    } else {
        if (!t.DeckRecycled) return {"fresh deck empty"};
        if (t.PlayerCount + t.ComputerCount != kCardCount - 1)
            return {"deck empty while cards are free"};
    }

    for (int id = 1; id <= kCardCount; ++id) {
        const CardSlot& c = t.Cards[id];
        switch (place[id]) {
        case Person:
            if (!c.Visible || c.State != ctFront || c.Top != kPlayerRowTop)
                return {"person's card not face up in its row", id};
            break;
        case Computer:
            if (!c.Visible || c.Top != kComputerRowTop)
                return {"computer's card not in its row", id};
            if (t.GameActive && c.State != (t.CheatOn ? ctFront : ctBack))
                return {"computer's card shows the wrong side", id};
            break;
        case Deck:
            if (c.Visible != (id == t.NextDraw))
                return {"deck shows a card other than the top", id};
            if (c.State != ctBack || c.Left != kDeckLeft || c.Top != deckTop(t))
                return {"deck card not face down at the deck place", id};
            break;
        case Top:
        case None: // laid earlier and hidden where it was
            if (c.Visible) return {"laid card still visible", id};
            break;
        }
    }

    // Faces: a whole deck, each Ace on the pile counted with its own suit.
    // The suit an Ace named stays on the pile: hands, the deck and so every
    // deal hold one Ace of each suit.
    std::array<bool, 4 * 14> seen{};
    for (int id = 1; id <= kCardCount; ++id) {
        const CardSlot& c = t.Cards[id];
        if (c.Value < 1 || c.Value > 13) return {"value out of range", id};
        TCardSuit suit = c.Suit;
        if (const auto own = t.AceOwnSuit[id]) {
            if (c.Value != 1) return {"a card other than an Ace named a suit", id};
            if (place[id] != Top && place[id] != None)
                return {"an Ace kept the suit it named off the pile", id};
            suit = *own;
        }
        bool& face = seen[suit * 14 + c.Value];
        if (face) return {"face occurs twice", id};
        face = true;
    }

    if (t.PileShown < 1 || t.PileShown > 3) return {"pile display count out of range"};
    const CardSlot& shown = t.PileCards[t.PileShown];
    const CardSlot& top = t.Cards[t.TopCard];
    if (!shown.Visible || shown.Suit != top.Suit || shown.Value != top.Value)
        return {"pile display does not show the top card", t.TopCard};

    if (!captionIs(t.ui.poslab1, t.ComputerCount)) return {"poslab1 differs from the count"};
    if (!captionIs(t.ui.poslab2, t.PlayerCount)) return {"poslab2 differs from the count"};
    if ((t.SevenCount == 0) != (t.SevenDraw == 0)) return {"seven count and draw disagree"};
    if (t.SevenCount > 0) {
        if (top.Value != 7) return {"a chain is pending without a 7 on top"};
        if (t.SevenDraw > 2 * t.SevenCount) return {"more owed than the chain asks"};
        if (t.SevenDraw < 2 * t.SevenCount && !t.PlayersTurn)
            return {"the computer's chain is half paid"};
    }

    if (t.GameActive) {
        if (!t.ui.Timer1Enabled) return {"timer stopped during a game"};
        if (t.HasDrawn && !t.PlayersTurn) return {"HasDrawn outside the person's turn"};
        if (t.PlayerCount == 0 || t.ComputerCount == 0)
            return {"a round with an empty hand goes on"};
        if (t.PlayersTurn ? !playthrough::personStatus(t) : t.ui.Labelst != "Παίζει ο Υπολογιστής.")
            return {"status line names the wrong side"};
    } else {
        if (t.ui.Timer1Enabled) return {"timer runs after the game"};
        if ((t.PlayerCount == 0) == (t.ComputerCount == 0))
            return {"game over without one side out"};
        const std::int64_t loser = t.PlayerCount == 0 ? t.ComputerScore : t.PlayerScore;
        if (loser <= t.GameLimit) return {"game over below the limit"};
        if (t.ui.Button1 != "Αρχή" || t.ui.Label2 != kStartPrompt || t.ui.passbVisible)
            return {"window not idle after the game"};
    }
    return {};
}

// A person who plays at random among the moves the table allows, now and
// then clicking anything at all.
class ScriptedPerson {
public:
    // layPercent: how often the person lays when it could draw instead; a
    // reluctant person fills the hands until the deck runs dry.
    ScriptedPerson(RandomSource& random, std::uint32_t layPercent)
        : random_(&random), layPercent_(layPercent) {}

    // Would the table accept this card of the person's hand right now?
    static bool mayLay(const Table& t, int id) {
        const CardSlot& c = t.Cards[id];
        const CardSlot& top = t.Cards[t.TopCard];
        if (c.Suit != top.Suit && c.Value != top.Value && c.Value != 1) return false;
        if (t.SevenCount > 0 && c.Value != 7) return false;
        if (t.SevenDraw != 2 * t.SevenCount && c.Value == 7) return false;
        return !(c.Value == 1 && top.Value == 1);
    }

    // One click or one press of the pass button. Returns a violation when the
    // table answered a lay otherwise than the rules say.
    Violation act(Table& t) {
        const auto roll = uniformBelow(*random_, 100);
        if (roll < 4) {
            FormClick(t, int(uniformBelow(*random_, kCardCount)) + 1);
            return {};
        }
        if (roll < 6) {
            passbClick(t);
            return {};
        }
        int legal[kCardCount];
        int legalCount = 0;
        for (int i = 1; i <= t.PlayerCount; ++i)
            if (mayLay(t, t.PlayerHand[i])) legal[legalCount++] = t.PlayerHand[i];
        const bool canDraw = t.NextDraw != 0 && !t.HasDrawn;
        const bool canPass = t.HasDrawn || t.NextDraw == 0;
        // With nothing left to draw a person who only passes would stall the
        // game for good: then every legal card is laid.
        const bool wantsToLay = uniformBelow(*random_, 100) < layPercent_ || t.NextDraw == 0;
        if (legalCount > 0 && (wantsToLay || (!canDraw && !canPass))) {
            const int id = legal[uniformBelow(*random_, std::uint32_t(legalCount))];
            const int countBefore = t.PlayerCount;
            const bool eight = t.Cards[id].Value == 8;
            FormClick(t, id);
            const bool roundOver = countBefore == 1;
            if (!roundOver && (t.TopCard != id || t.PlayerCount != countBefore - 1))
                return {"a legal card was not laid", id};
            if (!roundOver && t.PlayersTurn != eight)
                return {"the turn did not follow the card", id};
            return {};
        }
        if (canDraw) {
            const int countBefore = t.PlayerCount;
            FormClick(t, t.NextDraw);
            if (t.PlayerCount != countBefore + 1) return {"the draw did not reach the hand"};
            return {};
        }
        if (!canPass) return {"the person has no move at all"};
        passbClick(t);
        if (t.PlayersTurn) return {"a pass was refused"};
        return {};
    }

private:
    RandomSource* random_;
    std::uint32_t layPercent_;
};

// May the card now on top have been laid on the one before it? An Ace only
// on a non-Ace; during a chain nothing but a 7 unless the chain was paid.
inline Violation checkLay(const Table& t, TCardSuit oldSuit, int oldValue, bool chainPending) {
    const CardSlot& laid = t.Cards[t.TopCard];
    if (laid.Value == 1) {
        if (oldValue == 1) return {"an Ace was laid on an Ace", t.TopCard};
    } else if (laid.Suit != oldSuit && laid.Value != oldValue) {
        return {"a card that does not match was laid", t.TopCard};
    }
    if (chainPending && laid.Value != 7 && !t.ui.Label2.starts_with("Τράβηξα "))
        return {"a chain was neither answered nor paid", t.TopCard};
    return {};
}

struct GameFigures {
    long moves = 0;
    long personMoves = 0;
    long computerMoves = 0;
    long rounds = 0;
    long emptyDeckMoves = 0; // moves after which nothing could be drawn
    bool personWon = false;
    Violation violation;
};

// Plays one game from "Αρχή" to its end on a table whose PlayerName is set.
// The clock moves on with every move, as it would for a real person. The
// computer's seat moves by computerTick (the computer's own tick unless
// another player sits there).
inline GameFigures playGame(Table& t, PlaythroughPrompts& prompts, FixedClock& clock,
                            RandomSource& personRandom, long moveBound,
                            const std::function<void(Table&)>& computerTick = Timer1Timer) {
    GameFigures figures;
    ScriptedPerson person(personRandom, uniformBelow(personRandom, 101));
    static constexpr int kLimits[] = {50, 100, 150, 200};
    const int limit = kLimits[uniformBelow(personRandom, 4)];
    const bool mayChange = t.PlayerScore < limit && t.ComputerScore < limit;
    if (ChangeGameLimit(t, limit) != mayChange) {
        figures.violation = {"limit change answered wrongly"};
        return figures;
    }
    const int gamesBefore = t.PlayerGames + t.ComputerGames;
    const long scoresBefore = prompts.scoreMessages;
    StartGame(t);
    std::int64_t playerScore = 0, computerScore = 0;
    // An 8 keeps the turn, but the computer lays at most the four 8s it
    // holds and the five it may draw: its run of moves stays short.
    constexpr int kLongestComputerRun = 10;
    int computerRun = 0;
    auto fail = [&](Violation v) {
        figures.violation = v;
        return figures;
    };
    if (auto v = checkTable(t)) return fail(v);
    while (t.GameActive) {
        if (++figures.moves > moveBound) return fail({"the game did not end"});
        clock.now = (clock.now + 1 + uniformBelow(personRandom, 5000)) % 86'400'000;
        const long roundsBefore = prompts.scoreMessages;
        const int oldTop = t.TopCard;
        const TCardSuit oldSuit = t.Cards[oldTop].Suit;
        const int oldValue = t.Cards[oldTop].Value;
        const bool chainPending = t.SevenCount > 0;
        const bool chainUnpaid = chainPending && t.SevenDraw == 2 * t.SevenCount;
        const bool personsMove = t.PlayersTurn;
        if (t.PlayersTurn) {
            computerRun = 0;
            ++figures.personMoves;
            if (uniformBelow(personRandom, 50) == 0) {
                // A tick during the person's turn only counts a second.
                const auto seconds = t.SecondsPlayed;
                Timer1Timer(t);
                if (t.SecondsPlayed != seconds + 1 || !t.PlayersTurn)
                    return fail({"a tick moved during the person's turn"});
            }
            if (auto v = person.act(t)) return fail(v);
        } else {
            ++figures.computerMoves;
            if (++computerRun > kLongestComputerRun)
                return fail({"the computer kept the turn too long"});
            computerTick(t);
            const bool newRound = prompts.scoreMessages != roundsBefore;
            if (newRound) computerRun = 0;
            if (t.GameActive && !t.PlayersTurn && !newRound &&
                !std::string_view(t.ui.Label2).ends_with("Ρίχνω 8."))
                return fail({"the computer kept the turn without an 8"});
        }
        if (auto v = checkTable(t)) return fail(v);
        figures.emptyDeckMoves += t.NextDraw == 0;
        const bool sameRound = t.GameActive && prompts.scoreMessages == roundsBefore;
        if (sameRound && t.TopCard != oldTop) {
            // The person pays a chain one click at a time, so within one click a
            // chain can only be answered, and only before the paying begins.
            if (auto v = checkLay(t, oldSuit, oldValue, chainPending && !personsMove))
                return fail(v);
            if (personsMove && chainPending && (t.Cards[t.TopCard].Value != 7 || !chainUnpaid))
                return fail({"the person laid past a chain", t.TopCard});
        }
        if (t.PlayerScore < playerScore || t.ComputerScore < computerScore)
            return fail({"a score went down"});
        playerScore = t.PlayerScore;
        computerScore = t.ComputerScore;
    }
    figures.rounds = prompts.scoreMessages - scoresBefore;
    figures.personWon = t.PlayerCount == 0;
    if (t.PlayerGames + t.ComputerGames != gamesBefore + 1)
        return fail({"the games won did not grow by one"});
    if (prompts.unexpectedMessages != 0) return fail({"a message of an unknown kind"});
    return figures;
}
