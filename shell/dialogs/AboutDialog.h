#pragma once
// "About": what the program is, and a link about this family of games.
#include <QDialog>

class QLabel;

class TForm6 : public QDialog {
    Q_OBJECT
public:
    explicit TForm6(QWidget* parent = nullptr);
    static QString aboutText();
    static QString linkAddress();

protected:
    void showEvent(QShowEvent* event) override;        // FormActivate
    void mousePressEvent(QMouseEvent* event) override; // FormClick
    void done(int result) override;                    // FormClose: OK however it closes

private:
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
};
