/*
 * Asks for a player's name, picked from a list or typed. The caller gives the names with
 * setOffered before exec(), each opening fills the box afresh, and the OK button tidies and checks
 * what was entered. Only an accepted name is stored, so an empty PlayerName() afterwards means the
 * dialog was closed without one.
 */
#include "dialogs/NameDialog.h"

#include "common/WindowFonts.h"
#include "dialogs/DialogPlacement.h"
#include "dialogs/DialogScale.h"
#include "storage/PlayerNames.h"

#include <QComboBox>
#include <QCompleter>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QShowEvent>
#include <QStringListModel>
#include <QStyle>
#include <limits>

TForm3::TForm3(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setWindowTitle(QStringLiteral("Δώστε όνομα"));
    setFixedSize(337, 203);
    setFont(msSansSerif(11));

    ComBox1 = new QComboBox(this);
    ComBox1->setGeometry(80, 48, 153, 21);
    // Creates the line edit, so it must come before the calls that set its length limit and the
    // completer.
    ComBox1->setEditable(true);
    ComBox1->setInsertPolicy(QComboBox::NoInsert);
    // Lifts Qt's default limit of 32767 characters, so a long text reaches the check in
    // BitBtn1Click whole instead of being cut.
    ComBox1->lineEdit()->setMaxLength(std::numeric_limits<int>::max());
    // A name is taken as typed: no completion from the list, and no
    // case-blind match that would turn "maria" into a listed "Maria".
    auto* completer = new QCompleter(new QStringListModel(this), this);
    completer->setCaseSensitivity(Qt::CaseSensitive);
    ComBox1->setCompleter(completer);

    BitBtn1 = new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton),
                              QStringLiteral("OK"), this);
    BitBtn1->setGeometry(112, 120, 89, 33);
    BitBtn1->setDefault(true);
    ComBox1->setAccessibleName(QStringLiteral("Όνομα παίκτη"));
    BitBtn1->setAccessibleName(QStringLiteral("Εντάξει"));
    connect(BitBtn1, &QPushButton::clicked, this, &TForm3::BitBtn1Click);

    reportRefusal_ = [this](const QString& reason) {
        QMessageBox box(QMessageBox::Warning, windowTitle(), reason, QMessageBox::Ok, this);
        box.setTextFormat(Qt::PlainText);
        box.exec();
    };
}

void TForm3::setOffered(const QStringList& names) {
    offered_ = names;
}

// Replaces the warning box set in the constructor. The reporter must be callable, as BitBtn1Click
// calls it without testing it.
void TForm3::setRefusalReporter(std::function<void(const QString&)> reporter) {
    reportRefusal_ = std::move(reporter);
}

void TForm3::showEvent(QShowEvent* event) {
    if (!event->spontaneous()) scaleWithTable(*this);
    QDialog::showEvent(event);
    // A spontaneous show comes from the window system, as when a minimised window is restored;
    // returning here keeps what was typed.
    if (event->spontaneous()) return;
    placeOverTable(*this);
    // Forgets the name from an earlier opening, which would otherwise be returned if this one is
    // closed without OK.
    name_.clear();
    ComBox1->clear();
    ComBox1->addItems(offered_);
    ComBox1->setCurrentIndex(offered_.isEmpty() ? -1 : 0);
    ComBox1->setFocus();
}

void TForm3::BitBtn1Click() {
    const QString name = normalisedName(ComBox1->currentText());
    if (name.isEmpty()) return;
    // An empty refusal means the name is accepted. Otherwise the dialog stays open with the text
    // left in place to be corrected.
    if (const QString refusal = nameRefusal(name); !refusal.isEmpty()) {
        reportRefusal_(refusal);
        ComBox1->setFocus();
        return;
    }
    name_ = name;
    accept();
}
