#pragma once
// The main window: the green table with its labels, buttons, cards and the
// options menu. Handlers call into table/ and then render() copies the
// game state into the widgets.
#include "SettingsFile.h"
#include "ShellPrompts.h"
#include "TableAccessibility.h"
#include "cardctl/CardLibrary.h"
#include "table/Table.h"

#include <QColor>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>
#include <optional>

class Announcer;
class KeptGame;
class KeyboardPlay;
class QAction;
class QActionGroup;
class QKeyEvent;
class QLabel;
class QMenu;
class QPushButton;
class QTimer;
class OpponentChoice;
class TCards;
class TForm2;
class TForm3;
class TForm4;
class TForm5;
class TForm6;

class TForm1 : public QWidget {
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

    // State to widgets; cheap when little has changed.
    void render();
    // Places the window in the middle of its screen; before the first show.
    void centreOnScreen();
    // Where the table's own (0, 0) stands in the window: the table keeps its
    // size and is centred in a larger window.
    QPoint tableOrigin() const { return tableOrigin_; }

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

    QLabel* Label2 = nullptr;
    QLabel* Labelst = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* namlab = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* sc1lab = nullptr;
    QLabel* sc2lab = nullptr;
    QLabel* Label6 = nullptr;
    QLabel* Labplg = nullptr;
    QLabel* Labcomg = nullptr;
    QWidget* Image1 = nullptr;
    QLabel* iorka = nullptr;
    QLabel* poslab1 = nullptr;
    QLabel* poslab2 = nullptr;
    TCards* Cards1 = nullptr;
    TCards* Cards2 = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* optb = nullptr;
    QPushButton* Buthelp = nullptr;
    QPushButton* Butab = nullptr;
    QPushButton* exitb = nullptr;
    QPushButton* passb = nullptr;
    QTimer* Timer1 = nullptr;

    QMenu* PopMenu1 = nullptr;
    QAction* trapm1 = nullptr;
    QMenu* N1 = nullptr;
    QActionGroup* limitGroup = nullptr;
    QAction* N501 = nullptr;
    QAction* N1001 = nullptr;
    QAction* N1501 = nullptr;
    QAction* N2001 = nullptr;
    QAction* statm2 = nullptr;
    QAction* colorm = nullptr;
    QAction* npek = nullptr;

    OpponentChoice* opponent = nullptr; // "Αντίπαλος" and "Συμβουλή"

    std::array<TCards*, kCardCount + 1> Cards{}; // Cards[1..52]
    std::array<TCards*, 4> PileCards{};          // PileCards[1..3]

    void createDialogs();
    TForm2& Form2();
    TForm3& Form3();
    TForm4& Form4();
    TForm5& Form5();
    TForm6& Form6();

protected:
    void closeEvent(QCloseEvent* event) override;      // FormClose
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
    void createCardWidgets();
    void renderCard(TCards* card, const CardSlot& slot);
    void renderTableColor();
    QAction* limitAction(int limit) const;

    CardLibrary& library_;
    ShellPrompts& prompts_;
    Table t_;
    SettingsFile settings_;
    std::unique_ptr<KeptGame> kept_;
    std::optional<std::int32_t> shownTableColor_;
    QPoint tableOrigin_;
    bool closed_ = false;
    TForm2* form2_ = nullptr;
    TForm3* form3_ = nullptr;
    TForm4* form4_ = nullptr;
    TForm5* form5_ = nullptr;
    TForm6* form6_ = nullptr;
    KeyboardPlay* keyboard_ = nullptr;
    Announcer* announcer_ = nullptr;
    CardDescriptions cardDescriptions_;
};
