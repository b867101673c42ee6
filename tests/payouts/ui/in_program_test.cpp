// The results dialog and the boards in the running program: opened by the main window's
// commands through this subsystem's routines, with the main window as the shell.
#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QWidget>

#include "core/store.h"
#include "core/ui_port.h"
#include "payouts/card_builder.h"
#include "payouts/frmDisplayOdds.h"
#include "payouts/frmDisplayPayouts.h"
#include "payouts/frmEditResults.h"
#include "payouts/odds_board.h"
#include "payouts/payouts_windows.h"
#include "platform/flexgrid.h"
#include "platform/settings.h"
#include "shell/main_window.h"
#include "shell/shell.h"
#include "shell/shell_windows.h"
#include "support/ui_fixture.h"

using q::g;

namespace {

class InProgramTest : public qtest::UiTest {
 protected:
  InProgramTest() : main(q::NewMainWindow()) {
    q::RegisterPayoutsWindows(q::Windows());
    g.card.RacerIdMode = q::kIdBettingNumber;
    g.card.RacerKind = "Horse";
    card.Race(1, {q::btWin, q::btPlace, q::btShow, q::btExacta});
    card.Racers(1, 4);
    card.Bet("", 1, q::btWin, "2", {1});
    card.Bet("", 1, q::btWin, "6", {2});
    card.Bet("", 1, q::btPlace, "2", {1});
    card.Bet("", 1, q::btShow, "2", {1});
    card.Bet("", 1, q::btExacta, "2", {2, 1});
    main.AdjustMenuForRaceCard();
  }
  ~InProgramTest() override {
    q::frmDisplayOdds::CloseBoard();
    q::frmDisplayPayouts::CloseShared();
    delete main.Owner();
    q::Windows() = q::ShellWindows{};
  }
  // Records the finishers given (racer slots) and answers each no-winner question with its
  // opening option, noting the pool asked about.
  void RecordResults(std::vector<int> finishers) {
    qtest::OnModalOnce(QStringLiteral("frmEditResults"), [finishers](QDialog& d) {
      auto& dlg = static_cast<q::frmEditResults&>(d);
      for (size_t p = 0; p < finishers.size(); ++p) {
        QComboBox* list = dlg.comRacerName[p + 1];
        list->setCurrentIndex(list->findData(finishers[p]));
      }
      qtest::Click(d, QStringLiteral("cmdOK"));
    });
    main.RunCommand("mnuEditResults");
  }
  q::Shell& main;
  ptest::Card card;
  QStringList asked;
};

TEST_F(InProgramTest, ResultsPayoutsAndBothBoardsThroughTheMainWindowsCommands) {
  qtest::OnModal(QStringLiteral("frmPayoutHandling"), [this](QDialog& d) {
    asked << qtest::Child<QLabel>(d, QStringLiteral("lblBetType"))->text();
    qtest::Click(d, QStringLiteral("cmdOK"));
  });
  RecordResults({1, 2, 3});
  q::frmDisplayPayouts* payouts = q::frmDisplayPayouts::IfOpen();
  ASSERT_NE(payouts, nullptr);
  EXPECT_TRUE(payouts->isVisible());
  // Win: 8 in the pool, 2 on #1: 2 x 3 + 2 = 8.00 for $2. Nobody backed #2 or #3 to place or
  // show, and the Exacta was 2 over 1: asked, and paid back.
  EXPECT_EQ(payouts->flxWPS->TextMatrix(1, 1), "8.00");
  EXPECT_EQ(asked, (QStringList{"Exacta Bets"}));
  EXPECT_EQ(payouts->flxPayouts->TextMatrix(1, 1), "Payback");

  // Corrected results: the payouts follow on the open board.
  asked.clear();
  RecordResults({2, 1, 3});
  EXPECT_EQ(q::frmDisplayPayouts::IfOpen(), payouts);
  EXPECT_EQ(payouts->flxWPS->TextMatrix(1, 0), "2");
  EXPECT_EQ(payouts->flxWPS->TextMatrix(1, 1), "2.66");  // 8 less 6 on #2: 1/3, down to the cent
  EXPECT_EQ(payouts->flxPayouts->TextMatrix(1, 1), "2.00");  // the one Exacta bet takes the pool
  EXPECT_TRUE(asked.isEmpty());

  main.RunCommand("mnuViewDisplayOdds");
  q::frmDisplayOdds* odds = q::frmDisplayOdds::IfOpen();
  ASSERT_NE(odds, nullptr);
  EXPECT_TRUE(odds->isVisible());
  EXPECT_EQ(odds->comBetType->count(), 5);  // pools, Win, Place, Show, Exacta

  // File/Close closes both boards, which store their places.
  ui.Answer(q::vbNo);  // do not save the card
  main.RunCommand("mnuFileClose");
  EXPECT_EQ(q::frmDisplayOdds::IfOpen(), nullptr);
  EXPECT_EQ(q::frmDisplayPayouts::IfOpen(), nullptr);
  for (const char* key : {"OddsLeft", "OddsTop", "OddsWidth", "OddsHeight", "PayLeft", "PayTop", "PayWidth", "PayHeight"})
    EXPECT_FALSE(plat::GetSetting("Quendle", "Settings", key).empty()) << key;
}

}  // namespace
