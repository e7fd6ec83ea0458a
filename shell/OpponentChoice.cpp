#include "OpponentChoice.h"

#include "Announcer.h"
#include "AnnouncerTexts.h"
#include "MainWindow.h"
#include "table/ComputerTurn.h"
#include "table/Random.h"
#include "table/SeatView.h"

#include <QActionGroup>
#include <QLabel>
#include <QMenu>
#include <QSettings>
#include <QThread>
#include <memory>

namespace {

constexpr const char* kOpponentKey = "opponent";

QSettings userSettings() {
    return QSettings(QStringLiteral("liorka"), QStringLiteral("liorka"));
}

} // namespace

OpponentChoice::OpponentChoice(TForm1& form) : QObject(&form), form_(form) {
    QMenu* menu = form.PopMenu1->addMenu(QStringLiteral("Αντίπαλος"));
    group_ = new QActionGroup(this);
    group_->setExclusive(true);
    opponentNormal = menu->addAction(QStringLiteral("Κανονικός"));
    opponentStrong = menu->addAction(QStringLiteral("Δυνατός"));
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
    });
    hintAction = form.PopMenu1->addAction(QStringLiteral("Συμβουλή"), this, &OpponentChoice::hint);
    // Shown beside the item and told to a screen reader as its key, but
    // never bound: a popup menu's shortcut is live nowhere, and H must
    // still reach the typed-key handler, which asks for the hint itself.
    hintAction->setShortcut(QKeySequence(Qt::Key_H));
}

OpponentChoice::~OpponentChoice() {
    // A search still running must end before its thread object goes.
    if (thread_) thread_->wait();
}

bool OpponentChoice::strong() const {
    return opponentStrong->isChecked();
}

void OpponentChoice::Timer1Timer() {
    Table& t = form_.table();
    ++t.SecondsPlayed;
    if (!t.GameActive || t.PlayersTurn || thread_) return;
    ComputerTurnBegin(t);
    search(Purpose::ComputerStep);
}

void OpponentChoice::hint() {
    const Table& t = form_.table();
    if (!t.GameActive || !t.PlayersTurn || thread_) return;
    search(Purpose::Hint);
}

void OpponentChoice::search(Purpose purpose) {
    Table& t = form_.table();
    const Side side = purpose == Purpose::Hint ? Side::Person : Side::Computer;
    auto view = std::make_shared<const SeatView>(seeFrom(t, side));
    const HandClues clues = side == Side::Person ? personClues_ : computerClues_;
    const SearchSettings chosen = settings;
    const std::uint64_t seed = std::uint64_t(t.random->next()) << 32 | t.random->next();
    auto result = std::make_shared<SeatMove>();
    purpose_ = purpose;
    thread_ = QThread::create(
        [view, clues, chosen, seed, result] { *result = chooseMove(*view, clues, chosen, seed); });
    thread_->setParent(this);
    connect(thread_, &QThread::finished, this, [this, purpose, result, view] {
        thread_->deleteLater();
        thread_ = nullptr;
        searched(purpose, *result, *view);
    });
    thread_->start();
}

void OpponentChoice::searched(Purpose purpose, SeatMove move, const SeatView& searchedOn) {
    Table& t = form_.table();
    const bool unchanged = seeFrom(t, searchedOn.side) == searchedOn;
    if (purpose == Purpose::Hint) {
        if (!unchanged) return;
        hint_ = move;
        hintView_ = searchedOn;
        pointAtHint(move);
        form_.announcer().repeatHint();
        form_.render();
        return;
    }
    if (!unchanged || !t.GameActive || t.PlayersTurn) {
        // The game moved on while the search ran (a new game, say): the tick
        // is given up and the next one starts afresh.
        t.ComputerHasDrawn = false;
        ComputerTurnEnd(t);
        form_.render();
        return;
    }
    const long scoreBefore = long(t.PlayerScore + t.ComputerScore);
    applyMove(t, move);
    const bool roundOver = long(t.PlayerScore + t.ComputerScore) != scoreBefore || !t.GameActive;
    const bool turnGoesOn = (move.kind == MoveKind::Draw || move.kind == MoveKind::PayChain) &&
                            !roundOver && !t.PlayersTurn;
    if (turnGoesOn) {
        search(Purpose::ComputerStep);
        return;
    }
    ComputerTurnEnd(t);
    form_.render();
}

void OpponentChoice::learn() {
    const Table& t = form_.table();
    // A view that has not changed teaches the clues nothing.
    const auto learnFrom = [&t](Side side, HandClues& clues, std::optional<SeatView>& saw) {
        SeatView now = seeFrom(t, side);
        if (saw == now) return;
        clues.observe(now);
        saw = now;
    };
    learnFrom(Side::Computer, computerClues_, computerSaw_);
    learnFrom(Side::Person, personClues_, personSaw_);
}

void OpponentChoice::resume(bool strongOpponent, const HandClues& computerClues,
                            const HandClues& personClues) {
    const Table& t = form_.table();
    (strongOpponent ? opponentStrong : opponentNormal)->setChecked(true);
    computerClues_ = computerClues;
    personClues_ = personClues;
    computerSaw_ = seeFrom(t, Side::Computer);
    personSaw_ = seeFrom(t, Side::Person);
}

void OpponentChoice::rendered() {
    learn();
    if (!hint_) return;
    if (personSaw_ != hintView_) {
        hint_.reset();
        return;
    }
    showHint(*hint_);
}

// The hint points the keyboard's mark at the card, the deck or "Πάσο", and
// says on the message line what to do; the next move takes the words away.
void OpponentChoice::pointAtHint(const SeatMove& move) {
    switch (move.kind) {
    case MoveKind::Lay:
        form_.pointAtCard(move.card);
        break;
    case MoveKind::Draw:
    case MoveKind::PayChain:
        form_.pointAtDeck();
        break;
    case MoveKind::Pass:
        form_.pointAtPass();
        break;
    }
}

void OpponentChoice::showHint(const SeatMove& move) {
    const QString text = hintText(form_.table(), move);
    if (form_.Label2->text() != text) form_.Label2->setText(text);
}
