#include "dialogs/BackChooser.h"

#include "cardctl/TCards.h"
#include "common/WindowFonts.h"
#include "dialogs/DialogPlacement.h"
#include "dialogs/DialogScale.h"
#include "keys/CardPicker.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace {

constexpr int kDesigns = 12;
constexpr int kPerRow = 6;

QString placeOf(int design, bool inUse) {
    return inUse ? QStringLiteral("σχέδιο %1, σε χρήση").arg(design)
                 : QStringLiteral("σχέδιο %1").arg(design);
}

// The back in use stands in a band of the selection colour, as a chosen
// picture does in a desktop's background chooser. It lies under the cards,
// so the band shows in the gaps round the card and never over a picture.
class InUseMark : public QWidget {
public:
    static constexpr int kMargin = 5; // the band and a pixel of air inside it

    explicit InUseMark(QWidget* parent) : QWidget(parent) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
    }
    void frame(QWidget* card) {
        setGeometry(card->geometry().adjusted(-kMargin, -kMargin, kMargin, kMargin));
        stackUnder(card);
        show();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath band;
        band.addRoundedRect(QRectF(rect()), 6, 6);
        band.addRect(QRectF(rect().adjusted(kMargin - 1, kMargin - 1, 1 - kMargin, 1 - kMargin)));
        painter.fillPath(band, palette().color(QPalette::Highlight));
    }
};

} // namespace

TForm4::TForm4(CardLibrary& library, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setWindowTitle(QStringLiteral("Διάλεξε τράπουλα:"));
    setFixedSize(539, 274);
    setFont(msSansSerif(11));
    for (int design = 1; design <= kDesigns; ++design) {
        auto* card = new TCards(library, this);
        // Twelve backs come from twelve decks: the dialog must not wait for
        // all of them to be parsed before it can paint.
        card->setDeferredLoading(true);
        card->setState(ctBack);
        card->setCardBackStyle(design);
        const int index = design - 1;
        card->setGeometry(16 + 88 * (index % kPerRow), 40 + 104 * (index / kPerRow), kCardWidth,
                          kCardHeight);
        connect(card, &TCards::clicked, this, [this, card] { FormClick(card); });
        card->setAccessiblePlace(placeOf(design, false));
        cards_[index] = card;
    }
    inUseMark_ = new InUseMark(this);
    setCurrentBack(current_);
    picker_ =
        new CardPicker(*this, std::vector<TCards*>(std::begin(cards_), std::end(cards_)), kPerRow);
}

std::optional<int> TForm4::choose(int currentBack) {
    setCurrentBack(currentBack);
    if (exec() != QDialog::Accepted) return std::nullopt;
    return current_;
}

void TForm4::setCurrentBack(int back) {
    current_ = back;
    for (int design = 1; design <= kDesigns; ++design) {
        TCards* card = cards_[design - 1];
        card->setAccessiblePlace(placeOf(design, design == back));
        card->setAccessibleChecked(design == back);
    }
    if (TCards* inUse = card(back))
        static_cast<InUseMark*>(inUseMark_)->frame(inUse);
    else
        inUseMark_->hide();
}

TCards* TForm4::card(int design) const {
    return design >= 1 && design <= kDesigns ? cards_[design - 1] : nullptr;
}

void TForm4::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) FormClick(nullptr);
    QDialog::mousePressEvent(event);
}

void TForm4::mouseDoubleClickEvent(QMouseEvent* event) {
    // The background does nothing on a click, nor on a double-click.
    event->accept();
}

void TForm4::showEvent(QShowEvent* event) {
    if (!event->spontaneous()) {
        scaleWithTable(*this);
        setCurrentBack(current_); // its band round the card as the card now is
    }
    QDialog::showEvent(event);
    if (!event->spontaneous()) placeClearOfPlay(*this);
    // The focus starts on the back in use.
    picker_->start(current_ - 1, false);
}

void TForm4::keyPressEvent(QKeyEvent* event) {
    if (!picker_->key(*event)) QDialog::keyPressEvent(event);
}

void TForm4::FormClick(TCards* sender) {
    if (!sender) return;
    current_ = sender->CardBackStyle();
    accept();
}
