#pragma once
// The one game-state object: every variable of the game under its own name,
// the 52 card slots that the card widgets mirror, and the captions of the
// table's controls. Plain C++: the shell copies it into widgets after every
// operation (render), tests read it directly.
#include "cardctl/CardTypes.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

class Prompts;
class RandomSource;
class Clock;

constexpr int kCardCount = 52;
constexpr int kRosterCapacity = 10;
constexpr int kStartWidth = 808;
constexpr int kStartHeight = 608;
constexpr int kDeckLeft = 45;
constexpr int kComputerRowTop = 140;
constexpr int kPlayerRowTop = 360;
constexpr std::int32_t kGreen = 32768; // RGB(0,128,0) as the settings file stores it

inline constexpr const char* kComputerName = "Υπολογιστής";
inline constexpr const char* kStartPrompt = "Κάντε κλικ στο 'Αρχή' να ξεκινήσουμε!";

// What one card widget shows and where. Value and CardBackStyle stay in 1..13.
struct CardSlot {
    TCardSuit Suit = csClubs;
    int Value = 1;
    TCardState State = ctFront;
    int CardBackStyle = 1;
    bool Visible = false;
    int Left = 0;
    int Top = 0;
    bool OnTable = false; // given to the main window at the first deal
};

// One roster entry: a player and the games won and lost against the computer.
struct rpl {
    std::string Name; // UTF-8, always storable in Windows-1253 (the shell checks names)
    std::int32_t Wins = 0;
    std::int32_t Losses = 0;
    bool operator==(const rpl&) const = default;
};

// Captions and visibility of the main window's controls that the game writes.
struct TableCaptions {
    std::string Label2 = kStartPrompt; // message line
    std::string Labelst;               // status line
    std::string Label3 = "Πάσο";       // red notice
    bool Label3Visible = false;
    std::string poslab1, poslab2; // card counts beside the rows
    std::string sc1lab, sc2lab;   // scores
    std::string Labplg, Labcomg;  // games won since start-up
    std::string namlab;           // the person's name in the score box
    std::string Button1 = "Αρχή";
    bool passbVisible = false;
    bool LogoVisible = true;       // Image1 and iorka, hidden for good by the first game
    bool DeckStackVisible = false; // Cards1 and Cards2 under the deck place
    int DeckStackBackStyle = 1;
    bool Timer1Enabled = false;
};

struct Table {
    Table(Prompts& prompts, RandomSource& random, Clock& clock)
        : prompts(&prompts), random(&random), clock(&clock) {}

    // Services from outside: modal prompts, the generator and the clock.
    Prompts* prompts;
    RandomSource* random;
    Clock* clock;

    // Cards[id] for id 1..52 (index 0 unused); PileCards[1..3] the pile display.
    std::array<CardSlot, kCardCount + 1> Cards{};
    std::array<CardSlot, 4> PileCards{};
    // For an Ace on the pile that named a suit not its own: the suit it
    // shows again once it leaves the pile (AceSuit.h).
    std::array<std::optional<TCardSuit>, kCardCount + 1> AceOwnSuit{};

    // Hands in order of arrival; entries 1..count are valid. Room for all 52.
    std::array<std::uint8_t, kCardCount + 1> PlayerHand{};
    std::array<std::uint8_t, kCardCount + 1> ComputerHand{};
    int PlayerCount = 0;
    int ComputerCount = 0;

    int TopCard = 0;  // card on the discard pile, shown by the pile display
    int NextDraw = 0; // card face down at the deck place, drawn next; 0 = none
    std::array<std::uint8_t, kCardCount + 1> DeckList{}; // recycled draw order, 1-based
    int DeckListPos = 0;
    int DeckListCount = 0; // filled entries of DeckList
    bool DeckRecycled = false;
    int PileShown = 0;

    bool PlayerStarts = false;
    bool PlayersTurn = false;
    bool HasDrawn = false;
    int SevenCount = 0;
    int SevenDraw = 0;
    int ComputerTurnDraws = 0;     // cards the computer drew in its current turn, chain aside
    bool ComputerHasDrawn = false; // within one tick: drew, and has yet to lay or pass
    TCardSuit ChosenSuit = csClubs;
    bool GameActive = false;
    int GameLimit = 100;
    std::int64_t PlayerScore = 0; // wide: a long round can pass 255 points
    std::int64_t ComputerScore = 0;
    int PlayerGames = 0;
    int ComputerGames = 0;

    std::string PlayerName;
    std::string ArticleLetter;                     // "η" or "ο"
    std::array<rpl, kRosterCapacity + 1> Roster{}; // Roster[1..10]
    int RosterCount = 0;

    int BackStyle = 2;
    bool CheatOn = false;
    std::u32string KeyBuf = U"aaa";
    bool StatsDirty = false;
    std::int32_t TableColor = kGreen; // 0x00BBGGRR
    int FormWidth = kStartWidth;
    int FormHeight = kStartHeight;
    int PileX = kStartWidth / 2 - 71;
    int PileY = kStartHeight / 2 - 48;
    std::int32_t SecondsPlayed = 0;
    // Of the game under way, for its line in the history of games: rounds
    // scored, hints asked, and SecondsPlayed when it began.
    int RoundsPlayed = 0;
    int HintsUsed = 0;
    std::int32_t GameStartSeconds = 0;

    TableCaptions ui;
};

// The top of the deck place follows the window's height at each deal.
inline int deckTop(const Table& t) {
    return t.FormHeight / 2 - 50;
}
