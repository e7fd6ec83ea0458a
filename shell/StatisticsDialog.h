#pragma once
// "Στατιστικά": the roster with games won and lost, and the time played.
#include "table/Table.h"

#include <QDialog>
#include <QString>

class QLabel;

// The texts of the dialog, kept apart so they can be checked without it.
QString rosterNamesText(const Table& t);
QString rosterScoresText(const Table& t);
QString playTimeText(std::int32_t secondsPlayed);

class TForm5 : public QDialog {
    Q_OBJECT
public:
    TForm5(const Table& table, QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override; // FormActivate
    void mousePressEvent(QMouseEvent* event) override; // FormClick
    void keyPressEvent(QKeyEvent* event) override; // FormKeyPress

private:
    const Table& table_;
    QLabel* Label2 = nullptr;
    QLabel* Labpl = nullptr;
    QLabel* Labsc = nullptr;
    QLabel* Labtim = nullptr;
};
