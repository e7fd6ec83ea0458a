#pragma once
// Playing without a mouse. The keyboard points at one of: a card of the
// person's row, the top card of the deck, or "Πάσο". The card pointed at has
// the keyboard focus (so a screen reader speaks it), stands a little above
// its row and is framed by a KeyboardMark; Enter or Space on it is a click.
// No mark shows until the keyboard is used for play.
//
// Keys, on the table: Left/Right along the row, Home/End to its ends, Up to
// the deck card (it lies above the row), Down back to the row and from the
// row to "Πάσο" once a pass may be played, Enter/Space to play; during a
// game the arrows do this from the buttons too. The move keys (MoveKeys.h)
// draw, pass and go to the next or previous card that fits, from anywhere
// in the window. A screen reader reads where the person moves the mark,
// not where a move of the table takes it. When the table has moved and the
// person is to play, the mark waits on a move that may be made: the card it
// is on if that fits, else the first card that fits, else the deck, else
// "Πάσο"; so that Enter plays and the arrows and Ν choose another. Tab and Shift+Tab move between
// the buttons and the table. The Menu key and Shift+F10 open the options menu.
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <array>
#include <functional>
#include <vector>

class KeyboardMark;
enum class MoveKey;
class TCards;
class QKeyEvent;
class QPushButton;
class QWidget;
struct Table;
class TablePlaces;
struct TableButtons;
struct TableCards;

class KeyboardPlay : public QObject {
    Q_OBJECT
public:
    enum class Place { Row, Deck, Pass };

    // form: the table whose cards and buttons these are, which holds the
    // focus and the mark.
    KeyboardPlay(QWidget& form, const TableCards& cards, const TableButtons& buttons,
                 const TablePlaces& places, const Table& table);

    bool inUse() const { return shown_; }
    Place place() const { return place_; }
    // The card id pointed at, 0 for "Πάσο" or no mark.
    int markedCard() const;
    const KeyboardMark& mark() const { return *mark_; }

    void pointAtCard(int cardId);
    void pointAtDeck();
    // The person drew this card: when the keyboard is in use, the mark goes
    // to it at the next render, so that Enter lays it, and its name with its
    // place in the row is told although the focus stays on the same widget
    // (the deck's top card becomes the drawn one).
    void followDrawn(int cardId);
    void pointAtPass();
    // How a card is lifted above its row and put back; a plain move unless
    // the window gives another (a card on its way goes on to the new place).
    void setCardMover(std::function<void(TCards*, QPoint)> mover) { mover_ = std::move(mover); }
    // The mark shows the hint's move. When the keyboard was not in use
    // before, the mark is the hint's alone until the keyboard plays with it,
    // and goes with the position it was for (hintGone()); a mark the
    // keyboard plays with stays, as keyboard play needs it.
    void markForHint(bool keyboardWasInUse);
    void hintGone();

    // A key pressed on the table itself or on one of its cards; true when
    // keyboard play used it. Typed characters still go to the window's
    // handler; the caller does that first.
    bool tableKey(const QKeyEvent& event);
    // A key pressed on one of the window's buttons; true when used here
    // (the button then does not see it).
    bool buttonKey(QPushButton* button, const QKeyEvent& event);
    // A button pressed by its own key (F2 for "Αρχή"), from anywhere: a
    // game it starts starts on the row, as one started by Enter on it.
    void pressedByKey(QPushButton* button);
    // Tab and Shift+Tab, and the arrows of a button: true when handled.
    bool moveFocus(bool next);

    // Around render(): before it, the focus goes to where the mark will be,
    // so that a card leaving the table never takes the focus with it; after
    // it, the marked card is raised and framed.
    void beforeRender();
    void afterRender();
    // A card has landed: one lifted by the mark on its way is put back on
    // top, where a movement's landing does not know to put it.
    void cardLanded(QWidget* card);

    static constexpr int kRaise = 12; // pixels the marked card stands above its row

signals:
    // The Menu key or Shift+F10: the options menu is wanted.
    void menuRequested();
    // Words for the person about a key that found nothing to do: no card
    // that fits, no pass before the draw.
    void toSay(const QString& words);

private:
    void settle(); // keeps the mark on something that is there
    QWidget* target() const;
    void focusOn(QWidget* w, bool spoken);
    void retell(QWidget* w);
    void playOn(QWidget* w); // a click of the card or button, as keyboard play
    // The keys of MoveKeys.h, in MoveKeyPlay.cpp.
    bool playMoveKey(MoveKey move);
    void goToFitting(int direction);
    bool mayPass() const;
    bool arrowAmongButtons(QPushButton* button, const QKeyEvent& event);
    bool tableMoved(); // since the last call
    void waitOnPlayable();
    void show();
    void hide();
    void lower();
    void moveAlongRow(int steps, bool toEnd);
    bool isOnTable(QWidget* widget) const;
    void focusChanged(QWidget* old, QWidget* now);
    void tellDrawn(TCards* card);
    void moveCard(TCards* card, QPoint to);

    QWidget& form_;
    const TableCards& cards_;
    const TableButtons& buttons_;
    const TablePlaces& places_;
    const Table& table_;
    KeyboardMark* mark_;
    bool shown_ = false;
    Place place_ = Place::Row;
    int cardId_ = 0;      // the marked card of the row
    int rowIndex_ = 0;    // its place in the row, for when it leaves
    int raisedId_ = 0;    // the card standing above its row, 0 for none
    bool moving_ = false; // the focus is moved by keyboard play itself
    int drawnId_ = 0;     // the drawn card to be named after the next render
    std::function<void(TCards*, QPoint)> mover_;
    bool byHint_ = false;           // the mark was put up by the hint, not by keys
    bool asked_ = false;            // the next move of the mark is the person's own, to be read
    QPointer<QWidget> heard_;       // the focused widget a screen reader was last told of
    bool playing_ = false;          // a key's click is under way
    bool gameSeen_ = false;         // a game was running at the last render
    bool toRowAtStart_ = false;     // the game just started from its button by a key
    bool startedByKey_ = false;     // Enter or Space on "Αρχή" with no game running
    std::array<int, 5> lastMove_{}; // the table when the mark last waited on a move
    QPointer<QWidget> quietOnce_;   // takes the focus back in silence after a move's box
};
