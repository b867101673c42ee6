// The Race Defaults and Race Setup tabs' logic over the working copies.
#include "racecard/race_setup.h"

#include "setup_fixture.h"

using namespace q;
using namespace setuptest;

namespace {

// Tests the race tabs as functions over two sets of data: the card itself and the working copies
// in g.setup. OpenWorkingCopies fills the copies from the card, so tests set up the card first and
// call it again after changing it. Saving and deleting then act on the copies and leave the card
// alone. Row 0 of the race copies holds the defaults, rows from 1 the races.
class RaceSetupTest : public setuptest::SetupTest {};

// From the 4th race on the caption and the proposed name carry a leading blank, and 11 and 13 take
// "th" in spite of their last digit.
TEST_F(RaceSetupTest, OrdinalCaptionsProposedNamesAndListEntries) {
  const struct {
    int Race;
    const char* Caption;
    const char* Proposed;
    const char* Entry;
  } cases[] = {
      {1, "1st Race:", "1st Race", "( 1 )"},   {2, "2nd Race:", "2nd Race", "( 2 )"},
      {3, "3rd Race:", "3rd Race", "( 3 )"},   {4, " 4th Race:", " 4th Race", "( 4 )"},
      {11, " 11th Race:", " 11th Race", "( 11 )"}, {13, " 13th Race:", " 13th Race", "( 13 )"},
      {20, " 20th Race:", " 20th Race", "( 20 )"},
  };
  // The list entries read the working names, so the copies must be filled first; a race without a
  // name shows its number in brackets.
  OpenWorkingCopies();
  for (const auto& c : cases) {
    EXPECT_EQ(OrdinalCaption(c.Race), c.Caption);
    EXPECT_EQ(ProposedRaceName(c.Race), c.Proposed);
    EXPECT_EQ(RaceListEntry(c.Race), c.Entry);
  }
  g.setup.RacesEdit(7).Name = "Derby";
  EXPECT_EQ(RaceListEntry(7), "Derby") << "the working name, committed or not";
}

TEST_F(RaceSetupTest, TheSetupOpensOnTheDefaultRaceTakenAsOneOutsideTheCard) {
  // Races run from 1 to 20, so 0, 21 and -4 all open race 1. The corrected number is written back
  // to the card and also becomes the selected race.
  for (auto [stored, opened] : {std::pair{0, 1}, {21, 1}, {-4, 1}, {5, 5}, {20, 20}}) {
    g.card.DefaultRace = static_cast<int16_t>(stored);
    EXPECT_EQ(OpeningRace(), opened) << stored;
    EXPECT_EQ(g.card.DefaultRace, opened);
    EXPECT_EQ(g.SelRace, opened);
  }
}

TEST_F(RaceSetupTest, WorkingCopiesTakeTheEditableFieldsOnly) {
  NameRace(2, "Second").QuickBet(2) = M("5");
  g.card.Races(2).Results(1) = 3;
  AddRacer(2, 3, 7, "Lucky").Scratched = true;
  // Race 9 has no name in the card, so this leftover must be overwritten with an empty one when
  // the copies are filled.
  g.setup.RacesEdit(9).Name = "stale";
  OpenWorkingCopies();
  EXPECT_EQ(g.setup.RacesEdit(2).Name, "Second");
  EXPECT_EQ(g.setup.RacesEdit(2).QuickBet(2), M("5"));
  EXPECT_EQ(g.setup.RacesEdit(2).Results(1), 0) << "results are never copied";
  EXPECT_EQ(g.setup.RacesEdit(9).Name, "") << "every opening refills the copies";
  EXPECT_EQ(g.setup.RacersEdit(2, 3), g.card.Racers(2, 3));
  // The racer copies must reach as far as the card's own slots, or the higher ones could not be
  // edited.
  EXPECT_EQ(g.setup.RacersEdit.Upper2(), g.card.MaxRacerIdx);
  EXPECT_EQ(g.setup.RacersEdit(2, 0).Name, "") << "slot 0 is not copied";
}

TEST_F(RaceSetupTest, RaceBoxesShowAndStoreTheSameAmounts) {
  Race race;
  race.MinBet = M("2345.5");
  race.MinPayout = M("0.5");
  race.BetIncrement = Money{};
  race.HoldbackPct = 0.1f;
  race.BetTypeAllowed(btExacta) = true;
  race.QuickBet(4) = M("20");
  RaceBoxes boxes = BoxesOfRace(race);
  EXPECT_EQ(boxes.MinBet, "2,345.50");
  // Amounts below 1 show no leading zero, while the percentage does.
  EXPECT_EQ(boxes.MinPayout, ".50");
  EXPECT_EQ(boxes.BetIncr, ".00");
  EXPECT_EQ(boxes.HoldbackPct, "0.1");
  EXPECT_EQ(boxes.QuickBet(4), "20.00");
  // Starting from a blank race, the equality shows that each setting made above survives the way
  // to text and back, the thousands comma included.
  Race back;
  StoreRaceBoxes(boxes, back);
  EXPECT_EQ(back, race);
  boxes.MinBet = "";
  StoreRaceBoxes(boxes, back);
  EXPECT_EQ(back.MinBet, Money{}) << "an empty box reads as 0";
}

TEST_F(RaceSetupTest, SavingARaceStoresItsNameAndNeverAMultiRaceTypeThatDoesNotFit) {
  OpenWorkingCopies();
  RaceBoxes boxes = BoxesOfRace(g.setup.RacesEdit(0));
  // Ticks all types, so what is missing after saving was removed by the save itself.
  boxes.BetType.Fill(true);
  SaveRaceTab(17, " 17th Race", boxes);
  const Race& r = g.setup.RacesEdit(17);
  EXPECT_EQ(r.Name, " 17th Race");
  // A type over several races must end by race 20. From race 17 a pick 4 ends exactly there, while
  // a pick 6 would need race 22.
  for (int k = 1; k <= 10; ++k) EXPECT_EQ(r.BetTypeAllowed(k), k <= btPick4) << k;  // 17 + 4 - 1 = 20
  // Row 0 belongs to the defaults, so a race save with number 0 must do nothing; SaveDefaultsTab
  // writes that row and keeps even the pick 6, since the defaults are tied to no race number.
  SaveRaceTab(0, "ignored", boxes);
  EXPECT_EQ(g.setup.RacesEdit(0).Name, "");
  SaveDefaultsTab(boxes);
  EXPECT_TRUE(g.setup.RacesEdit(0).BetTypeAllowed(btPick6));
}

TEST_F(RaceSetupTest, ANewRaceTakesTheDefaultsWithTheQuickBetsAsTheirBoxesShowThem) {
  OpenWorkingCopies();
  g.setup.RacesEdit(0).MinBet = M("2");
  // The stored quick bet differs from the shown "5.00" on purpose, so the result tells which of
  // the two was taken.
  g.setup.RacesEdit(0).QuickBet(1) = M("2");
  FixedArray<std::string, 1, 5> shown;
  shown(1) = "5.00";
  RaceBoxes boxes = DefaultsForRace(shown);
  EXPECT_EQ(boxes.MinBet, "2.00");
  EXPECT_EQ(boxes.QuickBet(1), "5.00");
  EXPECT_EQ(boxes.QuickBet(2), "");
}

// Whether a type is shown depends on the races left: from 18 a pick 3 ends at 20, from 19 it does
// not fit. Whether it is enabled depends on results: those of race 19 lock its own types, but its
// daily double stays open until race 20 has results too.
TEST_F(RaceSetupTest, ResultsLockTheProtectedSettingsAndTheSequencesThatAreOver) {
  for (int r : {19, 20}) NameRace(r, "late");
  RaceLocks open = LocksFor(18);
  EXPECT_FALSE(open.Locked);
  for (int k = 1; k <= 10; ++k) {
    EXPECT_TRUE(open.BetTypeEnabled(k));
    EXPECT_EQ(open.BetTypeShown(k), k <= btPick3) << k;
  }
  g.card.Races(19).Results(1) = 1;
  RaceLocks r19 = LocksFor(19);
  EXPECT_TRUE(r19.Locked);
  for (int k = 1; k <= 5; ++k) EXPECT_FALSE(r19.BetTypeEnabled(k));
  EXPECT_TRUE(r19.BetTypeShown(btDailyDouble));
  EXPECT_TRUE(r19.BetTypeEnabled(btDailyDouble)) << "race 20 still waits for results";
  EXPECT_FALSE(r19.BetTypeShown(btPick3));
  g.card.Races(20).Results(1) = 1;
  EXPECT_FALSE(LocksFor(19).BetTypeEnabled(btDailyDouble));
  EXPECT_FALSE(LocksFor(20).BetTypeShown(btDailyDouble));
}

// The question names what the card holds for the race: racers, bets or both. Cancel leaves the
// working row alone; OK clears it except for the quick bets and resets its racers, while the card
// keeps its data.
TEST_F(RaceSetupTest, DeletingARaceAsksOnlyForWhatTheCardHoldsAndClearsTheWorkingRow) {
  struct Case {
    bool Racers, Bets;
    const char* Word;
  };
  const Case cases[] = {{true, true, "Racers and Bets "}, {false, true, "Bets "}, {true, false, "Racers "}};
  for (const Case& c : cases) {
    // The cases share one test, so racers and bets of the case before must be cleared away first.
    q::ResetRaceCard();
    NameRace(4, "Fourth");
    if (c.Racers) AddRacer(4, 1, 1, "Bolt");
    if (c.Bets) AddBet(4, btWin, "2", 1);
    OpenWorkingCopies();
    g.setup.RacesEdit(4).QuickBet(2) = M("10");
    ui.Clear();
    // The answer is given before the call, because DeleteRace asks its question and acts on the
    // reply in one go.
    ui.Answer(vbCancel);
    EXPECT_EQ(DeleteRace(4), RaceDeletion::Cancelled) << c.Word;
    EXPECT_EQ(g.setup.RacesEdit(4).Name, "Fourth");
    ASSERT_EQ(ui.Boxes().size(), 1u);
    EXPECT_EQ(ui.LastBox().Prompt, std::string(c.Word) +
                                       "for this race exist on file!\r\nThis data will be lost!\n\r"
                                       "Are you sure you want to delete this race?");
    EXPECT_EQ(ui.LastBox().Style, vbOKCancel + vbExclamation + vbDefaultButton2);
    EXPECT_EQ(ui.Beeps(), 2);
    ui.Answer(vbOK);
    EXPECT_EQ(DeleteRace(4), RaceDeletion::Deleted);
    const Race& r = g.setup.RacesEdit(4);
    EXPECT_EQ(r.Name, "");
    EXPECT_EQ(r.MinBet, Money{});
    EXPECT_EQ(r.RoundTo, 0);
    EXPECT_FALSE(r.BetTypeAllowed(btWin));
    EXPECT_EQ(r.QuickBet(2), M("10")) << "quick bets stay";
    if (c.Racers) {
      EXPECT_EQ(g.setup.RacersEdit(4, 1).BetNbr, 0);
      EXPECT_EQ(g.setup.RacersEdit(4, 1).PostPos, "0");
      EXPECT_EQ(g.card.Racers(4, 1).BetNbr, 1) << "the card changes only at OK";
    }
  }
}

TEST_F(RaceSetupTest, DeletingARaceWithNothingOnFileAsksNothingAndOneWithResultsIsRefused) {
  NameRace(6, "Sixth");
  OpenWorkingCopies();
  // Slot 0 does not count as a racer, so a name there must not bring up the question.
  g.setup.RacersEdit(6, 0).Name = "placeholder";
  EXPECT_EQ(DeleteRace(6), RaceDeletion::Deleted);
  EXPECT_TRUE(ui.Events().empty());

  NameRace(7, "Seventh").Results(1) = 1;
  // The results were entered in the card after the first opening, so the copies are filled again
  // to bring in race 7's name.
  OpenWorkingCopies();
  EXPECT_EQ(DeleteRace(7), RaceDeletion::Refused);
  EXPECT_EQ(g.setup.RacesEdit(7).Name, "Seventh");
  EXPECT_EQ(ui.Events(), (std::vector<std::string>{"beep", std::string("box:") + kMsgDeleteRaceWithResults}));
  EXPECT_EQ(ui.LastBox().Style, vbOKOnly + vbExclamation);
}

}  // namespace
