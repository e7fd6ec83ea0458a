// Keys a person can find: every item of the options menu shows its key,
// every button's tooltip names its key, the help page lists them all, and
// the three say the same; a key shown does what its item or button does.
#include "MainWindowFixture.h"
#include "cardctl/MotionSwitch.h"
#include "dialogs/Help.h"
#include "keys/KeyTable.h"
#include "window/OpponentChoice.h"

#include <QAction>
#include <QDialog>
#include <QFile>
#include <QMenu>
#include <QTextBrowser>
#include <QTextTable>
#include <QTimer>
#include <functional>

namespace {

// Every item that does something, in the menu and its submenus.
QList<QAction*> leafItems(const QMenu& menu) {
    QList<QAction*> items;
    for (QAction* action : menu.actions()) {
        if (action->isSeparator()) continue;
        if (action->menu())
            items << leafItems(*action->menu());
        else
            items << action;
    }
    return items;
}

// A row of the page's table of keys begins with its key.
QString listed(const QString& key) {
    return QStringLiteral("<tr><th>%1</th>").arg(key.toHtmlEscaped());
}

// Closes the modal box a key opens, once it is up, and tells whether one was.
void closeTheModalSoon(bool& opened) {
    opened = false;
    QTimer::singleShot(0, [&opened] {
        (void)QTest::qWaitFor([] { return QApplication::activeModalWidget() != nullptr; }, 5000);
        if (QWidget* modal = QApplication::activeModalWidget()) {
            opened = true;
            modal->close();
        }
    });
}

} // namespace

class ShownKeysTest : public MainWindowTest {
protected:
    void press(const QKeySequence& key) {
        const QKeyCombination combination = key[0];
        QTest::keyClick(window.get(), combination.key(), combination.keyboardModifiers());
    }
};

TEST_F(ShownKeysTest, EveryMenuItemAndButtonShowsAKeyTheHelpPageLists) {
    const QString help = keysHelpList();
    for (QAction* item : leafItems(*window->PopMenu1)) {
        SCOPED_TRACE(item->text().toStdString());
        ASSERT_FALSE(item->shortcut().isEmpty()) << "shows its key";
        EXPECT_TRUE(help.contains(listed(item->shortcut().toString(QKeySequence::NativeText))));
    }
    for (QPushButton* button : {window->Button1, window->optb, window->Buthelp, window->Butab,
                                window->exitb, window->passb}) {
        SCOPED_TRACE(button->text().toStdString());
        const QString tip = button->toolTip();
        ASSERT_TRUE(tip.startsWith(QStringLiteral("Πλήκτρο: ")) ||
                    tip.startsWith(QStringLiteral("Πλήκτρα: ")))
            << tip.toStdString();
        for (const QString& key : tip.section(QStringLiteral(": "), 1).split(QStringLiteral(", ")))
            EXPECT_TRUE(help.contains(key)) << key.toStdString();
    }
    // Every key the page lists is a key of its own.
    QStringList keys;
    for (const KeyRow& row : keyTable())
        keys << keyText(row);
    EXPECT_EQ(keys.size(), QSet<QString>(keys.begin(), keys.end()).size());
}

// The page as installed holds the list as the table makes it, for a page
// read outside the program; the program's viewer makes it afresh anyway.
// LIORKA_WRITE_HELP_KEYS=1 writes the table's list into the page.
TEST_F(ShownKeysTest, TheInstalledHelpPageListsTheKeysOfTheTable) {
    const QString path = helpPagePath();
    ASSERT_FALSE(path.isEmpty());
    const QString source = QStringLiteral(LIORKA_HELP_SOURCE);
    QFile file(source);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString page = QString::fromUtf8(file.readAll());
    file.close();
    ASSERT_TRUE(page.contains(QStringLiteral("<table class=\"keys\"")));
    if (qEnvironmentVariableIsSet("LIORKA_WRITE_HELP_KEYS")) {
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(withKeysHelpList(page).toUtf8());
        return;
    }
    EXPECT_EQ(withKeysHelpList(page), page);
    EXPECT_EQ(withKeysHelpList(QStringLiteral("<p>no list</p>")), QStringLiteral("<p>no list</p>"));
}

struct KeyCase {
    const char* name;
    KeyCommand command;
    std::function<void(TForm1&)> before;
    std::function<bool(TForm1&)> done; // what the item or button does
    bool opensDialog = false;
};

void PrintTo(const KeyCase& c, std::ostream* out) {
    *out << c.name;
}

const KeyCase kKeys[] = {
    {"Limit50", KeyCommand::Limit50, {}, [](TForm1& w) { return w.table().GameLimit == 50; }},
    {"Limit200",
     KeyCommand::Limit200,
     {},
     [](TForm1& w) { return w.table().GameLimit == 200 && w.N2001->isChecked(); }},
    {"Motion", KeyCommand::Motion, [](TForm1& w) { w.motionSwitch().setChosen(true); },
     [](TForm1& w) { return !w.motionSwitch().chosen(); }},
    {"Strong", KeyCommand::OpponentStrong, {}, [](TForm1& w) { return w.opponent->strong(); }},
    {"Normal", KeyCommand::OpponentNormal, [](TForm1& w) { w.opponent->opponentStrong->trigger(); },
     [](TForm1& w) { return !w.opponent->strong(); }},
    {"Start", KeyCommand::StartOrEnd, [](TForm1&) {},
     [](TForm1& w) { return w.table().GameActive; }},
    {"NewPlayer", KeyCommand::NewPlayer, {}, [](TForm1& w) { return w.table().GameActive; }},
    {"Colour", KeyCommand::Colour,
     [](TForm1& w) { w.chooseColor = [](const QColor&) { return QColor(Qt::darkBlue); }; },
     [](TForm1& w) { return w.table().TableColor != kGreen; }},
    {"Statistics", KeyCommand::Statistics, {}, {}, true},
    {"About", KeyCommand::About, {}, {}, true},
    {"Backs", KeyCommand::Backs, {}, {}, true},
};

class ShownKeyCaseTest : public ShownKeysTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(ShownKeyCaseTest, TheKeyDoesWhatItsItemOrButtonDoes) {
    const KeyCase& c = GetParam();
    showWindow();
    window->activateWindow();
    prompts.nameAnswers.push_back(QStringLiteral("Νίκος"));
    if (c.before) c.before(*window);
    bool opened = false;
    if (c.opensDialog) closeTheModalSoon(opened);
    press(keyRow(c.command).key);
    if (c.done) {
        EXPECT_TRUE(c.done(*window));
    }
    if (c.opensDialog) {
        EXPECT_TRUE(opened) << "its dialog opened";
    }
}

INSTANTIATE_TEST_SUITE_P(Keys, ShownKeyCaseTest, ::testing::ValuesIn(kKeys),
                         [](const auto& info) { return std::string(info.param.name); });

// A page whose list of keys has fallen behind still shows the table's keys
// in the program's viewer.
TEST(ShownKeysHelp, TheViewerListsTheTablesKeysWhateverThePageHolds) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString stale = dir.filePath(QStringLiteral("index.html"));
    QFile file(stale);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<html><body><h2>Πλήκτρα</h2><table class=\"keys\"><tr><th>F1</th><td>βοήθεια.</td>"
               "</tr></table>"
               "<p>Τέλος.</p></body></html>");
    file.close();
    ScriptedPrompts prompts;
    QWidget owner;
    showHelpPage(stale, prompts, &owner);
    auto* viewer = owner.findChild<QDialog*>();
    ASSERT_TRUE(viewer);
    const auto* browser = viewer->findChild<QTextBrowser*>();
    ASSERT_TRUE(browser);
    const QString text = browser->toPlainText();
    // One table, a row per key: the key, then what it does.
    QTextCursor cursor(browser->document());
    QTextTable* table = nullptr;
    while (!table && !cursor.atEnd()) {
        cursor.movePosition(QTextCursor::NextBlock);
        table = cursor.currentTable();
    }
    ASSERT_TRUE(table);
    ASSERT_EQ(table->rows(), int(keyTable().size()));
    EXPECT_EQ(table->columns(), 2);
    const auto cellText = [&](int row, int column) {
        QTextCursor inCell = table->cellAt(row, column).firstCursorPosition();
        inCell.setPosition(table->cellAt(row, column).lastCursorPosition().position(),
                           QTextCursor::KeepAnchor);
        return inCell.selectedText();
    };
    for (int i = 0; i < table->rows(); ++i) {
        EXPECT_EQ(cellText(i, 0), keyText(keyTable()[std::size_t(i)]));
        EXPECT_FALSE(cellText(i, 1).isEmpty());
    }
    EXPECT_FALSE(text.contains(QStringLiteral("βοήθεια.")));
    EXPECT_TRUE(text.contains(QStringLiteral("Τέλος.")));
}
