#pragma once
// Reading, replacing and setting aside the files the program keeps (pl.dat
// and the kept game), so that neither an odd file in their place nor a kill
// at any instant stops a start or loses what was there.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <limits>
#include <optional>

// The whole file, when it is a regular file (or a link to one) of at most
// limit bytes that reads without error. nullopt for anything else: a
// directory, FIFO, socket or device is never opened for reading (a FIFO
// would wait for a writer), also when one is put in its place meanwhile.
std::optional<QByteArray> readRegularFile(const QString& path,
                                          qint64 limit = std::numeric_limits<qint64>::max());

// Replaces path with bytes through a temporary file and one rename, so that
// a failure or a kill on the way leaves the previous file whole; the folder
// is synced before it returns. A link is followed: the file it points to is
// replaced.
bool replaceWhole(const QString& path, QByteArrayView bytes);

// Makes path, which must not exist yet, with bytes: it appears whole or not
// at all, synced, and nothing is left of it when a kill lands on the way.
bool createWhole(const QString& path, QByteArrayView bytes);

// Syncs the folder that holds path, so that a rename, link or removal done
// in it survives a power cut, and in the order it was done.
bool syncFolderOf(const QString& path);

// Removes path and syncs its folder. True when path is gone.
bool removeDurably(const QString& path);

// A name or a dangling link that a rename would take.
bool nameTaken(const QString& path);

// Where a file that could not be read whole goes before it is replaced:
// path + ".damaged", or with ".1", ".2", ... added when that is taken.
QString damagedCopyName(const QString& path);

// Renames path to damagedCopyName(path), never over another file. True when
// path is gone (or was not there).
bool moveAside(const QString& path);
