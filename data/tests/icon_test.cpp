// The PNG icons are rendered from the SVG at build time. A blank icon, or one
// drawn into a corner of its canvas, would still install without complaint,
// so these look at what the renderer made.
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRect>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Joins the one-pixel squares of all pixels that are not fully transparent into their bounding
// box: (3, 4) and (10, 8) give a box of 8 by 5. A blank image gives an empty box of width 0.
QRect paintedArea(const QImage& image) {
    QRect area;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > 0) area |= QRect(x, y, 1, 1);
    return area;
}

class RenderedIcon : public ::testing::TestWithParam<int> {};

TEST_P(RenderedIcon, FillsASquareOfItsFolderSize) {
    const int size = GetParam();
    // arg fills both places, as in 48x48/liorka.png.
    const QImage icon(QStringLiteral(LIORKA_ICON_DIR "/%1x%1/liorka.png").arg(size));
    ASSERT_FALSE(icon.isNull());
    EXPECT_EQ(icon.size(), QSize(size, size));
    const QRect painted = paintedArea(icon);
    // At least three quarters of each side, 36 of 48 pixels or 192 of 256, so a drawing shrunk
    // into a corner fails.
    EXPECT_GE(painted.width(), size * 3 / 4) << "painted area " << painted.width();
    EXPECT_GE(painted.height(), size * 3 / 4) << "painted area " << painted.height();
}

INSTANTIATE_TEST_SUITE_P(Sizes, RenderedIcon, ::testing::Values(48, 64, 128, 256));

TEST(RenderIcon, RefusesWhatItCannotRenderAndWritesNothing) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString notSvg = dir.filePath(QStringLiteral("not.svg"));
    {
        // The block closes the file, so the text is on disk before the renderer reads it.
        QFile file(notSvg);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("plain text, not a picture\n");
    }
    const QString svg = QStringLiteral(LIORKA_ICON_SVG);
    struct Case {
        const char* what;
        QString input;
        QString size;
        int exitCode;
    };
    // Status 1 stands for a file that cannot be read, 2 for a bad argument; "4x" is refused
    // because the whole text must be a number.
    const Case cases[] = {
        {"missing input", dir.filePath(QStringLiteral("missing.svg")), QStringLiteral("48"), 1},
        {"input that is not SVG", notSvg, QStringLiteral("48"), 1},
        {"size zero", svg, QStringLiteral("0"), 2},
        {"size that is not a number", svg, QStringLiteral("4x"), 2},
    };
    for (const Case& c : cases) {
        const QString output = dir.filePath(QStringLiteral("out.png"));
        QProcess render;
        render.start(QStringLiteral(LIORKA_RENDER_ICON), {c.input, c.size, output});
        ASSERT_TRUE(render.waitForFinished()) << c.what;
        // Checked apart from the exit code, which means nothing after a crash.
        EXPECT_EQ(render.exitStatus(), QProcess::NormalExit) << c.what;
        EXPECT_EQ(render.exitCode(), c.exitCode) << c.what;
        EXPECT_FALSE(QFileInfo::exists(output)) << c.what;
    }
}

} // namespace
