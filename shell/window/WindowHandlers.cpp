/*
 * Turns clicks, keys, menu choices and timer ticks into changes of the one table t_, which
 * render() then puts on the window. The rules themselves are the free functions, some with the
 * same names as the handlers, hence the leading :: in those calls. A move is framed by announcer_:
 * personMoves before it, personMoved after the render. Where a running game would be given up, the
 * person is asked first, and a No leaves the table as it was.
 */
#include "cardctl/CardMotion.h"
#include "cardctl/TCards.h"
#include "dialogs/AboutDialog.h"
#include "dialogs/BackChooser.h"
#include "dialogs/Help.h"
#include "dialogs/StatisticsDialog.h"
#include "storage/GameHistory.h"
#include "keys/KeyboardPlay.h"
#include "speech/Announcer.h"
#include "table/ComputerTick.h"
#include "table/Layout.h"
#include "table/Match.h"
#include "table/PlayerTurn.h"
#include "table/Reveal.h"
#include "table/RoundEnd.h"
#include "window/MainWindow.h"
#include "window/OpponentChoice.h"
#include "window/TableColour.h"

#include <QMenu>
#include <QPushButton>

namespace {

const QString kLeaveQuestion = QStringLiteral("Θέλετε να αφήσετε το παιχνίδι;");

} // namespace

void TForm1::FormClick(int cardId) {
    announcer_->personMoves(cardId);
    // One card drawn from the deck by choice, not to pay a chain of sevens:
    // the drawn card is the one to play next.
    const bool freeDraw = cardId != 0 && cardId == t_.NextDraw && t_.SevenDraw == 0;
    ::FormClick(t_, cardId);
    // The test had to come before the move, because a draw advances NextDraw: clicking card 20
    // while NextDraw is 20 leaves it at 21.
    if (freeDraw) keyboard_->followDrawn(cardId);
    render();
    if (const QString why = announcer_->personMoved(); !why.isEmpty()) showRefusal(cardId, why);
}

// Call it after the refused move: show() keeps the table's position, and the reason stays on the
// line only while render() finds that position unchanged.
void TForm1::showRefusal(int cardId, const QString& why) {
    refusal_.show(why, cardId, t_);
    render();
    motion_->shake(Cards[cardId]);
}

void TForm1::passbClick() {
    // Card ids start at 1, so 0 says that no card is involved.
    announcer_->personMoves(0);
    ::passbClick(t_);
    render();
    announcer_->personMoved();
}

void TForm1::Timer1Timer() {
    if (opponent && opponent->strong())
        opponent->Timer1Timer();
    else
        ::Timer1Timer(t_);
    // The rules' turn clears Timer1Enabled at its start and sets it again if the game goes on;
    // render() carries that flag over to the real timer.
    render();
}

void TForm1::Button1Click() {
    if (t_.GameActive) {
        if (!prompts_.askYesNo(QStringLiteral("Λιορκά 1.2"),
                               QStringLiteral("Θέλετε να τελειώσετε το παιχνίδι;"),
                               ShellPrompts::Icon::None))
            return;
        StopGame(t_);
        render();
        return;
    }
    if (needsName(t_)) {
        QStringList offered;
        // Entry 2 is never offered: with a RosterCount of 4 the names are those of 1, 3 and 4.
        for (int k = 1; k <= t_.RosterCount; ++k)
            if (k != 2) offered << QString::fromStdString(t_.Roster[k].Name);
        const std::optional<QString> name = prompts_.askPlayerName(offered);
        if (!name) return;
        fileName(t_, name->toStdString());
    }
    StartGame(t_);
    render();
}

void TForm1::npekClick() {
    if (t_.GameActive && !prompts_.askYesNo(QStringLiteral("Λιόρκα 1.2"),
                                            QStringLiteral("Θέλετε να τελείωσετε το παιχνίδι;"),
                                            ShellPrompts::Icon::None))
        return;
    ForgetPlayer(t_);
    // Idle until the new player's game starts, so that a name dialog closed
    // without a name leaves no half-ended game behind.
    StopGame(t_);
    render();
    // With the game stopped, this passes over the question about ending and goes on to the name
    // and the start.
    Button1Click();
}

void TForm1::optbClick() {
    PopMenu1->popup(optb->mapToGlobal(QPoint(0, optb->height())));
}

void TForm1::exitbClick() {
    if (!t_.GameActive ||
        prompts_.askYesNo(QStringLiteral("Λιορκά 1.2"), kLeaveQuestion, ShellPrompts::Icon::None))
        close();
}

void TForm1::FormKeyPress(char32_t key) {
    // Escape (27) stops here whatever the answer, and never reaches RevealKey.
    if (key == 27) {
        if (!t_.GameActive ||
            prompts_.askYesNo(windowTitle(), kLeaveQuestion, ShellPrompts::Icon::Question))
            close();
        return;
    }
    RevealKey(t_, key);
    render();
}

void TForm1::limitClick(int limit) {
    // The menu closes without a word: the listener hears the limit now in
    // force. A refusal has its own box.
    if (ChangeGameLimit(t_, limit))
        announcer_->say(QStringLiteral("Όριο παιχνιδιού: %1.").arg(t_.GameLimit));
    // Needed after a refusal too: the clicked item has checked itself, and render() moves the mark
    // back to the limit still in force.
    render();
}

void TForm1::statm2Click() {
    TForm5& statistics = Form5();
    // The dialog is made once and reused, so its figures are set afresh at each opening.
    statistics.setStatistics(statisticsOf(t_));
    statistics.setHistoryPath(historyPathBeside(settings_.path()));
    statistics.exec();
}

void TForm1::trapm1Click() {
    const std::optional<int> back = Form4().choose(t_.BackStyle);
    if (back) t_.BackStyle = *back;
    ApplyBackStyle(t_);
    render();
    // As a chosen limit: the dialog closes without a word.
    if (back) announcer_->say(QStringLiteral("Τράπουλα: σχέδιο %1.").arg(*back));
}

void TForm1::colormClick() {
    const QColor chosen = chooseColor(tableColor(t_.TableColor));
    // A cancelled colour dialog gives an invalid colour, and the table keeps the one it has.
    if (!chosen.isValid()) return;
    t_.TableColor = storedColor(chosen);
    render();
}

void TForm1::ButhelpClick() {
    showHelp(prompts_, this);
}

void TForm1::ButabClick() {
    Form6().exec();
}

void TForm1::pointAtCard(int cardId) {
    keyboard_->pointAtCard(cardId);
}

void TForm1::pointAtDeck() {
    keyboard_->pointAtDeck();
}

void TForm1::pointAtPass() {
    keyboard_->pointAtPass();
}
