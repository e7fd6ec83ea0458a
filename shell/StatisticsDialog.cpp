/*
 * Three free functions turn the table's roster and its seconds played into plain text, and the
 * dialog puts those texts into labels. The constructor builds the widgets but leaves the labels
 * that depend on the table empty; showEvent reads the table each time the dialog is opened, so one
 * dialog object can be shown again and again. The table is held by reference and must outlive the
 * dialog. The button, Escape and a left click on the bare background all end in accept().
 */
#include "StatisticsDialog.h"

#include "DialogPlacement.h"
#include "WindowFonts.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QShowEvent>
#include <QStyle>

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

} // namespace

// The roster counts from 1. The second bound keeps a count larger than the array from reading past
// its end. Each entry gives one line here and one in rosterScoresText, in the same order, so that
// the two labels, set in the same font at the same height, line up row by row.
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

// Zero or less gives an empty text, which leaves the label blank. 3600 gives 60 minutes and 0
// seconds, while 3661 gives 61 minutes, hence 1 hour, 1 minute and 1 second.
QString playTimeText(std::int32_t secondsPlayed) {
    if (secondsPlayed <= 0) return {};
    const std::int32_t seconds = secondsPlayed % 60;
    std::int32_t minutes = secondsPlayed / 60;
    std::int32_t hours = 0;
    // Exactly sixty minutes stay sixty minutes; only more make an hour.
    if (minutes > 60) {
        hours = minutes / 60;
        minutes %= 60;
    }
    if (hours > 0)
        return QStringLiteral("Παίζετε %1 ώρα/ες, %2 λ. και %3 δεπτ.!")
            .arg(hours)
            .arg(minutes)
            .arg(seconds);
    return QStringLiteral("Παίζετε %1 λ. και %2 δεπτ.!").arg(minutes).arg(seconds);
}

TForm5::TForm5(const Table& table, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), table_(table) {
    setWindowTitle(QStringLiteral("Στατιστικά"));
    setFixedSize(399, 402);
    setFont(msSansSerif(11));

    QLabel* Label1 = makeLabel(this, underlined(msSansSerif(19, true)), QRect(48, 32, 113, 25));
    Label1->setText(QStringLiteral("Παίκτης"));
    Label2 = makeLabel(this, underlined(msSansSerif(13, true)), QRect(176, 24, 161, 33));
    // Only the position counts here: the size of 0 by 0 is replaced by adjustSize() in showEvent,
    // once the text is known.
    Labpl = makeLabel(this, msSansSerif(19, true), QRect(48, 64, 0, 0));
    Labsc = makeLabel(this, msSansSerif(19, true), QRect(232, 64, 0, 0));
    Labtim = makeLabel(this, arialGreek(19), QRect(16, 328, 369, 22));

    auto* BitBtn1 = new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton),
                                    QStringLiteral("OK"), this);
    BitBtn1->setGeometry(160, 368, 81, 25);
    BitBtn1->setDefault(true);
    BitBtn1->setAccessibleName(QStringLiteral("Εντάξει"));
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
}

void TForm5::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A spontaneous event comes from the window system, as when a minimised window is restored;
    // the dialog then keeps its place and its texts.
    if (event->spontaneous()) return;
    centreOnScreen(*this);
    Label2->setText(QStringLiteral("Κερδισμένα - Χαμένα\nπαιχνίδια"));
    Labpl->setText(rosterNamesText(table_));
    Labsc->setText(rosterScoresText(table_));
    Labpl->adjustSize();
    Labsc->adjustSize();
    Labtim->setText(playTimeText(table_.SecondsPlayed));
}

// A label lets a click through to the dialog, so childAt() is what keeps a click on the text from
// closing it.
void TForm5::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && !childAt(event->position().toPoint())) {
        accept();
        return;
    }
    QDialog::mousePressEvent(event);
}

void TForm5::keyPressEvent(QKeyEvent* event) {
    // Escape closes as OK does, whichever control has the focus.
    if (event->key() == Qt::Key_Escape) {
        // QDialog itself would call reject() for Escape, and the caller would get a different
        // result.
        accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
