// The name dialog driven through its real controls.
#include "dialogs/NameDialog.h"
#include "storage/PlayerNames.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Drives the dialog with mouse and key events and checks its name, its visibility and the refusals
// it reports. A test opens the fixture's dialog with open(), fills the field with type() or
// setEditText() and accepts with clickOk(). A refusal arrives through the reporter callback and
// lands in a list that the test can count and read. The last test needs no window: it asks
// nameRefusal() directly, where an empty answer means the name passes.
struct NameDialogTest : ::testing::Test {
    TForm3 dialog;
    QStringList refusals;

    void open(const QStringList& offered) {
        dialog.setRefusalReporter([this](const QString& reason) { refusals << reason; });
        dialog.setOffered(offered);
        dialog.show();
        // A failed ASSERT returns from open() alone, not from the test that called it.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    }
    // Key events where QTest can make them; it has none for combining marks.
    void type(const QString& text) {
        QLineEdit* edit = dialog.ComBox1->lineEdit();
        // The first offered name may already stand in the field. Selecting it makes the new text
        // replace it: over "Bobby", typing "bob" gives "bob" and not a mix of both.
        edit->selectAll();
        bool ascii = true;
        // One character beyond ASCII sends the whole text through insert(), without key events.
        for (QChar c : text)
            ascii = ascii && c.unicode() < 0x80;
        if (ascii)
            QTest::keyClicks(edit, text);
        else
            edit->insert(text);
    }
    void clickOk() { QTest::mouseClick(dialog.BitBtn1, Qt::LeftButton); }
};

TEST_F(NameDialogTest, LooksAsItShould) {
    open({});
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Δώστε όνομα"));
    EXPECT_EQ(dialog.size(), QSize(337, 203));
    EXPECT_EQ(dialog.ComBox1->geometry(), QRect(80, 48, 153, 21));
    EXPECT_EQ(dialog.BitBtn1->geometry(), QRect(112, 120, 89, 33));
    EXPECT_EQ(dialog.BitBtn1->text(), QStringLiteral("OK"));
    EXPECT_TRUE(dialog.BitBtn1->isDefault());
    EXPECT_FALSE(dialog.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_TRUE(dialog.ComBox1->isEditable());
    EXPECT_EQ(dialog.ComBox1->currentText(), QString());
}

TEST_F(NameDialogTest, FirstOfferedNameIsPreselectedAndTaken) {
    open({QStringLiteral("Άννα"), QStringLiteral("Bob")});
    EXPECT_EQ(dialog.ComBox1->count(), 2);
    EXPECT_EQ(dialog.ComBox1->currentIndex(), 0);
    // hasFocus() needs an active window, which a test platform may not grant. focusWidget() names
    // the child that would have the focus even then.
    EXPECT_TRUE(dialog.ComBox1->hasFocus() || dialog.focusWidget() == dialog.ComBox1 ||
                dialog.focusWidget() == dialog.ComBox1->lineEdit());
    clickOk();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.PlayerName(), QStringLiteral("Άννα"));
}

TEST_F(NameDialogTest, TypedNameIsTakenAsTypedByEnterOrOk) {
    // Each differs from an offered name only in case or blanks: another
    // player, kept exactly, not completed to or matched with the listed one.
    for (const QString& typed :
         {QStringLiteral("bob"), QStringLiteral("Bo"), QStringLiteral(" Bobby ")}) {
        for (bool byEnter : {true, false}) {
            SCOPED_TRACE(typed.toStdString() + (byEnter ? " Enter" : " OK"));
            // Six rounds reuse one dialog, so each open() must also clear away the name taken in
            // the round before.
            open({QStringLiteral("Bobby"), QStringLiteral("Bob")});
            type(typed);
            if (byEnter)
                QTest::keyClick(dialog.ComBox1->lineEdit(), Qt::Key_Return);
            else
                clickOk();
            EXPECT_FALSE(dialog.isVisible());
            EXPECT_EQ(dialog.PlayerName(), typed);
        }
    }
}

TEST_F(NameDialogTest, CombiningAccentsAreComposed) {
    open({});
    // Six code units go in, as ε and U+0301 are separate; the composed έ is one, which leaves
    // five.
    type(QStringLiteral("Ελε\u0301νη"));
    clickOk();
    EXPECT_EQ(dialog.PlayerName(), QStringLiteral("Ελένη"));
    EXPECT_EQ(dialog.PlayerName().size(), 5);
    EXPECT_TRUE(refusals.isEmpty());
}

struct RefusedName {
    const char* what;
    QString typed;
    QString mentioned; // the message must say this
};

TEST_F(NameDialogTest, NamesThatCannotBeUsedAreRefusedWithAReason) {
    const RefusedName cases[] = {
        {"letter outside Windows-1253", QStringLiteral("Zoë"), QStringLiteral("«ë»")},
        {"character outside the basic plane", QStringLiteral("Ann😀"), QStringLiteral("«😀»")},
        {"control character", QStringLiteral("Ann\tB"), QStringLiteral("χαρακτήρες ελέγχου")},
        {"the computer's name", QStringLiteral("Υπολογιστής"), QStringLiteral("αντίπαλ")},
    };
    open({});
    for (const RefusedName& c : cases) {
        SCOPED_TRACE(c.what);
        // The dialog stays open from case to case, so the list is emptied to let the count of one
        // below stand for this case alone.
        refusals.clear();
        // "Ann\tB" is pure ASCII, so type() would send its tab as a key click; setEditText() puts
        // it in the field as a character.
        dialog.ComBox1->setEditText(c.typed);
        clickOk();
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_TRUE(dialog.PlayerName().isEmpty());
        ASSERT_EQ(refusals.size(), 1);
        EXPECT_TRUE(refusals[0].contains(c.mentioned)) << refusals[0].toStdString();
    }
}

TEST_F(NameDialogTest, EmptyNameKeepsTheDialogOpenSilently) {
    open({});
    clickOk();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(refusals.isEmpty());
    // The same open dialog must still take a name after the empty attempt, without a reopen.
    type(QStringLiteral("Ann"));
    clickOk();
    EXPECT_EQ(dialog.PlayerName(), QStringLiteral("Ann"));
}

TEST_F(NameDialogTest, EscapeLeavesNoNameAndAReopenStartsAfresh) {
    open({QStringLiteral("Bob")});
    clickOk();
    ASSERT_EQ(dialog.PlayerName(), QStringLiteral("Bob"));
    open({QStringLiteral("Bob")});
    QTest::keyClick(dialog.ComBox1->lineEdit(), Qt::Key_Escape);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_TRUE(dialog.PlayerName().isEmpty());
}

TEST(PlayerNames, StorableNamesPass) {
    // The capitals "ΥΠΟΛΟΓΙΣΤΗΣ" pass although "Υπολογιστής" is refused above, so the computer's
    // name is not matched regardless of case and accents.
    for (const QString& name : {QStringLiteral("Ann"), QStringLiteral("Άννα-Μαρία Ο'Νιλ"),
                                QStringLiteral("ΥΠΟΛΟΓΙΣΤΗΣ"), QStringLiteral("€ 1.000,50 «x»")})
        EXPECT_TRUE(nameRefusal(name).isEmpty()) << name.toStdString();
}

} // namespace
