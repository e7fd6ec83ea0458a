#pragma once
// The game played at the table: the handlers of its cards, buttons, timer
// and menu, which move the table through table/ and then have it shown;
// when a game is counted in pl.dat and the game in progress kept; the
// opponent's moves and its hint. It sees the window only through
// GameScreen, and the widgets not at all.
#include "keys/KeyRouting.h"
#include "storage/KeptGame.h"
#include "window/RefusalLine.h"

#include <QColor>
#include <QObject>
#include <memory>
#include <optional>

class Announcer;
class KeyboardPlay;
class OpponentChoice;
class QWidget;
class SettingsFile;
class ShellPrompts;
class TForm4;
class TForm5;
class TForm6;
struct SeatMove;
struct Table;

// What the game asks of the window it is played in.
class GameScreen {
public:
    virtual ~GameScreen() = default;
    virtual void render() = 0; // the table as it stands, to the widgets
    virtual void shakeCard(int cardId) = 0;
    virtual void stopCard(int cardId) = 0; // where the table puts it
    virtual void openOptions() = 0;        // the options menu, under its button
    virtual void leave() = 0;              // the window closes
    virtual QString title() const = 0;
    virtual QWidget& dialogOwner() = 0;
    virtual QColor chooseTableColour(const QColor& initial) = 0;
    virtual TForm4& backChooser() = 0;
    virtual TForm5& statisticsDialog() = 0;
    virtual TForm6& aboutDialog() = 0;
};

class GameController : public QObject, public KeyCommands {
    Q_OBJECT
public:
    // Goes on with a kept game of the settings' folder, if there is one.
    GameController(GameScreen& screen, Table& t, ShellPrompts& prompts, SettingsFile& settings,
                   OpponentChoice& opponent, QObject* parent = nullptr);
    ~GameController() override;
    // The keyboard's mark and the spoken moves, made after the first show
    // of the table (they start from what it shows).
    void attach(KeyboardPlay& keyboard, Announcer& announcer);

    // After every move, before it is shown: a game just ended is counted in
    // pl.dat (which takes the kept game with it), else the game is kept.
    void moved();
    // The cards marked as just arrived in a game brought back (none else).
    const CardMarks& restoredMarks() const { return restoredMarks_; }
    // The refused move's reason while the table stands as it was refused.
    std::optional<QString> refusalShown();
    void atClose();

    // Handlers, named as the controls' events.
    void FormClick(int cardId);
    void passbClick();
    void Button1Click();
    void npekClick();
    void optbClick();
    void exitbClick();
    void FormKeyPress(char32_t key) override;
    void Timer1Timer();
    void limitClick(int limit); // N501Click .. N2001Click
    void statm2Click();
    void trapm1Click();
    void colormClick();
    void ButhelpClick() override;
    void ButabClick();
    // "Συμβουλή": the strong engine looks for the person's best move, and
    // the keyboard's mark shows it when found.
    void hint() override;
    void hintFound(const SeatMove& move);

signals:
    // A lay refused in silence, its reason shown.
    void refused();

private:
    KeptGame::Learnt opponentMemory();
    // A move refused in silence: the reason on the message line and a shake
    // of the card clicked.
    void showRefusal(int cardId, const QString& why);

    GameScreen& screen_;
    Table& t_;
    ShellPrompts& prompts_;
    SettingsFile& settings_;
    OpponentChoice& opponent_;
    std::unique_ptr<KeptGame> kept_;
    CardMarks restoredMarks_;
    KeyboardPlay* keyboard_ = nullptr;
    Announcer* announcer_ = nullptr;
    RefusalLine refusal_;
};
