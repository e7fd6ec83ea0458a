#include "dialogs/QtPrompts.h"

#include "dialogs/DialogPlacement.h"
#include "dialogs/DialogScale.h"
#include "dialogs/NameDialog.h"
#include "dialogs/SuitChooser.h"
#include "speech/QuietFocus.h"
#include "speech/ReaderApplication.h"

#include <QAbstractButton>
#include <QLabel>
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

// A box that only tells has the keyboard on its text, not on its one
// button: a screen reader reads the text as the box comes up, once, instead
// of the box as an alert and then the button. Enter and Escape still close
// it as the button does. A box that asks keeps the keyboard on its answers.
class TellingBox final : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    void showEvent(QShowEvent* event) override {
        QMessageBox::showEvent(event);
        if (standardButtons() != QMessageBox::Ok) return;
        auto* text = findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        if (!text) return;
        // A reader that still stands on the table (the box came with the
        // computer's move) would say the box, its text included, before
        // the text.
        retireFocusTold();
        text->setFocusPolicy(Qt::StrongFocus);
        text->setFocus(Qt::OtherFocusReason);
        announceByFocusOnly(*this);
    }
};

// Plain text always: a player's name must never be read as markup.
int runBox(QWidget* owner, const QString& caption, const QString& text, QMessageBox::Icon icon,
           QMessageBox::StandardButtons buttons) {
    TellingBox box(icon, caption, text, buttons, owner);
    box.setTextFormat(Qt::PlainText);
    // Qt has no Greek translation of its own buttons; the game is all Greek.
    if (QAbstractButton* yes = box.button(QMessageBox::Yes)) yes->setText(QStringLiteral("Ναι"));
    if (QAbstractButton* no = box.button(QMessageBox::No)) no->setText(QStringLiteral("Όχι"));
    // As large as the table it stands over, and clear of the pile and the
    // buttons, as the other boxes of play.
    if (owner) {
        if (const double scale = tableScaleOf(box); scale != 1.0) {
            QFont font = box.font();
            if (font.pixelSize() > 0)
                font.setPixelSize(qRound(font.pixelSize() * scale));
            else
                font.setPointSizeF(font.pointSizeF() * scale);
            box.setFont(font);
        }
        box.adjustSize();
        placeClearOfPlay(box);
    }
    return box.exec();
}

} // namespace

void QtPrompts::attach(PromptHost& mainWindow) {
    owner_ = &mainWindow.promptOwner();
    host_ = &mainWindow;
}

QWidget* QtPrompts::owner() const {
    return owner_.data();
}

PromptHost* QtPrompts::host() const {
    // The host is no QObject and cannot be watched itself. owner_ turns null when its widget is
    // destroyed, and that stands for the host too, so the widget must not outlive the host.
    return owner_ ? host_ : nullptr;
}

void QtPrompts::beforeModal() {
    if (PromptHost* window = host()) window->renderBeforeModal();
}

void QtPrompts::showMessage(std::string_view text) {
    beforeModal();
    // A string_view need not end in a zero byte, so the length is passed along.
    runBox(owner(), kBoxCaption, QString::fromUtf8(text.data(), qsizetype(text.size())),
           QMessageBox::Information, QMessageBox::Ok);
}

std::optional<TCardSuit> QtPrompts::chooseSuit() {
    beforeModal();
    PromptHost* window = host();
    if (!window) return std::nullopt;
    return window->suitChooser().choose(window->keyboardInUse(), window->lastSuit());
}

bool QtPrompts::askYesNo(const QString& caption, const QString& text, Icon icon) {
    beforeModal();
    // Only Yes gives true; closing the box with Escape counts as No.
    return runBox(owner(), caption, text, boxIcon(icon), QMessageBox::Yes | QMessageBox::No) ==
           QMessageBox::Yes;
}

void QtPrompts::showBox(const QString& text, Icon icon) {
    beforeModal();
    runBox(owner(), kBoxCaption, text, boxIcon(icon), QMessageBox::Ok);
}

std::optional<QString> QtPrompts::askPlayerName(const QStringList& offered) {
    beforeModal();
    PromptHost* window = host();
    if (!window) return std::nullopt;
    TForm3& dialog = window->nameDialog();
    dialog.setOffered(offered);
    // The result of exec() is not needed: the dialog clears its name when shown, so an empty one
    // means it was closed without an answer.
    dialog.exec();
    QString name = dialog.PlayerName();
    if (name.isEmpty()) return std::nullopt;
    return name;
}
