#pragma once
// Which names a player may take: a name is kept in Windows-1253 in pl.dat,
// and the computer's own name would take over its roster entry.
#include <QString>

// The name as it will be kept (Unicode NFC, otherwise exactly as typed).
QString normalisedName(const QString& typed);
// Empty when the name may be used; otherwise the message that says why not.
// An empty name is refused silently (returns empty) — check isEmpty() first.
QString nameRefusal(const QString& name);
