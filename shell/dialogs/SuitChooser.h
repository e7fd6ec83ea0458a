#pragma once
// "Επιλογή.": the four Aces; a click on one names the suit an Ace takes.
#include "cardctl/CardLibrary.h"

#include <QDialog>
#include <array>
#include <optional>

class CardPicker;
class QLabel;
class TCards;

class TForm2 : public QDialog {
    Q_OBJECT
public:
    explicit TForm2(CardLibrary& library, QWidget* parent = nullptr);

    // Shows the dialog modally, on the card of `start` (the suit chosen
    // last); nullopt when it closed without a card clicked (Escape): the
    // Ace then takes the suit chosen last, which is also what Enter gives
    // at once. The keyboard mark shows from the start when the person plays
    // with the keyboard.
    std::optional<TCardSuit> choose(bool markFromStart = false, TCardSuit start = csClubs);
    CardPicker& picker() { return *picker_; }

    QLabel* Label1 = nullptr;
    TCards* Cards1 = nullptr;
    TCards* Cards2 = nullptr;
    TCards* Cards3 = nullptr;
    TCards* Cards4 = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void cardClicked(TCards* card);
    std::optional<TCardSuit> chosen_;
    CardPicker* picker_ = nullptr;
    bool markFromStart_ = false;
    int start_ = 0; // the card the dialog opens on
};
