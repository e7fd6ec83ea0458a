#include "dialogs/Help.h"

#include "dialogs/HelpPageAccessible.h"
#include "dialogs/HelpReading.h"
#include "keys/KeyTable.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QKeyEvent>
#include <QPushButton>
#include <QTextBlock>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace {

const QString kViewerName = QStringLiteral("helpViewer");

// The block of the next heading after the cursor's block, or of the one
// before it; an invalid block when there is none that way.
QTextBlock headingFrom(const QTextCursor& cursor, bool forward) {
    QTextBlock block = cursor.block();
    for (block = forward ? block.next() : block.previous(); block.isValid();
         block = forward ? block.next() : block.previous())
        if (block.blockFormat().headingLevel() > 0) return block;
    return {};
}

QTextBlock blockOfAnchor(const QTextDocument& page, const QString& name) {
    for (QTextBlock block = page.begin(); block.isValid(); block = block.next())
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment)
            if (fragment.fragment().charFormat().anchorNames().contains(name)) return block;
    return {};
}

void putCaretAt(QTextBrowser& browser, const QTextBlock& block) {
    QTextCursor cursor(block);
    browser.setTextCursor(cursor);
    browser.ensureCursorVisible();
}

// The page read with a caret, as a screen reader reads a text: the arrows
// go a piece at a time (a sentence, a heading, a row of the keys), and Alt
// with Down or Up to the next or the previous heading; a screen reader reads
// the piece the caret lands on after a key with Up or Down in it. Tab goes
// from link to link, each named as the caret reaches it; a link of the
// contents takes the caret along, and the heading it leads to is said.
class HeadingKeys : public QObject {
public:
    explicit HeadingKeys(QTextBrowser& browser) : QObject(&browser), browser_(browser) {
        browser.setTextInteractionFlags(Qt::TextBrowserInteraction | Qt::TextSelectableByKeyboard);
        browser.installEventFilter(this);
        connect(&browser, &QTextBrowser::anchorClicked, this, [this](const QUrl& link) {
            if (!link.hasFragment()) return;
            const QTextBlock target = blockOfAnchor(*browser_.document(), link.fragment());
            if (!target.isValid()) return;
            putCaretAt(browser_, target);
            tellAtCaret(browser_, target.text());
        });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != &browser_ || event->type() != QEvent::KeyPress) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
            // Tab selects the next link; a screen reader would hear no more
            // of it than the key.
            static_cast<QObject&>(browser_).event(event); // its own handling, first
            const QTextCursor cursor = browser_.textCursor();
            if (browser_.hasFocus() && cursor.hasSelection() && cursor.charFormat().isAnchor())
                tellAtCaret(browser_, QStringLiteral("%1, σύνδεσμος").arg(cursor.selectedText()));
            return true;
        }
        const bool down = key->key() == Qt::Key_Down, up = key->key() == Qt::Key_Up;
        const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
        if (!(down || up) || (modifiers != Qt::NoModifier && modifiers != Qt::AltModifier))
            return false;
        tellAtCaret(browser_, {});
        const QTextCursor caret = browser_.textCursor();
        if (modifiers == Qt::AltModifier) {
            const QTextBlock heading = headingFrom(caret, down);
            if (heading.isValid()) putCaretAt(browser_, heading);
            return true;
        }
        QTextCursor moved(browser_.document());
        moved.setPosition(readingOf(browser_).nextPiece(caret.position(), down));
        browser_.setTextCursor(moved);
        browser_.ensureCursorVisible();
        return true;
    }

private:
    QTextBrowser& browser_;
};

// The page as installed, its list of keys made afresh from the key table,
// so that it says what the menu and the buttons say.
class HelpBrowser : public QTextBrowser {
public:
    using QTextBrowser::QTextBrowser;
    QVariant loadResource(int type, const QUrl& name) override {
        QVariant resource = QTextBrowser::loadResource(type, name);
        if (type != QTextDocument::HtmlResource || resource.typeId() != QMetaType::QByteArray)
            return resource;
        return withKeysHelpList(QString::fromUtf8(resource.toByteArray()));
    }
};

QDialog* makeViewer(const QString& page, QWidget* parent) {
    auto* viewer = new QDialog(parent, Qt::Window);
    viewer->setObjectName(kViewerName);
    viewer->setWindowTitle(QStringLiteral("Βοήθεια"));
    if (!parent) viewer->setAttribute(Qt::WA_DeleteOnClose);
    readAsWindow(*viewer);
    auto* browser = new HelpBrowser(viewer);
    readAsText(*browser);
    browser->setOpenExternalLinks(true);
    browser->setSource(QUrl::fromLocalFile(page));
    new HeadingKeys(*browser);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, viewer);
    buttons->button(QDialogButtonBox::Close)->setText(QStringLiteral("Κλείσιμο"));
    QObject::connect(buttons, &QDialogButtonBox::rejected, viewer, &QDialog::close);
    auto* layout = new QVBoxLayout(viewer);
    layout->addWidget(browser);
    layout->addWidget(buttons);
    viewer->resize(680, 620);
    browser->setFocus();
    return viewer;
}

} // namespace

QString helpPagePath() {
    const QString candidates[] = {
        QCoreApplication::applicationDirPath() + QStringLiteral("/../share/liorka/help/index.html"),
        QStringLiteral(LIORKA_HELP_INSTALL_DIR "/index.html"),
    };
    for (const QString& candidate : candidates) {
        const QFileInfo page(candidate);
        if (page.isFile() && page.isReadable()) return page.absoluteFilePath();
    }
    return {};
}

void showHelpPage(const QString& page, ShellPrompts& prompts, QWidget* parent) {
    if (page.isEmpty() || !QFileInfo(page).isFile()) {
        prompts.showBox(QStringLiteral("Η σελίδα βοήθειας δεν βρέθηκε. "
                                       "Ίσως το πρόγραμμα δεν εγκαταστάθηκε σωστά."),
                        ShellPrompts::Icon::Warning);
        return;
    }
    QDialog* viewer =
        parent ? parent->findChild<QDialog*>(kViewerName, Qt::FindDirectChildrenOnly) : nullptr;
    if (!viewer) viewer = makeViewer(page, parent);
    viewer->show();
    viewer->raise();
    viewer->activateWindow();
}

void showHelp(ShellPrompts& prompts, QWidget* parent) {
    showHelpPage(helpPagePath(), prompts, parent);
}
