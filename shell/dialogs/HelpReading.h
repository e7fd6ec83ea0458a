#pragma once
// The help page as the ear takes it: the text a screen reader is given, and
// the pieces it reads one at a time. A piece is a sentence, a heading, or a
// row of a table read whole ("F1: ανοίγει αυτή τη σελίδα."), never a line
// as the window happens to wrap it, which cuts sentences in two. Where the
// page shows a sign that is no word (the arrows, the dots between the
// links of the contents), the ear gets the words the page gives it in the
// sign's title ("κάτω βέλος"), while the eye still sees the sign.
#include <QString>
#include <utility>
#include <vector>

class QTextDocument;

class HelpReading {
public:
    explicit HelpReading(const QTextDocument& page);

    // The text as spoken, without the page's last paragraph end.
    const QString& text() const { return text_; }
    int length() const { return int(text_.size()); }

    // Offsets of the spoken text and of the page, each way. A place inside
    // a sign given in words is the place of its first word, and back.
    int spokenAt(int pagePosition) const;
    int pageAt(int spokenOffset) const;

    // The piece that holds a spoken offset, as [start, end); it ends where
    // the next begins, its line break or the spaces after it included.
    std::pair<int, int> pieceAround(int spokenOffset) const;
    // Where the page's next (or previous) piece begins, from a position of
    // the page; the position itself at the first or the last piece.
    int nextPiece(int pagePosition, bool forward) const;

private:
    void add(QChar c, int pagePosition);
    void addPieces(int from, int to);

    QString text_;
    std::vector<int> pageOf_;   // for each spoken character, and one past the end
    std::vector<int> spokenOf_; // for each page position, and one past the end
    std::vector<int> starts_;   // where each piece begins, in order
};
