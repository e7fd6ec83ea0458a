#pragma once
// The main window builds and wires: the table view shows the table, the game
// controller moves and keeps it, key routing hands keys to both; speech and
// keyboard play get the controls they read.
#include "cardctl/CardLibrary.h"
#include "common/ShellPrompts.h"
#include "dialogs/QtPrompts.h"
#include "speech/TableAccessibility.h"
#include "storage/SettingsFile.h"
#include "view/TableView.h"

#include <QColor>
#include <functional>
#include <memory>

class Announcer;
class GameSounds;
class GameController;
class GameScreen;
class KeyboardPlay;
class KeyRouting;
class TableKeys;
class OpponentChoice;
class TForm4;
class TForm5;
class TForm6;
class WindowDialogs;

class TForm1 : public TableView, public PromptHost {
    Q_OBJECT
public:
    // Runs FormCreate: reads the settings file (pl.dat in the current
    // directory unless another path is given).
    TForm1(CardLibrary& library, ShellPrompts& prompts, RandomSource& random, Clock& clock,
           const QString& settingsPath = QString::fromLatin1(kSettingsFileName),
           QWidget* parent = nullptr);
    ~TForm1() override;

    Table& table() { return t_; }
    const Table& table() const { return t_; }
    SettingsFile& settings() { return settings_; }
    CardLibrary& cardLibrary() { return library_; }
    KeyboardPlay& keyboardPlay() { return *keyboard_; }
    Announcer& announcer() { return *announcer_; }
    GameSounds& sounds() { return *sounds_; }
    OpponentChoice* opponent = nullptr; // "Αντίπαλος" and "Συμβουλή"

    // State to widgets; cheap when little has changed. Writes no file.
    void render();
    // The colour dialog: the colour chosen, or an invalid colour when
    // cancelled. Replaceable so the flow can run without a person.
    std::function<QColor(const QColor& initial)> chooseColor;

    // The handlers, played by the game controller.
    void FormClick(int cardId);
    void passbClick();
    void Button1Click();
    void npekClick();
    void FormKeyPress(char32_t key);
    void Timer1Timer();
    void limitClick(int limit);
    void trapm1Click();
    void colormClick();
    // The keyboard's mark, and the focus, on a card, the deck card, "Πάσο".
    void pointAtCard(int cardId);
    void pointAtDeck();
    void pointAtPass();

    // The five dialogs, created together at the first use of any.
    void createDialogs();
    TForm2& Form2();
    TForm3& Form3();
    TForm4& Form4();
    TForm5& Form5();
    TForm6& Form6();

    // PromptHost
    QWidget& promptOwner() override { return *this; }
    void renderBeforeModal() override;
    TForm2& suitChooser() override;
    TForm3& nameDialog() override;
    bool keyboardInUse() const override;
    TCardSuit lastSuit() const override { return t_.ChosenSuit; }

protected:
    void closeEvent(QCloseEvent* event) override;  // FormClose
    void keyPressEvent(QKeyEvent* event) override; // FormKeyPress
    bool focusNextPrevChild(bool next) override;

private:
    void FormCreate();
    void wireControls();
    void wireOpponent();

    CardLibrary& library_;
    ShellPrompts& prompts_;
    Table t_;
    SettingsFile settings_;
    std::unique_ptr<GameScreen> screen_;
    std::unique_ptr<GameController> game_; // goes before the table it plays
    KeyboardPlay* keyboard_ = nullptr;
    Announcer* announcer_ = nullptr;
    KeyRouting* keys_ = nullptr;
    TableKeys* tableKeys_ = nullptr;
    GameSounds* sounds_ = nullptr;
    bool closed_ = false;
    std::unique_ptr<WindowDialogs> dialogs_;
    CardDescriptions cardDescriptions_;
};
