// The bet display's rows: each pick spelled out in the race it belongs to.
#include "betting/bet_display.h"

#include "betting/tickets_fixture.h"
#include "support/logic_fixture.h"

using namespace q;

namespace {

class BetDisplayTest : public qtest::LogicTest {
 protected:
  BetDisplayTest() {
    // Three races in a row let a Pick 3 that starts in race 2 find a field for each leg, and seven
    // racers leave number 9 free as an invalid pick.
    for (int16_t r = 2; r <= 4; ++r) {
      card.Race(r);
      card.Racers(r, 7);
    }
    card.Racer(2, 4, "Field Mate", true);  // a second racer carrying 4 in race 2, scratched
    ticket = card.Ticket(2, card.Bettor("Cy"));
  }
  ttest::CardBuilder card;
  int32_t ticket = 0;
};

TEST_F(BetDisplayTest, AStoredBetShowsEveryRacerOfEachPickInThePicksOwnRace) {
  card.Bet(ticket, 1, btWin, "2", {4});
  card.Bet(ticket, 2, btPick3, "2", {1, 4, 6});
  card.Bet(ticket, 3, btTrifecta, "2", {2, 5, 9}, true);
  g.SelRace = 2;
  g.SelBetSlot = 1;
  // One pick gives two rows because both racers carry 4; they share pick number 1 and differ in
  // name and in the last value.
  EXPECT_EQ(BetDisplayRows(), (std::vector<PickRow>{{"1", "4", "Racer 2-4", "4A", "4"},
                                                    {"1", "4", "Field Mate", "4A", "8"}}));
  g.SelBetSlot = 2;
  // Leg n is looked up in race SelRace + n - 1, so the second pick of 4 means race 3, where Field
  // Mate does not run.
  EXPECT_EQ(BetDisplayRows(), (std::vector<PickRow>{{"1", "1", "Racer 2-1", "1A", "1"},
                                                    {"2", "4", "Racer 3-4", "4A", "4"},
                                                    {"3", "6", "Racer 4-6", "6A", "6"}}));
  // A trifecta keeps its three picks in race 2. Nobody carries 9 there, yet the pick still gets a
  // row.
  g.SelBetSlot = 3;
  std::vector<PickRow> rows = BetDisplayRows();
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[1].Name, "Racer 2-5");
  EXPECT_EQ(rows[2], (PickRow{"3", "9", "Invalid bet#", "", ""}));
}

TEST_F(BetDisplayTest, TheBetEntrysBetIsShownWhenNoStoredSlotIsNamedAndNothingWithoutARace) {
  g.betting.TempBets.Redim(3);
  g.betting.TempBetCount = 2;
  g.betting.TempBets(2).BetType = btDailyDouble;
  g.betting.TempBets(2).Picks(1) = 7;
  g.betting.TempBets(2).Picks(2) = 7;
  g.SelRace = 3;
  g.SelBetSlot = 0;
  g.betting.CurTempBet = 2;
  EXPECT_EQ(BetDisplayRows(), (std::vector<PickRow>{{"1", "7", "Racer 3-7", "7A", "7"},
                                                    {"2", "7", "Racer 4-7", "7A", "7"}}));
  g.betting.CurTempBet = 0;
  EXPECT_TRUE(BetDisplayRows().empty());
  g.SelRace = 0;
  // Set back to 2 so that the missing race alone accounts for the empty result.
  g.betting.CurTempBet = 2;
  EXPECT_TRUE(BetDisplayRows().empty());

  // A sequence reaching past the card (a bet no card should hold) shows its late picks invalid.
  g.SelRace = 20;
  // Picks 1 and 2 are still 7 from above; the third leg would fall in race 22.
  g.betting.TempBets(2).BetType = btPick3;
  g.betting.TempBets(2).Picks(3) = 1;
  std::vector<PickRow> rows = BetDisplayRows();
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[2].Name, "Invalid bet#");
}

}  // namespace
