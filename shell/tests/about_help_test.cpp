// The About dialog, its link, and the help page with its viewer.
#include "dialogs/AboutDialog.h"
#include "dialogs/Help.h"
#include "testsupport/ScriptedPrompts.h"

#include <QDesktopServices>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

// Takes the place of the desktop's browser while a test runs.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    UrlCatcher() { QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "open"); }
    ~UrlCatcher() override { QDesktopServices::unsetUrlHandler(QStringLiteral("https")); }
    QList<QUrl> opened;
public slots:
    void open(const QUrl& url) { opened << url; }
};

QLabel* labelShowing(const QWidget& w, const QString& text) {
    for (QLabel* label : w.findChildren<QLabel*>())
        if (label->text() == text) return label;
    return nullptr;
}

TEST(About, ShowsEightLinesAndTheLink) {
    TForm6 dialog;
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("About"));
    EXPECT_EQ(dialog.size(), QSize(315, 247));
    const QStringList lines = TForm6::aboutText().split(u'\n');
    EXPECT_EQ(lines.size(), 8);
    EXPECT_EQ(lines.front(), QStringLiteral("Λιόρκα 1.2"));
    EXPECT_EQ(lines.count(QString()), 1);
    EXPECT_TRUE(TForm6::aboutText().contains(QStringLiteral("GPL")));
    ASSERT_TRUE(labelShowing(dialog, TForm6::aboutText()));
    QLabel* link = labelShowing(dialog, TForm6::linkAddress());
    ASSERT_TRUE(link);
    EXPECT_EQ(link->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_TRUE(link->font().underline());

    UrlCatcher catcher;
    QTest::mouseClick(link, Qt::LeftButton);
    EXPECT_EQ(catcher.opened, QList<QUrl>{QUrl(TForm6::linkAddress())});
    EXPECT_TRUE(dialog.isVisible());
}

TEST(About, EveryWayOfClosingEndsWithOk) {
    const struct {
        const char* what;
        void (*close)(TForm6&);
    } ways[] = {
        {"Well Done !",
         [](TForm6& d) { QTest::mouseClick(d.findChild<QPushButton*>(), Qt::LeftButton); }},
        {"background",
         [](TForm6& d) { QTest::mouseClick(&d, Qt::LeftButton, {}, QPoint(3, 240)); }},
        {"close box", [](TForm6& d) { d.close(); }},
        {"Escape", [](TForm6& d) { QTest::keyClick(&d, Qt::Key_Escape); }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.what);
        TForm6 dialog;
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        way.close(dialog);
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    }
}

TEST(Help, PageIsFoundAndShownInOneViewer) {
    const QString page = helpPagePath();
    ASSERT_FALSE(page.isEmpty());
    ScriptedPrompts prompts;
    QWidget owner;
    showHelp(prompts, &owner);
    showHelp(prompts, &owner);
    const auto viewers = owner.findChildren<QDialog*>();
    ASSERT_EQ(viewers.size(), 1);
    EXPECT_TRUE(viewers[0]->isVisible());
    EXPECT_FALSE(viewers[0]->isModal());
    EXPECT_EQ(viewers[0]->windowTitle(), QStringLiteral("Βοήθεια"));
    const QTextBrowser* browser = viewers[0]->findChild<QTextBrowser*>();
    ASSERT_TRUE(browser);
    EXPECT_EQ(browser->source(), QUrl::fromLocalFile(page));
    EXPECT_TRUE(browser->toPlainText().contains(QStringLiteral("Άσοι, επτάρια και οκτάρια")));
    EXPECT_TRUE(prompts.shown.empty());
}

// A viewer of the real page, with the keyboard in the page.
struct HelpViewerTest : ::testing::Test {
    ScriptedPrompts prompts;
    QWidget owner;
    QTextBrowser* browser = nullptr;

    void SetUp() override {
        showHelp(prompts, &owner);
        auto* viewer = owner.findChild<QDialog*>();
        ASSERT_TRUE(viewer);
        ASSERT_TRUE(QTest::qWaitForWindowActive(viewer));
        browser = viewer->findChild<QTextBrowser*>();
        ASSERT_TRUE(browser);
    }
    QString caretLine() const { return browser->textCursor().block().text(); }
    int caretHeading() const { return browser->textCursor().block().blockFormat().headingLevel(); }
    QStringList headings() const {
        QStringList found;
        for (QTextBlock b = browser->document()->begin(); b.isValid(); b = b.next())
            if (b.blockFormat().headingLevel() > 0) found << b.text();
        return found;
    }
};

TEST_F(HelpViewerTest, AltDownAndUpGoFromHeadingToHeadingTheArrowsByLine) {
    EXPECT_TRUE(browser->hasFocus());
    EXPECT_TRUE(browser->textInteractionFlags() & Qt::TextSelectableByKeyboard);
    const QStringList all = headings();
    ASSERT_GT(all.size(), 8);
    EXPECT_EQ(all.front(), QStringLiteral("Λιόρκα 1.2"));
    EXPECT_EQ(caretLine(), all.front());

    QStringList visited{caretLine()};
    for (int i = 1; i < all.size(); ++i) {
        QTest::keyClick(browser, Qt::Key_Down, Qt::AltModifier);
        EXPECT_GT(caretHeading(), 0);
        visited << caretLine();
    }
    EXPECT_EQ(visited, all);
    QTest::keyClick(browser, Qt::Key_Down, Qt::AltModifier); // none after the last
    EXPECT_EQ(caretLine(), all.back());
    QTest::keyClick(browser, Qt::Key_Up, Qt::AltModifier);
    EXPECT_EQ(caretLine(), all[all.size() - 2]);

    // A plain arrow reads on, line by line, into the text under a heading.
    QTest::keyClick(browser, Qt::Key_Down);
    EXPECT_EQ(caretHeading(), 0);
    EXPECT_FALSE(caretLine().isEmpty());
}

TEST_F(HelpViewerTest, EveryContentsLinkTakesTheCaretToItsHeading) {
    const QStringList all = headings();
    QStringList reached;
    for (int link = 0; link < all.size() - 1; ++link) {
        browser->moveCursor(QTextCursor::Start);
        for (int tab = 0; tab <= link; ++tab)
            QTest::keyClick(browser, Qt::Key_Tab);
        const QString linkText = browser->textCursor().selectedText();
        QTest::keyClick(browser, Qt::Key_Return);
        EXPECT_EQ(caretLine(), linkText);
        EXPECT_GT(caretHeading(), 1);
        reached << caretLine();
    }
    EXPECT_EQ(reached, all.mid(1));
}

TEST(Help, PageTellsOfKeyboardAndScreenReaderPlay) {
    QFile file(helpPagePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    EXPECT_FALSE(text.contains(QStringLiteral("μόνο με κλικ")));
    for (const char* told : {"Shift+F10", "Alt+↓", "αναγνώστη οθόνης", "υπομενού"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(told))) << told;
}

TEST(Help, MissingPageIsReported) {
    ScriptedPrompts prompts;
    QWidget owner;
    showHelpPage(QStringLiteral("/nonexistent/help/index.html"), prompts, &owner);
    ASSERT_EQ(prompts.shown.size(), 1u);
    EXPECT_EQ(prompts.shown[0].icon, ShellPrompts::Icon::Warning);
    EXPECT_TRUE(owner.findChildren<QDialog*>().isEmpty());
}

TEST(Help, PageKeepsTheRevealKeysToItself) {
    QFile file(helpPagePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    for (const char* secret : {"KUB", "ΚΘΒ", "cheat", "kub"})
        EXPECT_FALSE(text.contains(QString::fromUtf8(secret), Qt::CaseInsensitive)) << secret;
}

} // namespace

#include "about_help_test.moc"
