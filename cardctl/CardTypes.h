#pragma once
// The names of suits and card pictures, shared by the card widget and the
// rules. Kept free of Qt so that table/ can include it.
#include <cstdint>

enum TCardSuit : std::uint8_t { csClubs = 0, csDiamonds = 1, csHearts = 2, csSpades = 3 };

enum TCardState : std::uint8_t { ctFront = 0, ctBack = 1, ctJoker = 2, ctO = 3, ctX = 4 };

// Picture numbers of the card library: faces 1-52 (clubs, diamonds, hearts,
// spades, each Ace to King), backs 53-65, the X mark 67 and the O mark 68.
constexpr int facePictureNumber(TCardSuit suit, int value) {
    return int(suit) * 13 + value;
}
constexpr int backPictureNumber(int cardBackStyle) {
    return cardBackStyle + 52;
}
constexpr int kXMarkPicture = 67;
constexpr int kOMarkPicture = 68;

constexpr int kCardWidth = 71;
constexpr int kCardHeight = 96;
