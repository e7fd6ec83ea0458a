#include "dialogs/HelpReading.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>
#include <algorithm>

namespace {

// What the page holds at a paragraph's end, a list item's, a frame's edges
// or an object's place is heard as the line break or space it is on screen.
QChar heard(QChar c) {
    switch (c.unicode()) {
    case QChar::ParagraphSeparator:
    case QChar::LineSeparator:
    case 0xfdd0: // a frame begins (a table, a cell)
    case 0xfdd1: // a frame ends
        return u'\n';
    case QChar::ObjectReplacementCharacter:
        return u' ';
    default:
        return c;
    }
}

bool endsSentence(QChar c) {
    // ';' is the Greek question mark.
    return c == u'.' || c == u'!' || c == u'?' || c == u';' || c == QChar(0x037e) ||
           c == QChar(0x2026);
}

bool closesQuote(QChar c) {
    return c == u'»' || c == u')' || c == u'"';
}

// "π.χ.", "κ.ο.κ.": a letter or two between dots ends no sentence, where
// "pl.dat." at a sentence's end does.
bool abbreviation(const QString& text, int dot) {
    int start = dot;
    while (start > 0 && !text[start - 1].isSpace())
        --start;
    const QString word = text.mid(start, dot - start);
    if (!word.contains(u'.')) return false;
    const QStringList parts = word.split(u'.');
    return std::all_of(parts.cbegin(), parts.cend(),
                       [](const QString& p) { return p.size() <= 2; });
}

} // namespace

HelpReading::HelpReading(const QTextDocument& page) {
    const int limit = std::max(0, page.characterCount() - 1);
    spokenOf_.assign(std::size_t(limit) + 1, 0);
    for (QTextBlock block = page.begin(); block.isValid(); block = block.next()) {
        const int blockStart = length();
        QString lastWords;
        int lastEnd = -1, lastAt = 0;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const int from = fragment.position(), to = std::min(from + fragment.length(), limit);
            const QString words = fragment.charFormat().toolTip();
            if (words.isEmpty()) {
                const QString shown = fragment.text();
                for (int p = from; p < to; ++p) {
                    spokenOf_[std::size_t(p)] = length();
                    add(heard(shown[p - from]), p);
                }
                continue;
            }
            // One sign in several formats is still said once.
            if (words != lastWords || from != lastEnd) {
                lastAt = length();
                for (const QChar c : words)
                    add(c, from);
            }
            for (int p = from; p < to; ++p)
                spokenOf_[std::size_t(p)] = lastAt;
            lastWords = words;
            lastEnd = to;
        }

        // A row of a table is read whole: the key, then what it does.
        const QTextTable* table = QTextCursor(block).currentTable();
        const QTextTableCell cell = table ? table->cellAt(block.position()) : QTextTableCell();
        const bool laterCell = table && cell.column() > 0;
        const bool lastCell = !table || cell.column() + cell.columnSpan() >= table->columns();
        if (!laterCell) addPieces(blockStart, length());
        const int separator = block.position() + block.length() - 1;
        if (separator >= limit) continue;
        spokenOf_[std::size_t(separator)] = length();
        if (length() == 0) continue; // nothing said yet: no break to say
        if (lastCell) {
            add(u'\n', separator);
        } else {
            add(u':', separator);
            add(u' ', separator);
        }
    }
    spokenOf_[std::size_t(limit)] = length();
    pageOf_.push_back(limit);
    // Spaces before the first piece belong to it.
    if (starts_.empty())
        starts_.push_back(0);
    else
        starts_.front() = 0;
}

void HelpReading::add(QChar c, int pagePosition) {
    text_ += c;
    pageOf_.push_back(pagePosition);
}

// The pieces of one paragraph: a new one after each sentence's end that a
// capital (or a quote opening on one) follows.
void HelpReading::addPieces(int from, int to) {
    int first = from;
    while (first < to && text_[first].isSpace())
        ++first;
    if (first == to) return; // an empty paragraph joins the piece before
    starts_.push_back(first);
    for (int i = first; i < to; ++i) {
        if (!endsSentence(text_[i]) || (text_[i] == u'.' && abbreviation(text_, i))) continue;
        int j = i + 1;
        while (j < to && closesQuote(text_[j]))
            ++j;
        if (j >= to || !text_[j].isSpace()) continue;
        int next = j;
        while (next < to && text_[next].isSpace())
            ++next;
        if (next >= to) continue;
        QChar opening = text_[next];
        if ((opening == u'«' || opening == u'(') && next + 1 < to) opening = text_[next + 1];
        if (opening.isUpper()) starts_.push_back(next);
    }
}

int HelpReading::spokenAt(int pagePosition) const {
    const int last = int(spokenOf_.size()) - 1;
    return spokenOf_[std::size_t(std::clamp(pagePosition, 0, last))];
}

int HelpReading::pageAt(int spokenOffset) const {
    return pageOf_[std::size_t(std::clamp(spokenOffset, 0, length()))];
}

std::pair<int, int> HelpReading::pieceAround(int spokenOffset) const {
    spokenOffset = std::clamp(spokenOffset, 0, length());
    auto after = std::upper_bound(starts_.cbegin(), starts_.cend(), spokenOffset);
    const int start = *std::prev(after);
    return {start, after == starts_.cend() ? length() : *after};
}

int HelpReading::nextPiece(int pagePosition, bool forward) const {
    const auto [start, end] = pieceAround(spokenAt(pagePosition));
    if (forward) return end >= length() ? pagePosition : pageAt(end);
    return start == 0 ? pagePosition : pageAt(pieceAround(start - 1).first);
}
