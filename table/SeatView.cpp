#include "SeatView.h"

#include <algorithm>

namespace {

void listDeck(const Table& t, SeatView& view) {
    if (t.NextDraw == 0) return;
    view.hidden[view.hiddenCount++] = std::uint8_t(t.NextDraw);
    if (!t.DeckRecycled) {
        for (int id = t.NextDraw + 1; id <= kCardCount; ++id)
            view.hidden[view.hiddenCount++] = std::uint8_t(id);
    } else {
        for (int i = t.DeckListPos; i <= t.DeckListCount; ++i)
            view.hidden[view.hiddenCount++] = t.DeckList[i];
    }
}

} // namespace

SeatView seeFrom(const Table& t, Side side) {
    SeatView view{side, t};
    const bool person = side == Side::Person;
    const auto& other = person ? t.ComputerHand : t.PlayerHand;
    view.otherHandCount = person ? t.ComputerCount : t.PlayerCount;
    for (int i = 1; i <= view.otherHandCount; ++i)
        view.hidden[view.hiddenCount++] = other[i];
    listDeck(t, view);

    std::array<int, kCardCount> faces{};
    for (int i = 0; i < view.hiddenCount; ++i) {
        const CardSlot& c = t.Cards[view.hidden[i]];
        faces[i] = c.Suit * 16 + c.Value;
    }
    std::sort(faces.begin(), faces.begin() + view.hiddenCount);
    for (int i = 0; i < view.hiddenCount; ++i) {
        CardSlot& c = view.table.Cards[view.hidden[i]];
        c.Suit = TCardSuit(faces[i] / 16);
        c.Value = faces[i] % 16;
    }
    return view;
}
