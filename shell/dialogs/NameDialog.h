#pragma once
// "Δώστε όνομα": who plays. Offers the roster's players, takes a typed name
// as typed, and stays open until a name that can be stored is given.
#include <QDialog>
#include <QString>
#include <QStringList>
#include <functional>

class QComboBox;
class QPushButton;

class TForm3 : public QDialog {
    Q_OBJECT
public:
    explicit TForm3(QWidget* parent = nullptr);
    void setOffered(const QStringList& names);   // before exec(); FormActivate fills the list
    QString PlayerName() const { return name_; } // empty if closed without a name
    // Where the reason a name is refused goes; a warning box unless replaced.
    void setRefusalReporter(std::function<void(const QString&)> reporter);
    QComboBox* ComBox1 = nullptr;
    QPushButton* BitBtn1 = nullptr;

protected:
    void showEvent(QShowEvent* event) override; // FormActivate

private:
    void BitBtn1Click();
    QStringList offered_;
    QString name_;
    std::function<void(const QString&)> reportRefusal_;
};
