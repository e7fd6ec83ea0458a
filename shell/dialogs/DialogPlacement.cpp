#include "dialogs/DialogPlacement.h"

#include "common/TableControls.h"

#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QWidget>
#include <algorithm>

QPoint dialogPlace(QPoint tableOrigin, qreal scale, QSize frameSize, std::optional<QPoint> at,
                   QRect screen) {
    const QPoint half(frameSize.width() / 2, frameSize.height() / 2);
    // The dialog's middle stays over the same point of the table, so that a
    // dialog that keeps its size does not drift towards the table's corner
    // on a larger table.
    const QPoint middleOnTable = at ? *at + half : QPoint(kStartWidth / 2, kStartHeight / 2);
    QPoint place = tableToWindow(tableOrigin, scale, middleOnTable) - half;
    if (screen.isValid()) {
        place.setX(std::clamp(place.x(), screen.left(),
                              std::max(screen.left(), screen.right() + 1 - frameSize.width())));
        place.setY(std::clamp(place.y(), screen.top(),
                              std::max(screen.top(), screen.bottom() + 1 - frameSize.height())));
    }
    return place;
}

namespace {

// On the table, in its own points: where the button column begins, and a
// little above where the pile's cards stand.
constexpr int kButtonsLeft = 664;
constexpr int kAbovePile = kStartHeight / 2 - 54;

QPoint within(QPoint place, QSize frameSize, QRect screen) {
    if (!screen.isValid()) return place;
    place.setX(std::clamp(place.x(), screen.left(),
                          std::max(screen.left(), screen.right() + 1 - frameSize.width())));
    place.setY(std::clamp(place.y(), screen.top(),
                          std::max(screen.top(), screen.bottom() + 1 - frameSize.height())));
    return place;
}

} // namespace

QPoint clearOfPlayPlace(QPoint tableOrigin, qreal scale, QSize frameSize, QRect screen) {
    const QPoint top = tableToWindow(tableOrigin, scale, QPoint(0, 0));
    const QPoint corner = tableToWindow(tableOrigin, scale, QPoint(kButtonsLeft, kAbovePile));
    const int x = (top.x() + corner.x() - frameSize.width()) / 2;
    const int y = std::max(top.y(), corner.y() - frameSize.height());
    return within(QPoint(x, y), frameSize, screen);
}

namespace {

QRect usableArea(const QWidget& dialog, const QWidget* owner) {
    const QWidget& on = owner ? *owner : dialog;
    const QScreen* screen = on.screen() ? on.screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

// The frame the window system will put round the dialog, before it has:
// a title bar and thin edges.
QSize frameSizeOf(const QWidget& dialog) {
    const QSize frame = dialog.frameGeometry().size();
    if (frame != dialog.size()) return frame;
    const int edge = dialog.style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth);
    const int title = dialog.style()->pixelMetric(QStyle::PM_TitleBarHeight);
    return dialog.size() + QSize(2 * edge, title + 2 * edge);
}

} // namespace

void placeOverTable(QWidget& dialog, std::optional<QPoint> at) {
    const QWidget* owner = dialog.parentWidget() ? dialog.parentWidget()->window() : nullptr;
    const QRect screen = usableArea(dialog, owner);
    // The main window is the table's controls too; another owner is taken
    // for a table at its own size in its corner.
    const auto* table = dynamic_cast<const TablePlaces*>(owner);
    const QPoint origin = !owner  ? screen.topLeft()
                          : table ? owner->mapToGlobal(table->tableOrigin())
                                  : owner->mapToGlobal(QPoint(0, 0));
    const qreal scale = table ? table->tableScale() : 1.0;
    const QSize frame = frameSizeOf(dialog);
    if (!owner && !at) {
        dialog.move(screen.center() - QPoint(frame.width() / 2, frame.height() / 2));
        return;
    }
    dialog.move(dialogPlace(origin, scale, frame, at, screen));
}

void placeClearOfPlay(QWidget& dialog) {
    const QWidget* owner = dialog.parentWidget() ? dialog.parentWidget()->window() : nullptr;
    const auto* table = dynamic_cast<const TablePlaces*>(owner);
    if (!table) {
        placeOverTable(dialog);
        return;
    }
    dialog.move(clearOfPlayPlace(owner->mapToGlobal(table->tableOrigin()), table->tableScale(),
                                 frameSizeOf(dialog), usableArea(dialog, owner)));
}
