#pragma once
// The main window: the green table with its labels, buttons, cards and the
// options menu. Handlers call into table/ and then render() copies the
// game state into the widgets. The window wires the other rooms together:
// keyboard play and speech are handed its controls and the table, the
// dialogs values, the kept game the table and what the opponent learnt.
#include "cardctl/CardLibrary.h"
#include "common/ShellPrompts.h"
#include "common/TableControls.h"
#include "dialogs/QtPrompts.h"
#include "speech/TableAccessibility.h"
#include "storage/KeptGame.h"
#include "storage/SettingsFile.h"
#include "window/RefusalLine.h"
#include "table/Table.h"
#include "window/TableScale.h"

#include <QColor>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <tuple>

class Announcer;
class CardMotion;
class MotionSwitch;
class TableMotion;
class KeyboardPlay;
class QKeyEvent;
class OpponentChoice;
class TForm2;
class TForm3;
class TForm4;
class TForm5;
class TForm6;

class TForm1 : public QWidget, public TableControls, public PromptHost {
    Q_OBJECT
public:
    // Runs FormCreate: reads the settings file (pl.dat in the current
    // directory unless another path is given) and creates the controls and
    // cards. The five dialogs follow, in order, at the
    // first use of any of them or when createDialogs() is called, so that
    // they cost nothing before the window is on screen.
    TForm1(CardLibrary& library, ShellPrompts& prompts, RandomSource& random, Clock& clock,
           const QString& settingsPath = QString::fromLatin1(kSettingsFileName),
           QWidget* parent = nullptr);
    ~TForm1() override;

    Table& table() { return t_; }
    const Table& table() const { return t_; }
    SettingsFile& settings() { return settings_; }
    CardLibrary& cardLibrary() { return library_; }

    // State to widgets; cheap when little has changed.
    void render();
    // Sizes the window to fit its screen and places it in the middle of
    // it; before the first show.
    void centreOnScreen();

    // The colour dialog: returns the colour chosen, or an invalid colour
    // when cancelled. Replaceable so the flow can run without a person.
    std::function<QColor(const QColor& initial)> chooseColor;

    // Handlers, named as the controls' events.
    void FormClick(int cardId);
    void passbClick();
    void Button1Click();
    void npekClick();
    void optbClick();
    void exitbClick();
    void FormKeyPress(char32_t key);
    void Timer1Timer();
    void limitClick(int limit); // N501Click .. N2001Click
    void statm2Click();
    void trapm1Click();
    void colormClick();
    void ButhelpClick();
    void ButabClick();

    // Show the keyboard mark on a card of the person's row or the deck card,
    // on the deck card, or on "Πάσο", and give that the keyboard focus, so
    // that Enter acts on it next.
    void pointAtCard(int cardId);
    void pointAtDeck();
    void pointAtPass();
    KeyboardPlay& keyboardPlay() { return *keyboard_; }
    // Cards travelling to their places, and whether they may.
    CardMotion& motion() { return *motion_; }
    MotionSwitch& motionSwitch() { return *motionSwitch_; }
    Announcer& announcer() { return *announcer_; }

    OpponentChoice* opponent = nullptr; // "Αντίπαλος" and "Συμβουλή"

    void createDialogs();
    // The five dialogs, created together at the first use of any.
    template <class Dialog> Dialog& form() {
        createDialogs();
        return *std::get<Dialog*>(forms_);
    }
    TForm2& Form2() { return form<TForm2>(); }
    TForm3& Form3() { return form<TForm3>(); }
    TForm4& Form4() { return form<TForm4>(); }
    TForm5& Form5() { return form<TForm5>(); }
    TForm6& Form6() { return form<TForm6>(); }

    // PromptHost
    QWidget& promptOwner() override { return *this; }
    void renderBeforeModal() override { render(); }
    TForm2& suitChooser() override { return Form2(); }
    TForm3& nameDialog() override { return Form3(); }
    bool keyboardInUse() const override;

protected:
    void closeEvent(QCloseEvent* event) override;      // FormClose
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;    // FormResize
    void mousePressEvent(QMouseEvent* event) override; // FormMouseDown
    void keyPressEvent(QKeyEvent* event) override;     // FormKeyPress
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormCreate();
    void FormResize();
    bool forwardKey(const QKeyEvent& event); // false when the key types nothing
    void createLabels();
    void createButtons();
    void createMenu();
    void createMotionItem();
    void createCardWidgets();
    void keepDesigns();
    void wireOpponent();
    void renderCard(TCards* card, const CardSlot& slot);
    void renderCards(); // the 52 and the pile's three
    void renderTableColor();
    // What the kept game asks of the opponent when it writes.
    KeptGame::Learnt opponentMemory();
    void renderCaptions();
    QAction* limitAction(int limit) const;
    // A move refused in silence: the reason on the message line and a shake
    // of the card clicked.
    void showRefusal(int cardId, const QString& why);

    CardLibrary& library_;
    ShellPrompts& prompts_;
    Table t_;
    SettingsFile settings_;
    std::unique_ptr<KeptGame> kept_;
    std::optional<std::int32_t> shownTableColor_;
    bool closed_ = false;
    bool iconGiven_ = false;
    bool askedDesktop_ = false;
    std::tuple<TForm2*, TForm3*, TForm4*, TForm5*, TForm6*> forms_{};
    KeyboardPlay* keyboard_ = nullptr;
    Announcer* announcer_ = nullptr;
    MotionSwitch* motionSwitch_ = nullptr;
    CardMotion* motion_ = nullptr;
    TableMotion* tableMotion_ = nullptr;
    QAction* motionItem_ = nullptr; // "Κίνηση καρτών"
    CardDescriptions cardDescriptions_;
    TableScale designs_; // the fixed controls as designed, for every size of the table
    RefusalLine refusal_;
};
