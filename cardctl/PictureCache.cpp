#include "PictureCache.h"

#include <algorithm>

namespace {

// Enough for every picture at the size of a maximised window on a screen of
// ratio 2, with room for the size before a resize.
constexpr qint64 kDefaultLimit = 32 * 1024 * 1024;

// A window being resized passes through many sizes, and comes back to some:
// the sizes left keep their pictures this long after the last card left
// them, and this many of them at most, the latest left.
constexpr int kSweepDelayMs = 2000;
constexpr qsizetype kSizesLeftKept = 2;

qint64 bytesOf(const QPixmap& pixmap) {
    return qint64(pixmap.width()) * pixmap.height() * qMax(1, pixmap.depth() / 8);
}

} // namespace

PictureCache::PictureCache(std::function<void(const QSet<QSize>&)> sizesDropped)
    : limit_(kDefaultLimit), sizesDropped_(std::move(sizesDropped)) {
    pixmaps_.setMaxCost(limit_);
    sweep_.setSingleShot(true);
    sweep_.setInterval(kSweepDelayMs);
    QObject::connect(&sweep_, &QTimer::timeout, [this] {
        const QSet<QSize> sizes(left_.cbegin(), left_.cend());
        left_.clear();
        drop(sizes);
    });
}

const QPixmap* PictureCache::find(const PictureKey& key) {
    const QPixmap* pixmap = pixmaps_.object(key);
    if (pixmap) newest_ = key;
    return pixmap;
}

QPixmap PictureCache::remember(const PictureKey& key, QPixmap pixmap) {
    const qint64 cost = bytesOf(pixmap);
    pixmaps_.setMaxCost(std::max(limit_, cost));
    pixmaps_.insert(key, new QPixmap(pixmap), cost);
    newest_ = key;
    return pixmap;
}

void PictureCache::setLimit(qint64 bytes) {
    limit_ = bytes;
    const QPixmap* kept = newest_ ? pixmaps_.object(*newest_) : nullptr;
    pixmaps_.setMaxCost(std::max(limit_, kept ? bytesOf(*kept) : 0));
}

void PictureCache::sizeShown(QSize size) {
    if (shown_[size]++ == 0) left_.removeAll(size);
}

void PictureCache::sizeLeft(QSize size) {
    if (--shown_[size] != 0) return;
    shown_.remove(size);
    left_.append(size);
    sweep_.start();
    if (left_.size() > kSizesLeftKept) drop({left_.takeFirst()});
}

void PictureCache::drop(const QSet<QSize>& sizes) {
    if (sizes.isEmpty()) return;
    for (const PictureKey& key : pixmaps_.keys())
        if (sizes.contains(key.size)) pixmaps_.remove(key);
    if (sizesDropped_) sizesDropped_(sizes);
}
