/*
 * Presents a help browser to screen readers through the text that HelpReading makes of its
 * document. readAsText marks the browser and installs pageText; when Qt asks for an accessible
 * interface, pageText answers a marked browser with a PageText. Its text queries go through
 * readingOf, which keeps one ReadingCache as a child of the browser and has the reading made again
 * after the document changes. Offsets from a reader count spoken characters, so they pass through
 * pageAt on the way to a cursor and through spokenAt on the way back. tellAtCaret works apart from
 * this, through a NoticeBar in the window.
 */
#include "dialogs/HelpPageAccessible.h"

#include "dialogs/HelpReading.h"
#include "speech/NoticeBar.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextBrowser>
#include <algorithm>
#include <optional>

namespace {

// The object name is the mark pageText looks for, so a marked browser must not be renamed before
// Qt asks for its interface.
const QString kReadAsText = QStringLiteral("readAsText");

const QString kReadingName = QStringLiteral("helpReading");
constexpr const char* kReadAsWindow = "helpReadAsWindow";

// The pieces of the page, made again when the page changes.
class ReadingCache : public QObject {
public:
    explicit ReadingCache(QTextBrowser& browser) : QObject(&browser), browser_(browser) {
        setObjectName(kReadingName);
        // A change just drops the reading, so a run of edits costs one rebuild, at the next call
        // of reading(). The signal comes from the document held at this moment, so the browser has
        // to keep that document.
        connect(browser.document(), &QTextDocument::contentsChanged, this,
                [this] { reading_.reset(); });
    }
    const HelpReading& reading() {
        if (!reading_) reading_.emplace(*browser_.document());
        return *reading_;
    }

private:
    QTextBrowser& browser_;
    std::optional<HelpReading> reading_;
};

class PageText : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit PageText(QTextBrowser* browser)
        : QAccessibleWidget(browser, QAccessible::EditableText) {}

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.readOnly = true;
        s.multiLine = true;
        s.selectableText = true;
        s.focusable = true;
        return s;
    }

    QString text(QAccessible::Text t) const override {
        // The page is read through its text, never as one value.
        if (t == QAccessible::Value) return {};
        return QAccessibleWidget::text(t);
    }

    void* interface_cast(QAccessible::InterfaceType t) override {
        // PageText has two bases, and the text interface does not start where the object does. The
        // cast moves the pointer there before it becomes void*, which would lose the type.
        if (t == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    // ---- the text, from a caret: offsets of the spoken text ------------

    int characterCount() const override { return reading().length(); }

    // Takes [startOffset, endOffset) cut to the text: with 10 characters, (8, 15) gives the last
    // two, and (5, 3) gives an empty string.
    QString text(int startOffset, int endOffset) const override {
        const int start = clamped(startOffset), end = clamped(endOffset);
        return end > start ? reading().text().mid(start, end - start) : QString();
    }

    int cursorPosition() const override {
        return reading().spokenAt(browser()->textCursor().position());
    }
    void setCursorPosition(int position) override { browser()->setTextCursor(cursorAt(position)); }

    int selectionCount() const override { return browser()->textCursor().hasSelection() ? 1 : 0; }
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override {
        const QTextCursor cursor = browser()->textCursor();
        const bool has = selectionIndex == 0 && cursor.hasSelection();
        *startOffset = has ? reading().spokenAt(cursor.selectionStart()) : 0;
        *endOffset = has ? reading().spokenAt(cursor.selectionEnd()) : 0;
    }
    void addSelection(int startOffset, int endOffset) override {
        setSelection(0, startOffset, endOffset);
    }
    void removeSelection(int selectionIndex) override {
        if (selectionIndex != 0) return;
        QTextCursor cursor = browser()->textCursor();
        cursor.clearSelection();
        browser()->setTextCursor(cursor);
    }
    // The anchor goes to startOffset and the caret to endOffset, so a range given backwards leaves
    // the caret at its front. There is one selection, index 0; addSelection therefore replaces
    // what was selected.
    void setSelection(int selectionIndex, int startOffset, int endOffset) override {
        if (selectionIndex != 0) return;
        QTextCursor cursor = cursorAt(startOffset);
        cursor.setPosition(reading().pageAt(endOffset), QTextCursor::KeepAnchor);
        browser()->setTextCursor(cursor);
    }

    // A reader's line is a piece of the page, and so is its sentence.
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType type, int* startOffset,
                             int* endOffset) const override {
        if (!byPiece(type))
            return QAccessibleTextInterface::textBeforeOffset(offset, type, startOffset, endOffset);
        // With pieces starting at 0, 12 and 30, offset 20 lies in [12, 30); offset 11, one before
        // its start, finds [0, 12). From offset 5 the start is 0 and nothing comes before.
        const int start = reading().pieceAround(offset).first;
        if (start == 0) return none(startOffset, endOffset);
        return piece(reading().pieceAround(start - 1), startOffset, endOffset);
    }

    QString textAtOffset(int offset, QAccessible::TextBoundaryType type, int* startOffset,
                         int* endOffset) const override {
        if (!byPiece(type))
            return QAccessibleTextInterface::textAtOffset(offset, type, startOffset, endOffset);
        return piece(reading().pieceAround(offset), startOffset, endOffset);
    }

    QString textAfterOffset(int offset, QAccessible::TextBoundaryType type, int* startOffset,
                            int* endOffset) const override {
        if (!byPiece(type))
            return QAccessibleTextInterface::textAfterOffset(offset, type, startOffset, endOffset);
        const int end = reading().pieceAround(offset).second;
        if (end >= characterCount()) return none(startOffset, endOffset);
        return piece(reading().pieceAround(end), startOffset, endOffset);
    }

    // ---- where the text is on screen ------------------------------------

    QRect characterRect(int offset) const override {
        const QTextCursor cursor = cursorAt(offset);
        QRect r = browser()->cursorRect(cursor);
        const QString c = text(offset, offset + 1);
        // cursorRect gives a caret's rectangle, so the width comes from the character in the font
        // at that place; past the last character it is 1 pixel. All letters of a sign's words map
        // to one page position and so share its left edge.
        r.setWidth(c.isEmpty() ? 1 : QFontMetrics(cursor.charFormat().font()).horizontalAdvance(c));
        return r.translated(browser()->viewport()->mapToGlobal(QPoint(0, 0)));
    }

    int offsetAtPoint(const QPoint& point) const override {
        const QPoint inside = browser()->viewport()->mapFromGlobal(point);
        if (!browser()->viewport()->rect().contains(inside)) return -1;
        return reading().spokenAt(browser()->cursorForPosition(inside).position());
    }

    void scrollToSubstring(int startIndex, int) override {
        const QRect r = browser()->cursorRect(cursorAt(startIndex));
        const QRect seen = browser()->viewport()->rect();
        QScrollBar* bar = browser()->verticalScrollBar();
        // Moves by the least that shows the line: at bar value 200, a top at -30 sets 170, and a
        // bottom 21 pixels below the view adds 21. A line already in view moves nothing.
        if (r.top() < seen.top()) bar->setValue(bar->value() + r.top() - seen.top());
        if (r.bottom() > seen.bottom()) bar->setValue(bar->value() + r.bottom() - seen.bottom());
    }

    QString attributes(int, int* startOffset, int* endOffset) const override {
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }

private:
    QTextBrowser* browser() const { return static_cast<QTextBrowser*>(widget()); }
    const HelpReading& reading() const { return readingOf(*browser()); }

    static bool byPiece(QAccessible::TextBoundaryType type) {
        return type == QAccessible::LineBoundary || type == QAccessible::SentenceBoundary;
    }

    int clamped(int offset) const { return std::clamp(offset, 0, characterCount()); }

    // The page's cursor at a spoken offset.
    QTextCursor cursorAt(int offset) const {
        QTextCursor cursor(browser()->document());
        cursor.setPosition(reading().pageAt(offset));
        return cursor;
    }

    QString piece(std::pair<int, int> range, int* startOffset, int* endOffset) const {
        *startOffset = range.first;
        *endOffset = range.second;
        return text(range.first, range.second);
    }

    static QString none(int* startOffset, int* endOffset) {
        *startOffset = *endOffset = -1;
        return {};
    }
};

QAccessibleInterface* pageText(const QString& className, QObject* object) {
    if (!object || !object->isWidgetType()) return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    // Qt's accessibility cache takes ownership of what a factory returns.
    if (widget->property(kReadAsWindow).toBool())
        return new QAccessibleWidget(widget, QAccessible::Window);
    // nullptr leaves the object to Qt's other factories, so browsers without the mark keep the
    // usual interface.
    if (className != QLatin1String("QTextBrowser") || object->objectName() != kReadAsText)
        return nullptr;
    return new PageText(static_cast<QTextBrowser*>(object));
}

} // namespace

void readAsText(QTextBrowser& browser) {
    browser.setObjectName(kReadAsText);
    QAccessible::installFactory(pageText); // once: Qt ignores a second time
}

// The property is read by pageText, which readAsText installs; until that has run once in the
// program, the mark has no effect.
void readAsWindow(QWidget& viewer) {
    viewer.setProperty(kReadAsWindow, true);
}

// ReadingCache has no Q_OBJECT, so findChild cannot ask for its type; it is found as a QObject by
// name, and the static_cast relies on no other direct child bearing that name.
const HelpReading& readingOf(QTextBrowser& browser) {
    auto* cache = static_cast<ReadingCache*>(
        browser.findChild<QObject*>(kReadingName, Qt::FindDirectChildrenOnly));
    if (!cache) cache = new ReadingCache(browser);
    return cache->reading();
}

void tellAtCaret(QTextBrowser& browser, const QString& words) {
    QWidget* window = browser.window();
    // Whatever has the focus: a change of the focused page's own name or
    // description, which Qt before 6.8 tells without the words, a reader
    // cannot present. Two lines in turn; empty words take back what was said,
    // so that nothing is found there later in place of the page.
    auto* bar = window->findChild<NoticeBar*>(QString(), Qt::FindDirectChildrenOnly);
    if (!bar) bar = new NoticeBar(*window, 2);
    if (words.isEmpty())
        bar->clear();
    else
        bar->tell(words);
}
