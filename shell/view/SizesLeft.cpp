#include "view/SizesLeft.h"

#include <QPixmapCache>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

void releaseSizesLeft() {
    // Refilled at once with the looks of the size now shown.
    QPixmapCache::clear();
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}
