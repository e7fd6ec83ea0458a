#pragma once
// The green table as the person sees it: its labels, buttons, cards and the
// options menu, shown from the table's state, grown or shrunk with the
// window and with the cards travelling to their places. It knows nothing of
// files, dialogs or the opponent: who plays connects to its controls.
#include "common/TableControls.h"
#include "table/GameRecord.h"
#include "view/TableScale.h"

#include <QTimer>
#include <QWidget>
#include <optional>

class CardLibrary;
class CardMotion;
class FirstPaint;
class MotionSwitch;
class TableMotion;
struct Table;

class TableView : public QWidget,
                  public TablePlaces,
                  public TableCards,
                  public TableButtons,
                  public TableLabels,
                  public TableMenu {
    Q_OBJECT
public:
    explicit TableView(CardLibrary& library, QWidget* parent = nullptr);

    // State to widgets, in three steps, cheap when little has changed:
    // speech and the keyboard's mark come in between (the message lines
    // are said before the cards move, the cards renamed before the focus
    // goes to one of them). refused stands on the message line in place of
    // the table's own words.
    void showLines(const Table& t, const std::optional<QString>& refused);
    void showCards(const Table& t);
    void showCaptions(const Table& t);
    // A game brought back: its cards marked as they were when it was kept.
    void resumeMarks(const Table& t, const CardMarks& marks);

    // Sizes the window to fit its screen and places it in the middle of
    // it; before the first show.
    void centreOnScreen();
    // The options menu, under its button.
    void popUpOptions();
    // Cards travelling to their places, and whether they may.
    CardMotion& motion() { return *motion_; }
    MotionSwitch& motionSwitch() { return *motionSwitch_; }
    QAction* motionItem() const { return motionItem_; } // "Κίνηση καρτών"
    // What waits for the table's first picture (view/FirstPaint.h).
    FirstPaint& firstPaint() { return *firstPaint_; }

    QTimer* Timer1 = nullptr; // the computer's clock, running while ui.Timer1Enabled

signals:
    void cardClicked(int cardId);
    // The table took a new size: whatever stands over it is placed anew.
    void refitted();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;    // FormResize
    void mousePressEvent(QMouseEvent* event) override; // FormMouseDown
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void FormResize();
    void createLabels();
    void createButtons();
    void createMenu();
    void createMotionItem();
    void createCardWidgets();
    void keepDesigns();
    void renderCard(TCards* card, const CardSlot& slot);
    void renderCards(const Table& t); // the 52 and the pile's three
    void renderTableColor(const Table& t);
    QAction* limitAction(int limit) const;

    CardLibrary& library_;
    const Table* shown_ = nullptr; // the table last shown, for a new size
    std::optional<std::int32_t> shownTableColor_;
    bool iconGiven_ = false;
    bool askedDesktop_ = false;
    FirstPaint* firstPaint_ = nullptr;
    MotionSwitch* motionSwitch_ = nullptr;
    CardMotion* motion_ = nullptr;
    TableMotion* tableMotion_ = nullptr;
    QAction* motionItem_ = nullptr; // "Κίνηση καρτών"
    TableScale designs_;            // the fixed controls as designed, for every size of the table
    QTimer settled_;                // the window has stood at one size for a moment
};
