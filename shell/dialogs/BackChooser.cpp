#include "dialogs/BackChooser.h"

#include "keys/CardPicker.h"
#include "dialogs/DialogPlacement.h"
#include "common/WindowFonts.h"
#include "cardctl/TCards.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace {

constexpr int kDesigns = 12;
constexpr int kPerRow = 6;

} // namespace

TForm4::TForm4(CardLibrary& library, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setWindowTitle(QStringLiteral("Διάλεξε τράπουλα:"));
    setFixedSize(539, 274);
    setFont(msSansSerif(11));
    placeOnScreen(*this, QPoint(200, 108));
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
        card->setAccessiblePlace(QStringLiteral("σχέδιο %1").arg(design));
        cards_[index] = card;
    }
    picker_ =
        new CardPicker(*this, std::vector<TCards*>(std::begin(cards_), std::end(cards_)), kPerRow);
}

std::optional<int> TForm4::choose(int currentBack) {
    setCurrentBack(currentBack);
    if (exec() != QDialog::Accepted) return std::nullopt;
    return current_;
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
    QDialog::showEvent(event);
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
