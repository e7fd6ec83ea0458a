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
class QListWidget;
class QPushButton;
class HistoryPanel;

// The texts of the dialog, kept apart so they can be checked without it.
QString rosterNamesText(const Table& t);
QString rosterScoresText(const Table& t);
QString playTimeText(std::int32_t secondsPlayed);
// What a screen reader says for each line: the player's name with the
// numbers beside it, as one sentence, with "1 κερδισμένο" for one.
QStringList rosterSpokenRows(const Table& t);
// The time played as a screen reader says it: in words, one or many
// ("1 ώρα", "2 λεπτά"); empty when none.
QString playTimeSpoken(std::int32_t secondsPlayed);

// What the dialog shows, taken from the table when it is opened.
struct Statistics {
    QString names, scores, playTime;
    // Each line as a screen reader reads it: the roster's rows, the time.
    QStringList spokenLines;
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
    void fillSpokenLines();
    void placeCharts();

    Statistics shown_;
    QString historyPath_;
    HistoryPanel* history_ = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Labpl = nullptr;
    QLabel* Labsc = nullptr;
    QLabel* Labtim = nullptr;
    QPushButton* okButton_ = nullptr;
    // What the dialog shows, as a list of lines a screen reader walks with
    // the arrows: it skips a lone short name, the numbers alone name
    // nobody, and the texts read at once run together. It shows nothing.
    QListWidget* spokenLines_ = nullptr;
};
