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
    // The folders the package installs into hicolor under root, drawn in
    // colour, and the description of the theme that names them and more.
    void installPackage(const QString& root, const QColor& colour) {
        QString directories = QStringLiteral("32x32/apps,");
        for (int size : {48, 64, 128, 256}) {
            const QString folder = QStringLiteral("%1x%1/apps").arg(size);
            directories += folder + QLatin1Char(',');
            ASSERT_TRUE(QDir().mkpath(root + QLatin1Char('/') + folder));
            QImage square(size, size, QImage::Format_ARGB32);
            square.fill(colour);
            ASSERT_TRUE(
                square.save(root + QLatin1Char('/') + folder + QStringLiteral("/liorka.png")));
        }
        ASSERT_TRUE(QDir().mkpath(root + QStringLiteral("/scalable/apps")));
        write(root + QStringLiteral("/scalable/apps/liorka.svg"),
              "<svg xmlns='http://www.w3.org/2000/svg' width='64' height='64'>"
              "<rect width='64' height='64' fill='#0000ff'/></svg>");
        QString index = QStringLiteral("[Icon Theme]\nName=Hicolor\nDirectories=") + directories +
                        QStringLiteral("scalable/apps\n\n");
        for (int size : {32, 48, 64, 128, 256})
            index += QStringLiteral("[%1x%1/apps]\nSize=%1\nType=Fixed\n\n").arg(size);
        index +=
            QStringLiteral("[scalable/apps]\nSize=128\nMinSize=1\nMaxSize=256\nType=Scalable\n");
        write(root + QStringLiteral("/index.theme"), index.toUtf8().constData());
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
    // The package's own pictures are there too, as they are under every theme.
    installPackage(dir.filePath(QStringLiteral("icons/hicolor")), QColor(0, 0, 255));
    TForm1 themed(library, prompts, random, clock, settingsPath());
    showAndTakeIcon(themed);
    EXPECT_EQ(themed.windowIcon().name(), QStringLiteral("liorka"));
    EXPECT_EQ(edgeColour(themed.windowIcon()), QColor(255, 0, 0));
}

// Without a desktop theme the package's pictures serve, read as files; a
// drawing of the person's own beside them is still the theme's to choose.
TEST_F(IconThemeTest, WithoutADesktopThemeThePackagesPicturesServe) {
    const struct {
        const char* what;
        bool ownDrawing;
        QColor seen;
        QList<QSize> sizes;
    } cases[] = {
        // At a size the package has not: the theme's exact size.
        {"a drawing of the person's own beside it", true, QColor(255, 0, 0), {}},
        {"the package alone",
         false,
         QColor(0, 0, 255),
         {QSize(48, 48), QSize(64, 64), QSize(128, 128), QSize(256, 256)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString person = dir.filePath(QStringLiteral("%1/person").arg(c.what));
        const QString system = dir.filePath(QStringLiteral("%1/system").arg(c.what));
        installPackage(system + QStringLiteral("/hicolor"), QColor(0, 0, 255));
        if (c.ownDrawing) {
            ASSERT_TRUE(QDir().mkpath(person + QStringLiteral("/hicolor/32x32/apps")));
            QImage square(32, 32, QImage::Format_ARGB32);
            square.fill(QColor(255, 0, 0));
            ASSERT_TRUE(square.save(person + QStringLiteral("/hicolor/32x32/apps/liorka.png")));
        }
        QIcon::setThemeSearchPaths({person, system});
        QIcon::setFallbackThemeName(QString());
        QIcon::setThemeName(QStringLiteral("hicolor"));
        TForm1 window(library, prompts, random, clock, settingsPath());
        showAndTakeIcon(window);
        EXPECT_EQ(window.windowIcon().pixmap(32, 32).toImage().pixelColor(3, 16), c.seen);
        if (!c.sizes.isEmpty()) {
            EXPECT_EQ(window.windowIcon().availableSizes(), c.sizes);
        }
    }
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
