#pragma once
// Points the XDG data directories at an empty temporary folder for the length
// of a test, so that decks can be left out, broken or made up.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

class DataDirFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        for (Saved& saved : saved_) {
            saved.wasSet = qEnvironmentVariableIsSet(saved.name);
            saved.value = qgetenv(saved.name);
            qputenv(saved.name, dir_.path().toLocal8Bit());
        }
    }
    void TearDown() override {
        for (const Saved& saved : saved_) {
            if (saved.wasSet)
                qputenv(saved.name, saved.value);
            else
                qunsetenv(saved.name);
        }
    }

    // Writes carddecks/<folder>/<file> with the given bytes.
    void writeDeckFile(const QString& folder, const QString& file, const QByteArray& bytes) {
        const QString deckDir = dir_.filePath(QStringLiteral("carddecks/") + folder);
        ASSERT_TRUE(QDir().mkpath(deckDir));
        QFile out(deckDir + u'/' + file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
    }
    void writeIndex(const QString& folder, const QString& svgName) {
        writeDeckFile(folder, QStringLiteral("index.desktop"),
                      "[KDE Backdeck]\nName=Test\nName[el]=Δοκιμή\nSVG=" + svgName.toUtf8() + "\n");
    }

private:
    struct Saved {
        const char* name;
        bool wasSet = false;
        QByteArray value;
    };
    QTemporaryDir dir_;
    Saved saved_[2] = {{"XDG_DATA_DIRS", false, {}}, {"XDG_DATA_HOME", false, {}}};
};
