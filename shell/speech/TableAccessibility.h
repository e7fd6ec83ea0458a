#pragma once
// Greek names and descriptions of the main window's controls for screen
// readers, and what each card on the table is ("3 από 7", "τράπουλα").
#include <array>

class QWidget;
struct Table;
class QMenu;
class QPushButton;
struct TableCards;
struct TableLabels;

// Once, after the controls exist; form is the window that holds them.
void nameControls(QWidget& form, const TableLabels& labels, const TableCards& cards,
                  QPushButton& Butab, QMenu& PopMenu1);

// What each card is on the table ("3 από 7", "τράπουλα"), told to the card
// widgets after every render, and worked out again only when the hands,
// the row's order, the deck or the pile have changed.
class CardDescriptions {
public:
    void update(const TableCards& cards, const Table& t);

private:
    // Counts, then ids and left edges: room for every card twice.
    using Signature = std::array<int, 2 * 53 + 4>;
    Signature last_{};
    std::array<bool, 53> inRow_{}; // by card id: in the person's row when last described
    bool described_ = false;
};
