#pragma once
// The folder of pl.dat, made ready before the window reads from it.
#include "app/CommandLine.h"

#include <QString>

struct DataFolder {
    // The settings file's path: the bare name for the current directory.
    QString settingsPath;
    // A Greek sentence when the folder cannot be created or written to;
    // nothing has been written anywhere then.
    QString error;
};

// Creates the chosen folder (with its parents) when it is missing.
DataFolder prepareDataFolder(const CommandLine& commandLine);
