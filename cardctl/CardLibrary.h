#pragma once
// The card-image library: pictures by number from the SVG card decks that
// kdegames-card-data installs, plus the program's own joker and marks.
// Decks are located by their index.desktop under the XDG data directories;
// a deck's SVG is parsed the first time one of its pictures is needed, and
// rendered pictures are cached per number, device size and device pixel
// ratio, the least recently used going first when the cache is full, and
// a size that no card shows any more soon after it is left.
#include "CardTypes.h"

#include <QList>
#include <QPixmap>
#include <QSize>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>

class QObject;

// A card's size in logical pixels as the pictures were designed.
inline constexpr QSize kCardSize{kCardWidth, kCardHeight};

// A picture that cannot be had; what() is the message the person sees.
class CardPictureError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Where a numbered picture comes from: a deck folder under carddecks/ and
// the id of the SVG element that draws it.
struct CardPictureSource {
    QString deckFolder;
    QString elementId;
};

class CardLibrary {
public:
    CardLibrary();
    ~CardLibrary();
    CardLibrary(const CardLibrary&) = delete;
    CardLibrary& operator=(const CardLibrary&) = delete;

    // Empty when card faces can be had; otherwise the name of the file that
    // is missing (for the start-up refusal). Parses no deck.
    QString missingFaceDeckFile() const;

    // Picture number 1-52, 53-65, 67 or 68 at the given logical size,
    // rendered from the vector drawing for the given device pixel ratio, so
    // that it is sharp at any size. Throws CardPictureError.
    QPixmap picture(int number, qreal devicePixelRatio, QSize size = kCardSize);
    // The program's own joker picture.
    QPixmap joker(qreal devicePixelRatio, QSize size = kCardSize);

    // The deck and element behind a face or back number; nullopt for the
    // marks, which are drawn here, and for numbers that have no picture.
    static std::optional<CardPictureSource> pictureSource(int number);

    // Like picture(), but never parses or renders a deck on the calling
    // thread: when the picture is not cached yet it returns a null pixmap,
    // renders it on a worker thread and then calls onReady on the GUI thread,
    // unless receiver has been destroyed by then. Throws CardPictureError when
    // an earlier attempt failed or the number has no picture.
    QPixmap pictureIfReady(int number, qreal devicePixelRatio, QObject* receiver,
                           std::function<void()> onReady, QSize size = kCardSize);
    // The same picture cached at another size for this ratio, the nearest
    // at or above the size asked for, else the largest; null when there is
    // none. Something to scale while the picture of the new size is made.
    QPixmap cachedAtAnotherSize(int number, qreal devicePixelRatio, QSize size) const;
    // Warms the cache in the background; pictures already cached are skipped.
    void prefetch(const QList<int>& numbers, qreal devicePixelRatio, QSize size = kCardSize);
    // Blocks until every background render has finished; their notifications
    // are delivered by the event loop afterwards.
    void waitForBackgroundWork();

    // Where failures that cannot be thrown to a caller (a failed paint) go.
    // Without a reporter they are shown in a critical message box.
    void setErrorReporter(std::function<void(const QString&)> reporter);
    // Queues the message for the reporter, so that no box opens inside a
    // paint; each distinct message is reported once.
    void reportError(const QString& message);

    // How many deck files have been parsed so far.
    int parsedDeckCount() const;
    // How many pictures have been rendered from a deck (on any thread).
    int renderCount() const;

    // The bytes the cached pixmaps may take before the least recently used
    // are dropped (the newest always stays), and what they take now.
    // Pictures rendered in the background are counted from when they are
    // ready, whether or not anyone asks for them again.
    void setCacheLimit(qint64 bytes);
    qint64 cachedBytes() const;

    // A card widget takes on a size and leaves it. The pictures of a size
    // that card widgets showed are dropped a moment after the last has left
    // it, so that a window resized through many sizes comes back to what it
    // held; a size it comes back to in that moment keeps them.
    void sizeShown(QSize size);
    void sizeLeft(QSize size);
    void sizeChanged(QSize from, QSize to) {
        if (from == to) return;
        sizeShown(to);
        sizeLeft(from);
    }

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};
