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

class QComboBox;
class QLabel;
class QPushButton;

class HistoryPanel : public QWidget {
    Q_OBJECT
public:
    explicit HistoryPanel(QWidget* parent);
    // The charts, made the first time the dialog opens (their module is
    // loaded then, not as the program starts), as the parent's children
    // for it to place.
    void makeCharts();

    // The history read afresh; roster: pl.dat's players and their totals,
    // player: the one chosen first.
    void showHistory(const QString& historyPath, const std::vector<rpl>& roster,
                     const std::string& player);
    // Writes the history as read to path; false (and a box) when it could not.
    bool exportTo(const QString& path);

    QComboBox* playerChoice = nullptr;
    QLabel* figures = nullptr;
    QPushButton* exportButton = nullptr;
    QWidget* shareChart = nullptr;
    QWidget* monthsChart = nullptr;

private:
    void choosePlayer(int index);
    void chooseExport();
    std::optional<WonLost> totalsOf(const std::string& player) const;

    std::optional<GameHistory> history_;
    std::vector<rpl> roster_;
    std::vector<std::string> players_;
};
