#include "CardLibrary.h"

#include "DeckFiles.h"
#include "OwnPictures.h"
#include "PictureCache.h"

#include <QApplication>
#include <QFileInfo>
#include <QHash>
#include <QMessageBox>
#include <QMutex>
#include <QMutexLocker>
#include <QObject>
#include <QPainter>
#include <QPointer>
#include <QSet>
#include <QSvgRenderer>
#include <QThread>
#include <QThreadPool>
#include <QTimer>
#include <algorithm>
#include <array>
#include <map>

namespace {

const QString kFaceDeck = QStringLiteral("svg-standard");

// Back designs 1-13. Design 2 is the game's default, so it is the classic
// blue back of the face deck; design 1 is the other classic, the red back of
// Nicu's ornamental deck. The rest run from the cheapest deck to the dearest
// (parse plus one back render, measured on the installed decks: 10-75 ms),
// so the designs the chooser shows come fastest. The three decks that cost
// more than that (ancient-egyptians, future, dondorf: 75-275 ms) are left out.
const std::array<QString, 13> kBackDecks = {
    QStringLiteral("svg-nicu-ornamental"),
    kFaceDeck,
    QStringLiteral("svg-xskat-french"),
    QStringLiteral("svg-konqi-modern"),
    QStringLiteral("svg-tigullio-international"),
    QStringLiteral("svg-xskat-german"),
    QStringLiteral("svg-penguins"),
    QStringLiteral("svg-nicu-white"),
    QStringLiteral("svg-oxygen-air"),
    QStringLiteral("svg-oxygen"),
    QStringLiteral("svg-oxygen-white"),
    QStringLiteral("svg-jolly-royal"),
    QStringLiteral("svg-gm-paris"),
};

constexpr int kFirstBack = 53;
constexpr int kLastBack = kFirstBack + int(kBackDecks.size()) - 1;

[[noreturn]] void throwUnableToLoad(const QString& file) {
    throw CardPictureError(QStringLiteral("Unable to load %1 ").arg(file).toStdString());
}
[[noreturn]] void throwNotFound(int number) {
    throw CardPictureError(QStringLiteral("Resource #%1 not found (%2)")
                               .arg(number)
                               .arg("FindResource")
                               .toStdString());
}
[[noreturn]] void throwBadBitmap(int number) {
    throw CardPictureError(
        QStringLiteral("Bitmap #%1 hasn't been stored properly").arg(number).toStdString());
}

struct Deck {
    explicit Deck(QString name) : folder(std::move(name)) {}
    const QString folder;
    QMutex mutex; // guards everything below and every use of the renderer
    bool attempted = false;
    bool folderMissing = false;
    QString unloadable; // file name for "Unable to load"
    std::unique_ptr<QSvgRenderer> renderer;
};

using Key = PictureKey;

struct Waiter {
    QPointer<QObject> receiver;
    std::function<void()> onReady;
};

} // namespace

struct CardLibrary::Impl {
    Impl() {
        for (const QString& folder : kBackDecks)
            if (!decks.count(folder)) decks.emplace(folder, std::make_unique<Deck>(folder));
        pool.setMaxThreadCount(qMax(1, QThread::idealThreadCount()));
    }
    ~Impl() {
        // Workers use this object; stop the queued ones and let running ones end.
        pool.clear();
        pool.waitForDone();
    }

    Deck& deckFor(const CardPictureSource& source) { return *decks.at(source.deckFolder); }

    // Parses the deck on first use; throws the deck's failure for number.
    // Called with deck.mutex held.
    QSvgRenderer& loadedRenderer(Deck& deck, int number) {
        if (!deck.attempted) {
            deck.attempted = true;
            const DeckLocation location = locateDeck(deck.folder);
            if (!location.missing.isEmpty()) {
                deck.folderMissing = !location.installed;
                deck.unloadable = location.missing;
            } else {
                auto renderer = std::make_unique<QSvgRenderer>(location.svgPath);
                parsedDecks.fetchAndAddRelaxed(1);
                if (!renderer->isValid()) {
                    deck.unloadable = QFileInfo(location.svgPath).fileName();
                } else {
                    // Parsed on a worker perhaps, but owned by the library's thread.
                    if (renderer->thread() != home) renderer->moveToThread(home);
                    deck.renderer = std::move(renderer);
                }
            }
        }
        if (deck.renderer) return *deck.renderer;
        // A back design whose deck is not installed is a picture the library
        // lacks; without the face deck the library itself is missing.
        if (deck.folderMissing && deck.folder != kFaceDeck) throwNotFound(number);
        throwUnableToLoad(deck.unloadable);
    }

    // Any thread.
    QImage renderDeckPicture(int number, QSize deviceSize, qreal dpr) {
        const std::optional<CardPictureSource> source = pictureSource(number);
        if (!source) throwNotFound(number);
        Deck& deck = deckFor(*source);
        QMutexLocker lock(&deck.mutex);
        QSvgRenderer& renderer = loadedRenderer(deck, number);
        if (!renderer.elementExists(source->elementId)) throwNotFound(number);
        if (renderer.boundsOnElement(source->elementId).isEmpty()) throwBadBitmap(number);
        QImage image(deviceSize, QImage::Format_ARGB32_Premultiplied);
        if (image.isNull()) throwBadBitmap(number);
        image.fill(Qt::transparent);
        {
            QPainter painter(&image);
            painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
            renderer.render(&painter, source->elementId, QRectF(QPointF(0, 0), deviceSize));
        }
        renders.fetchAndAddRelaxed(1);
        image.setDevicePixelRatio(dpr);
        return image;
    }

    // GUI thread. A picture that is neither cached nor waiting as an image.
    QImage renderNow(int number, QSize deviceSize, qreal dpr) {
        if (number == kXMarkPicture || number == kOMarkPicture) {
            QImage image = markPicture(number, deviceSize);
            image.setDevicePixelRatio(dpr);
            return image;
        }
        return renderDeckPicture(number, deviceSize, dpr);
    }

    // GUI thread: a cached pixmap, or one made from an image a worker left.
    std::optional<QPixmap> cached(const Key& key) {
        if (const QPixmap* pixmap = pixmaps.find(key)) return *pixmap;
        return adopt(key);
    }

    // GUI thread: a worker's image becomes a pixmap of the cache, counted in
    // its limit whether or not anyone asks for it again.
    std::optional<QPixmap> adopt(const Key& key) {
        QImage image;
        {
            QMutexLocker lock(&mutex);
            image = images.take(key);
        }
        if (image.isNull()) return std::nullopt;
        return remember(key, QPixmap::fromImage(image));
    }

    // GUI thread.
    QPixmap remember(const Key& key, QPixmap pixmap) { return pixmaps.remember(key, pixmap); }

    // Worker images of sizes whose pictures have gone go with them.
    void dropImages(const QSet<QSize>& sizes) {
        QMutexLocker lock(&mutex);
        for (auto it = images.begin(); it != images.end();)
            it = sizes.contains(it.key().size) ? images.erase(it) : std::next(it);
    }

    void startRender(const Key& key, qreal dpr, int priority) {
        {
            QMutexLocker lock(&mutex);
            if (pending.contains(key) || images.contains(key) || failed.contains(key)) return;
            pending.insert(key);
        }
        pool.start(
            [this, key, dpr] {
                QImage image;
                QString error;
                try {
                    image = renderDeckPicture(key.number, key.deviceSize, dpr);
                } catch (const CardPictureError& e) {
                    error = QString::fromStdString(e.what());
                }
                {
                    QMutexLocker lock(&mutex);
                    pending.remove(key);
                    if (error.isEmpty())
                        images.insert(key, image);
                    else
                        failed.insert(key, error);
                }
                // Queued to an object of this library: if the library is gone
                // by then, the call is dropped with it.
                QMetaObject::invokeMethod(
                    &notifier, [this, key] { notifyWaiters(key); }, Qt::QueuedConnection);
            },
            priority);
    }

    void notifyWaiters(const Key& key) {
        adopt(key);
        const QList<Waiter> ready = waiters.take(key);
        for (const Waiter& waiter : ready)
            if (waiter.receiver) waiter.onReady();
    }

    QThread* const home = QThread::currentThread();
    std::map<QString, std::unique_ptr<Deck>> decks;
    QAtomicInt parsedDecks;

    QAtomicInt renders;

    PictureCache pixmaps{[this](const QSet<QSize>& sizes) { dropImages(sizes); }}; // GUI thread

    QMutex mutex;              // guards the three below
    QHash<Key, QImage> images; // rendered by workers, not yet made pixmaps
    QSet<Key> pending;
    QHash<Key, QString> failed;

    QHash<Key, QList<Waiter>> waiters; // GUI thread only

    std::function<void(const QString&)> reporter;
    QSet<QString> reported;

    QObject notifier;
    QThreadPool pool; // last, so nothing above is gone while workers run
};

CardLibrary::CardLibrary() : d(std::make_unique<Impl>()) {}
CardLibrary::~CardLibrary() = default;

QString CardLibrary::missingFaceDeckFile() const {
    return locateDeck(kFaceDeck).missing;
}

std::optional<CardPictureSource> CardLibrary::pictureSource(int number) {
    static const std::array<const char*, 4> suits = {"club", "diamond", "heart", "spade"};
    static const std::array<const char*, 3> courts = {"jack", "queen", "king"};
    if (number >= 1 && number <= 52) {
        const int suit = (number - 1) / 13;
        const int value = (number - 1) % 13 + 1;
        const QString rank = value <= 10 ? QString::number(value) : QString(courts[value - 11]);
        return CardPictureSource{kFaceDeck, rank + u'_' + suits[suit]};
    }
    if (number >= kFirstBack && number <= kLastBack)
        return CardPictureSource{kBackDecks[number - kFirstBack], QStringLiteral("back")};
    return std::nullopt;
}

QPixmap CardLibrary::picture(int number, qreal devicePixelRatio, QSize size) {
    const Key key(number, size, devicePixelRatio);
    if (std::optional<QPixmap> pixmap = d->cached(key)) return *pixmap;
    return d->remember(key,
                       QPixmap::fromImage(d->renderNow(number, key.deviceSize, devicePixelRatio)));
}

QPixmap CardLibrary::joker(qreal devicePixelRatio, QSize size) {
    const Key key(0, size, devicePixelRatio, true);
    if (std::optional<QPixmap> pixmap = d->cached(key)) return *pixmap;
    QImage image = jokerPicture();
    if (image.size() != key.deviceSize) {
        // A bitmap: whole multiples keep its pixels square and crisp.
        const bool whole = key.deviceSize.width() % image.width() == 0 &&
                           key.deviceSize.height() % image.height() == 0;
        image = image.scaled(key.deviceSize, Qt::IgnoreAspectRatio,
                             whole ? Qt::FastTransformation : Qt::SmoothTransformation);
    }
    image.setDevicePixelRatio(devicePixelRatio);
    return d->remember(key, QPixmap::fromImage(image));
}

QPixmap CardLibrary::pictureIfReady(int number, qreal devicePixelRatio, QObject* receiver,
                                    std::function<void()> onReady, QSize size) {
    if (!pictureSource(number)) return picture(number, devicePixelRatio, size);
    const Key key(number, size, devicePixelRatio);
    if (std::optional<QPixmap> pixmap = d->cached(key)) return *pixmap;
    {
        QMutexLocker lock(&d->mutex);
        if (auto it = d->failed.constFind(key); it != d->failed.constEnd())
            throw CardPictureError(it->toStdString());
    }
    QList<Waiter>& waiting = d->waiters[key];
    const bool known = std::any_of(waiting.cbegin(), waiting.cend(),
                                   [receiver](const Waiter& w) { return w.receiver == receiver; });
    if (!known) waiting.append(Waiter{receiver, std::move(onReady)});
    d->startRender(key, devicePixelRatio, 1);
    return {};
}

QPixmap CardLibrary::cachedAtAnotherSize(int number, qreal devicePixelRatio, QSize size) const {
    const Key wanted(number, size, devicePixelRatio);
    const auto area = [](QSize s) { return qint64(s.width()) * s.height(); };
    const qint64 need = area(wanted.deviceSize);
    std::optional<Key> best;
    for (const Key& key : d->pixmaps.keys()) {
        if (key.number != number || key.ratio != wanted.ratio || key.joker) continue;
        const qint64 candidate = area(key.deviceSize);
        const qint64 have = best ? area(best->deviceSize) : 0;
        // Scaling down keeps the drawing's detail; scaling up blurs it.
        if (!best || (have < need ? candidate > have : candidate >= need && candidate < have))
            best = key;
    }
    const QPixmap* found = best ? d->pixmaps.find(*best) : nullptr;
    return found ? *found : QPixmap();
}

void CardLibrary::prefetch(const QList<int>& numbers, qreal devicePixelRatio, QSize size) {
    for (int number : numbers) {
        const Key key(number, size, devicePixelRatio);
        if (!pictureSource(number) || d->pixmaps.contains(key)) continue;
        d->startRender(key, devicePixelRatio, 0);
    }
}

void CardLibrary::waitForBackgroundWork() {
    d->pool.waitForDone();
}

void CardLibrary::setErrorReporter(std::function<void(const QString&)> reporter) {
    d->reporter = std::move(reporter);
}

void CardLibrary::reportError(const QString& message) {
    if (d->reported.contains(message)) return;
    d->reported.insert(message);
    QTimer::singleShot(0, &d->notifier, [this, message] {
        if (d->reporter)
            d->reporter(message);
        else
            QMessageBox::critical(nullptr, QApplication::applicationDisplayName(), message);
    });
}

int CardLibrary::parsedDeckCount() const {
    return d->parsedDecks.loadRelaxed();
}

int CardLibrary::renderCount() const {
    return d->renders.loadRelaxed();
}

void CardLibrary::setCacheLimit(qint64 bytes) {
    d->pixmaps.setLimit(bytes);
}

qint64 CardLibrary::cachedBytes() const {
    return d->pixmaps.bytes();
}

void CardLibrary::sizeShown(QSize size) {
    d->pixmaps.sizeShown(size);
}

void CardLibrary::sizeLeft(QSize size) {
    d->pixmaps.sizeLeft(size);
}
