/*
 * A dialog that works on the caller's table itself: after exec() the main window applies the back
 * style and renders, however the dialog was closed.
 */
#pragma once
// "Διάλεξε τράπουλα:": twelve backs; a click on one stores it in BackStyle.
#include "cardctl/CardLibrary.h"
#include "table/Table.h"

#include <QDialog>

class CardPicker;
class TCards;

class TForm4 : public QDialog {
    Q_OBJECT
public:
    TForm4(CardLibrary& library, Table& table, QWidget* parent = nullptr);
    TCards* card(int design) const; // 1..12
    CardPicker& picker() { return *picker_; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void FormClick(TCards* sender);
    // Held by reference, so the table must outlive the dialog.
    Table& table_;
    TCards* cards_[12] = {};
    CardPicker* picker_ = nullptr;
};
