#pragma once
// The command line: where pl.dat lives, and the usual --help and --version.
#include <QString>
#include <QStringList>

struct CommandLine {
    enum class Folder {
        Current, // pl.dat in the current directory, as the program always kept it
        Given,   // --data-dir DIR
        PerUser, // --user-data: the per-user data folder of the desktop
    };
    Folder folder = Folder::Current;
    QString givenFolder;
    // Text for standard output when --help or --version was asked for;
    // the program then prints it and ends without a window.
    QString answer;
    // A Greek sentence when the command line cannot be used.
    QString error;
};

// arguments as QCoreApplication::arguments() gives them, program name first.
CommandLine readCommandLine(const QStringList& arguments);
