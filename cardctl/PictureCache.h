#pragma once
// The card library's rendered pictures, per number, device size and ratio,
// held within a limit in bytes, the least recently used going first (the
// newest always stays: it is about to be drawn). Card widgets say which
// sizes they show; the pictures of a size none shows any more go a moment
// after the last left it, or at once when more sizes than that have been
// left since, so that a window resized through many sizes comes back to
// what it held.
#include <QCache>
#include <QHash>
#include <QList>
#include <QPixmap>
#include <QSet>
#include <QSize>
#include <QTimer>
#include <functional>
#include <optional>

inline QSize deviceSizeFor(QSize size, qreal dpr) {
    return QSize(qRound(size.width() * dpr), qRound(size.height() * dpr));
}

struct PictureKey {
    PictureKey(int number, QSize size, qreal dpr, bool joker = false)
        : number(number), size(size), deviceSize(deviceSizeFor(size, dpr)),
          ratio(qRound(dpr * 1000)), joker(joker) {}
    int number;
    QSize size; // logical
    QSize deviceSize;
    // In thousandths. One device size at two ratios is two logical sizes,
    // and a pixmap carries its ratio.
    int ratio;
    bool joker; // the program's own picture, not a library number
    bool operator==(const PictureKey&) const = default;
};

inline size_t qHash(const PictureKey& key, size_t seed = 0) {
    return qHashMulti(seed, key.number, key.deviceSize.width(), key.deviceSize.height(), key.ratio,
                      key.joker);
}

class PictureCache {
public:
    // sizesDropped hears the sizes whose pictures went, for what is held of
    // them elsewhere.
    explicit PictureCache(std::function<void(const QSet<QSize>&)> sizesDropped);

    // Marks the picture as just used.
    const QPixmap* find(const PictureKey& key);
    QPixmap remember(const PictureKey& key, QPixmap pixmap);
    QList<PictureKey> keys() const { return pixmaps_.keys(); }
    bool contains(const PictureKey& key) const { return pixmaps_.contains(key); }

    void setLimit(qint64 bytes);
    qint64 bytes() const { return pixmaps_.totalCost(); }

    void sizeShown(QSize size);
    void sizeLeft(QSize size);

private:
    void drop(const QSet<QSize>& sizes);

    QCache<PictureKey, QPixmap> pixmaps_;
    std::optional<PictureKey> newest_;
    qint64 limit_;
    QHash<QSize, int> shown_; // card widgets showing each size
    QList<QSize> left_;       // sizes none shows any more, the first left first
    QTimer sweep_;
    std::function<void(const QSet<QSize>&)> sizesDropped_;
};
