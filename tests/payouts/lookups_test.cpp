/*
 * Tests the lookups on a race card: which betting numbers are out, which ones finished in the
 * money, how many runners and betting interests a race has, and how a racer is labelled and
 * sorted. A test fills the card through the builder or by writing to g.card, then calls q::
 * functions that read that same shared card. Racer slots are numbered in the order of the Racer
 * calls, so reordering those calls changes the slots the expectations name. Several tests edit the
 * card between checks, so later expectations rest on earlier edits.
 */
#include "payouts/lookups.h"

#include <gtest/gtest.h>

#include "card_builder.h"
#include "core/store.h"
#include "support/logic_fixture.h"

using namespace ptest;
using q::g;

namespace {

class LookupsTest : public qtest::LogicTest {
 protected:
  Card card;
};

TEST_F(LookupsTest, LastRaceWithResultsScansFromRaceTwentyDown) {
  EXPECT_EQ(q::LastRaceWithResults(), 0);
  g.card.Races(21).Results(1) = 1;  // never looked at
  g.card.Races(0).Results(1) = 1;
  EXPECT_EQ(q::LastRaceWithResults(), 0);
  // Race 3 holds the larger slot value, so the 7 below can only come from the race's position.
  g.card.Races(3).Results(1) = 2;
  g.card.Races(7).Results(1) = 1;
  EXPECT_EQ(q::LastRaceWithResults(), 7);
}

TEST_F(LookupsTest, BetNumberIsOutOnlyWhenNoRunningRacerCarriesIt) {
  EXPECT_TRUE(q::IsBetNbrOut(1, 4));   // no racer slots at all
  EXPECT_FALSE(q::IsBetNbrOut(1, 0));  // 0 is never out
  card.Racer(1, 2);                    // slot 1 \ coupled
  card.Racer(1, 2, true);              // slot 2 /
  card.Racer(1, 4, true);              // slot 3 \ coupled, both scratched
  card.Racer(1, 4, true);              // slot 4 /
  // Slot 1 still runs with number 2, so its scratched partner does not take the number out.
  EXPECT_FALSE(q::IsBetNbrOut(1, 2));
  EXPECT_TRUE(q::IsBetNbrOut(1, 4));
  EXPECT_TRUE(q::IsBetNbrOut(1, 9));
  EXPECT_FALSE(q::IsBetNbrOut(1, 0));
}

struct FinishCase {
  const char* name;
  std::vector<int16_t> slots;
  int16_t n1, n2, n3;
};

// Finishing slots become betting numbers and repeats are skipped: slots 1, 3, 2, 7 read 4, 6, 4, 3
// and give 4, 6, 3. The number 0 of slot 0 takes a place of its own instead of being skipped, so
// 5, 5, 0, 7 gives 5, 0, 7.
TEST_F(LookupsTest, WinningBetNumbersAreTheFirstThreeDistinctNumbers) {
  // Slots 1..8 carry numbers 4, 4, 6, 1, 5, 7, 3, 5 (slots 5 and 8 one coupled entry); slot 0 is
  // "Not Available" with number 0.
  for (int16_t n : {4, 4, 6, 1, 5, 7, 3, 5}) card.Racer(1, n);
  const std::vector<FinishCase> cases = {
      {"coupled entry first and second", {1, 2, 3, 4}, 4, 6, 1},
      {"not available second", {5, 0, 6}, 5, 0, 7},
      {"coupled, then not available", {5, 8, 0, 6}, 5, 0, 7},
      {"winner only", {5}, 5, 0, 0},
      {"no results", {}, 0, 0, 0},
      {"third searched from position three", {1, 3, 2, 7}, 4, 6, 3},
  };
  for (const FinishCase& c : cases) {
    // The cases share race 1, so places missing from a shorter list must end up cleared: the empty
    // list follows {5} and expects three zeros.
    card.Results(1, c.slots);
    q::WinNumbers w;
    q::WinningBetNumbers(1, w);
    EXPECT_EQ(w(1), c.n1) << c.name;
    EXPECT_EQ(w(2), c.n2) << c.name;
    EXPECT_EQ(w(3), c.n3) << c.name;
  }
}

TEST_F(LookupsTest, BetPickCountCountsEveryNonZeroPick) {
  card.Racers(1, 5);
  int32_t s = card.Bet("", 1, q::btExacta, "1.00", {3, 0, 5, 0, 0, 0});
  EXPECT_EQ(q::BetPickCount(1, s), 2);
  // The last pick position counts too, and the zeros before it do not end the count.
  g.card.Bets(1, s).Picks(6) = 1;
  EXPECT_EQ(q::BetPickCount(1, s), 3);
}

TEST_F(LookupsTest, FindRacerIdxGivesTheLowestNamedSlot) {
  card.Racer(1, 1);
  card.Racer(1, 3, true);  // slot 2, scratched
  card.Racer(1, 2);
  card.Racer(1, 6);        // slot 4, name removed below
  card.Racer(1, 3);        // slot 5
  g.card.Racers(1, 4).Name.clear();
  // Being scratched does not hide slot 2, so it wins over the running racer in slot 5.
  EXPECT_EQ(q::FindRacerIdx(1, 3), 2);
  EXPECT_EQ(q::FindRacerIdx(1, 6), 0);
  EXPECT_EQ(q::FindRacerIdx(1, 9), 0);
}

TEST_F(LookupsTest, CountBettingInterestsAsThePlaceOddsDivideBy) {
  for (int16_t n : {1, 2, 2, 3}) card.Racer(1, n);
  EXPECT_EQ(q::CountBettingInterests(1), 3);
  g.card.Racers(1, 3).Scratched = true;  // the second #2: counts on its own
  EXPECT_EQ(q::CountBettingInterests(1), 4);
  g.card.Racers(1, 3).Scratched = false;
  q::GrowRacersTo(6);  // two empty slots: one more for number 0
  // Numbers 1, 2 and 3 plus a single 0 shared by both empty slots make 4.
  EXPECT_EQ(q::CountBettingInterests(1), 4);
}

TEST_F(LookupsTest, CountRunnersCountsNamedRunningRacersOfARace) {
  card.Racer(1, 1);
  card.Racer(1, 2, true);
  card.Racer(1, 3);
  card.Racer(1, 4);
  g.card.Racers(1, 4).Name.clear();
  EXPECT_EQ(q::CountRunners(1), 2);
  EXPECT_EQ(q::CountRunners(0), 0);
  EXPECT_EQ(q::CountRunners(21), 0);
}

// The two flags matter in "Betting Number" mode, where the program number goes before the post
// position. The key there starts with the betting number, which the label leaves out.
struct LabelCase {
  const char* mode;
  bool useProgram, usePost;
  const char* label;
  const char* key;
};

TEST_F(LookupsTest, RacerLabelAndSortKeyFollowTheIdentificationMode) {
  int16_t s = card.Racer(1, 12);
  q::Racer& r = g.card.Racers(1, s);
  r.Name = "Dasher";
  r.ProgramNbr = "1A";
  r.PostPos = "7";
  const std::vector<LabelCase> cases = {
      {"Betting Number", true, true, "   1A - Dasher", "  12   1A"},
      {"Betting Number", false, true, "   7 - Dasher", "  12   7"},
      {"Betting Number", false, false, "Dasher", "  12Dasher"},
      {"Program Number", false, false, "   1A - Dasher", "   1ADasher"},
      {"Post Position", true, false, "   7 - Dasher", "   7Dasher"},
      {"Name", true, true, "Dasher", "Dasher"},
      {"name", false, false, "", ""},  // compared exactly
  };
  for (const LabelCase& c : cases) {
    g.card.RacerIdMode = c.mode;
    g.card.UseProgramNbr = c.useProgram;
    g.card.UsePostPosition = c.usePost;
    EXPECT_EQ(q::RacerLabel(1, s), c.label) << c.mode << c.useProgram << c.usePost;
    EXPECT_EQ(q::RacerSortKey(1, s), c.key) << c.mode << c.useProgram << c.usePost;
  }
  r.BetNbr = 1234;
  g.card.RacerIdMode = "Betting Number";
  g.card.UseProgramNbr = g.card.UsePostPosition = false;
  // Four digits still get two leading spaces, as 12 does above, so the keys differ in width.
  EXPECT_EQ(q::RacerSortKey(1, s), "  1234Dasher");
}

}  // namespace
