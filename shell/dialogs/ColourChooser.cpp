/*
 * Opens Qt's colour dialog and gives its swatch grids, each painted as one widget, a list of
 * separate items for screen readers. makeSwatchesSpeak attaches a SwatchFocus to each grid, which
 * marks the widget with properties; the accessibility factory recognises the mark and answers with
 * a SwatchList, which makes a Swatch for an index when asked. The properties are the state they
 * share: which grid a widget is, and which swatch is current. colourWords turns a swatch's colour
 * into the name that is read out.
 */
#include "dialogs/ColourChooser.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QColorDialog>
#include <QEvent>
#include <QPointer>
#include <QVariant>
#include <QWindow>
#include <iterator>
#include <vector>

namespace {

// Qt's colour dialog lays its swatches out column by column in grids of
// this size: the basic colours first, then the person's own.
struct Grid {
    int rows, columns;
    QColor (*colour)(int index);
};
// The order must match the order in which makeSwatchesSpeak meets the widgets, since a widget's
// grid number is an index into this array.
constexpr Grid kGrids[] = {{6, 8, QColorDialog::standardColor}, {2, 8, QColorDialog::customColor}};

const char* const kGridProperty = "swatchGrid";
const char* const kCurrentProperty = "currentSwatch";

const Grid* gridOf(const QObject* well) {
    const QVariant grid = well->property(kGridProperty);
    return grid.isValid() ? &kGrids[grid.toInt()] : nullptr;
}

// Gives -1 until the first currentChanged has been recorded, so no swatch counts as selected
// before that.
int currentOf(const QObject* well) {
    const QVariant current = well->property(kCurrentProperty);
    return current.isValid() ? current.toInt() : -1;
}

// One swatch, with no QObject behind it. The reader may hold it after the dialog has gone, so the
// grid widget is kept in a QPointer and isValid is asked before it is used.
class Swatch : public QAccessibleInterface {
public:
    Swatch(QWidget* well, int index) : well_(well), index_(index) {}

    bool isValid() const override { return well_ && gridOf(well_); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return well_ ? well_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(well_);
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override {
        const Grid* grid = isValid() ? gridOf(well_) : nullptr;
        if (!grid || t != QAccessible::Name) return {};
        return colourWords(grid->colour(index_));
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        const Grid* grid = isValid() ? gridOf(well_) : nullptr;
        if (!grid) return {};
        const int width = well_->width() / grid->columns, height = well_->height() / grid->rows;
        // Indexes run down the columns. With 6 rows, index 13 is column 13 / 6 = 2 and row 13 % 6
        // = 1; cells 28 wide and 24 high put its corner at (56, 24).
        const QPoint corner =
            well_->mapToGlobal(QPoint(index_ / grid->rows * width, index_ % grid->rows * height));
        return {corner, QSize(width, height)};
    }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override {
        QAccessible::State s;
        if (!isValid()) return s;
        s.invisible = !well_->isVisible();
        s.focusable = s.selectable = true;
        s.selected = currentOf(well_) == index_;
        s.focused = s.selected && well_->hasFocus();
        return s;
    }

private:
    QPointer<QWidget> well_;
    int index_;
};

// The grid as a list of swatches, each an item of its own.
class SwatchList : public QAccessibleWidget {
public:
    explicit SwatchList(QWidget* well) : QAccessibleWidget(well, QAccessible::List) {}
    ~SwatchList() override {
        // The swatches were registered without an object whose end would remove them, so the list
        // that made them deletes them.
        for (QAccessible::Id id : ids_)
            if (id) QAccessible::deleteAccessibleInterface(id);
    }

    int childCount() const override {
        const Grid* grid = gridOf(widget());
        return grid ? grid->rows * grid->columns : 0;
    }
    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index >= childCount()) return nullptr;
        // An id of 0 marks a swatch not made yet. Once made it is reused, so the same index gives
        // the same interface and indexOfChild can compare pointers.
        if (ids_.size() < std::size_t(childCount())) ids_.resize(std::size_t(childCount()), 0);
        QAccessible::Id& id = ids_[std::size_t(index)];
        if (!id) id = QAccessible::registerAccessibleInterface(new Swatch(widget(), index));
        return QAccessible::accessibleInterface(id);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        for (std::size_t i = 0; i < ids_.size(); ++i)
            if (ids_[i] && QAccessible::accessibleInterface(ids_[i]) == child) return int(i);
        return -1;
    }
    QAccessibleInterface* focusChild() const override {
        const int current = currentOf(widget());
        return current >= 0 && widget()->hasFocus() ? child(current) : nullptr;
    }

private:
    mutable std::vector<QAccessible::Id> ids_;
};

// Qt asks this for other objects as well; nullptr leaves those to their usual interfaces.
QAccessibleInterface* swatchLists(const QString&, QObject* object) {
    auto* well = qobject_cast<QWidget*>(object);
    return well && gridOf(well) ? new SwatchList(well) : nullptr;
}

// Tells the reader that the focus went to the swatch the arrows reached.
class SwatchFocus : public QObject {
    Q_OBJECT
public:
    // The widget owns this object, so the reference can't outlive it. The grid property has to be
    // set before a reader first asks for the widget, because Qt keeps the interface it made first.
    SwatchFocus(QWidget& well, int grid) : QObject(&well), well_(well), rows_(kGrids[grid].rows) {
        well.setProperty(kGridProperty, grid);
        // Connected by signature text because the grid's class is private to Qt and has no header
        // to name it from.
        connect(&well, SIGNAL(currentChanged(int, int)), this, SLOT(moved(int, int)));
    }

private slots:
    void moved(int row, int column) {
        // The reverse of the split in Swatch::rect: row 1, column 2 with 6 rows gives 1 + 2 * 6 =
        // 13.
        const int index = row + column * rows_;
        // Recorded even without the focus, so that focusChild has the right swatch when the focus
        // comes later.
        well_.setProperty(kCurrentProperty, index);
        if (!well_.hasFocus()) return;
        QAccessibleEvent focus(&well_, QAccessible::Focus);
        // The event names the list and a child index, which is resolved through SwatchList::child.
        focus.setChild(index);
        QAccessible::updateAccessibility(&focus);
    }

private:
    QWidget& well_;
    int rows_;
};

} // namespace

void makeSwatchesSpeak(QColorDialog& dialog) {
    QAccessible::installFactory(swatchLists); // once: Qt ignores a second time
    int grid = 0;
    for (QWidget* child : dialog.findChildren<QWidget*>()) {
        // The grids are known by their signal, the one SwatchFocus connects to; the signature must
        // be in Qt's normalised form, without spaces.
        if (child->metaObject()->indexOfSignal("currentChanged(int,int)") < 0) continue;
        // Stops before a further match could index past the end of kGrids.
        if (grid == int(std::size(kGrids))) break;
        new SwatchFocus(*child, grid++);
    }
}

QColor askTableColour(const QColor& initial, QWidget* parent) {
    // Qt's own dialog rather than the desktop's, so that it speaks Greek
    // whatever the desktop's language.
    QColorDialog dialog(initial, parent);
    // Must come before makeSwatchesSpeak, which searches the children of Qt's own dialog.
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    makeSwatchesSpeak(dialog);
    return dialog.exec() == QDialog::Accepted ? dialog.selectedColor() : QColor();
}

// The tests run from the least colourful: near-black first, then greys, then hues. Greys have no
// hue (Qt gives -1), so they must be settled before the bands. For example, RGB (0, 0, 128) has
// hue 240, saturation 1 and value about 0.5, which gives "σκούρο μπλε".
QString colourWords(const QColor& colour) {
    const float hue = colour.hsvHueF() * 360.0f, saturation = colour.hsvSaturationF(),
                value = colour.valueF();
    if (value < 0.15f) return QStringLiteral("μαύρο");
    if (saturation < 0.15f) {
        if (value > 0.9f) return QStringLiteral("άσπρο");
        return value < 0.5f    ? QStringLiteral("σκούρο γκρι")
               : value < 0.75f ? QStringLiteral("γκρι")
                               : QStringLiteral("ανοιχτό γκρι");
    }
    struct Band {
        float below;
        const char* name;
    };
    // Each band ends below its number, in degrees, and starts where the one before it ends. Red
    // stands at both ends because the hue circle closes there; 361 lies above any hue, so a name
    // is always found.
    static constexpr Band bands[] = {{15, "κόκκινο"},  {45, "πορτοκαλί"}, {70, "κίτρινο"},
                                     {165, "πράσινο"}, {200, "κυανό"},    {255, "μπλε"},
                                     {290, "μωβ"},     {335, "φούξια"},   {361, "κόκκινο"}};
    QString name;
    for (const Band& band : bands)
        if (hue < band.below) {
            name = QString::fromUtf8(band.name);
            break;
        }
    // Dark is tested before pale, so a colour that is both, such as value 0.5 with saturation 0.3,
    // is called dark.
    if (value < 0.6f) return QStringLiteral("σκούρο ") + name;
    if (saturation < 0.55f) return QStringLiteral("ανοιχτό ") + name;
    return name;
}

#include "ColourChooser.moc"
