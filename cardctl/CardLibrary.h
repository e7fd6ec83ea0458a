#pragma once
// The card-image library: pictures by number from the SVG card decks that
// kdegames-card-data installs, plus the program's own joker and marks.
// Decks are located by their index.desktop under the XDG data directories;
// a deck's SVG is parsed the first time one of its pictures is needed, and
// rendered pictures are cached per number and device pixel ratio.
#include "CardTypes.h"

#include <QPixmap>
#include <QString>
#include <memory>
#include <stdexcept>

// A picture that cannot be had; what() is the message the person sees.
class CardPictureError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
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

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};
