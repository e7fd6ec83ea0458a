#include "MainWindow.h"

#include "AboutDialog.h"
#include "Announcer.h"
#include "BackChooser.h"
#include "ColourChooser.h"
#include "DoubleClickGuard.h"
#include "Help.h"
#include "KeptGame.h"
#include "KeyboardPlay.h"
#include "Logo.h"
#include "MenuAccessibility.h"
#include "NameDialog.h"
#include "OpponentChoice.h"
#include "ProgramIcon.h"
#include "SettingsFile.h"
#include "StatisticsDialog.h"
#include "SuitChooser.h"
#include "TableAccessibility.h"
#include "TableText.h"
#include "WindowFonts.h"
#include "cardctl/TCards.h"
#include "table/ComputerTick.h"
#include "table/Layout.h"
#include "table/Match.h"
#include "table/PlayerTurn.h"
#include "table/Reveal.h"
#include "table/RoundEnd.h"

#include <QActionGroup>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <algorithm>

namespace {

const QColor clGray(128, 128, 128);
const QColor clRed(255, 0, 0);
const QColor clAqua(0, 255, 255);
const QColor clBlue(0, 0, 255);
const QColor clAppWorkSpace(171, 171, 171);

constexpr int kButtonOffset = 283; // from the middle of the window to the button column

const QString kLeaveQuestion = QStringLiteral("Θέλετε να αφήσετε το παιχνίδι;");

QString fromUtf8(const std::string& text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

void setCaption(QLabel* label, const std::string& text) {
    QString caption = fromUtf8(text);
    if (label->text() != caption) label->setText(caption);
}

void setShown(QWidget* widget, bool shown) {
    if (widget->isHidden() == shown) widget->setVisible(shown);
}

void setTextColour(QLabel* label, const QColor& colour) {
    if (label->palette().color(QPalette::WindowText) == colour) return;
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
}

// The settings file keeps colours as 0x00BBGGRR.
QColor tableColor(std::int32_t value) {
    const auto v = std::uint32_t(value);
    return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
}

std::int32_t storedColor(const QColor& color) {
    return std::int32_t(std::uint32_t(color.red()) | std::uint32_t(color.green()) << 8 |
                        std::uint32_t(color.blue()) << 16);
}

QLabel* makeLabel(QWidget* parent, const QRect& place, const QString& text, const QFont& font,
                  std::optional<QColor> background = std::nullopt) {
    auto* label = new QLabel(text, parent);
    label->setGeometry(place);
    label->setFont(font);
    label->setAlignment(Qt::AlignCenter);
    label->setTextFormat(Qt::PlainText);
    if (background) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::Window, *background);
        label->setPalette(palette);
        label->setAutoFillBackground(true);
    }
    return label;
}

} // namespace

TForm1::TForm1(CardLibrary& library, ShellPrompts& prompts, RandomSource& random, Clock& clock,
               const QString& settingsPath, QWidget* parent)
    : QWidget(parent), library_(library), prompts_(prompts), t_(prompts, random, clock),
      settings_(settingsPath) {
    chooseColor = [this](const QColor& initial) { return askTableColour(initial, this); };
    FormCreate();
    keyboard_ = new KeyboardPlay(*this);
    announcer_ = new Announcer(*this);
    new DoubleClickGuard(this);
    nameControls(*this);
    cardDescriptions_.update(*this);
}

TForm1::~TForm1() = default;

void TForm1::FormCreate() {
    setWindowTitle(QStringLiteral("Λιόρκα"));
    setWindowIcon(programIcon());
    setFont(msSansSerif(11));
    QPalette palette = this->palette();
    palette.setColor(QPalette::WindowText, Qt::black);
    setPalette(palette);
    setAutoFillBackground(true);
    resize(kStartWidth, kStartHeight);
    // Smaller, the window would cut off the buttons and the score box.
    setMinimumSize(kStartWidth, kStartHeight);

    createLabels();
    settings_.load(t_, prompts_);
    CreateCardControls(t_);
    createCardWidgets();
    createButtons();
    createMenu();

    Timer1 = new QTimer(this);
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &TForm1::Timer1Timer);

    kept_ = std::make_unique<KeptGame>(*this, settings_.path());
    kept_->restore();
    render();
}

void TForm1::createDialogs() {
    if (form2_) return;
    form2_ = new TForm2(library_, this);
    form3_ = new TForm3(this);
    form3_->setRefusalReporter(
        [this](const QString& reason) { prompts_.showBox(reason, ShellPrompts::Icon::Warning); });
    form4_ = new TForm4(library_, t_, this);
    form5_ = new TForm5(t_, this);
    form6_ = new TForm6(this);
}

TForm2& TForm1::Form2() {
    createDialogs();
    return *form2_;
}

TForm3& TForm1::Form3() {
    createDialogs();
    return *form3_;
}

TForm4& TForm1::Form4() {
    createDialogs();
    return *form4_;
}

TForm5& TForm1::Form5() {
    createDialogs();
    return *form5_;
}

TForm6& TForm1::Form6() {
    createDialogs();
    return *form6_;
}

void TForm1::createLabels() {
    Label2 = makeLabel(this, {117, 56, 497, 25}, QString(), arialGreek(19), clGray);
    Labelst = makeLabel(this, {118, 512, 497, 22}, QString(), arialGreek(19), clAppWorkSpace);
    Label3 = makeLabel(this, {280, 96, 169, 25}, QStringLiteral("Πάσο"), arialGreek(19), clRed);
    Label3->hide();
    Label4 =
        makeLabel(this, {656, 8, 137, 33}, QStringLiteral("Score"), arialGreek(27, true), clAqua);
    QPalette blue = Label4->palette();
    blue.setColor(QPalette::WindowText, clBlue);
    Label4->setPalette(blue);
    namlab = makeLabel(this, {645, 41, 77, 25}, QString(), msSansSerif(11, true));
    Label5 =
        makeLabel(this, {719, 42, 77, 23}, QString::fromUtf8(kComputerName), msSansSerif(11, true));
    sc1lab = makeLabel(this, {657, 67, 61, 25}, QString(), msSansSerif(19, true));
    sc2lab = makeLabel(this, {732, 69, 61, 25}, QString(), msSansSerif(19, true));
    Label6 =
        makeLabel(this, {692, 102, 68, 16}, QStringLiteral("Παιχνίδια"), msSansSerif(11, true));
    Labplg = makeLabel(this, {671, 124, 41, 25}, QString(), msSansSerif(19, true));
    Labcomg = makeLabel(this, {739, 127, 41, 25}, QString(), msSansSerif(19, true));

    Image1 = new LogoPicture(this);
    Image1->move(132, 209);
    // Room for the text rather than its measured size: measuring would load
    // the fonts before the window is on screen.
    iorka =
        makeLabel(this, {272, 275, 400, 110}, QStringLiteral("ιόρκα 1.2"), arialGreek(88, true));
    iorka->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QPalette white = iorka->palette();
    white.setColor(QPalette::WindowText, Qt::white);
    iorka->setPalette(white);

    // Empty until the first deal; render() sizes them to their text.
    poslab1 = makeLabel(this, {95, kComputerRowTop, 0, 0}, QString(), msSansSerif(11, true));
    poslab2 = makeLabel(this, {95, kPlayerRowTop, 0, 0}, QString(), msSansSerif(11, true));
}

void TForm1::createCardWidgets() {
    // Widgets created later are drawn over earlier ones: the deck stack lies
    // under everything, the pile display in the order 1, 2, 3, and among the
    // 52 cards a lower id over a higher one, so that overlapping rows read
    // like fanned cards.
    for (TCards** stack : {&Cards1, &Cards2}) {
        *stack = new TCards(library_, this);
        (*stack)->setState(ctBack);
        (*stack)->hide();
    }
    Cards1->move(kDeckLeft, 220);
    Cards2->move(kDeckLeft, 235);
    for (int i = 1; i <= 3; ++i) {
        PileCards[i] = new TCards(library_, this);
        PileCards[i]->hide();
    }
    for (int id = kCardCount; id >= 1; --id) {
        auto* card = new TCards(library_, this);
        card->Tag = id;
        card->hide();
        connect(card, &TCards::clicked, this, [this, id] { FormClick(id); });
        Cards[id] = card;
    }
}

void TForm1::createButtons() {
    struct Design {
        QPushButton** button;
        QRect place;
        const char* text;
    };
    const std::array<Design, 6> designs{{
        {&Button1, {672, 177, 105, 33}, "Αρχή"},
        {&optb, {672, 223, 105, 33}, "Επιλογές"},
        {&Buthelp, {672, 269, 105, 33}, "Βοήθεια"},
        {&Butab, {671, 316, 105, 33}, "About"},
        {&exitb, {672, 361, 105, 33}, "Έξοδος"},
        {&passb, {288, 468, 137, 30}, "Πάσο"},
    }};
    QPushButton* previous = nullptr;
    for (const Design& d : designs) {
        auto* button = new QPushButton(QString::fromUtf8(d.text), this);
        button->setGeometry(d.place);
        button->setFont(msSansSerif(19, true));
        // Enter presses the focused button, as on the system this game
        // comes from.
        button->setAutoDefault(true);
        button->installEventFilter(this);
        if (previous) setTabOrder(previous, button);
        previous = button;
        *d.button = button;
    }
    QFont passFont = msSansSerif(19, true);
    passFont.setUnderline(true);
    passb->setFont(passFont);
    QPalette red = passb->palette();
    red.setColor(QPalette::ButtonText, clRed);
    passb->setPalette(red);
    passb->hide();

    connect(Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
    connect(passb, &QPushButton::clicked, this, &TForm1::passbClick);
    connect(optb, &QPushButton::clicked, this, &TForm1::optbClick);
    connect(exitb, &QPushButton::clicked, this, &TForm1::exitbClick);
    connect(Buthelp, &QPushButton::clicked, this, &TForm1::ButhelpClick);
    connect(Butab, &QPushButton::clicked, this, &TForm1::ButabClick);
    optb->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(optb, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopMenu1->popup(optb->mapToGlobal(at)); });
    for (QPushButton* button : {Button1, optb, Buthelp, Butab, exitb})
        button->move(kStartWidth / 2 + kButtonOffset, button->y());
}

void TForm1::createMenu() {
    PopMenu1 = new QMenu(this);
    trapm1 = PopMenu1->addAction(QStringLiteral("Επιλογή τράπουλας"), this, &TForm1::trapm1Click);
    N1 = PopMenu1->addMenu(QStringLiteral("Όριο παιχνιδιού"));
    limitGroup = new QActionGroup(this);
    limitGroup->setExclusive(true);
    for (auto [action, limit] : {std::pair{&N501, 50}, std::pair{&N1001, 100},
                                 std::pair{&N1501, 150}, std::pair{&N2001, 200}}) {
        *action = N1->addAction(QString::number(limit), this, [this, limit] { limitClick(limit); });
        (*action)->setCheckable(true);
        limitGroup->addAction(*action);
    }
    N1001->setChecked(true);
    statm2 = PopMenu1->addAction(QStringLiteral("Στατιστικά"), this, &TForm1::statm2Click);
    colorm = PopMenu1->addAction(QStringLiteral("Χρώμα"), this, &TForm1::colormClick);
    npek = PopMenu1->addAction(QStringLiteral("Νέος παίκτης"), this, &TForm1::npekClick);
    opponent = new OpponentChoice(*this);
    new MenuAccessibility(*PopMenu1);
}

void TForm1::centreOnScreen() {
    const QRect area = screen()->availableGeometry();
    move(area.center() - rect().center());
}

// ---- rendering -------------------------------------------------------------

void TForm1::renderCard(TCards* card, const CardSlot& slot) {
    card->setSuit(slot.Suit);
    card->setValue(slot.Value);
    card->setState(slot.State);
    card->setCardBackStyle(slot.CardBackStyle);
    const QPoint place = QPoint(slot.Left, slot.Top) + tableOrigin_;
    if (card->pos() != place) card->move(place);
    setShown(card, slot.OnTable && slot.Visible);
}

void TForm1::renderTableColor() {
    if (shownTableColor_ == t_.TableColor) return;
    shownTableColor_ = t_.TableColor;
    const QColor ground = tableColor(t_.TableColor);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, ground);
    setPalette(palette);
    // The green table keeps the black it was designed with, though white
    // would stand out a little more there (5.1:1 against 4.1:1).
    const QColor text = t_.TableColor == kGreen ? QColor(Qt::black) : readableOn(ground);
    for (QLabel* label :
         {namlab, Label5, sc1lab, sc2lab, Label6, Labplg, Labcomg, poslab1, poslab2})
        setTextColour(label, text);
    setTextColour(iorka, readableOn(ground));
    update();
}

QAction* TForm1::limitAction(int limit) const {
    switch (limit) {
    case 50:
        return N501;
    case 100:
        return N1001;
    case 150:
        return N1501;
    case 200:
        return N2001;
    default:
        return nullptr;
    }
}

void TForm1::render() {
    // Every handler renders after it moves the table, so a move, and a game
    // that has just ended, is seen here first, whichever handler made it.
    // The save that counts a game takes the kept game with it, so it comes
    // first.
    settings_.saveWhenGameEnded(t_, prompts_, kept_ && kept_->gameEnded());
    if (kept_) kept_->afterMove();
    // Cards are renamed before the keyboard's focus moves on to one of them.
    if (keyboard_) {
        cardDescriptions_.update(*this);
        keyboard_->beforeRender();
    }
    renderTableColor();
    for (int id = 1; id <= kCardCount; ++id)
        renderCard(Cards[id], t_.Cards[id]);
    for (int i = 1; i <= 3; ++i)
        renderCard(PileCards[i], t_.PileCards[i]);

    const TableCaptions& ui = t_.ui;
    for (TCards* stack : {Cards1, Cards2}) {
        stack->setCardBackStyle(ui.DeckStackBackStyle);
        setShown(stack, ui.DeckStackVisible);
    }
    setCaption(Label2, ui.Label2);
    setCaption(Labelst, ui.Labelst);
    setCaption(Label3, ui.Label3);
    setShown(Label3, ui.Label3Visible);
    for (auto [label, text] : {std::pair{poslab1, &ui.poslab1}, std::pair{poslab2, &ui.poslab2}}) {
        if (label->text() == fromUtf8(*text)) continue;
        setCaption(label, *text);
        label->adjustSize();
    }
    setCaption(sc1lab, ui.sc1lab);
    setCaption(sc2lab, ui.sc2lab);
    setCaption(Labplg, ui.Labplg);
    setCaption(Labcomg, ui.Labcomg);
    setCaption(namlab, ui.namlab);
    const QString button1 = fromUtf8(ui.Button1);
    if (Button1->text() != button1) Button1->setText(button1);
    setShown(passb, ui.passbVisible);
    setShown(Image1, ui.LogoVisible);
    setShown(iorka, ui.LogoVisible);

    if (QAction* limit = limitAction(t_.GameLimit); limit && !limit->isChecked())
        limit->setChecked(true);

    if (ui.Timer1Enabled && !Timer1->isActive()) Timer1->start();
    if (!ui.Timer1Enabled && Timer1->isActive()) Timer1->stop();
    if (opponent) opponent->rendered();

    if (!keyboard_) return; // still being created
    keyboard_->afterRender();
    announcer_->afterRender();
}

// ---- events ----------------------------------------------------------------

void TForm1::FormResize() {
    // The table keeps its own size and stands in the middle of a larger
    // window, score box and buttons with it, as a card table would. Its
    // controls all stand in table coordinates shifted by the origin.
    const QPoint origin(std::max(0, (width() - kStartWidth) / 2),
                        std::max(0, (height() - kStartHeight) / 2));
    const QPoint shift = origin - tableOrigin_;
    if (shift.isNull()) return;
    tableOrigin_ = origin;
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!child->isWindow()) child->move(child->pos() + shift);
}

void TForm1::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    FormResize();
}

void TForm1::mousePressEvent(QMouseEvent* event) {
    // The form, the logo picture and the logo text open the options menu;
    // the other labels let presses fall through to here but do not.
    if (event->button() == Qt::RightButton) {
        QWidget* under = childAt(event->position().toPoint());
        if (under == nullptr || under == Image1 || under == iorka)
            PopMenu1->popup(event->globalPosition().toPoint());
    }
    QWidget::mousePressEvent(event);
}

bool TForm1::forwardKey(const QKeyEvent& event) {
    if (event.key() == Qt::Key_Escape) {
        FormKeyPress(27);
        return true;
    }
    // H (Η on a Greek layout) asks for the hint and still types its letter.
    const bool plain = !(event.modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    if (plain && (event.key() == Qt::Key_H || event.key() == 0x0397) && opponent) opponent->hint();
    // T (Τ) speaks the table; it is not in the cheat's letters.
    if (plain && (event.key() == Qt::Key_T || event.key() == 0x03A4)) announcer_->sayTable();
    const QString text = event.text();
    if (text.isEmpty()) return false;
    for (char32_t key : text.toUcs4())
        FormKeyPress(key);
    return true;
}

void TForm1::keyPressEvent(QKeyEvent* event) {
    // Keys pressed on a card of the table arrive here too.
    const bool typed = forwardKey(*event);
    if (keyboard_->tableKey(*event)) return;
    if (!typed) QWidget::keyPressEvent(event);
}

void TForm1::mouseDoubleClickEvent(QMouseEvent* event) {
    // Not a second press: a right double-click opens the menu once.
    event->accept();
}

bool TForm1::focusNextPrevChild(bool next) {
    return keyboard_->moveFocus(next) || QWidget::focusNextPrevChild(next);
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    // Keys typed while a button has the focus belong to the form too. Tab
    // moves the focus and Enter presses the button, without reaching the
    // form; Space both reaches the form and presses the button.
    if (event->type() == QEvent::KeyPress && qobject_cast<QPushButton*>(watched)) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (keyboard_->buttonKey(static_cast<QPushButton*>(watched), *key)) return true;
        switch (key->key()) {
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
        case Qt::Key_Enter:
        case Qt::Key_Return:
            return false;
        case Qt::Key_Space:
            forwardKey(*key);
            return false;
        default:
            return forwardKey(*key);
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TForm1::closeEvent(QCloseEvent* event) {
    if (!closed_) {
        closed_ = true;
        Timer1->stop();
        if (kept_) kept_->atClose();
        settings_.saveAtClose(t_, prompts_);
    }
    event->accept();
}

// ---- handlers --------------------------------------------------------------

void TForm1::FormClick(int cardId) {
    announcer_->personMoves(cardId);
    ::FormClick(t_, cardId);
    render();
    announcer_->personMoved();
}

void TForm1::passbClick() {
    announcer_->personMoves(0);
    ::passbClick(t_);
    render();
    announcer_->personMoved();
}

void TForm1::Timer1Timer() {
    if (opponent && opponent->strong())
        opponent->Timer1Timer();
    else
        ::Timer1Timer(t_);
    render();
}

void TForm1::Button1Click() {
    if (t_.GameActive) {
        if (!prompts_.askYesNo(QStringLiteral("Λιορκά 1.2"),
                               QStringLiteral("Θέλετε να τελειώσετε το παιχνίδι;"),
                               ShellPrompts::Icon::None))
            return;
        StopGame(t_);
        render();
        return;
    }
    if (needsName(t_)) {
        QStringList offered;
        for (int k = 1; k <= t_.RosterCount; ++k)
            if (k != 2) offered << fromUtf8(t_.Roster[k].Name);
        const std::optional<QString> name = prompts_.askPlayerName(offered);
        if (!name) return;
        fileName(t_, name->toStdString());
    }
    StartGame(t_);
    render();
}

void TForm1::npekClick() {
    if (t_.GameActive && !prompts_.askYesNo(QStringLiteral("Λιόρκα 1.2"),
                                            QStringLiteral("Θέλετε να τελείωσετε το παιχνίδι;"),
                                            ShellPrompts::Icon::None))
        return;
    ForgetPlayer(t_);
    // Idle until the new player's game starts, so that a name dialog closed
    // without a name leaves no half-ended game behind.
    StopGame(t_);
    render();
    Button1Click();
}

void TForm1::optbClick() {
    PopMenu1->popup(optb->mapToGlobal(QPoint(0, optb->height())));
}

void TForm1::exitbClick() {
    if (!t_.GameActive ||
        prompts_.askYesNo(QStringLiteral("Λιορκά 1.2"), kLeaveQuestion, ShellPrompts::Icon::None))
        close();
}

void TForm1::FormKeyPress(char32_t key) {
    if (key == 27) {
        if (!t_.GameActive ||
            prompts_.askYesNo(windowTitle(), kLeaveQuestion, ShellPrompts::Icon::Question))
            close();
        return;
    }
    RevealKey(t_, key);
    render();
}

void TForm1::limitClick(int limit) {
    // The menu closes without a word: the listener hears the limit now in
    // force. A refusal has its own box.
    if (ChangeGameLimit(t_, limit))
        announcer_->say(QStringLiteral("Όριο παιχνιδιού: %1.").arg(t_.GameLimit));
    render();
}

void TForm1::statm2Click() {
    Form5().exec();
}

void TForm1::trapm1Click() {
    Form4().exec();
    ApplyBackStyle(t_);
    render();
}

void TForm1::colormClick() {
    const QColor chosen = chooseColor(tableColor(t_.TableColor));
    if (!chosen.isValid()) return;
    t_.TableColor = storedColor(chosen);
    render();
}

void TForm1::ButhelpClick() {
    showHelp(prompts_, this);
}

void TForm1::ButabClick() {
    Form6().exec();
}

void TForm1::pointAtCard(int cardId) {
    keyboard_->pointAtCard(cardId);
}

void TForm1::pointAtDeck() {
    keyboard_->pointAtDeck();
}

void TForm1::pointAtPass() {
    keyboard_->pointAtPass();
}
