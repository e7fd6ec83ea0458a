/*
 * Puts the game's questions and notices on screen as modal Qt dialogs and turns each outcome into
 * a plain value. Every prompt first refreshes the window, then blocks in a nested event loop until
 * the person answers. Plain boxes share one helper; the suit and name prompts use the main
 * window's own dialogs and give nullopt when there is no window.
 */
#include "QtPrompts.h"

#include "KeyboardPlay.h"
#include "MainWindow.h"
#include "NameDialog.h"
#include "SuitChooser.h"

#include <QAbstractButton>
#include <QMessageBox>

namespace {

const QString kBoxCaption = QStringLiteral("Λιόρκα");

QMessageBox::Icon boxIcon(ShellPrompts::Icon icon) {
    switch (icon) {
    case ShellPrompts::Icon::Information:
        return QMessageBox::Information;
    case ShellPrompts::Icon::Warning:
        return QMessageBox::Warning;
    case ShellPrompts::Icon::Error:
        return QMessageBox::Critical;
    case ShellPrompts::Icon::Question:
        return QMessageBox::Question;
    case ShellPrompts::Icon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

// Plain text always: a player's name must never be read as markup.
int runBox(QWidget* owner, const QString& caption, const QString& text, QMessageBox::Icon icon,
           QMessageBox::StandardButtons buttons) {
    QMessageBox box(icon, caption, text, buttons, owner);
    box.setTextFormat(Qt::PlainText);
    // Qt has no Greek translation of its own buttons; the game is all Greek.
    if (QAbstractButton* yes = box.button(QMessageBox::Yes)) yes->setText(QStringLiteral("Ναι"));
    // button() gives null for a button the box was not built with, so a box with only OK passes
    // through both tests untouched.
    if (QAbstractButton* no = box.button(QMessageBox::No)) no->setText(QStringLiteral("Όχι"));
    return box.exec();
}

} // namespace

void QtPrompts::attach(TForm1& mainWindow) {
    window_ = &mainWindow;
}

QWidget* QtPrompts::owner() const {
    // The QPointer turns null when the window is destroyed, so a late box opens without an owner
    // instead of using a dangling pointer.
    return window_.data();
}

void QtPrompts::beforeModal() {
    // A handler's own render() comes only after the prompt returns; without this one the table
    // behind the box would lag behind the game state.
    if (window_) window_->render();
}

void QtPrompts::showMessage(std::string_view text) {
    beforeModal();
    runBox(owner(), kBoxCaption, QString::fromUtf8(text.data(), qsizetype(text.size())),
           QMessageBox::Information, QMessageBox::Ok);
}

std::optional<TCardSuit> QtPrompts::chooseSuit() {
    beforeModal();
    if (!window_) return std::nullopt;
    return window_->Form2().choose(window_->keyboardPlay().inUse());
}

bool QtPrompts::askYesNo(const QString& caption, const QString& text, Icon icon) {
    beforeModal();
    // Escape counts as No, since Qt takes the lone No button as the box's escape button.
    return runBox(owner(), caption, text, boxIcon(icon), QMessageBox::Yes | QMessageBox::No) ==
           QMessageBox::Yes;
}

void QtPrompts::showBox(const QString& text, Icon icon) {
    beforeModal();
    runBox(owner(), kBoxCaption, text, boxIcon(icon), QMessageBox::Ok);
}

std::optional<QString> QtPrompts::askPlayerName(const QStringList& offered) {
    beforeModal();
    if (!window_) return std::nullopt;
    TForm3& dialog = window_->Form3();
    dialog.setOffered(offered);
    // The result of exec() is ignored; the name alone decides, and an empty one becomes nullopt.
    dialog.exec();
    QString name = dialog.PlayerName();
    if (name.isEmpty()) return std::nullopt;
    return name;
}
