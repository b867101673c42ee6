// OK's commit: what reaches the card from the working copies and the boxes, and what it does to
// the bets of deleted races and withdrawn bet types.
#include "racecard/setup_commit.h"

#include "core/errors.h"
#include "racecard/file_settings.h"
#include "racecard/race_setup.h"
#include "setup_fixture.h"

using namespace q;
using namespace setuptest;

namespace {

// Checks what CommitRaceCard moves from the working copies and the general boxes into g.card:
// amounts raised to their floors, deleted races emptied of bets, withdrawn bet types refunded,
// file settings converted. A test fills the card, calls Opened, edits g.setup or the returned
// boxes, commits, and reads the card back. That order matters, since opening rebuilds the working
// copies and would lose earlier edits.
class CommitTest : public setuptest::SetupTest {
 protected:
  // The boxes are read from the card, so settings a test does not edit go back with the values
  // they had.
  GeneralBoxes Opened() {
    OpenWorkingCopies();
    return GeneralBoxesOf(g.card);
  }
};

TEST_F(CommitTest, RowsAreWrittenBackWithTheirFloorsAndTheCardKeepsResultsAndPayoutChoices) {
  NameRace(3, "Feature");
  // Results, payout choices and the bet count belong to the card row; copying the whole working
  // row over it would lose them.
  g.card.Races(3).Results(1) = 2;
  g.card.Races(3).MostCorrectPaid(5) = 2;
  g.card.Races(3).BetCount = 7;
  GeneralBoxes general = Opened();
  Race& edit = g.setup.RacesEdit(3);
  edit.MinBet = Money{};
  edit.MinPayout = M("-1");
  // Half a cent is positive but still below the one-cent floor, so it becomes 0.01 like the 0 and
  // the -1 above. Holdbacks have a floor of 0 instead.
  edit.BetIncrement = M("0.005");
  edit.HoldbackAmt = M("-3");
  edit.HoldbackPct = -2;
  edit.RoundTo = rtQuarter;
  edit.Results(1) = 0;  // the working copy cannot change results
  // With all five at 0, the first quick bet takes the minimum bet after its own floor, 0.01, not
  // the 0 typed above.
  edit.QuickBet.Fill(Money{});
  g.setup.RacesEdit(4).Name = "Second";
  g.setup.RacesEdit(4).MinBet = M("2.50");
  // A single amount is enough to stop that default, so quick bet 1 of this race stays 0.
  g.setup.RacesEdit(4).QuickBet(3) = M("5");

  CommitRaceCard(general);

  const Race& r3 = g.card.Races(3);
  EXPECT_EQ(r3.Name, "Feature");
  EXPECT_EQ(r3.MinBet, M("0.01"));
  EXPECT_EQ(r3.MinPayout, M("0.01"));
  EXPECT_EQ(r3.BetIncrement, M("0.01"));
  EXPECT_EQ(r3.HoldbackAmt, Money{});
  EXPECT_EQ(r3.HoldbackPct, 0.0f);
  EXPECT_EQ(r3.RoundTo, rtQuarter);
  EXPECT_EQ(r3.QuickBet(1), M("0.01")) << "all five 0: the floored minimum bet";
  EXPECT_EQ(r3.Results(1), 2);
  EXPECT_EQ(r3.MostCorrectPaid(5), 2);
  EXPECT_EQ(r3.BetCount, 7);
  const Race& r4 = g.card.Races(4);
  EXPECT_EQ(r4.Name, "Second");
  EXPECT_EQ(r4.QuickBet(1), Money{}) << "one quick bet set: the others stay 0";
  EXPECT_EQ(r4.QuickBet(3), M("5"));
  EXPECT_FALSE(g.AbortFlag);
  EXPECT_TRUE(ui.Events().empty());
}

TEST_F(CommitTest, ADeletedRaceLosesItsBetsWhileItsTicketsAndEarlierSequencesStay) {
  NameRace(1, "First");
  NameRace(2, "Second");
  AddRacer(2, 1, 1, "Bolt");
  const int32_t win = AddBet(2, btWin, "2", 1);
  const int32_t daily = AddBet(1, btDailyDouble, "2", 1, 1);  // its sequence reaches race 2
  // The ticket table must be grown before row 1 can be written.
  GrowTicketsTo(g.card, 1);
  g.card.Tickets(1).AmtBet = M("4");
  GeneralBoxes general = Opened();
  // An empty name is what deletes a race at the commit; its working racers are cleared separately.
  g.setup.RacesEdit(2).Name.clear();
  ClearRaceRacers(2);

  CommitRaceCard(general);

  EXPECT_EQ(g.card.Races(2).Name, "");
  // Type 0 marks an emptied bet row.
  EXPECT_EQ(g.card.Bets(2, win).BetType, 0);
  EXPECT_EQ(g.card.Bets(2, win).Total, Money{});
  // The daily double is stored under race 1, so it survives although its second leg ran in the
  // deleted race 2.
  EXPECT_EQ(g.card.Bets(1, daily).BetType, btDailyDouble);
  EXPECT_EQ(g.card.Racers(2, 1).BetNbr, 0);
  EXPECT_EQ(g.card.Tickets(1).AmtBet, M("4"));
}

TEST_F(CommitTest, AWithdrawnBetTypeOwesItsStakesBackAndOnlyThose) {
  NameRace(5, "Stakes");
  AddRacer(5, 1, 1, "Bolt");
  const int32_t win = AddBet(5, btWin, "6", 1);
  const int32_t place = AddBet(5, btPlace, "4", 1);
  const int32_t across = AddBet(5, btAcrossTheBoard, "6", 1);
  GeneralBoxes general = Opened();
  // Only Win is withdrawn. Across the board also contains a win part, but it is a bet type of its
  // own and gets no refund.
  g.setup.RacesEdit(5).BetTypeAllowed(btWin) = false;
  CommitRaceCard(general);
  // The refund is the whole stake, 6, entered as the payoff.
  EXPECT_EQ(g.card.Bets(5, win).Payoff, M("6"));
  EXPECT_EQ(g.card.Bets(5, win).BetType, btWin) << "the bet stays";
  EXPECT_EQ(g.card.Bets(5, place).Payoff, Money{});
  EXPECT_EQ(g.card.Bets(5, across).Payoff, Money{});

  // Allowing Win again does not take the refund back.
  general = Opened();
  // The new opening above carries the withdrawal over from the card, so this is a real change back
  // to allowed.
  g.setup.RacesEdit(5).BetTypeAllowed(btWin) = true;
  CommitRaceCard(general);
  EXPECT_EQ(g.card.Bets(5, win).Payoff, M("6"));
}

TEST_F(CommitTest, MultiRaceTypesThatDoNotFitAreStoredAsNotAllowed) {
  // A file may carry them; the next OK clears them (and owes back any bet stored under them).
  NameRace(20, "Last");
  // Race 20 is the last one. A pick 6 from race 16 would need races 16 to 21, and a daily double
  // from race 20 would need race 21.
  NameRace(16, "Sixteenth");
  g.card.Races(20).BetTypeAllowed(btDailyDouble) = true;
  g.card.Races(16).BetTypeAllowed(btPick6) = true;
  g.card.Races(16).BetTypeAllowed(btPick5) = true;
  // Row 0 holds the defaults for races, so the check for following races must skip it.
  g.card.Races(0).BetTypeAllowed(btPick6) = true;
  CommitRaceCard(Opened());
  EXPECT_FALSE(g.card.Races(20).BetTypeAllowed(btDailyDouble));
  EXPECT_FALSE(g.card.Races(16).BetTypeAllowed(btPick6));
  EXPECT_TRUE(g.card.Races(16).BetTypeAllowed(btPick5)) << "16 to 20 fits";
  EXPECT_TRUE(g.card.Races(0).BetTypeAllowed(btPick6)) << "the defaults row has no sequence";
}

TEST_F(CommitTest, FileSettingsComeFromTheBoxesAndAHiddenBoxOutOfRangeKeepsItsSetting) {
  g.card.TicketFontSize = 10;
  g.card.ClearAfterDays = 3;
  GeneralBoxes b = Opened();
  b.FileName = "Fall Meet";
  b.RaceType = "Dog";
  b.Backup = true;
  // Surrounding blanks are accepted, and 12.5 rounds to the even 12.
  b.SaveAfter = " 12.5";
  b.RecoveryFlag = true;
  b.RecoveryFile = "/cards/fall.qdr";
  b.ClearRecovery = false;
  b.ClearDays = "99999";      // hidden: the clear box is unticked
  b.PrintBets = false;
  b.TicketFontSize = "500";   // hidden: printing is off
  // This box is cut to its whole part, 7, where rounding would give 8; the report font below
  // rounds 9.5 to the even 10.
  b.MaxTransInPrinter = "7.9";
  b.ReportFontSize = "9.5";
  b.RacerSort = kIdName;
  b.UseBetNbr = b.UsePostPosition = b.DefaultToDummy = b.CollectZero = true;
  CommitRaceCard(b);
  const RaceCard& c = g.card;
  EXPECT_EQ(c.RaceCardTitle, "Fall Meet");
  EXPECT_EQ(c.RacerKind, "Dog");
  EXPECT_EQ(c.BackupEvery, 12) << "rounded, halves to even";
  EXPECT_EQ(c.RecoveryPath, "/cards/fall.qdr");
  EXPECT_TRUE(c.RecoveryOn);
  EXPECT_FALSE(c.ClearRecoveryOnSave);
  EXPECT_EQ(c.ClearAfterDays, 3);
  EXPECT_EQ(c.TicketFontSize, 10);
  EXPECT_EQ(c.MaxTransInPrinter, 7) << "the whole part";
  EXPECT_EQ(c.ReportFontSize, 10);
  EXPECT_EQ(c.RacerIdMode, kIdName);
  EXPECT_TRUE(c.UseBetNbr && c.UsePostPosition && c.DefaultToDummy && c.CollectZero);
  EXPECT_FALSE(c.UseProgramNbr || c.PrintTicketsOn);

  // The box still holds 12.5, so the 0 can only come from the unticked prompt.
  b.Backup = false;
  CommitRaceCard(b);
  EXPECT_EQ(g.card.BackupEvery, 0) << "no prompt: 0 whatever the box holds";
}

TEST_F(CommitTest, ACommitThatCannotBeCompletedChangesNothing) {
  NameRace(2, "Second");
  AddRacer(2, 1, 1, "Bolt");
  const int32_t win = AddBet(2, btWin, "2", 1);
  GeneralBoxes general = Opened();
  g.setup.RacesEdit(2).Name.clear();
  // The card has a racer in slot 1, while the working table now ends at slot 0, so the commit
  // cannot read the row it needs.
  g.setup.RacersEdit.Redim(kLastRaceRow, 0);  // working racers short of the card's slots
  // A copy of the whole card, so the comparison after the throw covers everything the card
  // compares, not just race 2.
  RaceCard before = g.card;
  EXPECT_THROW(CommitRaceCard(general), RuntimeError);
  EXPECT_EQ(g.card, before);
  // Deleting race 2 would have emptied this bet; it must not happen before the commit is certain
  // to succeed.
  EXPECT_EQ(g.card.Bets(2, win).BetType, btWin);
}

}  // namespace
