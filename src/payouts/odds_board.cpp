/*
 * Builds the text grids of the odds board and the list of views a race offers. OddsViewFor leads
 * from a chosen view to its builder, which has the odds or pools calculated into a fresh table and
 * turns the named racers into rows. The last cell of each racer row is a sort key in a column of
 * width 0. The odds views share one frame that sorts all rows, while the pools view sorts only its
 * upper part so that the totals stay below.
 */
#include "payouts/odds_board.h"

#include <algorithm>

#include "core/display.h"
#include "core/race_helpers.h"
#include "core/store.h"
#include "core/text.h"
#include "payouts/lookups.h"
#include "payouts/odds.h"

namespace q {

namespace {

using Row = std::vector<std::string>;

std::string BetNbrCell(int16_t race, int16_t slot) {
  return PadNumber(Str(static_cast<long long>(g.card.Racers(race, slot).BetNbr)), 5);
}

bool Named(int16_t race, int16_t slot) { return !g.card.Racers(race, slot).Name.empty(); }

// Folds only the letters A to Z; other characters are compared as they are.
char FoldCase(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Rows [first, last) sorted on their key (the last cell) as text, equal keys keeping their order.
void SortOnKey(std::vector<Row>& rows, size_t first, size_t last, bool ignoreCase) {
  std::stable_sort(rows.begin() + static_cast<long>(first), rows.begin() + static_cast<long>(last),
                   [ignoreCase](const Row& a, const Row& b) {
                     // The key is read with back(), so every row in the range must have at least
                     // one cell.
                     const std::string& x = a.back();
                     const std::string& y = b.back();
                     if (!ignoreCase) return x < y;
                     return std::lexicographical_compare(x.begin(), x.end(), y.begin(), y.end(),
                                                         [](char c, char d) { return FoldCase(c) < FoldCase(d); });
                   });
}

// The frame every odds view shares: its heads and widths, one empty row when no row was added,
// the rows sorted on the key as text with case counting.
OddsViewGrid OddsGrid(std::vector<std::string> heads, std::vector<int> widths, std::vector<int> centered,
                      std::vector<Row> rows) {
  OddsViewGrid v{std::move(heads), std::move(widths), std::move(centered), std::move(rows)};
  // The empty row gets one cell for each head, which also gives the sort a key to read. The size
  // is taken from v.Heads because heads has already been moved from.
  if (v.Rows.empty()) v.Rows.emplace_back(v.Heads.size());
  SortOnKey(v.Rows, 0, v.Rows.size(), false);
  return v;
}

std::string NameHead() { return g.card.RacerKind + " Name"; }

OddsViewGrid SingleOddsView(int16_t race, const char* oddsHead, const OddsTable& odds, bool noBetsBelowZero) {
  std::vector<Row> rows;
  for (int16_t s = 1; s <= g.card.MaxRacerIdx; ++s) {
    if (!Named(race, s)) continue;
    const Racer& r = g.card.Racers(race, s);
    const double x = odds(s);
    std::string cell;
    // Scratching is read from the racer and tested before the odds, because the Win table marks it
    // with 0, which would otherwise be printed as real odds. After that, Win treats anything below
    // zero as no bets, while Place and Show accept only the exact kOddsNoMoney marker.
    if (r.Scratched) cell = kScratchedCell;
    else if (noBetsBelowZero ? x < 0 : x == kOddsNoMoney) cell = kNoBets;
    else cell = OddsText(x);
    rows.push_back({BetNbrCell(race, s), RacerLabel(race, s), cell, OddsText(r.HcapOdds), RacerSortKey(race, s)});
  }
  return OddsGrid({"Bet#", NameHead(), oddsHead, "Hcap Odds", ""}, {450, 2000, 1000, 1000, 0}, {0, 2, 3},
                  std::move(rows));
}

std::string PairOddsCell(bool scratched, double odds) {
  if (scratched) return kScratchedCell;
  return odds < 0 ? kNoBets : OddsText(odds);
}

}  // namespace

std::vector<ListEntry> OddsViewEntries(int16_t race) {
  std::vector<ListEntry> entries;
  if (race == 0) return entries;
  const Race& rc = g.card.Races(race);
  entries.push_back({kBettingPoolsView, kViewPools});
  // The bet type itself serves as the view number for Win to Exacta, so these values must agree
  // with the kView constants that OddsViewFor switches on.
  for (int t = btWin; t <= btExacta; ++t)
    if (rc.BetTypeAllowed(t)) entries.push_back({g.BetTypeName(t), t});
  auto dailyDouble = [](int first) {
    return g.BetTypeName(btDailyDouble) + " (" + Str(static_cast<long long>(first)) + "," +
           Str(static_cast<long long>(first + 1)) + " )";
  };
  if (rc.BetTypeAllowed(btDailyDouble)) entries.push_back({dailyDouble(race), kViewDailyDoubleNext});
  // The double that began in the previous race has this race as its second leg. For race 4 the two
  // entries end in "(4,5 )" and "(3,4 )", each offered only if its own first race allows the bet.
  if (race > 1 && g.card.Races(race - 1).BetTypeAllowed(btDailyDouble))
    entries.push_back({dailyDouble(race - 1), kViewDailyDoublePrior});
  return entries;
}

std::string OddsText(double odds) {
  std::string num, den;
  OddsToFraction(odds, num, den);
  return " " + num + " - " + den;
}

OddsViewGrid OddsViewFor(int16_t race, int view) {
  switch (view) {
    case kViewPools: return PoolsView(race);
    case kViewWin: return WinOddsView(race);
    case kViewPlace:
    case kViewShow: return PlaceShowOddsView(race, static_cast<int16_t>(view));
    case kViewExacta: return ExactaOddsView(race);
    case kViewDailyDoubleNext:
    case kViewDailyDoublePrior: return DailyDoubleOddsView(race, view);
    // An unknown view gives a grid without heads or rows.
    default: return {};
  }
}

OddsViewGrid PoolsView(int16_t race) {
  PoolsTable pools = NewPoolsTable(1);
  AccumulatePools(race, pools);
  const Race& rc = g.card.Races(race);
  const int32_t totals = g.card.MaxRacerIdx + 1;
  auto amounts = [&](Row& row, int32_t poolsRow) {
    // Win, Place and Show are types 1 to 3 and land in cells 2 to 4, so a row passed in needs at
    // least five cells. The cell of a type the race doesn't allow is left as it was.
    for (int t = btWin; t <= btShow; ++t)
      if (rc.BetTypeAllowed(t)) row[static_cast<size_t>(1 + t)] = FormatAmount(pools(t, poolsRow));
  };

  std::vector<Row> rows;
  bool invalidMoney = false;
  // Row 0 collects money whose first pick matches no betting interest. The extra line appears only
  // if an allowed type has such money.
  for (int t = btWin; t <= btShow; ++t) invalidMoney = invalidMoney || (rc.BetTypeAllowed(t) && pools(t, 0) > Money{});
  if (invalidMoney) {
    Row row{"", kInvalidBets, "", "", "", "0"};
    amounts(row, 0);
    rows.push_back(std::move(row));
  }
  for (int16_t s = 1; s <= g.card.MaxRacerIdx; ++s) {
    if (!Named(race, s)) continue;
    Row row{BetNbrCell(race, s), RacerLabel(race, s), "", "", "", RacerSortKey(race, s)};
    // The money of a coupled entry lies in the row of its lowest named slot, so each of its racers
    // fetches the same amounts here. The repeats are blanked after sorting.
    amounts(row, FindRacerIdx(race, g.card.Racers(race, s).BetNbr));
    rows.push_back(std::move(row));
  }
  // Counted before the totals are added, so that neither the sort nor the blanking below reaches
  // them. The invalid-bets row is included.
  const size_t racerRows = rows.size();
  SortOnKey(rows, 0, racerRows, true);

  // A coupled entry's money shows once, on the first of its rows. The invalid-bets row is no
  // betting interest: its money always shows.
  if (g.card.RacerIdMode == kIdBettingNumber) {
    // This works because the keys in this mode start with the betting number, which puts coupled
    // racers on neighbouring rows. With numbers 1, 1, 2 the second row loses its money and the
    // third keeps it. Starting from 0 means that rows with number 0 show no money at all.
    double carried = 0;
    for (size_t i = 0; i < racerRows; ++i) {
      Row& row = rows[i];
      if (row[0].empty()) continue;  // the invalid-bets row
      const double nbr = Val(row[0]);
      if (nbr == carried) row[2] = row[3] = row[4] = "";
      carried = nbr;
    }
  }

  rows.emplace_back(6);
  Row totalsRow{"", kTotalsCaption, "", "", "", ""};
  amounts(totalsRow, totals);
  rows.push_back(std::move(totalsRow));
  rows.emplace_back(6);
  // These types have no money by racer, so each gets one line with its total in the Win column.
  for (int t = btExacta; t <= btPick6; ++t) {
    if (!rc.BetTypeAllowed(t)) continue;
    rows.push_back({"", g.BetTypeName(t) + " Totals:", FormatAmount(pools(t, totals)), "", "", ""});
  }
  // The grid is put together directly, since OddsGrid would sort the totals and blank rows in
  // among the racers.
  return {{"Bet#", NameHead(), "Win", "Place", "Show", ""},
          {450, 1600, 800, 800, 800, 0},
          {0},
          std::move(rows)};
}

OddsViewGrid WinOddsView(int16_t race) {
  OddsTable odds = NewOddsTable();
  CalcWinOdds(race, odds);
  return SingleOddsView(race, "Cur Odds", odds, true);
}

OddsViewGrid PlaceShowOddsView(int16_t race, int16_t betType) {
  OddsTable odds = NewOddsTable();
  CalcPlaceShowOdds(race, odds, betType);
  return SingleOddsView(race, "Avg Odds", odds, false);
}

OddsViewGrid ExactaOddsView(int16_t race) {
  PairOddsTable odds = NewPairOddsTable();
  CalcExactaOdds(race, odds);
  std::vector<Row> rows;
  for (int16_t i = 1; i <= g.card.MaxRacerIdx; ++i) {
    if (!Named(race, i)) continue;
    const Racer& first = g.card.Racers(race, i);
    for (int16_t j = 1; j <= g.card.MaxRacerIdx; ++j) {
      const Racer& second = g.card.Racers(race, j);
      // Equal numbers rule out a racer paired with itself and also two racers of one coupled
      // entry.
      if (!Named(race, j) || first.BetNbr == second.BetNbr) continue;
      // The odds come from the table by slot, but the scratched text is decided from the racers,
      // as in the single views. The first racer's key leads the joined key, so the rows are
      // grouped by winner and then ordered by the second racer.
      rows.push_back({RacerLabel(race, i), RacerLabel(race, j), PairOddsCell(first.Scratched || second.Scratched, odds(i, j)),
                      RacerSortKey(race, i) + std::string(9, ' ') + RacerSortKey(race, j)});
    }
  }
  return OddsGrid({"Win " + g.card.RacerKind, "Place " + g.card.RacerKind, "Cur Odds", ""}, {1800, 1800, 1000, 0}, {2},
                  std::move(rows));
}

OddsViewGrid DailyDoubleOddsView(int16_t race, int view) {
  // For race 5 the next view covers races 5 and 6 and the prior view covers races 4 and 5.
  const int16_t first = view == kViewDailyDoubleNext ? race : static_cast<int16_t>(race - 1);
  const int16_t second = static_cast<int16_t>(first + 1);
  PairOddsTable odds = NewPairOddsTable();
  CalcDailyDoubleOdds(first, odds);
  // Once the first leg is run, only its winner's betting interest can still win the double.
  const int16_t winnerSlot = g.card.Races(first).Results(1);
  const bool firstRun = winnerSlot != 0;
  // With no winner entered this reads slot 0, but the number is used only when firstRun is true.
  const int16_t winnerNbr = g.card.Racers(first, winnerSlot).BetNbr;
  std::vector<Row> rows;
  for (int16_t a = 1; a <= g.card.MaxRacerIdx; ++a) {
    if (!Named(first, a)) continue;
    const Racer& ra = g.card.Racers(first, a);
    // Betting numbers are compared rather than slots, so the other racers coupled with the winner
    // stay on the board.
    if (firstRun && ra.BetNbr != winnerNbr) continue;
    for (int16_t b = 1; b <= g.card.MaxRacerIdx; ++b) {
      if (!Named(second, b)) continue;
      const Racer& rb = g.card.Racers(second, b);
      // Equal betting numbers are kept here, unlike in the exacta view, because the two racers run
      // in different races.
      rows.push_back({RacerLabel(first, a), RacerLabel(second, b), PairOddsCell(ra.Scratched || rb.Scratched, odds(a, b)),
                      RacerSortKey(first, a) + std::string(10, ' ') + RacerSortKey(second, b)});
    }
  }
  return OddsGrid({"Winner of Race" + Str(static_cast<long long>(first)), "Winner or Race " + Str(static_cast<long long>(second)),
                   "Cur Odds", ""},
                  {1800, 1800, 1000, 0}, {2}, std::move(rows));
}

// Keeps the current race while it is in the list. Otherwise the full list falls back to its first
// entry, or 0 when it is empty, and the unfinished list asks NextOpenRace. Race 0 never counts as
// a current choice in the unfinished list, even if an entry carries it.
int16_t OddsBoardListRace(const std::vector<ListEntry>& races, bool unfinished, int16_t race) {
  if (!unfinished) {
    if (IndexOfData(races, race) >= 0) return race;
    return races.empty() ? 0 : static_cast<int16_t>(races.front().Data);
  }
  if (race != 0 && IndexOfData(races, race) >= 0) return race;
  return NextOpenRace(race);
}

}  // namespace q
