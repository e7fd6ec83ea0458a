/*
 * Finds the help page on disk and shows it in a window of its own. showHelp() hands the path from
 * helpPagePath() to showHelpPage(), which warns in a box when there is no such file, and otherwise
 * brings up the parent's viewer, making it on first use.
 */
#include "Help.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace {

const QString kViewerName = QStringLiteral("helpViewer");

QDialog* makeViewer(const QString& page, QWidget* parent) {
    auto* viewer = new QDialog(parent, Qt::Window);
    viewer->setObjectName(kViewerName);
    viewer->setWindowTitle(QStringLiteral("Βοήθεια"));
    // With a parent, closing only hides the viewer, and the next call finds it again by its object
    // name. Without one nothing would own it, so it deletes itself.
    if (!parent) viewer->setAttribute(Qt::WA_DeleteOnClose);
    auto* browser = new QTextBrowser(viewer);
    browser->setOpenExternalLinks(true);
    browser->setSource(QUrl::fromLocalFile(page));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, viewer);
    buttons->button(QDialogButtonBox::Close)->setText(QStringLiteral("Κλείσιμο"));
    QObject::connect(buttons, &QDialogButtonBox::rejected, viewer, &QDialog::close);
    auto* layout = new QVBoxLayout(viewer);
    layout->addWidget(browser);
    layout->addWidget(buttons);
    viewer->resize(680, 620);
    return viewer;
}

} // namespace

QString helpPagePath() {
    const QString candidates[] = {
        QCoreApplication::applicationDirPath() + QStringLiteral("/../share/liorka/help/index.html"),
        QStringLiteral(LIORKA_HELP_INSTALL_DIR "/index.html"),
    };
    // The first readable file wins, so a page beside the program comes before the installed one.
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
    // A viewer found again keeps the page it was made with; the new path is not loaded into it.
    if (!viewer) viewer = makeViewer(page, parent);
    viewer->show();
    viewer->raise();
    viewer->activateWindow();
}

void showHelp(ShellPrompts& prompts, QWidget* parent) {
    showHelpPage(helpPagePath(), prompts, parent);
}
