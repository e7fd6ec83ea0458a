#pragma once
// Where an installed card deck's drawing is: its folder under carddecks/ in
// the XDG data directories, and the SVG file its index.desktop names.
#include <QString>

struct DeckLocation {
    QString svgPath;        // set when the deck can be used
    QString missing;        // otherwise the file that could not be had
    bool installed = false; // its index.desktop was found
};

// Looks the deck up afresh on every call, so a library created after the data
// directories change sees the new ones.
DeckLocation locateDeck(const QString& folder);
