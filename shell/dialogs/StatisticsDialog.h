#pragma once
// "Στατιστικά": the roster with games won and lost, and the time played;
// beside them what the history of games says of one player (HistoryPanel).
#include "table/Table.h"

#include <QDialog>
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

class QLabel;
class HistoryPanel;

// The texts of the dialog, kept apart so they can be checked without it.
QString rosterNamesText(const Table& t);
QString rosterScoresText(const Table& t);
QString playTimeText(std::int32_t secondsPlayed);
// What a screen reader says for each line: the player's name with the
// numbers beside it, as one sentence.
QStringList rosterSpokenRows(const Table& t);

// What the dialog shows, taken from the table when it is opened.
struct Statistics {
    QString names, scores, playTime;
    QStringList spokenRows;
    // For the history beside the table: pl.dat's totals and who plays.
    std::vector<rpl> roster;
    std::string player;
};
Statistics statisticsOf(const Table& t);

class TForm5 : public QDialog {
    Q_OBJECT
public:
    explicit TForm5(QWidget* parent = nullptr);
    // Before exec(): FormActivate shows these.
    void setStatistics(Statistics statistics) { shown_ = std::move(statistics); }
    // Before exec(): the history of games beside pl.dat, read as it opens.
    void setHistoryPath(QString path) { historyPath_ = std::move(path); }
    HistoryPanel& history() { return *history_; }

protected:
    void showEvent(QShowEvent* event) override;        // FormActivate
    void mousePressEvent(QMouseEvent* event) override; // FormClick
    void keyPressEvent(QKeyEvent* event) override;     // FormKeyPress

private:
    void placeSpokenRows();
    void placeCharts();

    Statistics shown_;
    QString historyPath_;
    HistoryPanel* history_ = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Labpl = nullptr;
    QLabel* Labsc = nullptr;
    QLabel* Labtim = nullptr;
    // One unseen label over each line, which carries the line to a screen
    // reader: it skips a lone short name, and the numbers alone name nobody.
    std::vector<QLabel*> spokenRows_;
};
