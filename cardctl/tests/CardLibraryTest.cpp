/*
 * Checks a CardLibrary from the outside: which deck element a picture number stands for, how
 * pictures are rendered and cached per number, size and device ratio, and which message a failure
 * gives. The first tests draw from the decks installed on the machine, while those of
 * CardLibraryErrors get their decks from DataDirFixture, written file by file. A test that draws
 * makes its own library, so parsedDeckCount(), renderCount() and cachedBytes() start afresh and
 * can be compared with exact numbers. What comes from the background or from the error reporter
 * arrives through the event loop, which these tests must run themselves.
 */
#include "CardLibrary.h"

#include "DataDirFixture.h"
#include "OwnPictures.h"

#include <QCoreApplication>
#include <QImage>
#include <QStringList>
#include <functional>

namespace {

// Turns the outcome of an action into text, so that success and failure go through the same
// comparison. Another kind of exception is not caught here and fails the test that let it out.
std::string messageOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const CardPictureError& error) {
        return error.what();
    }
    return "(no error)";
}

// Counts pixels with full alpha; the soft edge of a card, with an alpha below 255, does not count.
// The conversion gives a known format with an alpha channel, whatever the pixmap's own was.
int opaquePixels(const QImage& image) {
    int count = 0;
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y)
        for (int x = 0; x < argb.width(); ++x)
            if (qAlpha(argb.pixel(x, y)) == 255) ++count;
    return count;
}

} // namespace

// A deck update that renames or drops an element, or a deck that goes away,
// shows up here rather than as a blank card in the game.
TEST(CardLibraryInstalled, EveryFaceAndBackRendersFromTheInstalledDecks) {
    CardLibrary library;
    // 1 to 52 are the faces, 53 to 65 the thirteen backs.
    for (int number = 1; number <= 65; ++number) {
        SCOPED_TRACE(number);
        QPixmap pixmap;
        // Ends the test at the first picture that cannot be had, as the checks below would then
        // look at a null pixmap.
        ASSERT_NO_THROW(pixmap = library.picture(number, 1.0));
        EXPECT_EQ(pixmap.size(), QSize(71, 96));
        // A card that fills its frame, not a stray element or an empty group.
        EXPECT_GT(opaquePixels(pixmap.toImage()), 71 * 96 * 3 / 4);
    }
}

TEST(CardLibraryNumbers, NumbersNameTheirDeckAndElement) {
    struct Case {
        int number;
        const char* deck;
        const char* element;
    };
    // Faces run in suits of thirteen, clubs, diamonds, hearts, spades: 14 is the first diamond and
    // 49 is 39 + 10, the ten of spades. Among the backs, 54 comes from the same deck as the faces.
    const Case cases[] = {
        {1, "svg-standard", "1_club"},       {11, "svg-standard", "jack_club"},
        {14, "svg-standard", "1_diamond"},   {25, "svg-standard", "queen_diamond"},
        {39, "svg-standard", "king_heart"},  {40, "svg-standard", "1_spade"},
        {49, "svg-standard", "10_spade"},    {52, "svg-standard", "king_spade"},
        {53, "svg-nicu-ornamental", "back"}, {54, "svg-standard", "back"},
        {64, "svg-jolly-royal", "back"},     {65, "svg-gm-paris", "back"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        const auto source = CardLibrary::pictureSource(c.number);
        // Must stop here when there is no source, since the next lines dereference it.
        ASSERT_TRUE(source);
        EXPECT_EQ(source->deckFolder, c.deck);
        EXPECT_EQ(source->elementId, c.element);
    }
    // 67 and 68 can be drawn all the same, but by the program itself, so they have no deck to
    // name.
    for (int number : {-1, 0, 66, 67, 68, 69})
        EXPECT_FALSE(CardLibrary::pictureSource(number)) << number;
}

TEST(CardLibraryNumbers, ThirteenDifferentBackDecks) {
    QStringList decks;
    for (int number = 53; number <= 65; ++number)
        decks << CardLibrary::pictureSource(number)->deckFolder;
    decks.removeDuplicates();
    EXPECT_EQ(decks.size(), 13);
}

TEST(CardLibraryPictures, CachedPerNumberAndDeviceSize) {
    CardLibrary library;
    EXPECT_EQ(library.parsedDeckCount(), 0);
    // Asking for a missing file must not parse the deck, so the count is still 0 afterwards.
    EXPECT_EQ(library.missingFaceDeckFile(), "");
    EXPECT_EQ(library.parsedDeckCount(), 0);

    // Two suits and a back out of one deck: the deck is parsed once and kept for the next picture.
    const QPixmap first = library.picture(40, 1.0);
    library.picture(39, 1.0);
    library.picture(54, 1.0); // the face deck's own back
    EXPECT_EQ(library.parsedDeckCount(), 1);
    // Equal cache keys mean the same pixmap data, so the second request was answered without
    // rendering again.
    EXPECT_EQ(library.picture(40, 1.0).cacheKey(), first.cacheKey());

    // At ratio 2 the picture has 142 by 192 device pixels but still measures 71 by 96 logical
    // ones. It is a separate cache entry, rendered from the deck already parsed.
    const QPixmap sharp = library.picture(40, 2.0);
    EXPECT_NE(sharp.cacheKey(), first.cacheKey());
    EXPECT_EQ(sharp.size(), QSize(142, 192));
    EXPECT_EQ(sharp.deviceIndependentSize(), QSizeF(71, 96));
    EXPECT_EQ(library.parsedDeckCount(), 1);
}

TEST(CardLibraryPictures, CacheKeepsToItsLimitDroppingTheLeastRecentlyUsed) {
    CardLibrary library;
    // The cache counts four bytes to a pixel: 71 * 96 * 4 = 27264, so the limit below has room for
    // exactly three cards of the natural size.
    const qint64 one = 71 * 96 * 4;
    library.setCacheLimit(3 * one);
    for (int number : {40, 39, 38})
        library.picture(number, 1.0);
    EXPECT_EQ(library.cachedBytes(), 3 * one);
    // From the oldest to the newest the cache now holds 39, 38, 40, so 37 pushes out 39 and not
    // 40, which was rendered first.
    library.picture(40, 1.0); // used again: 39 is now the oldest
    library.picture(37, 1.0);
    EXPECT_EQ(library.cachedBytes(), 3 * one);

    // The three that should have stayed are asked for before 39, because rendering 39 again pushes
    // out another of them.
    const int rendered = library.renderCount();
    for (int number : {40, 38, 37})
        library.picture(number, 1.0);
    EXPECT_EQ(library.renderCount(), rendered);
    library.picture(39, 1.0);
    EXPECT_EQ(library.renderCount(), rendered + 1) << "the oldest had gone";

    // 213 * 288 * 4 = 245376 bytes, three times the whole limit of 81792. The older pictures go,
    // but the new one is kept, or it would be rendered again at each request.
    const QPixmap large = library.picture(40, 1.0, QSize(213, 288));
    EXPECT_EQ(library.cachedBytes(), 213 * 288 * 4) << "the newest stays, even over the limit";
    EXPECT_EQ(library.picture(40, 1.0, QSize(213, 288)).cacheKey(), large.cacheKey());
}

// Pictures rendered in the background for a size nobody asks for again are
// held by the cache, within its limit, not beside it.
TEST(CardLibraryPictures, BackgroundRendersAreCountedInTheLimit) {
    CardLibrary library;
    const QSize size(90, 122);
    const qint64 one = 90 * 122 * 4;
    library.setCacheLimit(2 * one);
    QObject receiver;
    // Five pictures are asked for and two fit. A null pixmap is the answer while the picture is
    // still being made.
    for (int back = 53; back <= 57; ++back)
        EXPECT_TRUE(library
                        .pictureIfReady(
                            back, 1.0, &receiver, [] {}, size)
                        .isNull());
    // Both steps are needed before counting: the rendering has to end, and what it posted to this
    // thread has to be delivered.
    library.waitForBackgroundWork();
    QCoreApplication::processEvents();
    EXPECT_EQ(library.cachedBytes(), 2 * one);
}

TEST(CardLibraryPictures, AnotherSizeToScaleWhileTheRightOneIsMade) {
    CardLibrary library;
    EXPECT_TRUE(library.cachedAtAnotherSize(40, 1.0, QSize(100, 135)).isNull());
    const QPixmap natural = library.picture(40, 1.0);
    const QPixmap twice = library.picture(40, 1.0, QSize(142, 192));
    // 106 by 144 would be nearer to the wanted 100 by 135 than 142 by 192 is, and so would the 120
    // by 162 of card 39 below. Taking either would show up in the first case.
    library.picture(40, 2.0, QSize(106, 144)); // another ratio: not for this screen
    library.picture(39, 1.0, QSize(120, 162));
    struct Case {
        QSize wanted;
        qint64 expected; // cache key
    };
    const Case cases[] = {
        {{100, 135}, twice.cacheKey()}, // the nearest above
        {{200, 270}, twice.cacheKey()}, // nothing above: the largest
        {{60, 81}, natural.cacheKey()}, // the nearest above
        {{142, 192}, twice.cacheKey()}, // the same size will do
    };
    for (const Case& c : cases)
        EXPECT_EQ(library.cachedAtAnotherSize(40, 1.0, c.wanted).cacheKey(), c.expected)
            << c.wanted.width();
    // Other cards are cached at this very size, but a different face is no substitute.
    EXPECT_TRUE(library.cachedAtAnotherSize(38, 1.0, QSize(71, 96)).isNull());
}

TEST(CardLibraryPictures, MarksAndJokerAreOurOwnAtCardSize) {
    CardLibrary library;
    // At 1.5 the width comes to 106.5 device pixels, so the logical size may be a fraction off;
    // toSize() rounds it.
    for (qreal dpr : {1.0, 1.5, 2.0}) {
        SCOPED_TRACE(dpr);
        for (const QPixmap& pixmap :
             {library.picture(67, dpr), library.picture(68, dpr), library.joker(dpr)})
            EXPECT_EQ(pixmap.deviceIndependentSize().toSize(), QSize(71, 96));
    }
    // Nothing above needed a deck, so the marks and the joker can be shown without one.
    EXPECT_EQ(library.parsedDeckCount(), 0);
    EXPECT_NE(library.picture(67, 1.0).toImage(), library.picture(68, 1.0).toImage());
    EXPECT_THROW(library.picture(0, 1.0), CardPictureError) << "the joker has no number";

    const QImage joker = jokerPicture();
    EXPECT_EQ(joker.size(), QSize(71, 96));
    EXPECT_EQ(joker.format(), QImage::Format_Indexed8);
    EXPECT_EQ(joker.colorCount(), 16);
    EXPECT_EQ(joker, jokerPicture()) << "the same picture on every call";
}

using CardLibraryErrors = DataDirFixture;

// One deck with three outcomes: 1_club and back can be drawn, 2_club exists but is empty, and the
// other faces are missing.
const QByteArray kTinyDeck = R"(<svg xmlns="http://www.w3.org/2000/svg" width="71" height="96">
  <rect id="1_club" x="0" y="0" width="71" height="96" fill="#c00000"/>
  <g id="2_club"/>
  <rect id="back" x="0" y="0" width="71" height="96" fill="#0000c0"/>
</svg>)";

TEST_F(CardLibraryErrors, NoDecksInstalled) {
    CardLibrary library;
    EXPECT_EQ(library.missingFaceDeckFile(), "svg-standard/index.desktop");
    EXPECT_EQ(messageOf([&] { library.picture(1, 1.0); }),
              "Unable to load svg-standard/index.desktop ");
    EXPECT_EQ(messageOf([&] { library.picture(54, 1.0); }),
              "Unable to load svg-standard/index.desktop ");
    // 53 belongs to another deck than the faces. When that deck is missing the picture is reported
    // by its number, whereas a missing face deck is reported by its file, as for 1 and 54.
    EXPECT_EQ(messageOf([&] { library.picture(53, 1.0); }),
              "Resource #53 not found (FindResource)");
    EXPECT_NO_THROW(library.picture(67, 1.0));
    EXPECT_NO_THROW(library.joker(1.0));
}

TEST_F(CardLibraryErrors, IndexWithoutItsSvgFile) {
    writeIndex("svg-standard", "standard.svgz");
    CardLibrary library;
    // The index can be read, so the file it names is now the one reported.
    EXPECT_EQ(library.missingFaceDeckFile(), "standard.svgz");
    EXPECT_EQ(messageOf([&] { library.picture(5, 1.0); }), "Unable to load standard.svgz ");
}

TEST_F(CardLibraryErrors, IndexWithoutSvgEntry) {
    writeDeckFile("svg-standard", "index.desktop", "[KDE Backdeck]\nName=Test\n");
    // The drawing is in place, but without an entry in the index nothing leads to it, so the index
    // is named as the missing file.
    writeDeckFile("svg-standard", "standard.svgz", kTinyDeck);
    CardLibrary library;
    EXPECT_EQ(library.missingFaceDeckFile(), "svg-standard/index.desktop");
}

TEST_F(CardLibraryErrors, UnreadableSvgIsFoundAtStartButFailsToLoad) {
    writeIndex("svg-standard", "standard.svgz");
    writeDeckFile("svg-standard", "standard.svgz", "this is not a card deck");
    CardLibrary library;
    EXPECT_EQ(library.missingFaceDeckFile(), "") << "start-up does not parse the deck";
    EXPECT_EQ(messageOf([&] { library.picture(1, 1.0); }), "Unable to load standard.svgz ");
    // Asked twice on purpose: the failure is remembered with the deck, and the second request
    // gives the same message without another parse.
    EXPECT_EQ(messageOf([&] { library.picture(1, 1.0); }), "Unable to load standard.svgz ");
    EXPECT_EQ(library.parsedDeckCount(), 1) << "a broken deck is not parsed at every paint";
}

TEST_F(CardLibraryErrors, MissingAndEmptyElements) {
    writeIndex("svg-standard", "tiny.svg");
    writeDeckFile("svg-standard", "tiny.svg", kTinyDeck);
    writeIndex("svg-nicu-ornamental", "tiny.svg");
    writeDeckFile("svg-nicu-ornamental", "tiny.svg", kTinyDeck);
    CardLibrary library;
    EXPECT_EQ(library.missingFaceDeckFile(), "");

    struct Case {
        int number;
        const char* message; // nullptr: the picture can be had
    };
    // 2 is found but draws nothing, 3 is not in the deck, 55 and 65 belong to decks not written
    // here, and the rest are numbers without a picture.
    const Case cases[] = {
        {1, nullptr},
        {53, nullptr},
        {54, nullptr},
        {2, "Bitmap #2 hasn't been stored properly"},
        {3, "Resource #3 not found (FindResource)"},
        {55, "Resource #55 not found (FindResource)"},
        {65, "Resource #65 not found (FindResource)"},
        {0, "Resource #0 not found (FindResource)"},
        {66, "Resource #66 not found (FindResource)"},
        {69, "Resource #69 not found (FindResource)"},
        {-7, "Resource #-7 not found (FindResource)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        EXPECT_EQ(messageOf([&] { library.picture(c.number, 1.0); }),
                  c.message ? c.message : "(no error)");
    }
    // The middle of the card, well clear of its edges, has the fill colour of 1_club.
    EXPECT_EQ(library.picture(1, 1.0).toImage().pixel(35, 48), qRgb(0xc0, 0, 0));
}

TEST(CardLibraryReports, QueuedAndOncePerDistinctMessage) {
    CardLibrary library;
    QStringList shown;
    library.setErrorReporter([&](const QString& message) { shown << message; });
    library.reportError("Unable to load standard.svgz ");
    library.reportError("Resource #53 not found (FindResource)");
    library.reportError("Unable to load standard.svgz ");
    EXPECT_TRUE(shown.isEmpty()) << "reported from the event loop, never inside a paint";
    QCoreApplication::processEvents();
    EXPECT_EQ(shown, QStringList({"Unable to load standard.svgz ",
                                  "Resource #53 not found (FindResource)"}));
    // A message already shown stays known after the event loop has run, so it is not shown a
    // second time.
    library.reportError("Resource #53 not found (FindResource)");
    QCoreApplication::processEvents();
    EXPECT_EQ(shown.size(), 2);
}
