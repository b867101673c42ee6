// The race card setup's windows under the keyboard: the order Tab walks, Esc for Cancel, and no
// OK on Enter.
#include <algorithm>

#include "racecard/frmCopyRacers.h"
#include "racecard/frmEditRacer.h"
#include "racecard/race_setup.h"
#include "setup_window_fixture.h"
#include "support/ui_tab_order.h"

using namespace q;

namespace setuptest {
namespace {

using Names = std::vector<QString>;

// Sends keys to the setup window, the racer editor and the copy dialog, and reads the order in
// which Tab reaches their controls. The setup window comes from Open(). The two dialogs are built
// directly, so each test first opens the working copies and sets the selection in g that they
// share with the window.
class SetupKeysTest : public SetupWindowTest {};

// `part` appears in `order` in its own order (other controls may stand between).
void ExpectInOrder(const Names& order, const Names& part) {
  auto at = order.begin();
  for (const QString& name : part) {
    // Each search starts at the last hit, so a name standing before its predecessor is not found.
    // With the order a, b, c and the part b, a, the search for a starts at b and runs to the end.
    // The ASSERT leaves only this helper, and the calling test goes on.
    at = std::find(at, order.end(), name);
    ASSERT_NE(at, order.end()) << name.toStdString() << " missing or out of order";
  }
}

TEST_F(SetupKeysTest, TabWalksEachWindowInTheOrderOfItsFields) {
  frmRaceCard& w = Open();
  const Names order = qtest::TabOrder(&w);
  ExpectInOrder(order, {"txtFileName", "comRaceType", "chkPrintBets", "txtReportFontSize", "comRacerSort",
                        "txtMinBet", "txtMinPayout", "txtBetIncr", "txtHoldbackPct", "txtHoldbackAmt", "chkBetType(1)",
                        "chkBetType(10)", "optRoundTo001", "txtQuickBet(1)", "txtQuickBet(5)", "txtRaceName",
                        "comRaceName", "cmdNext", "txtRMinBet", "txtRQuickBet(5)", "cmdReset", "txtRRRaceName",
                        "flxRacers", "cmdNew", "chkBackup", "txtSaveAfter", "chkRecoveryFlag", "txtRecoveryFile",
                        "cmdBrowse", "txtClearDays", "cmdOK", "cmdCancel", "cmdHelp"});

  OpenWorkingCopies();
  g.SelRace = 1;
  frmEditRacer editor(nullptr, RacerIds{}, [] {});
  // The small dialogs are compared as whole lists, so an added or moved control fails here, while
  // the check above lets other controls stand between.
  EXPECT_EQ(qtest::TabOrder(&editor),
            (Names{"txtRacerName", "txtBetNbr", "txtProgramNbr", "txtPostPos", "txtOdds1", "txtOdds2", "chkScratched",
                   "chkContinueToAdd", "cmdOK", "cmdDelete", "cmdCancel", "cmdHelp"}));
  frmCopyRacers copy(nullptr);
  EXPECT_EQ(qtest::TabOrder(&copy), (Names{"comRaceName", "cmdOK", "cmdCancel", "cmdHelp"}));
}

TEST_F(SetupKeysTest, EnterPressesNoOkAndEscCancels) {
  frmRaceCard& w = Open();
  QTest::keyClick(Box("txtFileName"), Qt::Key_Return);
  EXPECT_TRUE(w.isVisible());
  EXPECT_FALSE(g.DataChanged);
  QTest::keyClick(Box("txtFileName"), Qt::Key_Escape);
  EXPECT_FALSE(w.isVisible()) << "nothing changed: no question";

  OpenWorkingCopies();
  g.SelRace = 1;
  g.SelRacer = 0;
  for (Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
    frmEditRacer editor(nullptr, RacerIds{}, [] {});
    editor.show();
    auto* name = qtest::Child<QLineEdit>(editor, QStringLiteral("txtRacerName"));
    name->setText(QStringLiteral("Able"));
    QTest::keyClick(name, key);
    // Esc closes the editor, so each key gets a new one: visible is expected for Return and hidden
    // for Esc.
    EXPECT_EQ(editor.isVisible(), key == Qt::Key_Return) << key;
    for (int slot = 1; slot <= g.card.MaxRacerIdx; ++slot)
      EXPECT_EQ(g.setup.RacersEdit(1, slot).BetNbr, 0) << "nothing saved by either key";
  }
  frmCopyRacers copy(nullptr);
  copy.show();
  QTest::keyClick(qtest::Child<QComboBox>(copy, QStringLiteral("comRaceName")), Qt::Key_Return);
  EXPECT_TRUE(copy.isVisible());
  QTest::keyClick(qtest::Child<QComboBox>(copy, QStringLiteral("comRaceName")), Qt::Key_Escape);
  EXPECT_FALSE(copy.isVisible());
  // Leaving by Esc is reported through the global flag, as there is no return value here.
  EXPECT_TRUE(g.AbortFlag);
}

}  // namespace
}  // namespace setuptest
