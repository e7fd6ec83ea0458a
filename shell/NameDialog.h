#pragma once
// "Δώστε όνομα": who plays. Offers the roster's players, takes a typed name
// as typed, and stays open until a name that can be stored is given.
#include <QDialog>
#include <QString>
#include <QStringList>

class QComboBox;
class QPushButton;

class TForm3 : public QDialog {
    Q_OBJECT
public:
    explicit TForm3(QWidget* parent = nullptr);
    void setOffered(const QStringList& names); // before exec(); FormActivate fills the list
    QString PlayerName() const { return name_; } // empty if closed without a name
    QComboBox* ComBox1 = nullptr;
    QPushButton* BitBtn1 = nullptr;

protected:
    void showEvent(QShowEvent* event) override; // FormActivate

private:
    void BitBtn1Click();
    QStringList offered_;
    QString name_;
};
