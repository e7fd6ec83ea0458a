#pragma once
// What kills leave of the files the program replaces: the temporary files
// of a replace cut short, removed at the next start.
#include <QString>

// Removes the temporary files that kills left of replaceWhole(path) (path
// + "." + six letters). Writers of path hold path + ".lock" while they
// write, so they are removed only under it; when another process holds it,
// they stay for a later start. The lock is taken only when there is some.
void removeLeftoverTemporaries(const QString& path);
