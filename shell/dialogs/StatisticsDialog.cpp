#include "dialogs/StatisticsDialog.h"

#include "common/WindowFonts.h"
#include "dialogs/DialogPlacement.h"
#include "dialogs/DialogScale.h"
#include "dialogs/HistoryPanel.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QShowEvent>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTimer>
#include <algorithm>

namespace {

QFont underlined(QFont font) {
    font.setUnderline(true);
    return font;
}

QLabel* makeLabel(QWidget* parent, const QFont& font, const QRect& place) {
    auto* label = new QLabel(parent);
    label->setFont(font);
    label->setTextFormat(Qt::PlainText); // names are never markup
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label->setGeometry(place);
    return label;
}

// The texts as a screen reader sees them: not at all, since the list of
// lines says the same line by line; read at once, they ran together.
class ToldByRows : public QAccessibleWidget {
public:
    using QAccessibleWidget::QAccessibleWidget;
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.invisible = true;
        return s;
    }
};

QAccessibleInterface* shownTexts(const QString& className, QObject* object) {
    if (className != QLatin1String("QLabel")) return nullptr;
    auto* label = qobject_cast<QLabel*>(object);
    if (!label || label->buddy() || !qobject_cast<TForm5*>(label->window())) return nullptr;
    return new ToldByRows(label, QAccessible::StaticText);
}

// The lines for the ear over the texts for the eye: a list that the arrows
// walk, which paints nothing.
class Unpainted final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter*, const QStyleOptionViewItem&, const QModelIndex&) const override {}
};

// A list that takes the keyboard tells the line it is on, as it does when
// the arrows move: Qt tells only the list, which a reader says as a count.
class SpokenLines final : public QListWidget {
public:
    using QListWidget::QListWidget;

protected:
    void focusInEvent(QFocusEvent* event) override {
        QListWidget::focusInEvent(event);
        // After the list's own focus, which follows this event.
        QTimer::singleShot(0, this, [this] {
            if (!hasFocus() || currentRow() < 0 || !QAccessible::isActive()) return;
            QAccessibleEvent focus(this, QAccessible::Focus);
            focus.setChild(currentRow());
            QAccessible::updateAccessibility(&focus);
        });
    }
};

QListWidget* makeSpokenLines(QWidget* parent) {
    auto* lines = new SpokenLines(parent);
    lines->setObjectName(QStringLiteral("spokenLines"));
    lines->setItemDelegate(new Unpainted(lines));
    lines->setFrameShape(QFrame::NoFrame);
    lines->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lines->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lines->setStyleSheet(QStringLiteral("QListWidget { background: transparent; }"));
    lines->viewport()->setAutoFillBackground(false);
    lines->setAttribute(Qt::WA_TransparentForMouseEvents);
    return lines;
}

QString counted(int n, const char* one, const char* many) {
    return QStringLiteral("%1 %2").arg(n).arg(QString::fromUtf8(n == 1 ? one : many));
}

struct PlayTime {
    std::int32_t hours = 0, minutes = 0, seconds = 0;
};

PlayTime playTimeOf(std::int32_t secondsPlayed) {
    PlayTime time{0, secondsPlayed / 60, secondsPlayed % 60};
    // Exactly sixty minutes stay sixty minutes; only more make an hour.
    if (time.minutes > 60) {
        time.hours = time.minutes / 60;
        time.minutes %= 60;
    }
    return time;
}

} // namespace

QStringList rosterSpokenRows(const Table& t) {
    QStringList rows;
    for (int k = 1; k <= t.RosterCount && k <= kRosterCapacity; ++k)
        rows << QStringLiteral("%1: %2, %3")
                    .arg(QString::fromStdString(t.Roster[k].Name),
                         counted(t.Roster[k].Wins, "κερδισμένο", "κερδισμένα"),
                         counted(t.Roster[k].Losses, "χαμένο", "χαμένα"));
    return rows;
}

QString rosterNamesText(const Table& t) {
    QString text;
    for (int k = 1; k <= t.RosterCount && k <= kRosterCapacity; ++k)
        text += QString::fromStdString(t.Roster[k].Name) + u'\n';
    return text;
}

QString rosterScoresText(const Table& t) {
    QString text;
    for (int k = 1; k <= t.RosterCount && k <= kRosterCapacity; ++k)
        text += QStringLiteral("%1  -  %2\n").arg(t.Roster[k].Wins).arg(t.Roster[k].Losses);
    return text;
}

QString playTimeText(std::int32_t secondsPlayed) {
    if (secondsPlayed <= 0) return {};
    const PlayTime time = playTimeOf(secondsPlayed);
    if (time.hours > 0)
        return QStringLiteral("Παίζετε %1 ώρα/ες, %2 λ. και %3 δεπτ.!")
            .arg(time.hours)
            .arg(time.minutes)
            .arg(time.seconds);
    return QStringLiteral("Παίζετε %1 λ. και %2 δεπτ.!").arg(time.minutes).arg(time.seconds);
}

QString playTimeSpoken(std::int32_t secondsPlayed) {
    if (secondsPlayed <= 0) return {};
    const PlayTime time = playTimeOf(secondsPlayed);
    const QString rest = QStringLiteral("%1 και %2.")
                             .arg(counted(time.minutes, "λεπτό", "λεπτά"),
                                  counted(time.seconds, "δευτερόλεπτο", "δευτερόλεπτα"));
    if (time.hours > 0)
        return QStringLiteral("Παίζετε %1, %2").arg(counted(time.hours, "ώρα", "ώρες"), rest);
    return QStringLiteral("Παίζετε %1").arg(rest);
}

Statistics statisticsOf(const Table& t) {
    const int count = std::clamp(t.RosterCount, 0, kRosterCapacity);
    return {rosterNamesText(t),
            rosterScoresText(t),
            playTimeText(t.SecondsPlayed),
            rosterSpokenRows(t) << playTimeSpoken(t.SecondsPlayed),
            std::vector<rpl>(t.Roster.begin() + 1, t.Roster.begin() + 1 + count),
            t.PlayerName};
}

TForm5::TForm5(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    // Before the first label, whose text a screen reader would otherwise
    // know already; once: Qt ignores a second time.
    QAccessible::installFactory(shownTexts);
    setWindowTitle(QStringLiteral("Στατιστικά"));
    setFixedSize(800, 600);
    setFont(msSansSerif(11));

    QLabel* Label1 = makeLabel(this, underlined(msSansSerif(19, true)), QRect(48, 32, 113, 25));
    Label1->setText(QStringLiteral("Παίκτης"));
    Label2 = makeLabel(this, underlined(msSansSerif(13, true)), QRect(176, 24, 161, 33));
    Labpl = makeLabel(this, msSansSerif(19, true), QRect(48, 64, 0, 0));
    Labsc = makeLabel(this, msSansSerif(19, true), QRect(232, 64, 0, 0));
    Labpl->setObjectName(QStringLiteral("Labpl"));
    Labsc->setObjectName(QStringLiteral("Labsc"));
    Labtim = makeLabel(this, arialGreek(19), QRect(16, 328, 369, 22));

    auto* BitBtn1 = new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton),
                                    QStringLiteral("OK"), this);
    BitBtn1->setGeometry(160, 368, 81, 25);
    BitBtn1->setDefault(true);
    BitBtn1->setAccessibleName(QStringLiteral("Εντάξει"));
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);

    history_ = new HistoryPanel(this);
    history_->setGeometry(416, 24, 368, 372);
    spokenLines_ = makeSpokenLines(this);
    spokenLines_->setGeometry(16, 24, 392, 336);
    connect(history_->playerChoice, &QComboBox::currentIndexChanged, this,
            &TForm5::fillSpokenLines);
    // The lines, then the player's choice and the charts, then OK.
    setTabOrder(spokenLines_, history_->playerChoice);
    setTabOrder(history_->playerChoice, history_->exportButton);
    setTabOrder(history_->exportButton, BitBtn1);
    okButton_ = BitBtn1;
}

void TForm5::placeCharts() {
    if (history_->shareChart) return;
    history_->makeCharts();
    history_->shareChart->setGeometry(8, 404, 388, 188);
    history_->monthsChart->setGeometry(404, 404, 388, 188);
    setTabOrder(history_->exportButton, history_->shareChart);
    setTabOrder(history_->shareChart, history_->monthsChart);
    setTabOrder(history_->monthsChart, okButton_);
}

void TForm5::showEvent(QShowEvent* event) {
    // The charts are made before the dialog takes the table's scale, so that
    // they grow with the rest.
    if (!event->spontaneous()) {
        placeCharts();
        scaleWithTable(*this);
    }
    QDialog::showEvent(event);
    if (event->spontaneous()) return;
    placeOverTable(*this);
    Label2->setText(QStringLiteral("Κερδισμένα - Χαμένα\nπαιχνίδια"));
    Label2->setAccessibleName(QStringLiteral("Κερδισμένα - Χαμένα παιχνίδια"));
    Labpl->setText(shown_.names);
    Labsc->setText(shown_.scores);
    Labpl->adjustSize();
    Labsc->adjustSize();
    Labtim->setText(shown_.playTime);
    history_->showHistory(historyPath_, shown_.roster, shown_.player);
    fillSpokenLines();
    spokenLines_->setFocus(Qt::OtherFocusReason);
}

void TForm5::fillSpokenLines() {
    // The roster and the time played, then whose figures follow and the
    // figures, one line each.
    QStringList lines = shown_.spokenLines;
    lines.removeAll(QString());
    if (!history_->playerChoice->currentText().isEmpty())
        lines << QStringLiteral("Παίκτης: %1").arg(history_->playerChoice->currentText());
    for (const QString& line : history_->figures->text().split(u'\n', Qt::SkipEmptyParts))
        lines << line;
    spokenLines_->clear();
    spokenLines_->addItems(lines);
    spokenLines_->setCurrentRow(0);
}

void TForm5::mousePressEvent(QMouseEvent* event) {
    // A left click on the bare background closes the dialog; one on a label or the button does
    // not, because childAt() finds that child.
    if (event->button() == Qt::LeftButton && !childAt(event->position().toPoint())) {
        accept();
        return;
    }
    QDialog::mousePressEvent(event);
}

void TForm5::keyPressEvent(QKeyEvent* event) {
    // Escape closes as OK does, whichever control has the focus.
    if (event->key() == Qt::Key_Escape) {
        accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
