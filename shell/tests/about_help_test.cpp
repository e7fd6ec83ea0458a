// The About dialog, its link, and the help page with its viewer.
#include "dialogs/AboutDialog.h"
#include "dialogs/Help.h"
#include "testsupport/ScriptedPrompts.h"

#include <QAccessible>
#include <QDesktopServices>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

// Takes the place of the desktop's browser while a test runs.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    // The handler is called by name through the meta-object system, so open has to stay an
    // invokable slot of exactly that name. The registration covers https for the whole process,
    // not just for one dialog.
    UrlCatcher() { QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "open"); }
    // QDesktopServices keeps only the pointer, so leaving the handler registered would send the
    // next https address to a destroyed object.
    ~UrlCatcher() override { QDesktopServices::unsetUrlHandler(QStringLiteral("https")); }
    QList<QUrl> opened;
public slots:
    void open(const QUrl& url) { opened << url; }
};

// Matches the label's entire text, not a part of it, and gives null when no label has it; callers
// assert on the result before using it.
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
    // A null QString compares equal to an empty one, so this counts blank lines: one of the eight.
    EXPECT_EQ(lines.count(QString()), 1);
    EXPECT_TRUE(TForm6::aboutText().contains(QStringLiteral("GPL")));
    ASSERT_TRUE(labelShowing(dialog, TForm6::aboutText()));
    QLabel* link = labelShowing(dialog, TForm6::linkAddress());
    ASSERT_TRUE(link);
    EXPECT_EQ(link->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_TRUE(link->font().underline());

    // Has to exist before the click, or the link would go to the real desktop browser. It lasts
    // until the test ends.
    UrlCatcher catcher;
    QTest::mouseClick(link, Qt::LeftButton);
    EXPECT_EQ(catcher.opened, QList<QUrl>{QUrl(TForm6::linkAddress())});
    // A click on the background closes this dialog, so the link has to keep its click from
    // counting as one.
    EXPECT_TRUE(dialog.isVisible());
}

TEST(About, EveryWayOfClosingEndsWithOk) {
    const struct {
        const char* what;
        // The lambdas below capture nothing, which lets them convert to this plain function
        // pointer; each gets its dialog as the argument.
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
        // QDialog by itself answers Escape and the close box with Rejected, which is also the
        // result before any closing. Accepted therefore shows that the dialog handles those two
        // ways itself.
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
    // The viewer is looked up among the owner's children, so a second showHelp that built another
    // one would make this list two long.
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
    // Borrowed: the browser belongs to the viewer, which the owner widget destroys along with
    // itself.
    QTextBrowser* browser = nullptr;

    void SetUp() override {
        showHelp(prompts, &owner);
        auto* viewer = owner.findChild<QDialog*>();
        ASSERT_TRUE(viewer);
        // Key events and focus checks depend on an active window. A failed assertion in SetUp also
        // keeps the test body from running with a null browser.
        ASSERT_TRUE(QTest::qWaitForWindowActive(viewer));
        browser = viewer->findChild<QTextBrowser*>();
        ASSERT_TRUE(browser);
    }
    // A text block is a whole paragraph, however many lines it wraps to on screen.
    QString caretLine() const { return browser->textCursor().block().text(); }
    // Zero for ordinary text, 1 for the title and higher for the headings below it.
    int caretHeading() const { return browser->textCursor().block().blockFormat().headingLevel(); }
    QStringList headings() const {
        QStringList found;
        for (QTextBlock b = browser->document()->begin(); b.isValid(); b = b.next())
            if (b.blockFormat().headingLevel() > 0) found << b.text();
        return found;
    }
};

TEST_F(HelpViewerTest, AltDownAndUpGoFromHeadingToHeadingTheArrowsBySentence) {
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

    // A plain arrow reads on, a sentence at a time, into the text under a
    // heading: the caret goes to where the next piece a reader is told
    // begins, and back.
    QTest::keyClick(browser, Qt::Key_Down);
    EXPECT_EQ(caretHeading(), 0);
    EXPECT_FALSE(caretLine().isEmpty());
    QAccessibleTextInterface* text =
        QAccessible::queryAccessibleInterface(browser)->textInterface();
    ASSERT_TRUE(text);
    const auto pieceStart = [&] {
        int start = -1, end = -1;
        text->textAtOffset(text->cursorPosition(), QAccessible::LineBoundary, &start, &end);
        return start;
    };
    QList<int> starts{text->cursorPosition()};
    for (int i = 0; i < 3; ++i) {
        QTest::keyClick(browser, Qt::Key_Down);
        EXPECT_EQ(pieceStart(), text->cursorPosition()) << "at the start of a piece";
        EXPECT_GT(text->cursorPosition(), starts.back());
        starts << text->cursorPosition();
    }
    QTest::keyClick(browser, Qt::Key_Up);
    EXPECT_EQ(text->cursorPosition(), starts[2]);
}

// A screen reader reads the page as a text from its caret, a piece at a
// time: where the page opens, the title alone, then each sentence, heading
// and row of the keys whole, however the window wraps its lines; the keys
// written in signs said in words. Left to Qt, a QTextBrowser is a label,
// which a screen reader speaks whole the moment it takes the focus.
TEST_F(HelpViewerTest, AScreenReaderReadsThePageInSentencesFromItsStart) {
    QAccessibleInterface* page = QAccessible::queryAccessibleInterface(browser);
    ASSERT_TRUE(page);
    EXPECT_EQ(page->role(), QAccessible::EditableText);
    EXPECT_TRUE(page->state().readOnly);
    EXPECT_TRUE(page->text(QAccessible::Value).isEmpty());
    QAccessibleTextInterface* text = page->textInterface();
    ASSERT_TRUE(text);
    ASSERT_EQ(text->cursorPosition(), 0);
    int start = -1, end = -1;
    EXPECT_EQ(text->textAtOffset(0, QAccessible::LineBoundary, &start, &end),
              QStringLiteral("Λιόρκα 1.2\n"));
    EXPECT_EQ(start, 0);

    // The pieces, one after another, are the whole page, and nothing a
    // reader would spell out between them. Each ends a sentence or a
    // paragraph (a heading, a row, the contents): none is cut mid-sentence
    // where a line of the window ends, and none begins with a sign.
    const QRegularExpression stray(
        QStringLiteral("[\\x{fffc}\\x{fdd0}-\\x{fdef}\\x{2028}\\x{2029}]"));
    const QRegularExpression ended(QStringLiteral("([.!;:»)…]\\s*|\\n\\s*)$"));
    const QRegularExpression sign(QStringLiteral("^\\s*[←→↑↓·]"));
    QString read;
    QStringList pieces;
    for (int at = 0; at < text->characterCount(); at = end) {
        const QString piece = text->textAtOffset(at, QAccessible::LineBoundary, &start, &end);
        ASSERT_EQ(start, at);
        ASSERT_GT(end, start);
        EXPECT_LT(piece.size(), 400) << piece.toStdString();
        EXPECT_TRUE(piece.contains(ended) || end == text->characterCount()) << piece.toStdString();
        EXPECT_FALSE(piece.contains(sign)) << piece.toStdString();
        EXPECT_EQ(text->textAtOffset(at, QAccessible::SentenceBoundary, &start, &end), piece);
        if (at > 0) {
            int before = -1, beforeEnd = -1;
            text->textBeforeOffset(at, QAccessible::LineBoundary, &before, &beforeEnd);
            EXPECT_EQ(beforeEnd, at);
        }
        read += piece;
        pieces << piece.trimmed();
    }
    EXPECT_GT(pieces.size(), 100);
    EXPECT_EQ(read, text->text(0, text->characterCount()));
    EXPECT_FALSE(read.contains(stray));
    for (const char* whole :
         {"Το ξεκίνημα", "Πατήστε Αρχή.",
          "Το ξεκίνημα, Η σειρά σας, Άσοι, επτάρια και οκτάρια, Ο υπολογιστής, Γύροι και σκορ, "
          "Επιλογές, Στατιστικά, Τέλος και έξοδος, Πλήκτρα, Ήχοι, Με αναγνώστη οθόνης",
          "F1: ανοίγει αυτή τη σελίδα.",
          "Αριστερό ή δεξί βέλος: το προηγούμενο ή το επόμενο φύλλο της σειράς σας.",
          "Κάτω βέλος: από την τράπουλα πίσω στη σειρά σας· από τη σειρά στο Πάσο, αφού "
          "τραβήξετε.",
          "Κάθε φύλλο σας λέει τι δείχνει και πού βρίσκεται στη σειρά σας, π.χ. «Ρήγας κούπα, 3 "
          "από 7»· η τράπουλα και το πάνω φύλλο του σωρού λένε τι είναι."})
        EXPECT_TRUE(pieces.contains(QString::fromUtf8(whole))) << whole;
    const QString first = text->textAtOffset(0, QAccessible::LineBoundary, &start, &end);
    const QString second = text->textAtOffset(end, QAccessible::LineBoundary, &start, &end);
    EXPECT_EQ(text->textAfterOffset(0, QAccessible::LineBoundary, &start, &end), second);
    EXPECT_EQ(text->textBeforeOffset(start, QAccessible::LineBoundary, &start, &end), first);

    // The caret, as the reader has it and as it sets it, in the same
    // offsets as the text, after the words that stand for signs too.
    const int keys = int(read.indexOf(QStringLiteral("\nΠλήκτρα\n"))) + 1;
    text->setCursorPosition(keys);
    EXPECT_EQ(caretLine(), QStringLiteral("Πλήκτρα"));
    EXPECT_EQ(text->cursorPosition(), keys);
}

TEST_F(HelpViewerTest, EveryContentsLinkTakesTheCaretToItsHeading) {
    // What the notifications of the viewer say, those shown now.
    const auto told = [this] {
        QStringList words;
        for (QWidget* widget : browser->window()->findChildren<QWidget*>()) {
            QAccessibleInterface* object = QAccessible::queryAccessibleInterface(widget);
            if (object && object->role() == QAccessible::Notification && widget->isVisible())
                words << object->text(QAccessible::Name);
        }
        return words;
    };
    const QStringList all = headings();
    QStringList reached;
    for (int link = 0; link < all.size() - 1; ++link) {
        browser->moveCursor(QTextCursor::Start);
        for (int tab = 0; tab <= link; ++tab)
            QTest::keyClick(browser, Qt::Key_Tab);
        const QString linkText = browser->textCursor().selectedText();
        // Named as the caret reaches it, and the heading it leads to said.
        EXPECT_TRUE(told().contains(linkText + QStringLiteral(", σύνδεσμος")))
            << told().join(u'|').toStdString();
        QTest::keyClick(browser, Qt::Key_Return);
        EXPECT_EQ(caretLine(), linkText);
        EXPECT_TRUE(told().contains(linkText)) << told().join(u'|').toStdString();
        EXPECT_GT(caretHeading(), 1);
        reached << caretLine();
    }
    EXPECT_EQ(reached, all.mid(1));
    QTest::keyClick(browser, Qt::Key_Down);
    EXPECT_TRUE(told().isEmpty()) << "reading on takes the words back";
}

TEST(Help, PageTellsOfKeyboardAndScreenReaderPlay) {
    QFile file(helpPagePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QTextDocument page;
    page.setHtml(QString::fromUtf8(file.readAll()));
    const QString text = page.toPlainText();
    EXPECT_FALSE(text.contains(QStringLiteral("μόνο με κλικ")));
    for (const char* told : {"Shift+F10", "Alt+↓", "αναγνώστη οθόνης", "υπομενού"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(told))) << told;
}

TEST(Help, MissingPageIsReported) {
    ScriptedPrompts prompts;
    QWidget owner;
    // Taking the path as an argument lets the failure be tested without touching the installed
    // page.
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
