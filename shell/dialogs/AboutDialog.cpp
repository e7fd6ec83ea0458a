/*
 * Builds a small modal-style dialog with a text label, a clickable web address and one button. The
 * constructor lays the controls out at their design size and leaves the text label empty;
 * showEvent then scales the dialog, places it and fills in the text. The button and a left click
 * on the bare background both close it through accept(), and done() settles the result for each
 * way of closing.
 */
#include "dialogs/AboutDialog.h"

#include "common/WindowFonts.h"
#include "dialogs/DialogPlacement.h"
#include "dialogs/DialogScale.h"

#include <QDesktopServices>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QShowEvent>
#include <QStyle>
#include <QUrl>
#include <functional>

namespace {

// A label that answers a click with the left button.
class LinkLabel : public QLabel {
public:
    LinkLabel(QWidget* parent, std::function<void()> onClick)
        : QLabel(parent), onClick_(std::move(onClick)) {}

protected:
    // Taking the press keeps it from passing on to the dialog's own mousePressEvent.
    void mousePressEvent(QMouseEvent* event) override { event->accept(); }
    void mouseReleaseEvent(QMouseEvent* event) override {
        // The position is relative to the label, so a press dragged off it and released outside
        // opens nothing.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            onClick_();
    }

private:
    std::function<void()> onClick_;
};

} // namespace

QString TForm6::aboutText() {
    return QStringLiteral("Λιόρκα 1.2\n"
                          "Παιχνίδι με την τράπουλα:\n"
                          "εσείς απέναντι στον υπολογιστή.\n"
                          "\n"
                          "Ελεύθερο λογισμικό· διανέμεται\n"
                          "και τροποποιείται ελεύθερα\n"
                          "υπό την άδεια GNU GPL,\n"
                          "έκδοση 3 ή νεότερη.");
}

QString TForm6::linkAddress() {
    return QStringLiteral("https://www.pagat.com/eights/");
}

TForm6::TForm6(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint) {
    setWindowTitle(QStringLiteral("About"));
    // The design size, which scaleWithTable records at the first showing: at scale 2 the dialog
    // becomes 630 by 494.
    setFixedSize(315, 247);
    setFont(msSansSerif(11));

    Label1 = new QLabel(this);
    Label1->setGeometry(9, 7, 296, 159);
    Label1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Label1->setFont(arialGreek(16, true));
    Label1->setStyleSheet(QStringLiteral("color: blue;"));

    Label2 = new LinkLabel(this, [] { QDesktopServices::openUrl(QUrl(linkAddress())); });
    Label2->setGeometry(45, 177, 225, 22);
    Label2->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    QFont linkFont = msSansSerif(13, true);
    linkFont.setUnderline(true);
    Label2->setFont(linkFont);
    Label2->setStyleSheet(QStringLiteral("color: blue;"));
    Label2->setCursor(Qt::PointingHandCursor);
    Label2->setText(linkAddress());

    auto* BitBtn1 = new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton),
                                    QStringLiteral("Well Done !"), this);
    BitBtn1->setGeometry(100, 201, 104, 34);
    BitBtn1->setDefault(true);
    // The captions come from the game's history; what they say, in Greek.
    setAccessibleName(QStringLiteral("Σχετικά με το παιχνίδι"));
    BitBtn1->setAccessibleName(QStringLiteral("Εντάξει"));
    Label2->setAccessibleDescription(QStringLiteral("Ιστοσελίδα του παιχνιδιού"));
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
}

void TForm6::showEvent(QShowEvent* event) {
    // Scaling comes before placing, because the place is worked out from the frame's size.
    // Spontaneous show events, such as a return from being minimised, leave size, place and text
    // alone.
    if (!event->spontaneous()) scaleWithTable(*this);
    QDialog::showEvent(event);
    if (event->spontaneous()) return;
    placeClearOfPlay(*this);
    Label1->clear();
    Label1->setText(aboutText());
}

void TForm6::mousePressEvent(QMouseEvent* event) {
    // A press on Label1 can reach the dialog too, but childAt finds the label there, so the dialog
    // stays open.
    if (event->button() == Qt::LeftButton && !childAt(event->position().toPoint())) {
        accept();
        return;
    }
    QDialog::mousePressEvent(event);
}

// Escape and the title bar's close button arrive here as Rejected, and the result is replaced, so
// exec() returns Accepted for them too.
void TForm6::done(int) {
    QDialog::done(QDialog::Accepted);
}
