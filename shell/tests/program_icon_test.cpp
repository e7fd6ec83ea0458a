// The window's icon: the desktop theme's, else the program's own drawing.
#include "MainWindowFixture.h"
#include "view/ProgramIcon.h"

#include <QFile>
#include <QIcon>
#include <QImage>
#include <QTest>

namespace {

// Sets the icon theme for one test and puts the previous one back.
class IconThemeTest : public MainWindowTest {
protected:
    void SetUp() override {
        paths_ = QIcon::themeSearchPaths();
        theme_ = QIcon::themeName();
        fallback_ = QIcon::fallbackThemeName();
        MainWindowTest::SetUp();
    }
    void TearDown() override {
        MainWindowTest::TearDown();
        QIcon::setThemeSearchPaths(paths_);
        QIcon::setThemeName(theme_);
        QIcon::setFallbackThemeName(fallback_);
    }
    // A theme that draws the program's icon as a plain red square.
    void installTheme() {
        const QString root = dir.filePath(QStringLiteral("icons/test-theme"));
        ASSERT_TRUE(QDir().mkpath(root + QStringLiteral("/scalable/apps")));
        write(root + QStringLiteral("/index.theme"),
              "[Icon Theme]\nName=test-theme\nDirectories=scalable/apps\n\n"
              "[scalable/apps]\nSize=64\nMinSize=8\nMaxSize=512\nType=Scalable\n");
        write(root + QStringLiteral("/scalable/apps/liorka.svg"),
              "<svg xmlns='http://www.w3.org/2000/svg' width='64' height='64'>"
              "<rect width='64' height='64' fill='#ff0000'/></svg>");
        QIcon::setThemeSearchPaths({dir.filePath(QStringLiteral("icons"))});
        QIcon::setFallbackThemeName(QString());
        QIcon::setThemeName(QStringLiteral("test-theme"));
    }
    // The window takes its icon just after it is first shown.
    static void showAndTakeIcon(TForm1& window) {
        EXPECT_TRUE(window.windowIcon().isNull());
        window.show();
        QTRY_VERIFY(!window.windowIcon().isNull());
    }
    static void write(const QString& path, const char* text) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    // The icon's colour at the middle of its left edge, inside the border.
    static QColor edgeColour(const QIcon& icon) {
        return icon.pixmap(64, 64).toImage().pixelColor(6, 32);
    }

private:
    QStringList paths_;
    QString theme_;
    QString fallback_;
};

TEST_F(IconThemeTest, WindowTakesTheThemesIcon) {
    installTheme();
    TForm1 themed(library, prompts, random, clock, settingsPath());
    showAndTakeIcon(themed);
    EXPECT_EQ(themed.windowIcon().name(), QStringLiteral("liorka"));
    EXPECT_EQ(edgeColour(themed.windowIcon()), QColor(255, 0, 0));
}

TEST_F(IconThemeTest, WithoutOneTheBuiltInDrawingServes) {
    QIcon::setThemeSearchPaths({dir.filePath(QStringLiteral("no-icons"))});
    QIcon::setFallbackThemeName(QString());
    QIcon::setThemeName(QStringLiteral("absent"));
    ASSERT_TRUE(QFile::exists(QStringLiteral(":/icons/liorka.svg")));
    TForm1 plain(library, prompts, random, clock, settingsPath());
    showAndTakeIcon(plain);
    ASSERT_FALSE(plain.windowIcon().isNull());
    EXPECT_EQ(edgeColour(plain.windowIcon()), QColor(0, 128, 0)); // the drawing's green
    // Dialogs and message boxes owned by the window show it too.
    QWidget dialog(&plain, Qt::Dialog);
    EXPECT_EQ(edgeColour(dialog.windowIcon()), QColor(0, 128, 0));
}

} // namespace
