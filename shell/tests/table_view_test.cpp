// The table view on its own, with a table and nothing else: no window
// around it, no game controller, no files. What it shows follows the
// table's state, and a refusal stands on the message line only.
#include "MainWindowFixture.h"
#include "cardctl/CardMotion.h"
#include "table/Layout.h"
#include "table/Match.h"
#include "view/TableView.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

TEST(TableViewAlone, ShowsTheTableItIsGiven) {
    TemporaryHome home;
    ASSERT_TRUE(home.isValid());
    ScriptedPrompts prompts;
    MersenneSource random;
    SteppingClock clock;
    Table t(prompts, random, clock);
    CreateCardControls(t);
    fileName(t, "Νίκος");
    StartGame(t);
    CardLibrary library;
    TableView view(library);
    view.motion().setEnabled(false);

    view.showLines(t, std::nullopt);
    view.showCards(t);
    view.showCaptions(t);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    for (int id = 1; id <= kCardCount; ++id) {
        const CardSlot& slot = t.Cards[id];
        const bool shown = slot.OnTable && slot.Visible;
        ASSERT_EQ(view.Cards[id]->isVisible(), shown) << id;
        if (shown) {
            EXPECT_EQ(view.Cards[id]->pos(), view.toWindow(slot)) << id;
        }
    }
    EXPECT_EQ(view.Label2->text(), QString::fromStdString(t.ui.Label2));
    EXPECT_EQ(view.Button1->text(), QString::fromStdString(t.ui.Button1));
    EXPECT_EQ(view.passb->isVisible(), t.ui.passbVisible);
    EXPECT_EQ(view.Timer1->isActive(), t.ui.Timer1Enabled);

    view.showLines(t, QStringLiteral("Όχι αυτό."));
    EXPECT_EQ(view.Label2->text(), QStringLiteral("Όχι αυτό."));
    EXPECT_NE(QString::fromStdString(t.ui.Label2), QStringLiteral("Όχι αυτό."))
        << "the table keeps its own words";

    StopGame(t);
    view.showLines(t, std::nullopt);
    view.showCards(t);
    view.showCaptions(t);
    EXPECT_FALSE(view.Timer1->isActive());
    EXPECT_FALSE(view.passb->isVisible());
    EXPECT_TRUE(QDir(home.path()).isEmpty()) << "a view writes no file";
}
