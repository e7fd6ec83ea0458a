#include "dialogs/AboutDialog.h"
#include "dialogs/BackChooser.h"
#include "dialogs/Help.h"
#include "dialogs/QtPrompts.h"
#include "dialogs/StatisticsDialog.h"
#include "keys/KeyboardPlay.h"
#include "speech/Announcer.h"
#include "storage/GameHistory.h"
#include "storage/SettingsFile.h"
#include "table/ComputerTick.h"
#include "table/Layout.h"
#include "table/Match.h"
#include "table/PlayerTurn.h"
#include "table/Reveal.h"
#include "table/RoundEnd.h"
#include "view/TableColour.h"
#include "window/GameController.h"
#include "window/OpponentChoice.h"

namespace {

const QString kLeaveQuestion = QStringLiteral("Θέλετε να αφήσετε το παιχνίδι;");

} // namespace

void GameController::FormClick(int cardId) {
    announcer_->personMoves(cardId);
    // One card drawn from the deck by choice, not to pay a chain of sevens:
    // the drawn card is the one to play next.
    const bool freeDraw = cardId != 0 && cardId == t_.NextDraw && t_.SevenDraw == 0;
    ::FormClick(t_, cardId);
    if (freeDraw) keyboard_->followDrawn(cardId);
    moved();
    if (const QString why = announcer_->personMoved(); !why.isEmpty()) showRefusal(cardId, why);
}

void GameController::showRefusal(int cardId, const QString& why) {
    refusal_.show(why, cardId, t_);
    moved();
    screen_.shakeCard(cardId);
    emit refused();
}

void GameController::passbClick() {
    announcer_->personMoves(0);
    ::passbClick(t_);
    moved();
    announcer_->personMoved();
}

void GameController::Timer1Timer() {
    if (opponent_.strong())
        opponent_.Timer1Timer();
    else
        ::Timer1Timer(t_);
    moved();
}

void GameController::Button1Click() {
    if (t_.GameActive) {
        if (!prompts_.askYesNo(QStringLiteral("Λιορκά 1.2"),
                               QStringLiteral("Θέλετε να τελειώσετε το παιχνίδι;"),
                               ShellPrompts::Icon::None))
            return;
        StopGame(t_);
        moved();
        return;
    }
    if (needsName(t_)) {
        QStringList offered;
        for (int k = 1; k <= t_.RosterCount; ++k)
            if (k != 2) offered << QString::fromStdString(t_.Roster[k].Name);
        const std::optional<QString> name = prompts_.askPlayerName(offered);
        if (!name) return;
        fileName(t_, name->toStdString());
    }
    StartGame(t_);
    moved();
}

void GameController::npekClick() {
    if (t_.GameActive && !prompts_.askYesNo(QStringLiteral("Λιόρκα 1.2"),
                                            QStringLiteral("Θέλετε να τελείωσετε το παιχνίδι;"),
                                            ShellPrompts::Icon::None))
        return;
    ForgetPlayer(t_);
    // Idle until the new player's game starts, so that a name dialog closed
    // without a name leaves no half-ended game behind.
    StopGame(t_);
    moved();
    Button1Click();
}

void GameController::optbClick() {
    screen_.openOptions();
}

void GameController::exitbClick() {
    if (!t_.GameActive ||
        prompts_.askYesNo(QStringLiteral("Λιορκά 1.2"), kLeaveQuestion, ShellPrompts::Icon::None))
        screen_.leave();
}

void GameController::FormKeyPress(char32_t key) {
    if (key == 27) {
        if (!t_.GameActive ||
            prompts_.askYesNo(screen_.title(), kLeaveQuestion, ShellPrompts::Icon::Question))
            screen_.leave();
        return;
    }
    RevealKey(t_, key);
    moved();
}

void GameController::limitClick(int limit) {
    // The menu closes without a word: the listener hears the limit now in
    // force. A refusal has its own box.
    if (ChangeGameLimit(t_, limit))
        announcer_->say(QStringLiteral("Όριο παιχνιδιού: %1.").arg(t_.GameLimit));
    moved();
}

void GameController::statm2Click() {
    TForm5& statistics = screen_.statisticsDialog();
    statistics.setStatistics(statisticsOf(t_));
    statistics.setHistoryPath(historyPathBeside(settings_.path()));
    statistics.exec();
}

void GameController::trapm1Click() {
    const std::optional<int> back = screen_.backChooser().choose(t_.BackStyle);
    if (back) t_.BackStyle = *back;
    ApplyBackStyle(t_);
    moved();
    // As a chosen limit: the dialog closes without a word.
    if (back) announcer_->say(QStringLiteral("Τράπουλα: σχέδιο %1.").arg(*back));
}

void GameController::colormClick() {
    const QColor chosen = screen_.chooseTableColour(tableColor(t_.TableColor));
    if (!chosen.isValid()) return;
    t_.TableColor = storedColor(chosen);
    moved();
}

void GameController::ButhelpClick() {
    showHelp(prompts_, &screen_.dialogOwner());
}

void GameController::ButabClick() {
    screen_.aboutDialog().exec();
}
