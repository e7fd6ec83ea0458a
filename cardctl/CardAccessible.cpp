#include "CardAccessible.h"

#include <array>

namespace {

const std::array<const char*, 13> kValueNames{"Άσσος", "Δυάρι",  "Τριάρι", "Τεσσάρι", "Πεντάρι",
                                              "Εξάρι", "Εφτάρι", "Οχτάρι", "Εννιάρι", "Δεκάρι",
                                              "Βαλές", "Ντάμα",  "Ρήγας"};

const char* suitName(TCardSuit suit) {
    switch (suit) {
    case csClubs:
        return "σπαθί";
    case csDiamonds:
        return "καρό";
    case csHearts:
        return "κούπα";
    case csSpades:
        return "μπαστούνι";
    }
    return "";
}

} // namespace

QString spokenCard(TCardState state, TCardSuit suit, int value) {
    switch (state) {
    case ctFront:
        if (value < 1 || value > 13) return {};
        return QString::fromUtf8(kValueNames[std::size_t(value - 1)]) + QLatin1Char(' ') +
               QString::fromUtf8(suitName(suit));
    case ctBack:
        return QStringLiteral("Κλειστό φύλλο");
    case ctJoker:
        return QStringLiteral("Τζόκερ");
    case ctO:
        return QStringLiteral("Σημάδι Ο");
    case ctX:
        return QStringLiteral("Σημάδι Χ");
    }
    return {};
}
