#pragma once
// "Διάλεξε τράπουλα:": twelve backs; a click on one chooses it.
#include "cardctl/CardLibrary.h"

#include <QDialog>
#include <optional>

class CardPicker;
class TCards;

class TForm4 : public QDialog {
    Q_OBJECT
public:
    explicit TForm4(CardLibrary& library, QWidget* parent = nullptr);
    // Shows the dialog modally with the focus on the back in use; the back
    // clicked, or nullopt when it closed without one.
    std::optional<int> choose(int currentBack);
    // The back in use: framed, said to be in use to a screen reader, and
    // where the focus starts when the dialog shows.
    void setCurrentBack(int back);
    // The back clicked last, else the one in use.
    int chosenBack() const { return current_; }
    TCards* card(int design) const; // 1..12
    CardPicker& picker() { return *picker_; }
    // The frame round the back in use.
    const QWidget& inUseMark() const { return *inUseMark_; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void FormClick(TCards* sender);
    int current_ = 1;
    TCards* cards_[12] = {};
    CardPicker* picker_ = nullptr;
    QWidget* inUseMark_ = nullptr;
};
