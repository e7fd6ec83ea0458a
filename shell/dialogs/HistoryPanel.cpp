/*
 * Shows one player's statistics, chosen in a combo box, and exports the whole history as CSV.
 * showHistory reads the file, keeps it with the roster, fills the box and calls choosePlayer,
 * which works out the figures and writes them as text and, once makeCharts has run, as charts.
 * players_ runs parallel to the box, so a row number is an index into it. When history_ is empty,
 * a listed player's roster totals are still shown, with the damage message after them.
 */
#include "dialogs/HistoryPanel.h"

#include "dialogs/HistoryCharts.h"
#include "dialogs/HistoryTexts.h"
#include "storage/GameHistory.h"
#include "storage/SafeFiles.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <algorithm>

namespace {

const QString kExportTitle = QStringLiteral("Εξαγωγή ιστορικού");

} // namespace

HistoryPanel::HistoryPanel(QWidget* parent) : QWidget(parent) {
    auto* chooserLabel = new QLabel(QStringLiteral("Παίκτης:"), this);
    chooserLabel->setGeometry(0, 0, 70, 26);
    playerChoice = new QComboBox(this);
    playerChoice->setGeometry(72, 0, 296, 26);
    // Its name says whose figures follow: a screen reader names the box by
    // a label it is the buddy of, and says no more.
    figures = new QLabel(this);
    figures->setTextFormat(Qt::PlainText); // names are never markup
    figures->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    figures->setWordWrap(true);
    figures->setGeometry(0, 36, 368, 300);
    exportButton = new QPushButton(QStringLiteral("Εξαγωγή CSV…"), this);
    exportButton->setGeometry(0, 344, 160, 25);
    connect(playerChoice, &QComboBox::currentIndexChanged, this, &HistoryPanel::choosePlayer);
    connect(exportButton, &QPushButton::clicked, this, &HistoryPanel::chooseExport);
}

// Builds the views once; later calls return at the test. It draws nothing itself, so the charts
// fill at the next choosePlayer. The views belong to the panel's parent, not to the panel.
void HistoryPanel::makeCharts() {
    if (shareChart) return;
    // The charts stand in the dialog, under the table of today.
    shareChart = makeChartView(parentWidget());
    monthsChart = makeChartView(parentWidget());
    shareChart->show();
    monthsChart->show();
}

void HistoryPanel::showHistory(const QString& historyPath, const std::vector<rpl>& roster,
                               const std::string& player) {
    history_ = readHistory(historyPath);
    roster_ = roster;
    // pl.dat's players first, then those the roster has let go.
    players_.clear();
    for (const rpl& entry : roster_)
        if (entry.Name != kComputerName) players_.push_back(entry.Name);
    if (history_)
        for (const std::string& name : playersOf(*history_))
            if (std::find(players_.begin(), players_.end(), name) == players_.end())
                players_.push_back(name);
    // clear() and addItem() change the current index and would call choosePlayer with the box half
    // filled. With the signals blocked, the call at the end runs once, even when the index stays
    // the same.
    const QSignalBlocker quiet(playerChoice);
    playerChoice->clear();
    for (const std::string& name : players_)
        playerChoice->addItem(QString::fromStdString(name));
    const auto chosen = std::find(players_.begin(), players_.end(), player);
    // An unknown player gives row 0. If there are no players at all, 0 is outside players_ and
    // choosePlayer takes its empty branch.
    const int index = chosen == players_.end() ? 0 : int(chosen - players_.begin());
    playerChoice->setCurrentIndex(index);
    // Off when there is no history, as exportTo would then write an empty one.
    exportButton->setEnabled(history_.has_value());
    choosePlayer(index);
}

// A player known from the history alone has no roster entry and gets nullopt, not zeros.
std::optional<WonLost> HistoryPanel::totalsOf(const std::string& player) const {
    for (const rpl& entry : roster_)
        if (entry.Name == player) return WonLost{entry.Wins, entry.Losses};
    return std::nullopt;
}

void HistoryPanel::choosePlayer(int index) {
    if (index < 0 || std::size_t(index) >= players_.size()) {
        figures->setText(history_ ? QString() : QString::fromUtf8(kHistoryDamaged));
        return;
    }
    const std::string& player = players_[std::size_t(index)];
    playerChoice->setAccessibleName(
        QStringLiteral("Παίκτης: %1").arg(QString::fromStdString(player)));
    const PlayerFigures shown = figuresOf(history_ ? *history_ : GameHistory{}, player);
    QStringList lines = figureLines(shown, totalsOf(player));
    if (!history_) lines << QString::fromUtf8(kHistoryDamaged);
    figures->setText(lines.join(u'\n'));
    if (!shareChart) return;
    drawShare(*shareChart, shown);
    drawMonths(*monthsChart, shown);
}

void HistoryPanel::chooseExport() {
    QFileDialog chooser(window(), kExportTitle, QDir::homePath(), QStringLiteral("CSV (*.csv)"));
    chooser.setObjectName(QStringLiteral("exportChooser"));
    chooser.setAcceptMode(QFileDialog::AcceptSave);
    chooser.setDefaultSuffix(QStringLiteral("csv"));
    chooser.selectFile(QString::fromLatin1(kHistoryFileName));
    if (chooser.exec() != QDialog::Accepted || chooser.selectedFiles().isEmpty()) return;
    exportTo(chooser.selectedFiles().constFirst());
}

bool HistoryPanel::exportTo(const QString& path) {
    // The bytes go out as encoded, by length and without conversion; the string must live until
    // replaceWhole returns, as the view does not own them.
    const std::string bytes = encodeHistory(history_ ? *history_ : GameHistory{});
    if (replaceWhole(path, QByteArrayView(bytes.data(), qsizetype(bytes.size())))) return true;
    QMessageBox::warning(
        window(), kExportTitle,
        QStringLiteral("Το ιστορικό δεν γράφτηκε στο %1.").arg(QDir::toNativeSeparators(path)));
    return false;
}
