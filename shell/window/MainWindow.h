#pragma once
// The main window: the green table with its labels, buttons, cards and the
// options menu. Handlers call into table/ and then render() copies the
// game state into the widgets. The window wires the other rooms together:
// keyboard play and speech are handed its controls and the table, the
// dialogs values, the kept game the table and what the opponent learnt.
#include "cardctl/CardLibrary.h"
#include "common/ShellPrompts.h"
#include "dialogs/QtPrompts.h"
#include "speech/TableAccessibility.h"
#include "storage/KeptGame.h"
#include "storage/SettingsFile.h"
#include "table/Table.h"
#include "window/RefusalLine.h"
#include "window/TableView.h"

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

class TForm1 : public TableView, public PromptHost {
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
    void closeEvent(QCloseEvent* event) override;  // FormClose
    void keyPressEvent(QKeyEvent* event) override; // FormKeyPress
    bool focusNextPrevChild(bool next) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormCreate();
    bool forwardKey(const QKeyEvent& event); // false when the key types nothing
    void wireOpponent();
    // What the kept game asks of the opponent when it writes.
    KeptGame::Learnt opponentMemory();
    // A move refused in silence: the reason on the message line and a shake
    // of the card clicked.
    void showRefusal(int cardId, const QString& why);

    CardLibrary& library_;
    ShellPrompts& prompts_;
    Table t_;
    SettingsFile settings_;
    std::unique_ptr<KeptGame> kept_;
    bool closed_ = false;
    std::tuple<TForm2*, TForm3*, TForm4*, TForm5*, TForm6*> forms_{};
    KeyboardPlay* keyboard_ = nullptr;
    Announcer* announcer_ = nullptr;
    CardDescriptions cardDescriptions_;
    RefusalLine refusal_;
};
