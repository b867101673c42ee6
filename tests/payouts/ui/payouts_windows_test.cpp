// This subsystem's routines of the shell, the boards' F1 and the help topics of its windows.
#include "payouts/payouts_windows.h"

#include <QLineEdit>
#include <QTest>

#include "boards_fixture.h"
#include "payouts/frmEditResults.h"
#include "platform/settings.h"
#include "shell/program_help.h"
#include "shell/shell_windows.h"
#include "support/ui_tab_order.h"

using namespace boardtest;
using q::g;

namespace {

class PayoutsWindowsTest : public BoardsTest {
 protected:
  // The routines are registered in the fixture's own table, so the tests call them directly and do
  // not go through the program-wide q::Windows().
  PayoutsWindowsTest() { q::RegisterPayoutsWindows(routines); }
  q::ShellWindows routines;
};

TEST_F(PayoutsWindowsTest, TheRoutinesOpenFocusAndCloseTheWindows) {
  routines.ShowDisplayOdds(shell);
  q::frmDisplayOdds* odds = q::frmDisplayOdds::IfOpen();
  ASSERT_NE(odds, nullptr);
  EXPECT_TRUE(odds->isVisible());
  routines.ShowDisplayOdds(shell);
  EXPECT_EQ(q::frmDisplayOdds::IfOpen(), odds) << "a second use brings the open board forward";
  routines.CloseDisplayOdds();
  EXPECT_EQ(q::frmDisplayOdds::IfOpen(), nullptr);
  // A stored width shows that closing through the routine also saves the board's place.
  EXPECT_FALSE(plat::GetSetting("Quendle", "Settings", "OddsWidth").empty());
  routines.CloseDisplayOdds();  // not open: nothing

  // After the results dialog: a board that is not open is loaded and stays hidden; Display
  // Payouts then shows that instance.
  routines.FocusDisplayPayouts();
  q::frmDisplayPayouts* payouts = q::frmDisplayPayouts::IfOpen();
  ASSERT_NE(payouts, nullptr);
  EXPECT_FALSE(payouts->isVisible());
  routines.ShowDisplayPayouts(shell);
  EXPECT_EQ(q::frmDisplayPayouts::IfOpen(), payouts);
  EXPECT_TRUE(payouts->isVisible());
  routines.CloseDisplayPayouts();
  EXPECT_EQ(q::frmDisplayPayouts::IfOpen(), nullptr);
  EXPECT_FALSE(plat::GetSetting("Quendle", "Settings", "PayWidth").empty());

  // Registered before ShowEditResults because that call blocks until the dialog is closed; the
  // handler checks the parent and then clicks Cancel to let it return.
  qtest::OnModalOnce(QStringLiteral("frmEditResults"), [](QDialog& d) {
    EXPECT_EQ(d.parentWidget(), q::TheShell().Owner());
    qtest::Click(d, QStringLiteral("cmdCancel"));
  });
  routines.ShowEditResults(shell);
  EXPECT_EQ(qtest::ModalCount(QStringLiteral("frmEditResults")), 1);
}

TEST_F(PayoutsWindowsTest, F1InEachWindowShowsItsTopic) {
  // F1 reaches the help only through this installed key handling, so it has to come before the key
  // clicks.
  q::InstallHelpKey();
  q::frmEditResults results(&owner);
  results.show();
  QTest::keyClick(results.comRaceName, Qt::Key_F1);
  routines.ShowDisplayPayouts(shell);
  QTest::keyClick(q::frmDisplayPayouts::IfOpen()->comRaceName, Qt::Key_F1);
  routines.ShowDisplayOdds(shell);
  QTest::keyClick(q::frmDisplayOdds::IfOpen()->comBetType, Qt::Key_F1);
  std::vector<int> topics;
  for (const qtest::HelpCall& c : help.Calls()) topics.push_back(c.Topic);
  // Topics are recorded in the order of the key clicks: 4055 for the results, 4060 for the
  // payouts, 4050 for the odds.
  EXPECT_EQ(topics, (std::vector<int>{4055, 4060, 4050}));
}

TEST_F(PayoutsWindowsTest, TabWalksEachWindowInItsOrder) {
  q::frmEditResults results(&owner);
  // The expected lists give the whole walk, so a control added to a window's tab chain or moved
  // within it has to be entered here as well. The five finisher lists must follow each other in
  // finishing order.
  EXPECT_EQ(qtest::TabOrder(&results),
            (std::vector<QString>{"comRaceName", "comRacerName(1)", "comRacerName(2)", "comRacerName(3)",
                                  "comRacerName(4)", "comRacerName(5)", "cmdClear", "cmdOK", "cmdCancel", "cmdHelp"}));
  // This board is never shown in the test; its order is read from the hidden window.
  EXPECT_EQ(qtest::TabOrder(&q::frmDisplayPayouts::Shared()),
            (std::vector<QString>{"chkDefault", "comRaceName", "txtInterval", "optAutoOn", "optAutoOff",
                                  "cmdEditResults", "cmdCancel"}));
  routines.ShowDisplayOdds(shell);
  EXPECT_EQ(qtest::TabOrder(q::frmDisplayOdds::IfOpen()),
            (std::vector<QString>{"optRacesUnfinished", "optRacesAll", "chkDefault", "comRaceName", "comBetType",
                                  "optAutoOn", "optAutoOff", "optAutoRaceAll", "optAutoRaceSelected", "optAutoBetAll",
                                  "optAutoBetSelected", "txtInterval", "cmdCancel"}));
}

TEST_F(PayoutsWindowsTest, TheIntervalBoxTakesSecondsOnly) {
  routines.ShowDisplayOdds(shell);
  QLineEdit* box = q::frmDisplayOdds::IfOpen()->txtInterval;
  box->clear();
  // Of the five keys, "a" and "-" are refused with one beep each while the decimal point is
  // accepted, which leaves 2.5 and two beeps.
  QTest::keyClicks(box, QStringLiteral("2a.5-"));
  EXPECT_EQ(box->text(), "2.5");
  EXPECT_EQ(ui.Beeps(), 2);
}

// Needs no window fixture, because it reads the help file itself. The three topic numbers are the
// ones F1 asks for in the test above, so a change to one of them has to be made in both places.
TEST(PayoutsHelp, TheHelpFileHasTheTopicOfEachWindowLinkedFromItsContents) {
  const q::HelpBook book = q::HelpBook::Load(QStringLiteral(QUENDLE_HELP_DIR "/Qndhelp.html"));
  QFile contents(book.ContentsPath());
  // An unreadable contents page stops the test here; otherwise the link check would fail for each
  // topic and hide the cause.
  ASSERT_TRUE(contents.open(QIODevice::ReadOnly));
  const QString page = QString::fromUtf8(contents.readAll());
  for (int topic : {4050, 4055, 4060}) {
    const q::HelpTopic* t = book.Topic(topic);
    ASSERT_NE(t, nullptr) << topic;
    EXPECT_FALSE(t->Title.isEmpty()) << topic;
    EXPECT_FALSE(t->Keywords.isEmpty()) << topic;
    // The search is for plain text, so the contents page must name the file exactly in this form,
    // for example topics/4050.html.
    EXPECT_TRUE(page.contains(QStringLiteral("topics/%1.html").arg(topic))) << topic;
  }
}

}  // namespace
