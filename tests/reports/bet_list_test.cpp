// The bet list: the rows and totals under each filter, the cells of a row, the picks texts and
// the net line.
#include <gtest/gtest.h>

#include "core/display.h"
#include "core/race_helpers.h"
#include "reports/bet_list.h"
#include "reports/reports_fixture.h"

using namespace q;
using rtest::M;

namespace {

class BetListTest : public qtest::LogicTest {
 protected:
  // "ticket:slot" per bet row, "ticket:-" per separator row.
  static std::vector<std::string> Shape(const BetList& list) {
    std::vector<std::string> out;
    for (const BetListRow& r : list.Rows)
      out.push_back(std::to_string(r.Ticket) + ":" + (r.Separator ? "-" : std::to_string(r.Slot)));
    return out;
  }
  rtest::SmallCard small;
};

struct FilterCase {
  const char* Name;
  BetListFilter Filter;
  std::vector<std::string> Rows;
  const char *Bet, *Won, *Collected, *Distributed;
  bool ShowCollected;
  const char* Due;
};

TEST_F(BetListTest, EachFilterListsItsBetsByTicketWithTheirTotals) {
  const FilterCase cases[] = {
      {"everything", {0, 0, 0, false},
       {"1:1", "1:2", "1:3", "1:-", "2:4", "2:-", "3:1", "3:-", "4:5", "4:-", "5:1", "5:-"},
       "35.00", "44.40", "35.00", "30.00", true, "A net of 14.40 is owed out for listed bets."},
      {"race 1", {1, 0, 0, false}, {"1:1", "1:2", "1:3", "1:-", "2:4", "2:-", "4:5", "4:-"},
       "23.00", "44.40", "23.00", "30.00", true, "A net of 14.40 is owed out for listed bets."},
      {"one bettor", {0, 4, 0, false}, {"3:1", "3:-", "4:5", "4:-"},
       "4.00", "20.00", "4.00", "20.00", true, "A net of .00 is due in for listed bets."},
      // Across the Board counts a third of its total and the part of the filter's type.
      {"Win", {0, 0, btWin, false}, {"1:1", "1:2", "1:-", "3:1", "3:-", "5:1", "5:-"},
       "17.33", "6.20", "28.00", "10.00", false, "A net of 6.87 is owed out for listed bets."},
      {"Place", {0, 0, btPlace, false}, {"1:2", "1:-", "2:4", "2:-"},
       "8.33", "3.40", "21.00", "10.00", false, "A net of 6.07 is owed out for listed bets."},
      {"Across the Board", {0, 0, btAcrossTheBoard, false}, {"1:2", "1:-"},
       "10.00", "6.20", "16.00", "10.00", false, "A net of 2.20 is owed out for listed bets."},
      {"winners only", {0, 0, 0, true}, {"1:1", "1:2", "1:3", "1:-", "4:5", "4:-"},
       "18.00", "44.40", "18.00", "30.00", false, "A net of 14.40 is owed out for listed bets."},
      {"nothing", {2, 0, btExacta, false}, {}, ".00", ".00", ".00", ".00", false,
       "A net of .00 is due in for listed bets."},
  };
  for (const FilterCase& c : cases) {
    SCOPED_TRACE(c.Name);
    BetList list = BuildBetList(c.Filter);
    EXPECT_EQ(Shape(list), c.Rows);
    EXPECT_EQ(FormatAmount(list.TotalBet), c.Bet);
    EXPECT_EQ(FormatAmount(list.TotalWon), c.Won);
    EXPECT_EQ(FormatAmount(list.TotalCollected), c.Collected);
    EXPECT_EQ(FormatAmount(list.TotalDistributed), c.Distributed);
    EXPECT_EQ(list.ShowCollected, c.ShowCollected);
    EXPECT_EQ(list.DueText(), c.Due);
  }
  // The third of 10.00 adds 3.3333, not 3.33.
  EXPECT_EQ(BuildBetList({0, 0, btWin, false}).TotalBet, M("17.3333"));
}

TEST_F(BetListTest, ARowShowsItsTicketAndBetAndASeparatorOnlyItsKey) {
  BetList all = BuildBetList({});
  BetListCells cells;
  BetListRowCells(all, all.Rows[1], cells);
  EXPECT_EQ(cells, (BetListCells{"1", "2", "1", " 1 - Opener", "Pat", "16.00", "10.00", "10.00", "6.20", "2.00",
                                 "Across the Board", "", " 2", "        1"}));
  BetListRowCells(all, all.Rows[2], cells);
  EXPECT_EQ(cells[blcBox], "  x");
  EXPECT_EQ(cells[blcPicks], " 1,2 (2 correct,  1 winning bet)");
  BetListRowCells(all, all.Rows[3], cells);
  EXPECT_EQ(cells, (BetListCells{"", "", "", "", "", "", "", "", "", "", "", "", "", "        1a"}));

  BetList win = BuildBetList({0, 0, btWin, false});
  BetListRowCells(win, win.Rows[1], cells);
  EXPECT_EQ(cells[blcTotal], "3.33");
  EXPECT_EQ(cells[blcWon], ".00");  // the Win part of a bet placed and showed
}

TEST_F(BetListTest, PicksTellWhatAnExoticOrMultiRaceBetWon) {
  struct PicksCase {
    const char* Name;
    int16_t Correct, Combos, MostPaid;
    const char* Text;
  };
  const PicksCase cases[] = {
      {"one winning combination", 2, 1, 2, " 1,2 (2 correct,  1 winning bet)"},
      {"two winning combinations", 2, 2, 2, " 1,2 (2 correct, 2 winning bets)"},
      {"fewer correct than paid", 1, 0, 2, " 1,2 (1 correct, not a winner)"},
      {"no correct pick", 0, 0, 2, " 1,2"},
  };
  Bet& exacta = small.card.Bet("exacta");
  for (const PicksCase& c : cases) {
    exacta.CorrectPicks = c.Correct;
    exacta.WinCombos = c.Combos;
    g.card.Races(1).MostCorrectPaid(btExacta) = c.MostPaid;
    EXPECT_EQ(BetPicksText(1, 3), c.Text) << c.Name;
  }
  // The Daily Double of races 1 and 2 is judged by the count race 2's pool paid on.
  EXPECT_EQ(BetPicksText(1, 5), " 1,3 (2 correct,  1 winning bet)");
  g.card.Races(2).MostCorrectPaid(btDailyDouble) = 1;
  EXPECT_EQ(BetPicksText(1, 5), " 1,3 (2 correct, not a winner)");
  // No suffix in a race without results, nor for a straight bet.
  exacta.CorrectPicks = 2;
  g.card.Races(1).Results(1) = 0;
  EXPECT_EQ(BetPicksText(1, 3), " 1,2");
  g.card.Races(1).Results(1) = 1;
  small.card.Bet("win").CorrectPicks = 1;
  EXPECT_EQ(BetPicksText(1, 1), " 1");
  // A bet without picks is a single blank.
  small.card.Bet("place").Picks.Fill(0);
  EXPECT_EQ(BetPicksText(1, 4), " ");
}

TEST_F(BetListTest, AnEmptiedSlotThatKeepsItsTicketNumberIsNoBetOfThatTicket) {
  ClearBetSlot(1, 3);  // the Exacta: type 0, its payoff and ticket number kept
  BetList list = BuildBetList({1, 1, 0, false});
  EXPECT_EQ(Shape(list), (std::vector<std::string>{"1:1", "1:2", "1:-"}));
  EXPECT_EQ(list.TotalWon, M("12.40"));
}

TEST_F(BetListTest, InterleavedTicketsListInTicketAndSlotOrderWhicheverWayTheyAreFound) {
  // 40 tickets whose bets lie 40 slots apart: their slot ranges overlap, so the bets are found in
  // one pass over the race; one bettor's ticket alone is found through its range.
  ptest::Card& card = small.card;
  g.card.Bettors(2).Name = "alice";
  std::vector<int32_t> tickets;
  for (int i = 0; i < 40; ++i) tickets.push_back(card.Ticket(2));
  for (int round = 0; round < 3; ++round)
    for (int i = 0; i < 40; ++i) card.Bet("", 2, btWin, "1.00", {1}, false, tickets[static_cast<size_t>(i)]);
  g.card.Tickets(tickets[7]).Bettor = 2;

  for (int16_t bettor : {0, 2}) {
    SCOPED_TRACE(bettor);
    std::vector<std::string> expected;
    for (int i = 0; i < 40; ++i) {
      int32_t t = tickets[static_cast<size_t>(i)];
      if (bettor != 0 && g.card.Tickets(t).Bettor != bettor) continue;
      for (int round = 0; round < 3; ++round) expected.push_back(std::to_string(t) + ":" + std::to_string(2 + round * 40 + i));
      expected.push_back(std::to_string(t) + ":-");
    }
    BetList list = BuildBetList({2, bettor, 0, false});
    std::vector<std::string> shape = Shape(list);
    if (bettor == 0) shape.erase(shape.begin(), shape.begin() + 2);  // ticket 3, the small card's own
    EXPECT_EQ(shape, expected);
  }
}

}  // namespace
