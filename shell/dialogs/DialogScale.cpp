/*
 * Resizes a dialog to match its owner's table. The first call to scaleWithTable stores the
 * dialog's size, font and child widgets in a DialogDesign object; later calls find that object by
 * name among the dialog's direct children and apply the current scale to the stored values.
 */
#include "dialogs/DialogScale.h"

#include "common/TableControls.h"
#include "view/TableScale.h"

#include <QWidget>

namespace {

// A table of the given scale whose (0, 0) is the dialog's corner.
class DialogPlaces : public TablePlaces {
public:
    explicit DialogPlaces(qreal scale) { tableScale_ = scale; }
};

// The dialog as designed, kept beside it from its first opening.
class DialogDesign : public QObject {
public:
    static constexpr const char* kName = "tableScaleDesign";
    // Must be made before the dialog is first scaled, since the present size counts as the design.
    // The dialog is its parent and deletes it.
    explicit DialogDesign(QWidget& dialog) : QObject(&dialog), size_(dialog.size()) {
        setObjectName(QString::fromLatin1(kName));
        for (QObject* child : dialog.children())
            if (auto* widget = qobject_cast<QWidget*>(child); widget && !widget->isWindow())
                controls_.keep(widget);
        font_ = dialog.font();
    }
    void apply(QWidget& dialog, qreal scale) const {
        // Worked out from the stored size: 315 by 247 at 1.2 gives 378 by 296.
        const QSize size(qRound(size_.width() * scale), qRound(size_.height() * scale));
        if (dialog.size() != size) dialog.setFixedSize(size);
        QFont font = scaledFont(font_, scale);
        // A font set in points reports a pixel size of -1, so its point size is scaled instead: 10
        // points at 1.5 become 15.
        if (font_.pixelSize() <= 0 && scale != 1.0) {
            font = font_;
            font.setPointSizeF(font_.pointSizeF() * scale);
        }
        if (dialog.font() != font) dialog.setFont(font);
        controls_.apply(DialogPlaces(scale));
    }

private:
    QSize size_;
    QFont font_;
    TableScale controls_;
};

} // namespace

double tableScaleOf(const QWidget& dialog) {
    const QWidget* owner = dialog.parentWidget() ? dialog.parentWidget()->window() : nullptr;
    // Without an owner the cast yields null as well, so the scale is 1.
    const auto* table = dynamic_cast<const TablePlaces*>(owner);
    return table ? table->tableScale() : 1.0;
}

void scaleWithTable(QWidget& dialog) {
    auto* design = static_cast<DialogDesign*>(dialog.findChild<QObject*>(
        QString::fromLatin1(DialogDesign::kName), Qt::FindDirectChildrenOnly));
    if (!design) design = new DialogDesign(dialog);
    design->apply(dialog, tableScaleOf(dialog));
}
