#pragma once
// The part of "Στατιστικά" beside the table of today: for the player
// chosen, what the history of games says (share won, streaks, results by
// opponent, points left in the hand, the best game), the two charts, and
// the history's export as CSV.
#include "dialogs/HistoryFigures.h"
#include "table/Table.h"

#include <QString>
#include <QWidget>
#include <optional>
#include <vector>

class QChartView;
class QComboBox;
class QLabel;
class QPushButton;

class HistoryPanel : public QWidget {
    Q_OBJECT
public:
    // The charts are the parent's children, for it to place.
    explicit HistoryPanel(QWidget* parent);

    // The history read afresh; roster: pl.dat's players and their totals,
    // player: the one chosen first.
    void showHistory(const QString& historyPath, const std::vector<rpl>& roster,
                     const std::string& player);
    // Writes the history as read to path; false (and a box) when it could not.
    bool exportTo(const QString& path);

    QComboBox* playerChoice = nullptr;
    QLabel* figures = nullptr;
    QPushButton* exportButton = nullptr;
    QChartView* shareChart = nullptr;
    QChartView* monthsChart = nullptr;

private:
    void choosePlayer(int index);
    void chooseExport();
    std::optional<WonLost> totalsOf(const std::string& player) const;

    std::optional<GameHistory> history_;
    std::vector<rpl> roster_;
    std::vector<std::string> players_;
};
