// The checks that stand between the setup's boxes and the card: their order, their messages, the
// field each brings forward, and the values that pass.
#include "racecard/setup_validation.h"

#include <functional>

#include "racecard/file_settings.h"
#include "setup_fixture.h"

using namespace q;

namespace {

// Feeds ValidateSettings a set of boxes that passes, altered by one small edit per table row, and
// checks the outcome. A failure returns the tab and box to bring forward, shows one message after
// a beep and raises g.AbortFlag; a pass returns nothing, stays silent and lowers the flag. The
// three tables cover single failures, the order in which competing failures are reported, and
// values at or beyond a limit that must pass.
class ValidateSettingsTest : public setuptest::SetupTest {
 protected:
  // Boxes of a new card showing race 1, named, whose checks all pass.
  SetupBoxes Valid() {
    // The race must be named before OpenedBoxes, which takes its boxes from working copies opened
    // at that moment.
    NameRace(1, "Opener");
    return OpenedBoxes(1);
  }
};

// One fault and its expected report. Edit starts from boxes that pass, so the reported failure can
// only come from what it changes.
struct FailingCase {
  const char* What;
  std::function<void(SetupBoxes&)> Edit;
  const char* Message;
  int Icon;
  // The tab, the box name and, for quick bets, which of the five boxes is meant.
  SetupField Field;
};

TEST_F(ValidateSettingsTest, EachCheckFailsAloneWithItsMessageIconAndField) {
  // Quick bet messages carry no icon; the other checks show the exclamation mark.
  const int warn = vbExclamation, none = 0;
  // Figures sit just past their limits where possible. A quick bet of 1.30 is 5.2 steps of .25, so
  // it is no multiple. Half a transaction counts as 0, and 40000 or 99999 exceeds 32767. Fifty
  // nines exceed what a single can hold, about 3.4 times 10 to the 38th, and must give the percent
  // message instead of a conversion error. Fonts fail below 2 and above 72.
  const FailingCase cases[] = {
      {"defaults payout below bet", [](SetupBoxes& b) { b.Defaults.MinBet = "2.00"; }, kMsgPayoutBelowBet, warn,
       {tabDefaults, "txtMinPayout"}},
      {"race payout below bet", [](SetupBoxes& b) { b.Race.MinPayout = ".50"; }, kMsgPayoutBelowBet, warn,
       {tabRace, "txtRMinPayout"}},
      {"negative race holdback", [](SetupBoxes& b) { b.Race.HoldbackAmt = "-1.00"; }, kMsgHoldbackAmt, warn,
       {tabRace, "txtRHoldbackAmt"}},
      {"race percent above 100", [](SetupBoxes& b) { b.Race.HoldbackPct = "100.5"; }, kMsgHoldbackPct, warn,
       {tabRace, "txtRHoldbackPct"}},
      {"negative race percent", [](SetupBoxes& b) { b.Race.HoldbackPct = "-1"; }, kMsgHoldbackPct, warn,
       {tabRace, "txtRHoldbackPct"}},
      {"defaults quick bet off the increment",
       [](SetupBoxes& b) { b.Defaults.BetIncr = ".25"; b.Defaults.QuickBet(2) = "1.30"; }, kMsgQuickBetMultiple, none,
       {tabDefaults, "txtQuickBet", 2}},
      {"race quick bet off the increment", [](SetupBoxes& b) { b.Race.BetIncr = ".25"; b.Race.QuickBet(3) = "1.30"; },
       kMsgQuickBetMultiple, none, {tabRace, "txtRQuickBet", 3}},
      {"defaults quick bet below the minimum", [](SetupBoxes& b) { b.Defaults.QuickBet(1) = ".50"; },
       kMsgDefaultQuickBetMin, none, {tabDefaults, "txtQuickBet", 1}},
      {"race quick bet below the minimum", [](SetupBoxes& b) { b.Race.QuickBet(5) = ".50"; }, kMsgRaceQuickBetMin, none,
       {tabRace, "txtRQuickBet", 5}},
      {"no transactions per page", [](SetupBoxes& b) { b.General.PrintBets = true; b.General.MaxTransInPrinter = "0"; },
       "Maximum transactions per page must be 1 or greater.", warn, {tabGeneral, "txtMaxTransInPrinter"}},
      {"half a transaction per page is none",
       [](SetupBoxes& b) { b.General.PrintBets = true; b.General.MaxTransInPrinter = "0.5"; },
       "Maximum transactions per page must be 1 or greater.", warn, {tabGeneral, "txtMaxTransInPrinter"}},
      {"more transactions than 16 bits hold",
       [](SetupBoxes& b) { b.General.PrintBets = true; b.General.MaxTransInPrinter = "40000"; },
       "Maximum transactions per page must be 32767 or less.", warn, {tabGeneral, "txtMaxTransInPrinter"}},
      {"defaults percent above 100", [](SetupBoxes& b) { b.Defaults.HoldbackPct = "150"; }, kMsgHoldbackPct, warn,
       {tabDefaults, "txtHoldbackPct"}},
      {"defaults percent beyond a single",
       [](SetupBoxes& b) { b.Defaults.HoldbackPct = std::string(50, '9'); }, kMsgHoldbackPct, warn,
       {tabDefaults, "txtHoldbackPct"}},
      {"report font too small", [](SetupBoxes& b) { b.General.ReportFontSize = "1"; }, kMsgReportFont, warn,
       {tabGeneral, "txtReportFontSize"}},
      {"report font too large", [](SetupBoxes& b) { b.General.ReportFontSize = "73"; }, kMsgReportFont, warn,
       {tabGeneral, "txtReportFontSize"}},
      {"ticket font too large while printing",
       [](SetupBoxes& b) { b.General.PrintBets = true; b.General.TicketFontSize = "100"; }, kMsgTicketFont, warn,
       {tabGeneral, "txtTicketFontSize"}},
      {"backup prompt beyond 16 bits", [](SetupBoxes& b) { b.General.Backup = true; b.General.SaveAfter = "99999"; },
       "The number of transactions between backup prompts must be between 0 and 32767.", warn,
       {tabBackup, "txtSaveAfter"}},
      {"negative days of recovery data",
       [](SetupBoxes& b) {
         // Both ticks are needed: the days box counts only while recovery and its clearing are on.
         b.General.RecoveryFlag = b.General.ClearRecovery = true;
         b.General.ClearDays = "-1";
       },
       "The number of days must be between 0 and 32767.", warn, {tabBackup, "txtClearDays"}},
      {"recovery file with a double quote",
       [](SetupBoxes& b) {
         b.General.RecoveryFlag = true;
         b.General.RecoveryFile = "/cards/fall\"s.qdr";
       },
       kMsgRecoveryQuote, warn, {tabBackup, "txtRecoveryFile"}},
      {"recovery file that is the card",
       [](SetupBoxes& b) {
         b.General.RecoveryFlag = true;
         // The same path that is passed to ValidateSettings below as the card's file; recovery
         // data written there would overwrite the card.
         b.General.RecoveryFile = "/cards/fall.qnd";
       },
       kMsgRecoveryIsCard, warn, {tabBackup, "txtRecoveryFile"}},
      {"recovery file that is the card's backup",
       [](SetupBoxes& b) {
         b.General.RecoveryFlag = true;
         // The card's path with the extension .bkp is reserved for its backup, so it is refused as
         // well.
         b.General.RecoveryFile = "/cards/fall.bkp";
       },
       kMsgRecoveryIsCard, warn, {tabBackup, "txtRecoveryFile"}},
  };
  for (const FailingCase& c : cases) {
    SCOPED_TRACE(c.What);
    // Fresh boxes for each row, so one row's edit cannot affect the next.
    SetupBoxes boxes = Valid();
    c.Edit(boxes);
    ui.Clear();
    // Lowered first, so the raised flag at the end is the work of this call.
    g.AbortFlag = false;
    std::optional<SetupField> failed = ValidateSettings(boxes, "/cards/fall.qnd");
    // ASSERT stops the test here, because the next line reads the optional's value.
    ASSERT_TRUE(failed.has_value());
    EXPECT_EQ(*failed, c.Field);
    ASSERT_EQ(ui.Boxes().size(), 1u);
    EXPECT_EQ(ui.LastBox().Prompt, c.Message);
    // The style is checked in two parts, icon and buttons, since the icon differs between rows
    // while the button is OK alone.
    EXPECT_EQ(ui.LastBox().Icon(), c.Icon);
    EXPECT_EQ(ui.LastBox().Buttons(), vbOKOnly);
    EXPECT_EQ(ui.LastBox().Title, kAppTitle);
    EXPECT_EQ(ui.Events(), (std::vector<std::string>{"beep", std::string("box:") + c.Message}));
    EXPECT_TRUE(g.AbortFlag);
  }
}

TEST_F(ValidateSettingsTest, TheFirstFailureInTheOrderIsTheOneReported) {
  // Each row holds two faults, and First names the one that must win.
  struct Order {
    const char* What;
    std::function<void(SetupBoxes&)> Edit;
    SetupField First;
  };
  const Order cases[] = {
      {"defaults before race", [](SetupBoxes& b) { b.Defaults.MinBet = "2.00"; b.Race.MinBet = "2.00"; },
       {tabDefaults, "txtMinPayout"}},
      {"race amounts before quick bets", [](SetupBoxes& b) { b.Race.HoldbackPct = "101"; b.Defaults.QuickBet(1) = ".50"; },
       {tabRace, "txtRHoldbackPct"}},
      {"within one quick bet: the race's multiple before the defaults' minimum",
       [](SetupBoxes& b) {
         // Quick bet 1 breaks two rules: .50 in the defaults is below the minimum, and 1.30 in the
         // race is off its .25 increment. The multiple is checked on both tabs before the minimum.
         b.Defaults.QuickBet(1) = ".50";
         b.Race.BetIncr = ".25";
         b.Race.QuickBet(1) = "1.30";
       },
       {tabRace, "txtRQuickBet", 1}},
      {"quick bet 1 before quick bet 2",
       [](SetupBoxes& b) {
         // The counterpart of the row above: a multiple fault in quick bet 2 loses to a minimum
         // fault in quick bet 1. The checks therefore finish one quick bet number, with both rules
         // on both tabs, before going to the next.
         b.Defaults.BetIncr = ".25";
         b.Defaults.QuickBet(2) = "1.30";
         b.Race.QuickBet(1) = ".50";
       },
       {tabRace, "txtRQuickBet", 1}},
      {"quick bets before transactions per page",
       [](SetupBoxes& b) {
         b.Race.QuickBet(5) = ".50";
         b.General.PrintBets = true;
         b.General.MaxTransInPrinter = "0";
       },
       {tabRace, "txtRQuickBet", 5}},
      {"transactions before the recovery file",
       [](SetupBoxes& b) {
         // Both faults lie in boxes that are switched on, so the order alone decides between them.
         b.General.PrintBets = true;
         b.General.MaxTransInPrinter = "0";
         b.General.RecoveryFlag = true;
         b.General.RecoveryFile = "a\"b";
       },
       {tabGeneral, "txtMaxTransInPrinter"}},
  };
  for (const Order& c : cases) {
    SCOPED_TRACE(c.What);
    SetupBoxes boxes = Valid();
    c.Edit(boxes);
    ui.Clear();
    // An empty result would differ from First, so this also fails if nothing is reported.
    EXPECT_EQ(ValidateSettings(boxes, ""), c.First);
    EXPECT_EQ(ui.Boxes().size(), 1u) << "one message only";
  }
}

TEST_F(ValidateSettingsTest, BoundaryValuesAndHiddenBoxesPass) {
  // Limits are inclusive: a minimum bet equal to the payout, 100 percent, fonts 2 and 72. Other
  // rows hold values that would fail if their tick were on, such as 99999 without a backup prompt
  // or the card's own path with recovery off; boxes that are switched off are not checked.
  const std::pair<const char*, std::function<void(SetupBoxes&)>> cases[] = {
      {"minimum bet equal to minimum payout", [](SetupBoxes& b) { b.Defaults.MinBet = b.Defaults.MinPayout = "2,345.50"; }},
      {"percent 100 and holdback 0", [](SetupBoxes& b) { b.Race.HoldbackPct = "100"; b.Race.HoldbackAmt = "0"; }},
      {"quick bets on the increment or 0",
       [](SetupBoxes& b) {
         // With steps of .25, 1.00 is four steps and 1.50 is six. The 0 means no quick bet, so it
         // passes although it is below the minimum.
         b.Race.BetIncr = ".25";
         b.Race.QuickBet(1) = "1.00";
         b.Race.QuickBet(2) = "1.50";
         b.Race.QuickBet(3) = "0";
       }},
      {"an increment of 0 sets no multiple", [](SetupBoxes& b) { b.Race.BetIncr = ""; b.Race.QuickBet(1) = "1.37"; }},
      {"quick bet equal to the minimum bet", [](SetupBoxes& b) { b.Race.QuickBet(1) = "1.00"; }},
      {"no printing, no transactions", [](SetupBoxes& b) { b.General.MaxTransInPrinter = "0"; b.General.TicketFontSize = "0"; }},
      {"fonts 2 and 72", [](SetupBoxes& b) { b.General.ReportFontSize = "2"; b.General.PrintBets = true; b.General.TicketFontSize = "72"; }},
      {"no backup prompt", [](SetupBoxes& b) { b.General.SaveAfter = "99999"; }},
      {"recovery off", [](SetupBoxes& b) { b.General.RecoveryFile = "/cards/fall.qnd"; b.General.ClearDays = "-5"; }},
      {"an unnamed race shown", [](SetupBoxes& b) { b.Race = BoxesOfRace(Race{}); b.Race.MinBet = b.Race.MinPayout = ""; }},
  };
  for (const auto& [what, edit] : cases) {
    SCOPED_TRACE(what);
    SetupBoxes boxes = Valid();
    edit(boxes);
    ui.Clear();
    // Raised first, so the check below shows that a pass lowers the flag instead of leaving it
    // alone.
    g.AbortFlag = true;
    EXPECT_EQ(ValidateSettings(boxes, "/cards/fall.qnd"), std::nullopt);
    EXPECT_TRUE(ui.Events().empty());
    EXPECT_FALSE(g.AbortFlag);
  }
}

}  // namespace
