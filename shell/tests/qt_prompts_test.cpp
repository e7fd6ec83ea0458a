// The real prompts: boxes with the right caption, icon and buttons, owned
// by the main window and opened only after the table has been rendered;
// the suit chooser and the name dialog behind them.
#include "MainWindowFixture.h"
#include "dialogs/NameDialog.h"
#include "dialogs/QtPrompts.h"
#include "dialogs/SuitChooser.h"

#include <QComboBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <functional>

namespace {

using Icon = ShellPrompts::Icon;

// Runs check on the modal window that the next call opens, then lets
// finish close it.
void onNextModal(const std::function<void(QWidget*)>& handle) {
    // The zero delay fires only once an event loop runs, which here is the box's own loop, so this
    // must be called before the call that opens the box. The timer holds a copy of the handler,
    // since it fires after this function has returned. The handler has to close the box, or the
    // call under test does not come back.
    QTimer::singleShot(0, [handle] {
        QWidget* modal = QApplication::activeModalWidget();
        ASSERT_NE(modal, nullptr);
        handle(modal);
    });
}

// The window is built from the prompts, and the prompts are then attached to the window, so the
// window has to exist before attach. The tests call the prompts directly or click in the window,
// and answer each box through onNextModal.
class QtPromptsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        window = std::make_unique<TForm1>(library, prompts, random, clock);
        prompts.attach(*window);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    // The window goes first, while the prompts, library, random source and clock it was built from
    // still exist.
    void TearDown() override { window.reset(); }

    TemporaryHome dir;
    QtPrompts prompts;
    CardLibrary library;
    MersenneSource random;
    SteppingClock clock;
    std::unique_ptr<TForm1> window;
};

// One question and its answer: icon is what the caller passes, boxIcon what the message box must
// then show, press the button the test clicks, and answer what askYesNo must return for it.
struct QuestionCase {
    const char* name;
    QString caption;
    Icon icon;
    QMessageBox::Icon boxIcon;
    QMessageBox::StandardButton press;
    bool answer;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// QuestionCase. Failures then print the case's name instead of its bytes.
[[maybe_unused]] void PrintTo(const QuestionCase& c, std::ostream* os) {
    *os << c.name;
}

} // namespace

class QuestionTest : public QtPromptsTest, public ::testing::WithParamInterface<QuestionCase> {};

TEST_P(QuestionTest, YesNoBoxIsOwnedByTheWindowAndAnswers) {
    const QuestionCase& c = GetParam();
    // An ASSERT inside the handler leaves only the handler, not the test. This flag shows that a
    // message box was really met.
    bool seen = false;
    onNextModal([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        seen = true;
        EXPECT_EQ(box->windowTitle(), c.caption);
        EXPECT_EQ(box->text(), QStringLiteral("Θέλετε να αφήσετε το παιχνίδι;"));
        EXPECT_EQ(box->icon(), c.boxIcon);
        EXPECT_EQ(box->standardButtons(), QMessageBox::Yes | QMessageBox::No);
        EXPECT_EQ(box->parentWidget(), window.get());
        EXPECT_EQ(box->button(QMessageBox::Yes)->text(), QStringLiteral("Ναι"));
        EXPECT_EQ(box->button(QMessageBox::No)->text(), QStringLiteral("Όχι"));
        // The click ends the box's loop, which lets the askYesNo call below return.
        box->button(c.press)->click();
    });
    EXPECT_EQ(prompts.askYesNo(c.caption, QStringLiteral("Θέλετε να αφήσετε το παιχνίδι;"), c.icon),
              c.answer);
    EXPECT_TRUE(seen);
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, QuestionTest,
    ::testing::Values(QuestionCase{"PlainYes", QStringLiteral("Λιορκά 1.2"), Icon::None,
                                   QMessageBox::NoIcon, QMessageBox::Yes, true},
                      QuestionCase{"PlainNo", QStringLiteral("Λιόρκα 1.2"), Icon::None,
                                   QMessageBox::NoIcon, QMessageBox::No, false},
                      QuestionCase{"QuestionYes", QStringLiteral("Λιόρκα"), Icon::Question,
                                   QMessageBox::Question, QMessageBox::Yes, true}),
    [](const auto& info) { return std::string(info.param.name); });

// The label is changed in the table's state only, so the window still shows the old text when
// showMessage is called. The handler runs with the box already open, and finding the new text
// there proves that the render came first. The tags around the name must come through as typed
// characters.
TEST_F(QtPromptsTest, MessagesShowTheRenderedTableAndTextAsPlainLines) {
    // A state change that no handler has rendered yet.
    window->table().ui.Label2 = "Ο Υπολογιστής έριξε 7";
    const QString text = QStringLiteral("Σκορ:\n<b>Νίκος</b>: 3\nΥπολογιστής: 0");
    onNextModal([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(window->Label2->text(), QStringLiteral("Ο Υπολογιστής έριξε 7"));
        EXPECT_EQ(box->text(), text);
        EXPECT_EQ(box->textFormat(), Qt::PlainText);
        EXPECT_EQ(box->icon(), QMessageBox::Information);
        EXPECT_EQ(box->standardButtons(), QMessageBox::Ok);
        box->button(QMessageBox::Ok)->click();
    });
    // The view does not own its bytes, so the array needs a name that lives until showMessage
    // returns. The length counts UTF-8 bytes, which for Greek letters is more than the number of
    // characters.
    const QByteArray utf8 = text.toUtf8();
    prompts.showMessage(std::string_view(utf8.constData(), std::size_t(utf8.size())));
}

TEST_F(QtPromptsTest, ErrorAndWarningBoxesCarryTheirIcons) {
    for (auto [icon, boxIcon] : {std::pair{Icon::Error, QMessageBox::Critical},
                                 std::pair{Icon::Warning, QMessageBox::Warning},
                                 std::pair{Icon::None, QMessageBox::NoIcon}}) {
        // The init capture makes a plain copy of the structured binding, which lambdas could not
        // capture directly before C++20.
        onNextModal([boxIcon = boxIcon](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->icon(), boxIcon);
            box->button(QMessageBox::Ok)->click();
        });
        prompts.showBox(QStringLiteral("Λάθος στο αρχείο στατιστικών."), icon);
    }
}

// A box that only tells has the keyboard on its text, so that a screen
// reader reads the text and no button; Enter and Escape close it all the
// same. A box that asks keeps the keyboard on its answers.
TEST_F(QtPromptsTest, ABoxThatOnlyTellsHasTheKeyboardOnItsText) {
    const QString text = QStringLiteral("Σκορ:\nΝίκος: 3\nΥπολογιστής: 0");
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
        bool seen = false;
        onNextModal([&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            ASSERT_NE(box, nullptr);
            seen = true;
            // The cast gives null both when a button has the focus and when nothing has it, so
            // either one counts as a failure below.
            auto* label = qobject_cast<QLabel*>(box->focusWidget());
            if (label) {
                EXPECT_EQ(label->text(), text);
                QTest::keyClick(label, key);
            } else {
                // This notes the failure and goes on, where an ASSERT would leave the handler with
                // the box still open and showBox waiting.
                ADD_FAILURE() << "the keyboard is not on the box's text";
            }
            // A key that worked has already hidden the box. Otherwise OK is clicked here, so that
            // one bad key fails the test without hanging it and the next key still gets its turn.
            if (box->isVisible()) {
                ADD_FAILURE() << "the box stayed open after key " << key;
                box->button(QMessageBox::Ok)->click();
            }
        });
        prompts.showBox(text, Icon::Information);
        EXPECT_TRUE(seen);
    }
    onNextModal([&](QWidget* modal) {
        EXPECT_EQ(qobject_cast<QLabel*>(modal->focusWidget()), nullptr);
        for (const QLabel* label : modal->findChildren<QLabel*>())
            if (label->text() == text) {
                // The policy is a set of flags, so the Tab bit is tested by itself; a label that
                // takes focus by click only would still pass.
                EXPECT_FALSE(label->focusPolicy() & Qt::TabFocus);
            }
        qobject_cast<QMessageBox*>(modal)->button(QMessageBox::No)->click();
    });
    EXPECT_FALSE(prompts.askYesNo(QStringLiteral("Λιόρκα"), text, Icon::Question));
}

TEST_F(QtPromptsTest, SuitChooserNamesTheSuitOfTheClickedAce) {
    // This is the very form that chooseSuit opens, as the handler below checks, so its cards can
    // be examined before it is shown.
    TForm2& chooser = window->Form2();
    EXPECT_EQ(chooser.windowTitle(), QStringLiteral("Επιλογή."));
    EXPECT_EQ(chooser.Label1->text(), QStringLiteral("Διαλέξτε νέο σύμβολο:"));
    EXPECT_EQ(chooser.Label1->geometry(), QRect(69, 34, 227, 24));
    struct Ace {
        TCards* card;
        QPoint place;
        TCardSuit suit;
    };
    // The aces stand 88 pixels apart, at 16, 104, 192 and 280. Spades come third and hearts
    // fourth.
    const std::vector<Ace> aces{{chooser.Cards1, {16, 80}, csClubs},
                                {chooser.Cards2, {104, 80}, csDiamonds},
                                {chooser.Cards3, {192, 80}, csSpades},
                                {chooser.Cards4, {280, 80}, csHearts}};
    for (const Ace& ace : aces) {
        EXPECT_EQ(ace.card->pos(), ace.place);
        EXPECT_EQ(ace.card->Value(), 1);
        EXPECT_EQ(ace.card->State(), ctFront);
        onNextModal([&](QWidget* modal) {
            EXPECT_EQ(modal, &chooser);
            EXPECT_EQ(chooser.size(), QSize(366, 199));
            QTest::mouseClick(ace.card, Qt::LeftButton);
        });
        // The same form is opened again for each ace, so a suit left over from the round before
        // would show up here as a wrong answer.
        EXPECT_EQ(prompts.chooseSuit(), std::optional<TCardSuit>(ace.suit));
    }
    // Hearts was the last suit chosen. Rejecting the form must give no suit at all, not that one
    // again.
    onNextModal([&](QWidget*) { chooser.reject(); });
    EXPECT_EQ(prompts.chooseSuit(), std::nullopt);
}

TEST_F(QtPromptsTest, NameDialogOffersTheRosterAndGivesTheName) {
    onNextModal([&](QWidget* modal) {
        auto* dialog = qobject_cast<TForm3*>(modal);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->ComBox1->count(), 2);
        EXPECT_EQ(dialog->ComBox1->currentText(), QStringLiteral("Γιάννης"));
        // The first name of the roster is the one offered, so the test moves to index 1 to prove
        // that the returned name follows the selection.
        dialog->ComBox1->setCurrentIndex(1);
        QTest::mouseClick(dialog->BitBtn1, Qt::LeftButton);
    });
    EXPECT_EQ(prompts.askPlayerName({QStringLiteral("Γιάννης"), QStringLiteral("Ρένα")}),
              std::optional<QString>(QStringLiteral("Ρένα")));

    onNextModal([&](QWidget* modal) { qobject_cast<QDialog*>(modal)->reject(); });
    // An empty roster still opens the dialog, and rejecting it gives no name, which differs from
    // an empty name.
    EXPECT_EQ(prompts.askPlayerName({}), std::nullopt);
}

TEST_F(QtPromptsTest, AStartThroughTheRealDialogsDealsTheRound) {
    // The handler is queued before the click because the dialog runs inside the click: mouseClick
    // returns only after the dialog has closed, and the round can be checked straight after it.
    onNextModal([&](QWidget* modal) {
        auto* dialog = qobject_cast<TForm3*>(modal);
        ASSERT_NE(dialog, nullptr);
        dialog->ComBox1->setEditText(QStringLiteral("Άρης"));
        QTest::mouseClick(dialog->BitBtn1, Qt::LeftButton);
    });
    QTest::mouseClick(window->Button1, Qt::LeftButton);
    EXPECT_TRUE(window->table().GameActive);
    EXPECT_EQ(window->Labelst->text(), QStringLiteral("Παίζει ο Άρης."));
}
