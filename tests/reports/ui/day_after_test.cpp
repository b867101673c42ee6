// The day after a crash, through the main window's own commands: a program that sold tickets
// since the last save is killed; the card is opened again, Restore from Recovery File brings
// every ticket back (and a second restore nothing more), List Bets shows them with their
// totals, and every report of File/Print prints.
#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>

#include "core/display.h"
#include "files/files_support.h"
#include "files/running_card.h"
#include "platform/flexgrid.h"
#include "platform/window_helpers.h"
#include "reports/frmListBets.h"
#include "reports/frmRestore.h"
#include "reports/print_report.h"
#include "reports/reports_fixture.h"
#include "reports/reports_windows.h"
#include "shell/main_window.h"
#include "shell/shell.h"
#include "shell/shell_windows.h"
#include "support/ui_fixture.h"

using namespace q;

namespace {

class DayAfterTest : public qtest::UiTest {
 protected:
  DayAfterTest() {
    printer.SetPrintableHeight(100000);
    RegisterReportsWindows(Windows());
    g.card.RaceCardId = 31;
    g.card.RecoveryOn = true;
    g.card.RecoveryPath = dir.Path("spring.qdr");
  }
  ~DayAfterTest() override {
    delete main->Owner();
    Windows() = ShellWindows{};
  }
  // Sells in a process of its own, which is killed once it has finished `atLeast` transactions.
  void SellUntilKilled(size_t atLeast) {
    int done[2];
    ASSERT_EQ(pipe(done), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      for (const rtest::Sale& sale : rtest::ADaysSelling()) {
        rtest::Commit(sale);
        char one = 1;
        if (write(done[1], &one, 1) != 1) _exit(3);
      }
      pause();
      _exit(0);
    }
    char one;
    for (size_t i = 0; i < atLeast; ++i) ASSERT_EQ(read(done[0], &one, 1), 1);
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status));
    close(done[0]);
    close(done[1]);
  }
  // The transactions of the recovery file replayed on the saved card: what the killed program
  // held.
  std::map<int32_t, std::string> WhatWasSold(const std::string& cardPath) {
    EXPECT_TRUE(OpenRaceCard(cardPath));
    g.card.RecoveryOn = false;
    RecoveryList lines;
    EXPECT_EQ(lines.Load(), RecoveryLoad::Loaded);
    size_t sold = 0;
    for (int32_t i = 1, group = 0; i <= lines.Count(); ++i)
      if (lines.Group(i) != group) group = lines.Group(i), ++sold;
    const std::vector<rtest::Sale> sales = rtest::ADaysSelling();
    for (size_t i = 0; i < sold; ++i) rtest::Commit(sales[i]);
    return rtest::TicketsInUse();
  }
  void RestoreEverything() {
    qtest::OnModalOnce("frmRestore", [this](QDialog& d) {
      auto& w = static_cast<frmRestore&>(d);
      w.flxRecovery->setRow(1);
      w.flxRecovery->setCol(0);
      w.flxRecovery->setRowSel(w.flxRecovery->Rows() - 1);
      qtest::Click(d, "cmdInclude");
      ui.Answer(vbOK);
      qtest::Click(d, "cmdOK");
      qtest::Click(d, "cmdCancel");
    });
    main->RunCommand("mnuToolsRestore");
    EXPECT_EQ(ui.LastBox().Prompt, kMsgRestoreDone);
  }

  rtest::SmallCard small;
  shelltest::TempDir dir;
  Shell* main = nullptr;
};

TEST_F(DayAfterTest, EveryTicketSoldSinceTheSaveComesBackOnceAndTheReportsPrintIt) {
  const std::string cardPath = dir.Path("spring.qnd");
  ASSERT_EQ(SaveRaceCard(cardPath), SaveOutcome::Saved);
  SellUntilKilled(30);
  const std::map<int32_t, std::string> sold = WhatWasSold(cardPath);

  // The operator starts the program again and opens the card.
  ResetRaceCard();
  main = &NewMainWindow();
  main->Owner()->show();
  dialogs.ChooseFile(QString::fromStdString(cardPath));
  main->RunCommand("mnuFileOpen");
  ASSERT_EQ(g.card.RaceCardId, 31);
  ASSERT_NE(rtest::TicketsInUse(), sold) << "the card holds what was saved";

  RestoreEverything();
  EXPECT_EQ(rtest::TicketsInUse(), sold);
  EXPECT_TRUE(g.DataChanged);
  const RaceCard once = g.card;
  RestoreEverything();
  EXPECT_TRUE(g.card == once) << "a second restore changes nothing more";

  // The bet list of all races lists every bet sold, with the totals of the card.
  main->RunCommand("mnuViewListBets");
  auto* list = main->Owner()->findChild<frmListBets*>();
  ASSERT_NE(list, nullptr);
  SelectByItemData(list->comRaceName, 0);
  const BetList all = BuildBetList({});
  EXPECT_EQ(list->flxBets->Rows(), static_cast<int>(all.Rows.size()) + 1);
  EXPECT_EQ(list->lblTotal->text().toStdString(), FormatAmount(all.TotalBet));
  Money staked;
  for (int32_t t = 1; t <= g.card.LastTicketNbr; ++t)
    if (g.card.Tickets(t).Bettor != 0) staked += g.card.Tickets(t).AmtBet;
  EXPECT_EQ(all.TotalBet, staked);

  // Every report prints, the listed bets while the bet list is in front.
  for (int report : {rcRaceCard, rcBettors, rcListedBets, rcOdds}) {
    SCOPED_TRACE(report);
    if (report == rcOdds)
      qtest::OnModalOnce("frmSelectRaceAndBetType", [](QDialog& d) {
        SelectByItemData(qtest::Child<QComboBox>(d, "comRaceName"), 0);
        qtest::Click(d, "cmdOK");
      });
    qtest::OnModalOnce("frmPrint", [report](QDialog& d) {
      qtest::Child<QListWidget>(d, "lstReports")->setCurrentRow(report - 1);
      qtest::Click(d, "cmdOK");
    });
    const size_t jobs = printer.Jobs().size();
    main->RunCommand("mnuFilePrint");
    EXPECT_EQ(ui.LastBox().Prompt, kMsgReportSent);
    ASSERT_EQ(printer.Jobs().size(), jobs + 1);
    EXPECT_TRUE(printer.LastJob().Ended);
  }
  // The listed bets report holds every listed bet's row.
  const auto pages = rtest::PageTexts(printer.Jobs()[2]);
  size_t lines = 0;
  for (const auto& p : pages) lines += p.size();
  EXPECT_GE(lines, all.Rows.size());
}

}  // namespace
