/*
 * Lets a screen reader read a marked QTextBrowser as read-only text. readAsText names the browser
 * and installs the pageText factory; when Qt asks for that browser's interface, the factory
 * answers with a PageText. Its offsets are positions in the browser's document, limited to the
 * text before use, so one out of range lands on the nearest end. Line queries go through
 * lineAround, which takes lines as laid out on screen, while caret and selection calls read or
 * replace the browser's own text cursor.
 */
#include "dialogs/HelpPageAccessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextLayout>
#include <algorithm>
#include <utility>

namespace {

// The mark that ties the two halves together: readAsText sets it as the object name and pageText
// looks for it, so a QTextBrowser without it keeps the interface Qt gives it.
const QString kReadAsText = QStringLiteral("readAsText");

// What the document holds at a paragraph's end, a list item's, a frame's
// edges or an object's place is spoken as the line break or space it is on
// screen; one character for one, so offsets stay those of the document.
QString spoken(QString text) {
    for (QChar& c : text) {
        switch (c.unicode()) {
        case QChar::ParagraphSeparator:
        case QChar::LineSeparator:
        case 0xfdd0: // a frame begins (a table, a cell)
        case 0xfdd1: // a frame ends
            c = u'\n';
            break;
        case QChar::ObjectReplacementCharacter:
            c = u' ';
            break;
        default:
            break;
        }
    }
    return text;
}

// Two bases: QAccessibleWidget answers for the widget (name, place, focus) and
// QAccessibleTextInterface for its content.
class PageText : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    // The EditableText role goes with the readOnly flag set in state(): together they describe
    // text with a caret that cannot be changed.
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
        // The cast is needed because the result travels as void*: the text interface is the second
        // base, so its address differs from that of the object, and a plain "this" would be read
        // as the wrong type.
        if (t == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    // ---- the text, from a caret --------------------------------------

    int characterCount() const override { return browser()->document()->characterCount() - 1; }

    QString text(int startOffset, int endOffset) const override {
        // The anchor stays at the start while the position moves to the end, so the text is the
        // selection between them. This cursor is a private one, so the caret on screen does not
        // move.
        QTextCursor cursor = cursorAt(startOffset);
        cursor.setPosition(clamped(endOffset), QTextCursor::KeepAnchor);
        return spoken(cursor.selectedText());
    }

    int cursorPosition() const override { return browser()->textCursor().position(); }
    void setCursorPosition(int position) override { browser()->setTextCursor(cursorAt(position)); }

    int selectionCount() const override { return browser()->textCursor().hasSelection() ? 1 : 0; }
    // There is at most one selection, number 0. For another index, or with nothing selected, both
    // offsets are 0.
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override {
        const QTextCursor cursor = browser()->textCursor();
        const bool has = selectionIndex == 0 && cursor.hasSelection();
        *startOffset = has ? cursor.selectionStart() : 0;
        *endOffset = has ? cursor.selectionEnd() : 0;
    }
    // The browser holds a single selection, so adding one replaces what was selected.
    void addSelection(int startOffset, int endOffset) override {
        setSelection(0, startOffset, endOffset);
    }
    void removeSelection(int selectionIndex) override {
        if (selectionIndex != 0) return;
        QTextCursor cursor = browser()->textCursor();
        cursor.clearSelection();
        browser()->setTextCursor(cursor);
    }
    void setSelection(int selectionIndex, int startOffset, int endOffset) override {
        if (selectionIndex != 0) return;
        QTextCursor cursor = cursorAt(startOffset);
        cursor.setPosition(clamped(endOffset), QTextCursor::KeepAnchor);
        browser()->setTextCursor(cursor);
    }

    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType type, int* startOffset,
                             int* endOffset) const override {
        // Only lines need the screen layout; characters, words and the other boundaries are left
        // to Qt's own implementation, here and in the two methods below.
        if (type != QAccessible::LineBoundary)
            return QAccessibleTextInterface::textBeforeOffset(offset, type, startOffset,
                                                              endOffset);
        // Steps back through the character just before this line. With lines [0, 10) and [10, 18),
        // offset 12 gives start 10, and the line around 9 is [0, 10). A start of 0 means there is
        // no line before.
        const int start = lineAround(offset).first;
        if (start == 0) return none(startOffset, endOffset);
        return line(lineAround(start - 1), startOffset, endOffset);
    }

    QString textAtOffset(int offset, QAccessible::TextBoundaryType type, int* startOffset,
                         int* endOffset) const override {
        if (type != QAccessible::LineBoundary)
            return QAccessibleTextInterface::textAtOffset(offset, type, startOffset, endOffset);
        return line(lineAround(offset), startOffset, endOffset);
    }

    QString textAfterOffset(int offset, QAccessible::TextBoundaryType type, int* startOffset,
                            int* endOffset) const override {
        if (type != QAccessible::LineBoundary)
            return QAccessibleTextInterface::textAfterOffset(offset, type, startOffset,
                                                             endOffset);
        // The end of a line is exclusive, so it is also the first offset of the next line: from
        // [0, 10) the next is the line around 10. An end at the end of the text means nothing
        // follows.
        const int end = lineAround(offset).second;
        if (end >= characterCount()) return none(startOffset, endOffset);
        return line(lineAround(end), startOffset, endOffset);
    }

    // ---- where the text is on screen ------------------------------------

    QRect characterRect(int offset) const override {
        const QTextCursor cursor = cursorAt(offset);
        // cursorRect gives the caret's rectangle in viewport coordinates. The width is replaced by
        // the advance of the character there, or by 1 at the end of the text where there is none,
        // and the result is moved to screen coordinates.
        QRect r = browser()->cursorRect(cursor);
        const QString c = text(offset, offset + 1);
        r.setWidth(c.isEmpty() ? 1 : QFontMetrics(cursor.charFormat().font()).horizontalAdvance(c));
        return r.translated(browser()->viewport()->mapToGlobal(QPoint(0, 0)));
    }

    int offsetAtPoint(const QPoint& point) const override {
        const QPoint inside = browser()->viewport()->mapFromGlobal(point);
        // The point arrives in screen coordinates. The check has to come first, since
        // cursorForPosition gives the nearest position even for a point outside the page.
        if (!browser()->viewport()->rect().contains(inside)) return -1;
        return browser()->cursorForPosition(inside).position();
    }

    // Brings the start of the range into view; the end is not used. The page moves only by what is
    // hidden: a caret bottom at 524 in a view whose bottom is 499 scrolls down by 25.
    void scrollToSubstring(int startIndex, int) override {
        const QRect r = browser()->cursorRect(cursorAt(startIndex));
        const QRect seen = browser()->viewport()->rect();
        QScrollBar* bar = browser()->verticalScrollBar();
        if (r.top() < seen.top()) bar->setValue(bar->value() + r.top() - seen.top());
        if (r.bottom() > seen.bottom()) bar->setValue(bar->value() + r.bottom() - seen.bottom());
    }

    // Reports the whole text as one run without attributes.
    QString attributes(int, int* startOffset, int* endOffset) const override {
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }

private:
    // The cast holds because pageText creates this object only for a QTextBrowser.
    QTextBrowser* browser() const { return static_cast<QTextBrowser*>(widget()); }

    int clamped(int offset) const { return std::clamp(offset, 0, characterCount()); }

    QTextCursor cursorAt(int offset) const {
        QTextCursor cursor(browser()->document());
        cursor.setPosition(clamped(offset));
        return cursor;
    }

    // The line on screen that holds offset, as [start, end): the last line
    // of a paragraph ends after its break, as a line of text does.
    std::pair<int, int> lineAround(int offset) const {
        // Works on the paragraph that holds the offset, then on the layout line inside it. Layout
        // positions count from the paragraph's start, so block.position() is taken off going in
        // and added again coming out.
        offset = clamped(offset);
        const QTextBlock block = browser()->document()->findBlock(offset);
        if (!block.isValid()) return {offset, offset};
        // A block's length includes its paragraph end, which for the last block lies beyond
        // characterCount(). With paragraphs "ab" and "cd" the count is 5: the first gives [0, 3),
        // the second 3 + 3 = 6, cut to 5.
        const int blockEnd = std::min(block.position() + block.length(), characterCount());
        const QTextLayout* layout = block.layout();
        const QTextLine found =
            layout ? layout->lineForTextPosition(offset - block.position()) : QTextLine();
        // A paragraph with no laid-out line for this position is taken whole, as one line.
        if (!found.isValid()) return {block.position(), blockEnd};
        const int start = block.position() + found.textStart();
        const bool last = found.lineNumber() == layout->lineCount() - 1;
        return {start, last ? blockEnd : start + found.textLength()};
    }

    QString line(std::pair<int, int> range, int* startOffset, int* endOffset) const {
        *startOffset = range.first;
        *endOffset = range.second;
        return text(range.first, range.second);
    }

    // Offsets of -1 with an empty text tell the caller that there is no such line.
    static QString none(int* startOffset, int* endOffset) {
        *startOffset = *endOffset = -1;
        return {};
    }
};

// Qt calls this with the object's class name and then those of its base classes. Null leaves the
// object to the other factories; an interface that is returned belongs to Qt from then on.
QAccessibleInterface* pageText(const QString& className, QObject* object) {
    if (className != QLatin1String("QTextBrowser") || object->objectName() != kReadAsText)
        return nullptr;
    return new PageText(static_cast<QTextBrowser*>(object));
}

} // namespace

void readAsText(QTextBrowser& browser) {
    // The name must be there before Qt first asks for the browser's interface, because Qt keeps
    // the one it gets.
    browser.setObjectName(kReadAsText);
    QAccessible::installFactory(pageText); // once: Qt ignores a second time
}
