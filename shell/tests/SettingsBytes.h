#pragma once
// pl.dat as bytes, for tests that start the program on a file of their own.
#include <QByteArray>
#include <QString>
#include <QtCore5Compat/QTextCodec>

// One field of pl.dat: Windows-1253 text ended by the byte 0xFF.
inline QByteArray settingsField(const QString& text) {
    return QTextCodec::codecForName("Windows-1253")->fromUnicode(text) + QByteArray("\xFF", 1);
}

// A player who has played before: Νίκος and the computer at 5 won, 5 lost.
inline QByteArray playedBeforeFile() {
    QByteArray file;
    for (const char* text : {"Liorka1.2", "2", "32768", "Νίκος", "5", "5", "Υπολογιστής", "5", "5"})
        file += settingsField(QString::fromUtf8(text));
    return file;
}
