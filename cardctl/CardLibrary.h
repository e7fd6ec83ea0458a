#pragma once
// The card-image library: pictures by number from the SVG card decks that
// kdegames-card-data installs, plus the program's own joker and marks.
// Decks are located by their index.desktop under the XDG data directories;
// a deck's SVG is parsed the first time one of its pictures is needed, and
// rendered pictures are cached per number and device pixel ratio.
#include "CardTypes.h"

#include <QList>
#include <QPixmap>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>

class QObject;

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

    // Picture number 1-52, 53-65, 67 or 68 at 71x96 logical pixels, rendered
    // for the given device pixel ratio. Throws CardPictureError.
    QPixmap picture(int number, qreal devicePixelRatio);
    // The program's own joker picture.
    QPixmap joker(qreal devicePixelRatio);

    // The deck and element behind a face or back number; nullopt for the
    // marks, which are drawn here, and for numbers that have no picture.
    static std::optional<CardPictureSource> pictureSource(int number);

    // Like picture(), but never parses or renders a deck on the calling
    // thread: when the picture is not cached yet it returns a null pixmap,
    // renders it on a worker thread and then calls onReady on the GUI thread,
    // unless receiver has been destroyed by then. Throws CardPictureError when
    // an earlier attempt failed or the number has no picture.
    QPixmap pictureIfReady(int number, qreal devicePixelRatio, QObject* receiver,
                           std::function<void()> onReady);
    // Warms the cache in the background; pictures already cached are skipped.
    void prefetch(const QList<int>& numbers, qreal devicePixelRatio);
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

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};
