#include "window/OpponentChoice.h"

#include "speech/AnnouncerTexts.h"

#include <QActionGroup>
#include <QLabel>
#include <QMenu>
#include <QSettings>
#include <utility>

namespace {

constexpr const char* kOpponentKey = "opponent";

QSettings userSettings() {
    return QSettings(QStringLiteral("liorka"), QStringLiteral("liorka"));
}

} // namespace

OpponentChoice::OpponentChoice(QMenu& menu, Table& table, QLabel& message, QObject* parent)
    : QObject(parent), player_(table), table_(table), message_(message) {
    QMenu* opponents = menu.addMenu(QStringLiteral("Αντίπαλος"));
    group_ = new QActionGroup(this);
    group_->setExclusive(true);
    opponentNormal = opponents->addAction(QStringLiteral("Κανονικός"));
    opponentStrong = opponents->addAction(QStringLiteral("Δυνατός"));
    for (QAction* action : {opponentNormal, opponentStrong}) {
        action->setCheckable(true);
        group_->addAction(action);
    }
    const bool strongChosen =
        userSettings().value(QString::fromUtf8(kOpponentKey)).toString() == "strong";
    (strongChosen ? opponentStrong : opponentNormal)->setChecked(true);
    connect(group_, &QActionGroup::triggered, this, [this](QAction* action) {
        userSettings().setValue(QString::fromUtf8(kOpponentKey),
                                action == opponentStrong ? "strong" : "normal");
        emit chosen(action->text());
    });
    // Its key, H, from the key table: shown beside the item and told to a
    // screen reader, but never bound: a popup menu's shortcut is live
    // nowhere, and H must still reach the typed-key handler, which asks for
    // the hint itself.
    hintAction = menu.addAction(QStringLiteral("Συμβουλή"), this, &OpponentChoice::hint);
}

bool OpponentChoice::strong() const {
    return opponentStrong->isChecked();
}

void OpponentChoice::resume(bool strongOpponent, const HandClues& computerClues,
                            const HandClues& personClues) {
    (strongOpponent ? opponentStrong : opponentNormal)->setChecked(true);
    player_.resume(computerClues, personClues);
}

void OpponentChoice::rendered(bool lineTaken) {
    const std::optional<SeatMove> standing = player_.rendered();
    if (standing && !lineTaken) showHint(*standing);
    const bool stood = std::exchange(hintStood_, standing.has_value());
    if (stood && !standing) emit hintGone();
}

// The hint says on the message line what to do; the next move takes the
// words away.
void OpponentChoice::showHint(const SeatMove& move) {
    const QString text = hintText(table_, move);
    if (message_.text() != text) message_.setText(text);
}
