/*
 * Follows pictures that are rendered in the background: a card or caller asks, gets nothing at
 * first, and is told when the render is done. Each test builds its own CardLibrary and waits for
 * its work explicitly, so results do not hang on timing. parsedDeckCount shows whether a picture
 * came from the cache or cost another parse. The failure test runs on DataDirFixture, where no
 * deck can be found.
 */
#include "DataDirFixture.h"
#include "TCards.h"

#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <memory>

namespace {

// The wait ends the rendering; the event pass then runs what was queued for this thread, so
// callers can check counts and pictures right after.
void deliver(CardLibrary& library) {
    library.waitForBackgroundWork();
    QCoreApplication::processEvents();
}

// Flattens see-through pixels onto one colour and format, so that two pictures can be compared
// pixel by pixel.
QImage onWhite(const QPixmap& pixmap) {
    QImage image(pixmap.size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter(&image).drawPixmap(0, 0, pixmap);
    return image;
}

// The area must lie inside the image. QRect's bottom and right are the last pixels within it,
// hence the <= in both loops.
bool isPlainFill(const QImage& image, const QRect& area) {
    const QRgb first = image.pixel(area.topLeft());
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixel(x, y) != first) return false;
    return true;
}

// Leaves out a rim of two pixels, where the card draws its frame: 71 - 4 = 67 and 96 - 4 = 92.
const QRect kInside(2, 2, 67, 92);

} // namespace

TEST(DeferredLoading, PlaceholderFirstThenThePicture) {
    CardLibrary library;
    QWidget table;
    QPalette white = table.palette();
    white.setColor(QPalette::Window, Qt::white);
    table.setPalette(white);
    TCards card(library, &table);
    card.setDeferredLoading(true);
    card.setState(ctBack);
    card.setCardBackStyle(12);

    // The first paint, at the start size, cannot have the picture yet.
    EXPECT_TRUE(isPlainFill(card.grab().toImage(), QRect(2, 2, 26, 26)));
    EXPECT_EQ(card.size(), QSize(71, 96));

    deliver(library);
    EXPECT_EQ(library.parsedDeckCount(), 1);
    const QImage shown = onWhite(card.grab()).copy(kInside);
    // Back style 12 is picture 52 + 12 = 64.
    EXPECT_EQ(shown, onWhite(library.picture(64, 1.0)).copy(kInside));
    EXPECT_EQ(library.parsedDeckCount(), 1) << "the background render is what got cached";
}

TEST(DeferredLoading, ReadyNotificationReachesOnlyLiveReceivers) {
    CardLibrary library;
    auto gone = std::make_unique<QObject>();
    QObject alive;
    int goneCalls = 0, aliveCalls = 0;
    EXPECT_TRUE(library.pictureIfReady(58, 1.0, gone.get(), [&] { ++goneCalls; }).isNull());
    EXPECT_TRUE(library.pictureIfReady(58, 1.0, &alive, [&] { ++aliveCalls; }).isNull());
    EXPECT_TRUE(library.pictureIfReady(58, 1.0, &alive, [&] { ++aliveCalls; }).isNull());
    // Destroyed between request and delivery, so its callback has to be dropped.
    gone.reset();
    deliver(library);
    EXPECT_EQ(goneCalls, 0);
    // Two requests by one receiver for the same picture make one call.
    EXPECT_EQ(aliveCalls, 1);
    EXPECT_FALSE(library.pictureIfReady(58, 1.0, &alive, [&] { ++aliveCalls; }).isNull());
}

TEST(DeferredLoading, DestroyedWhileRenderingIsSafe) {
    CardLibrary library;
    {
        QWidget table;
        TCards card(library, &table);
        card.setDeferredLoading(true);
        card.setState(ctBack);
        card.setCardBackStyle(11);
        card.grab();
    }
    // The card is gone, but the render it asked for still has to finish without reaching it.
    deliver(library);

    auto busy = std::make_unique<CardLibrary>();
    QObject receiver;
    busy->prefetch({53, 55, 56, 57, 58, 59, 60, 61, 62, 63, 64, 65}, 1.0);
    busy->pictureIfReady(54, 1.0, &receiver, [] {});
    // Destroyed with work possibly still queued; the event pass after it would run any
    // notification left behind.
    busy.reset();
    QCoreApplication::processEvents();
}

TEST(DeferredLoading, PrefetchWarmsTheCacheAndParsesEachDeckOnce) {
    CardLibrary library;
    QList<int> faces;
    for (int number = 1; number <= 52; ++number)
        faces << number;
    library.prefetch(faces, 1.0);
    library.prefetch(faces, 2.0);
    library.prefetch({60, 67, 0, 99}, 2.0); // marks and unknown numbers are left alone
    library.waitForBackgroundWork();
    // One deck for the 52 faces and one for back 60; the second density adds no parse.
    EXPECT_EQ(library.parsedDeckCount(), 2);

    QObject receiver;
    for (qreal dpr : {1.0, 2.0})
        for (int number : faces) {
            const QPixmap pixmap = library.pictureIfReady(number, dpr, &receiver, [] {});
            ASSERT_FALSE(pixmap.isNull()) << number << " at " << dpr;
            // The logical size is the same at both densities; at 2.0 the pixmap holds 142 by 192
            // device pixels.
            EXPECT_EQ(pixmap.deviceIndependentSize(), QSizeF(71, 96));
        }
    EXPECT_FALSE(library.pictureIfReady(60, 2.0, &receiver, [] {}).isNull());
    EXPECT_EQ(library.parsedDeckCount(), 2);
}

using DeferredLoadingWithoutDecks = DataDirFixture;

TEST_F(DeferredLoadingWithoutDecks, BackgroundFailureIsReportedOnce) {
    CardLibrary library;
    QStringList reported;
    library.setErrorReporter([&](const QString& message) { reported << message; });
    QWidget table;
    TCards card(library, &table);
    card.setDeferredLoading(true);
    card.setState(ctBack);
    card.grab();
    deliver(library);
    for (int paint = 0; paint < 3; ++paint)
        card.grab();
    deliver(library);
    EXPECT_EQ(reported, QStringList{"Resource #53 not found (FindResource)"});

    QObject receiver;
    // After a failed render a new request throws, where the first one just came back empty.
    EXPECT_THROW(library.pictureIfReady(53, 1.0, &receiver, [] {}), CardPictureError);
}
