#pragma once
// Shared test scaffolding for the rules: scripted prompts, a fixed clock, a
// replayable generator, and hands written as short strings ("7S KH AD").
#include "Prompts.h"
#include "Random.h"
#include "Table.h"

#include <algorithm>
#include <deque>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

struct RecordingPrompts : Prompts {
    std::vector<std::string> messages;
    std::deque<std::optional<TCardSuit>> suitAnswers;
    int suitChoices = 0;
    void showMessage(std::string_view text) override { messages.emplace_back(text); }
    std::optional<TCardSuit> chooseSuit() override {
        ++suitChoices;
        if (suitAnswers.empty()) return std::nullopt;
        auto s = suitAnswers.front();
        suitAnswers.pop_front();
        return s;
    }
};

struct FixedClock : Clock {
    std::uint32_t now = 12345;
    std::uint32_t millisecondsOfDay() override { return now; }
};

// A card written as value then suit letter: A 2..10 J Q K, and C D H S.
inline std::pair<TCardSuit, int> parseCard(std::string_view text) {
    if (text.size() < 2) throw std::invalid_argument("card");
    char s = text.back();
    std::string_view v = text.substr(0, text.size() - 1);
    TCardSuit suit = s == 'C' ? csClubs : s == 'D' ? csDiamonds : s == 'H' ? csHearts : csSpades;
    if (s != 'C' && s != 'D' && s != 'H' && s != 'S') throw std::invalid_argument("suit");
    int value = v == "A" ? 1 : v == "J" ? 11 : v == "Q" ? 12 : v == "K" ? 13 : std::stoi(std::string(v));
    return {suit, value};
}

inline std::vector<std::pair<TCardSuit, int>> parseCards(std::string_view text) {
    std::vector<std::pair<TCardSuit, int>> cards;
    std::istringstream in{std::string(text)};
    for (std::string word; in >> word;) cards.push_back(parseCard(word));
    return cards;
}

// Every face not named in used, so that the hands can hold the whole deck.
inline std::string facesExcept(std::string_view used) {
    const auto taken = parseCards(used);
    std::string rest;
    for (const char* v : {"A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"})
        for (char s : {'C', 'D', 'H', 'S'}) {
            const std::string card = std::string(v) + s;
            if (std::find(taken.begin(), taken.end(), parseCard(card)) == taken.end())
                rest += card + " ";
        }
    return rest;
}

// A table in the middle of a game: the given hands (in hand order) and top
// card take card ids 1, 2, 3, ... in that order; every other card waits in
// the fresh deck in ascending id order. Positions are not laid out.
struct TableFixture {
    RecordingPrompts prompts;
    MersenneSource random;
    FixedClock clock;
    Table t{prompts, random, clock};

    void setUp(std::string_view person, std::string_view computer, std::string_view top,
               bool playersTurn = true) {
        t = Table{prompts, random, clock};
        std::vector<std::pair<TCardSuit, int>> used;
        auto take = [&](std::pair<TCardSuit, int> face) {
            used.push_back(face);
            int id = int(used.size());
            t.Cards[id].Suit = face.first;
            t.Cards[id].Value = face.second;
            t.Cards[id].OnTable = true;
            return id;
        };
        for (auto face : parseCards(person)) {
            int id = take(face);
            t.PlayerHand[++t.PlayerCount] = std::uint8_t(id);
            t.Cards[id].State = ctFront;
            t.Cards[id].Visible = true;
        }
        for (auto face : parseCards(computer)) {
            int id = take(face);
            t.ComputerHand[++t.ComputerCount] = std::uint8_t(id);
            t.Cards[id].State = ctBack;
            t.Cards[id].Visible = true;
        }
        t.TopCard = take(parseCard(top));
        // The rest of the 52 faces, in a fixed order, form the deck.
        int next = int(used.size()) + 1;
        t.NextDraw = next <= kCardCount ? next : 0;
        for (int s = 0; s < 4; ++s)
            for (int v = 1; v <= 13 && next <= kCardCount; ++v) {
                std::pair<TCardSuit, int> face{TCardSuit(s), v};
                bool taken = false;
                for (auto u : used) taken = taken || u == face;
                if (taken) continue;
                t.Cards[next] = CardSlot{TCardSuit(s), v, ctBack, 1, next == t.NextDraw, 45, 254, true};
                ++next;
            }
        t.GameActive = true;
        t.PlayersTurn = playersTurn;
        t.PlayerName = "Νίκος";
        t.ArticleLetter = "ο";
        t.PileShown = 1;
        t.PileCards[1] = CardSlot{t.Cards[t.TopCard].Suit, t.Cards[t.TopCard].Value, ctFront, 1, true, t.PileX, t.PileY, true};
        t.ui.Timer1Enabled = true;
    }

    // Put the given faces on top of the deck, drawn in this order.
    void stackDeck(std::string_view faces);
};

inline void TableFixture::stackDeck(std::string_view faces) {
    int id = t.NextDraw;
    for (auto face : parseCards(faces)) {
        // Find the deck card holding this face and swap faces with position id.
        for (int j = id; j <= kCardCount; ++j)
            if (t.Cards[j].Suit == face.first && t.Cards[j].Value == face.second) {
                std::swap(t.Cards[j].Suit, t.Cards[id].Suit);
                std::swap(t.Cards[j].Value, t.Cards[id].Value);
                break;
            }
        ++id;
    }
}
