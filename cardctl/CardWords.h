#pragma once
// The Greek words for the cards and the suits, each form written out once,
// for the card widget, the computer's message line and the spoken texts.
// Free of Qt, like CardTypes.h, so that table/ can include it.
#include "CardTypes.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

// A card's name as the subject or on its own ("Ρήγας κούπα δεν ταιριάζει"),
// or after a verb or "με" ("Τράβηξες Ρήγα κούπα", "ταιριάζει με Ρήγα κούπα").
enum class GreekCase : std::uint8_t { Nominative, Accusative };

struct ValueWords {
    std::string_view nominative;
    std::string_view accusative;
};

// Ace to King. Only the masculine names change.
inline constexpr std::array<ValueWords, 13> kValueWords{{
    {"Άσος", "Άσο"},
    {"Δυάρι", "Δυάρι"},
    {"Τριάρι", "Τριάρι"},
    {"Τεσσάρι", "Τεσσάρι"},
    {"Πεντάρι", "Πεντάρι"},
    {"Εξάρι", "Εξάρι"},
    {"Εφτάρι", "Εφτάρι"},
    {"Οχτάρι", "Οχτάρι"},
    {"Εννιάρι", "Εννιάρι"},
    {"Δεκάρι", "Δεκάρι"},
    {"Βαλές", "Βαλέ"},
    {"Ντάμα", "Ντάμα"},
    {"Ρήγας", "Ρήγα"},
}};

struct SuitWords {
    // After the value in a card's name: "Ρήγας κούπα".
    std::string_view ofCard;
    // The same word standing alone, as the suit an Ace asks for, in every
    // spoken text and the hint: "ζητά Κούπα", "Αλλάζεις σε Κούπα".
    std::string_view named;
    // The computer's message line when its Ace changes the suit, in the
    // words that line has always had: "Αλλάζω σε, Κούπες.".
    std::string_view messageLine;
};

// Clubs, diamonds, hearts, spades, in the order of TCardSuit.
inline constexpr std::array<SuitWords, 4> kSuitWords{{
    {"σπαθί", "Σπαθί", "Σπαθί"},
    {"καρό", "Καρό", "Καρό"},
    {"κούπα", "Κούπα", "Κούπες"},
    {"μπαστούνι", "Μπαστούνι", "Μπαστούνι"},
}};

inline const SuitWords& suitWords(TCardSuit suit) {
    return kSuitWords[std::size_t(suit)];
}

// "Ρήγας κούπα", or "Ρήγα κούπα" in the accusative; empty for a value that
// no card has.
inline std::string cardName(TCardSuit suit, int value, GreekCase form = GreekCase::Nominative) {
    if (value < 1 || value > 13 || std::size_t(suit) >= kSuitWords.size()) return {};
    const ValueWords& words = kValueWords[std::size_t(value - 1)];
    std::string name(form == GreekCase::Accusative ? words.accusative : words.nominative);
    name += ' ';
    name += suitWords(suit).ofCard;
    return name;
}

// "Κούπα": a suit on its own in a spoken text.
inline std::string suitName(TCardSuit suit) {
    if (std::size_t(suit) >= kSuitWords.size()) return {};
    return std::string(suitWords(suit).named);
}
